#include "core/files/temporary_place.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <optional>
#include <vector>

#include "core/files/folder_swap.h"
#include "core/files/paths.h"
#include "core/text/strings.h"

namespace trov {
namespace {

/// Makes the file or folder and opens the handle that holds its lock; -1 with errno set.
int make_locked(const std::string& path, TemporaryPlace::Kind kind) {
    if (kind == TemporaryPlace::Kind::file) {
        const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        return fd < 0 || lock_while_filling(fd) ? fd : -1;
    }
    if (::mkdir(path.c_str(), 0777) != 0) {
        return -1;
    }
    const int fd = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    return fd < 0 || lock_while_filling(fd) ? fd : -1;
}

WriteResult system_failure(const std::string& what) {
    return {what + ": " + std::strerror(errno)};
}

bool is_folder(const std::string& path) {
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

bool exists(const std::string& path) {
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0;
}

/// A folder's list of entries, flushed as part of what is about to move.
bool flush_moving_folder(const std::string& folder) {
    return flush_folder(folder, WriteStep::sync_file);
}

/// Everything in a folder that is about to be renamed into place, flushed first: the files that
/// other writers made there, and each folder's list of entries.
bool flush_tree(const std::string& folder) {
    bool flushed = true;
    std::error_code failure;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder, failure)) {
        std::error_code ignored;
        if (entry.is_symlink(ignored)) {
            continue;
        }
        const std::string path = entry.path().string();
        flushed =
            (entry.is_directory(ignored) ? flush_moving_folder(path) : flush_file(path)) && flushed;
    }
    return flushed && !failure && flush_moving_folder(folder);
}

/// A rename into place that a power cut cannot undo: what moves is flushed before, and the
/// folder that it joins after. `verb` says what the failure message calls it.
WriteResult rename_durably(const std::string& from, const std::string& to, const char* verb) {
    if (!(is_folder(from) ? flush_tree(from) : flush_file(from))) {
        return system_failure("cannot flush " + from + " to the disk");
    }
    if (::rename(from.c_str(), to.c_str()) != 0) {
        return system_failure(strprintf("cannot %s %s to %s", verb, from.c_str(), to.c_str()));
    }
    if (!flush_folder(std::string(path_parent(to)))) {
        return system_failure("cannot flush the folder of " + to + " to the disk");
    }
    return {};
}

/// A file moved over what is at `to`, by the durable writer's rule.
WriteResult move_file(const std::string& from, const std::string& to) {
    const ReplaceTarget target = replace_target(to);
    if (!target.refusal.empty()) {
        return {target.refusal};
    }
    if (target.mode && ::chmod(from.c_str(), static_cast<mode_t>(*target.mode)) != 0) {
        return system_failure("cannot keep the permissions of " + to);
    }
    return rename_durably(from, target.path, "move");
}

/// A folder's entries moved into the folder `to`, which is there.
WriteResult move_entries(const std::string& from, const std::string& to) {
    WriteResult last;
    std::error_code failure;
    for (const auto& entry : std::filesystem::directory_iterator(from, failure)) {
        const std::string name = entry.path().filename().string();
        if (WriteResult moved = move_into_place(join_path(from, name), join_path(to, name));
            !moved) {
            last = std::move(moved);
        }
    }
    if (failure) {
        return {"cannot read " + from + ": " + failure.message()};
    }
    return last;
}

/// Removes entries that were made, the last made first, so that folders go once emptied.
void forget(const std::vector<std::string>& made) {
    for (auto entry = made.rbegin(); entry != made.rend(); ++entry) {
        std::error_code ignored;
        std::filesystem::remove(*entry, ignored);
    }
}

/// The folder `into` takes the permission bits of the folder `of`.
bool keep_permissions(const std::string& of, const std::string& into) {
    struct stat info {};
    return ::lstat(of.c_str(), &info) == 0 && ::chmod(into.c_str(), info.st_mode & 07777) == 0;
}

std::optional<ino_t> inode_of(const std::string& path) {
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0) {
        return std::nullopt;
    }
    return info.st_ino;
}

/// The folder `from` joins the folder `to` entry by entry, each whole, and goes once emptied.
WriteResult join_entries(const std::string& from, const std::string& to) {
    WriteResult moved = move_entries(from, to);
    if (moved) {
        ::rmdir(from.c_str());
    }
    return moved;
}

