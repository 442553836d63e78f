#include "core/files/folder_swap.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <vector>

#include "core/files/paths.h"
#include "core/files/temporary_place.h"

namespace trov {
namespace {

namespace fs = std::filesystem;

WriteResult system_failure(const std::string& what, int error) {
    return {what + ": " + std::strerror(error)};
}

/// The system's own call for exchanging two names, or -1 with errno ENOTSUP where it has none.
int exchange_call(const char* a, const char* b) {
#if defined(__APPLE__)
    return ::renamex_np(a, b, RENAME_SWAP);
#elif defined(__linux__)
    return ::renameat2(AT_FDCWD, a, AT_FDCWD, b, RENAME_EXCHANGE);
#else
    (void)a;
    (void)b;
    errno = ENOTSUP;
    return -1;
#endif
}

bool means_unsupported(int error) {
    return error == EINVAL || error == ENOTSUP || error == EOPNOTSUPP || error == ENOSYS;
}

bool exists(const std::string& path) {
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0;
}

/// A second link to the file's data at `to`, or a copy of it where links cannot be made and the
/// file is ours, so that the copy has its owner.
WriteResult link_file(const std::string& from, const struct stat& info, const std::string& to) {
    if (::link(from.c_str(), to.c_str()) == 0) {
        return {};
    }
    if (info.st_uid != ::geteuid()) {
        return system_failure("cannot link " + from + " to " + to, errno);
    }
    std::error_code failure;
    if (!fs::copy_file(from, to, failure)) {
        return {"cannot copy " + from + " to " + to + ": " + failure.message()};
    }
    return {};
}

WriteResult link_entry(const std::string& from, const std::string& to, dev_t device,
                       std::vector<std::string>& made) {
    struct stat info {};
    if (::lstat(from.c_str(), &info) != 0) {
        return system_failure("cannot read " + from, errno);
    }
    if (info.st_dev != device) {
        // What is mounted there is not ours to link, copy or remove with the folder.
        return {from + " is on another file system"};
    }
    if (S_ISDIR(info.st_mode)) {
        if (::mkdir(to.c_str(), info.st_mode & 07777) != 0) {
            return system_failure("cannot create " + to, errno);
        }
        made.push_back(to);
        return add_missing_entries(from, to, made);
    }
    if (S_ISLNK(info.st_mode)) {
        std::error_code failure;
        const fs::path target = fs::read_symlink(from, failure);
        if (failure || (fs::create_symlink(target, to, failure), failure)) {
            return {"cannot keep the link " + from + ": " + failure.message()};
        }
        made.push_back(to);
        return {};
    }
    if (!S_ISREG(info.st_mode)) {
        return {from + " is not a file, a link or a folder, and cannot be carried over"};
    }
    WriteResult linked = link_file(from, info, to);
    if (linked) {
        made.push_back(to);
    }
    return linked;
}

/// What the folder `from` (whose own details are `info`) holds and `into` lacks, carried into
/// `into`, which then takes its permission bits. A folder that is not ours to write in, or that
/// another file system is mounted on, cannot be carried over: what it holds would change.
WriteResult carry_into_folder(const std::string& from, const std::string& into,
                              const struct stat& info, dev_t device,
                              std::vector<std::string>& made) {
    if (info.st_dev != device) {
        return {from + " is on another file system"};
    }
    if (::access(from.c_str(), W_OK) != 0) {
        return system_failure("cannot write in " + from, errno);
    }
    WriteResult carried = add_missing_entries(from, into, made);
    if (carried && ::chmod(into.c_str(), info.st_mode & 07777) != 0) {
        return system_failure("cannot keep the permissions of " + from, errno);
    }
    return carried;
}

/// The new entry `into` (with details `new_info`) takes the place of the old `from` (`old_info`):
/// only a file that replaces a file that may be written, whose permission bits it takes, as any
/// replaced file does. A link, a read-only file and anything else in the way is for the rule of
/// each single replacement to judge.
WriteResult take_place_of(const std::string& from, const struct stat& old_info,
                          const std::string& into, const struct stat& new_info) {
    if (!S_ISREG(old_info.st_mode) || !S_ISREG(new_info.st_mode) ||
        (old_info.st_mode & 0222) == 0) {
        return {from + " is not a file that the new one simply replaces"};
    }
    if (::chmod(into.c_str(), old_info.st_mode & 07777) != 0) {
        return system_failure("cannot keep the permissions of " + from, errno);
    }
    return {};
}

}  // namespace

Exchange exchange_names(const std::string& a, const std::string& b) {
    if (exchange_call(a.c_str(), b.c_str()) == 0) {
        return Exchange::done;
    }
    return means_unsupported(errno) ? Exchange::unsupported : Exchange::failed;
}

WriteResult add_missing_entries(const std::string& from, const std::string& into,
                                std::vector<std::string>& made) {
    struct stat folder {};
    struct stat copy {};
    if (::lstat(from.c_str(), &folder) != 0 || ::lstat(into.c_str(), &copy) != 0) {
        return system_failure("cannot read " + from, errno);
    }
    if (folder.st_uid != copy.st_uid || folder.st_gid != copy.st_gid) {
        // A copy of ours would take the folder from its owner or its group.
        return {from + " belongs to another owner or group"};
    }
    if (folder.st_dev != copy.st_dev) {
        return {from + " is on another file system than " + into};
    }
    std::error_code failure;
    for (const auto& entry : fs::directory_iterator(from, failure)) {
        const std::string name = entry.path().filename().string();
        const std::string target = join_path(into, name);
        const std::string source = join_path(from, name);
        struct stat there {};
        struct stat here {};
        const bool present = ::lstat(target.c_str(), &there) == 0;
        if (present && ::lstat(source.c_str(), &here) != 0) {
            return system_failure("cannot read " + source, errno);
        }
        const bool both_folders = present && S_ISDIR(there.st_mode) && S_ISDIR(here.st_mode);
        WriteResult added;
        if (!present) {
            added = link_entry(source, target, folder.st_dev, made);
        } else if (both_folders) {
            added = carry_into_folder(source, target, here, folder.st_dev, made);
        } else {
            added = take_place_of(source, here, target, there);
        }
        if (!added) {
            return added;
        }
    }
    if (failure) {
        return {"cannot read " + from + ": " + failure.message()};
    }
    return {};
}

WriteResult replace_folder(const std::string& from, const std::string& to) {
    if (!exists(to)) {
        return rename_into_place(from, to);
    }
    std::error_code ignored;
    bool unsupported = false;
    const WriteResult exchanged = exchange_into_place(from, to, unsupported);
    if (!unsupported) {
        // What stands at `from` now is the old folder, or the new one when the exchange failed.
        fs::remove_all(from, ignored);
        return exchanged;
    }
    fs::remove_all(to, ignored);
    return rename_into_place(from, to);
}

}  // namespace trov
