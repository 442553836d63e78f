#pragma once

#include <optional>
#include <string>
#include <string_view>

// A folder we write (the user data folder, a save folder elsewhere) has one writer at a time: the
// process that holds the advisory lock on the folder itself, taken through a handle it keeps open,
// and on the file "trov.lock" in it. The lock lasts until the process ends, and the system lets go
// of it however the process dies, so a crash never leaves the folder locked; removing or replacing
// the file frees nothing. The file stays between runs and names its holder, so that a refused
// program can say who holds the folder, and marks the folder for tools that look for one. Any
// thread may call these; the locks taken are the process's own, never given back.

namespace trov {

/// The file whose lock marks the folder's writer.
inline constexpr std::string_view kDataFolderLockName = "trov.lock";

/// What came of asking for a folder.
struct FolderClaim {
    bool held = false;   ///< This process holds it now (or held it already).
    std::string holder;  ///< When another process holds it: "trov (process 1234)", or "another
                         ///< program" when the lock file does not say.
    std::string error;   ///< When no lock could be taken at all: why (a read-only folder, ...).
    bool in_use() const { return !held && !holder.empty(); }
};

/// Takes the lock of `folder` for `program` ("trov", "zv3tool"). When another process holds it,
/// nothing is written in the folder.
FolderClaim claim_data_folder(const std::string& folder, std::string_view program);

/// Takes the lock of `folder` as `claim_data_folder` does, and of the data folder that it lies in,
/// when there is one: a folder inside another copy's data folder is that copy's to write.
FolderClaim claim_folder_within(const std::string& folder, std::string_view program);

/// The nearest folder at or above the existing part of `path` that holds a lock file (or a link
/// or a folder under its name), by its real path, links followed (the last one too, which a write
/// goes through): a file written there lies in a data folder.
std::optional<std::string> enclosing_data_folder(const std::string& path);

/// The nearest folder at or above the existing part of `path`, by its real path, that another
/// process holds by the lock on the folder's own handle: a held folder whose lock file was
/// removed by hand. It looks by taking a shared lock for a moment and giving it back, which a
/// claim at that moment waits out; folders this process holds are passed over.
std::optional<std::string> folder_held_elsewhere(const std::string& path);

}  // namespace trov