/// The folder `from` joins the folder that stands at `to` in one step: it takes in what that one
/// holds and it lacks, with its permission bits, and then the two exchange names, so that a kill
/// shows the old folder or the whole new one; the old one, then at `from`, goes after. Where the
/// names cannot be exchanged, or the old folder holds what cannot be carried over (a pipe, another
/// file system, a folder we may not write in), the entries join one by one instead.
WriteResult join_folder(const std::string& from, const std::string& to) {
    if (::access(to.c_str(), W_OK) != 0) {
        return join_entries(from, to);  // Not ours to change whole; each entry says why not.
    }
    std::vector<std::string> carried;
    if (!add_missing_entries(to, from, carried) || !keep_permissions(to, from)) {
        forget(carried);
        return join_entries(from, to);
    }
    const std::optional<ino_t> joining = inode_of(from);
    bool unsupported = false;
    WriteResult exchanged = exchange_into_place(from, to, unsupported);
    if (unsupported) {
        forget(carried);
        return join_entries(from, to);
    }
    if (inode_of(to) == joining) {
        // In place, even when the flush after it failed: what stands at `from` is the old one.
        std::error_code ignored;
        std::filesystem::remove_all(from, ignored);
    } else {
        forget(carried);
    }
    return exchanged;
}

}  // namespace

std::unique_ptr<TemporaryPlace> TemporaryPlace::make(const std::string& final_path, Kind kind,
                                                     std::string* error) {
    const std::string path = temporary_name_in(path_parent(final_path));
    const int lock = make_locked(path, kind);
    if (lock < 0) {
        if (error) {
            *error = strprintf("cannot create %s: %s", path.c_str(), std::strerror(errno));
        }
        return nullptr;
    }
    return std::unique_ptr<TemporaryPlace>(new TemporaryPlace(path, final_path, kind, lock));
}

TemporaryPlace::TemporaryPlace(std::string path, std::string final_path, Kind kind, int lock)
    : path_(std::move(path)), final_path_(std::move(final_path)), kind_(kind), lock_(lock) {}

TemporaryPlace::~TemporaryPlace() {
    if (!in_place_ && !kept_) {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    ::close(lock_);
}

WriteResult TemporaryPlace::put_in_place() {
    std::string target = final_path_;
    if (kind_ == Kind::file) {
        const ReplaceTarget replaced = replace_target(final_path_);
        if (!replaced.refusal.empty()) {
            return {replaced.refusal};
        }
        if (replaced.mode && ::chmod(path_.c_str(), static_cast<mode_t>(*replaced.mode)) != 0) {
            return system_failure("cannot keep the permissions of " + final_path_);
        }
        target = replaced.path;
    } else if (struct stat info{}; ::lstat(final_path_.c_str(), &info) == 0) {
        return {final_path_ + " exists already, and is not written over"};
    }
    if (WriteResult renamed = rename_durably(path_, target, "rename"); !renamed) {
        in_place_ = !exists(path_);
        return renamed;
    }
    in_place_ = true;
    return {};
}

WriteResult TemporaryPlace::merge_in_place() {
    if (!exists(final_path_)) {
        return put_in_place();
    }
    WriteResult merged = move_into_place(path_, final_path_);
    in_place_ = !exists(path_);
    return merged;
}

WriteResult exchange_into_place(const std::string& from, const std::string& to, bool& unsupported) {
    unsupported = false;
    if (!(is_folder(from) ? flush_tree(from) : flush_file(from))) {
        return system_failure("cannot flush " + from + " to the disk");
    }
    switch (exchange_names(from, to)) {
    case Exchange::done:
        break;
    case Exchange::unsupported:
        unsupported = true;
        return {"cannot exchange " + from + " and " + to + " here"};
    case Exchange::failed:
        return system_failure("cannot put " + from + " in place of " + to);
    }
    if (!flush_folder(std::string(path_parent(to)))) {
        return system_failure("cannot flush the folder of " + to + " to the disk");
    }
    return {};
}

WriteResult rename_into_place(const std::string& from, const std::string& to) {
    return rename_durably(from, to, "move");
}

WriteResult move_into_place(const std::string& from, const std::string& to) {
    if (!is_folder(from)) {
        return move_file(from, to);
    }
    if (!exists(to)) {
        return rename_durably(from, to, "move");
    }
    if (std::error_code ignored; !std::filesystem::is_directory(to, ignored)) {
        return {to + " is not a folder, and is not written over"};
    }
    if (!is_folder(to)) {
        return join_entries(from, to);  // A link to a folder elsewhere is filled where it leads.
    }
    return join_folder(from, to);
}

}  // namespace trov
