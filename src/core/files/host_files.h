#pragma once

#include <memory>
#include <optional>

#include "core/bytes/bytes.h"
#include "core/files/durable_write.h"

struct SDL_IOStream;

// The only door to the host's file system. Paths are UTF-8. These functions keep no state and never
// throw. Only a failed `write_host_file` is logged, with its reason, so that no lost save goes
// unrecorded; for the others the result is the whole report.

namespace trov {

struct HostStreamCloser {
    void operator()(SDL_IOStream* stream) const;
};

/// An open host file, closed with its owner.
using HostStream = std::unique_ptr<SDL_IOStream, HostStreamCloser>;

struct HostDirEntry {
    std::string name;  ///< Without the folder.
    bool is_dir = false;
    std::int64_t mtime = 0;  ///< Seconds since the Unix epoch.
    std::uint64_t size = 0;
};

/// The whole of a regular file: a pipe or a device is not opened for reading. For files that
/// others put there, `read_bounded_host_file` also says why not.
std::optional<Bytes> read_host_file(const std::string& path);
std::optional<std::string> read_host_text(const std::string& path);

/// Creates or replaces a file. The bytes go to a temporary file that is flushed to the disk and
/// then renamed, so a failure or a power cut leaves the old file or the new one whole. Temporary
/// files that a killed writer left in the folder go at the same time.
bool write_host_file(const std::string& path, ByteSpan bytes);

/// The same, saying why it failed.
WriteResult replace_host_file(const std::string& path, ByteSpan bytes);
bool write_host_text(const std::string& path, std::string_view text);

/// Created or truncated; null on failure.
HostStream host_open_write(const std::string& path);
HostStream host_open_read_write(const std::string& path);
/// Writes to a pipe or a device as it is: it is neither made nor cut off, and the bytes go out in
/// order as they are taken. Says why not.
WriteResult write_host_stream(const std::string& path, ByteSpan bytes);

/// Whether all of the bytes were written.
bool host_write(const HostStream& stream, ByteSpan bytes);

/// Closes the stream now, to learn whether its last bytes reached the file.
bool host_close(HostStream& stream);

/// Which file or folder a path leads to, after links: equal ids are the same one.
struct HostFileId {
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    bool operator==(const HostFileId&) const = default;
};
std::optional<HostFileId> host_file_id(const std::string& path);

/// The path with every link, "." and ".." resolved; nothing when it leads nowhere.
std::optional<std::string> host_real_path(const std::string& path);
bool host_is_link(const std::string& path);

bool host_path_exists(const std::string& path);
bool host_is_directory(const std::string& path);

/// Seconds since the Unix epoch; nothing for a folder or a missing file.
std::optional<std::int64_t> host_file_mtime(const std::string& path);

/// Sorted by name, byte by byte. A missing folder is empty.
std::vector<HostDirEntry> host_dir_entries(const std::string& dir);

/// Creates the folder and its missing parents; true also when it exists.
bool host_make_dir(const std::string& path);

/// Removes a file or an empty folder.
bool host_remove(const std::string& path);
bool host_rename(const std::string& from, const std::string& to);
bool host_copy_file(const std::string& from, const std::string& to);

}  // namespace trov
