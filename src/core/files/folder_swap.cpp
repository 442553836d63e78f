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

/// A second link to the file's data at `to`, or a copy of it where links cannot be made.
WriteResult link_file(const std::string& from, const std::string& to) {
    if (::link(from.c_str(), to.c_str()) == 0) {
        return {};
    }
    std::error_code failure;
    if (!fs::copy_file(from, to, failure)) {
        return {"cannot copy " + from + " to " + to + ": " + failure.message()};
    }
    return {};
}

WriteResult link_entry(const std::string& from, const std::string& to,
                       std::vector<std::string>& made) {
    struct stat info {};
    if (::lstat(from.c_str(), &info) != 0) {
        return system_failure("cannot read " + from, errno);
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
        return {};  // A pipe or a device is no file of ours to carry over.
    }
    WriteResult linked = link_file(from, to);
    if (linked) {
        made.push_back(to);
    }
    return linked;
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
    std::error_code failure;
    for (const auto& entry : fs::directory_iterator(from, failure)) {
        const std::string name = entry.path().filename().string();
        const std::string target = join_path(into, name);
        const std::string source = join_path(from, name);
        struct stat there {};
        struct stat here {};
        const bool present = ::lstat(target.c_str(), &there) == 0;
        const bool both_folders = present && S_ISDIR(there.st_mode) &&
                                  ::lstat(source.c_str(), &here) == 0 && S_ISDIR(here.st_mode);
        if (present && !both_folders) {
            continue;  // The new one wins.
        }
        WriteResult added =
            present ? add_missing_entries(source, target, made) : link_entry(source, target, made);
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
    const std::string parent(path_parent(to));
    if (!exists(to)) {
        if (::rename(from.c_str(), to.c_str()) != 0) {
            return system_failure("cannot move " + from + " to " + to, errno);
        }
        flush_folder(parent);
        return {};
    }
    std::error_code ignored;
    switch (exchange_names(from, to)) {
    case Exchange::done:
        flush_folder(parent);
        fs::remove_all(from, ignored);
        return {};
    case Exchange::failed:
        return system_failure("cannot put " + from + " in place of " + to, errno);
    case Exchange::unsupported:
        break;
    }
    fs::remove_all(to, ignored);
    if (::rename(from.c_str(), to.c_str()) != 0) {
        return system_failure("cannot move " + from + " to " + to, errno);
    }
    flush_folder(parent);
    return {};
}

}  // namespace trov
