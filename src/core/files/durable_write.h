#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "core/bytes/bytes.h"

// Replacing a file so that a crash or a power cut at any moment leaves either the old file or the
// new one, whole: the bytes go to a temporary file beside the target, which is checked, flushed to
// the disk and renamed over the target, and then the folder's new entry is flushed too. Any thread
// may call these; they keep no state but the tests' fault hook.

namespace trov {

/// The steps of a replacement, in order.
enum class WriteStep { open, write, sync_file, close, rename, sync_folder };

/// Why a replacement failed; `reason` is empty when it succeeded.
struct WriteResult {
    std::string reason;
    explicit operator bool() const { return reason.empty(); }
};

/// Where a replacement of `path` goes, by the one rule for what is there already: a link is
/// followed to the file it leads to, which is replaced while the link stays; a link that leads
/// nowhere, a folder, pipe or device, and a read-only file (no write bit for anyone) are refused
/// and stay as they are. A replaced file keeps its permission bits.
struct ReplaceTarget {
    std::string path;     ///< The file to replace or create.
    std::string refusal;  ///< Why nothing may be written there; empty when it may.
    std::optional<std::uint32_t>
        mode;  ///< The permission bits of the file replaced, when there is one.
};
ReplaceTarget replace_target(const std::string& path);

/// Writes `bytes` to `path` by the rule of `replace_target`. On failure before the rename the
/// old file is untouched and no temporary file is left.
WriteResult replace_file_durably(const std::string& path, ByteSpan bytes);

/// Flushes a folder's list of entries to the disk, after a rename into it: without it a power cut
/// may lose the new name. A file system that cannot flush a folder counts as done. `step` is what
/// the tests' fault hook knows it by: a folder about to move is flushed as what moves is.
bool flush_folder(const std::string& folder, WriteStep step = WriteStep::sync_folder);

/// Flushes a file's bytes to the disk, before it is renamed into place.
bool flush_file(const std::string& path);

/// Removes temporary files and folders of ours that a killed writer left in `folder`: those whose
/// writer no longer holds them, when they hold something or are older than a minute.
void remove_leftover_temporaries(const std::string& folder);

/// Whether a name is one of our temporary files' or folders'.
bool is_temporary_name(std::string_view name);

/// A fresh temporary name in `folder`, for a file or a folder of ours.
std::string temporary_name_in(std::string_view folder);

/// Takes the lock that shows other writers' sweeps that a temporary file or folder is held, on a
/// handle of it opened right after it was made and before anything is put in it.
bool lock_while_filling(int fd);

/// Whether a temporary file or folder of ours was left by a writer that is gone: no one holds
/// its lock, and it holds something or is older than a minute (an empty new one may belong to a
/// writer that has not taken its lock yet).
bool is_abandoned(const std::string& path);

/// For tests: every replacement from now on fails at `step`, as if the system had refused it,
/// until `clear_write_fault`.
void inject_write_fault(WriteStep step);
void clear_write_fault();

}  // namespace trov
