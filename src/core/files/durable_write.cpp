#include "core/files/durable_write.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <random>

#include "core/files/paths.h"
#include "core/text/strings.h"

namespace trov {
namespace {

constexpr std::string_view kPrefix = ".trov-";
constexpr std::string_view kSuffix = ".tmp";
constexpr std::size_t kNameDigits = 8;
/// A write takes moments; an empty temporary file this old that no writer holds is a leftover.
constexpr std::time_t kLeftoverSeconds = 60;
constexpr int kNoFault = -1;

std::atomic<int> injected_fault = kNoFault;

const char* step_name(WriteStep step) {
    switch (step) {
    case WriteStep::open:
        return "create the temporary file";
    case WriteStep::write:
        return "write";
    case WriteStep::sync_file:
        return "flush the file to the disk";
    case WriteStep::close:
        return "close";
    case WriteStep::rename:
        return "rename the temporary file over it";
    case WriteStep::sync_folder:
        return "flush the folder to the disk";
    }
    return "?";
}

/// Runs a step's system call, unless the tests made that step fail; false with errno set.
template <typename Call>
bool step_succeeds(WriteStep step, Call call) {
    if (injected_fault.load() == static_cast<int>(step)) {
        errno = EIO;
        return false;
    }
    return call();
}

WriteResult failure(WriteStep step, int error) {
    return {strprintf("cannot %s: %s", step_name(step), std::strerror(error))};
}

bool write_all(int fd, ByteSpan bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written <= 0) {
            errno = written == 0 ? EIO : errno;
            return false;
        }
        bytes = bytes.subspan(static_cast<std::size_t>(written));
    }
    return true;
}

/// fsync only reaches the drive's cache on macOS; F_FULLFSYNC reaches the medium.
bool sync_to_disk(int fd) {
#ifdef F_FULLFSYNC
    if (::fcntl(fd, F_FULLFSYNC) == 0) {
        return true;
    }
#endif
    return ::fsync(fd) == 0;
}

/// Writes, flushes and closes the temporary file; the lock shows other writers that it is ours.
/// `held` keeps a second handle of it open, and so the lock, until the file is in place: another
/// writer's sweep would otherwise take the file for a leftover between its close and its rename.
WriteResult fill_temporary(const std::string& temporary, ByteSpan bytes,
                           std::optional<std::uint32_t> mode, int& held) {
    int fd = -1;
    if (!step_succeeds(WriteStep::open, [&] {
            fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
            return fd >= 0;
        })) {
        return failure(WriteStep::open, errno);
    }
    lock_while_filling(fd);
    if (mode && ::fchmod(fd, static_cast<mode_t>(*mode)) != 0) {
        const int error = errno;
        ::close(fd);
        return failure(WriteStep::open, error);
    }
    for (const WriteStep step : {WriteStep::write, WriteStep::sync_file}) {
        const bool done = step_succeeds(step, [&] {
            return step == WriteStep::write ? write_all(fd, bytes) : sync_to_disk(fd);
        });
        if (!done) {
            const int error = errno;
            ::close(fd);
            return failure(step, error);
        }
    }
    held = ::dup(fd);
    if (!step_succeeds(WriteStep::close, [&] { return ::close(fd) == 0; })) {
        return failure(WriteStep::close, errno);
    }
    return {};
}

/// A folder holds something when it lists more than "." and "..".
bool holds_something(const std::string& path, const struct stat& info) {
    if (!S_ISDIR(info.st_mode)) {
        return info.st_size > 0;
    }
    std::error_code failure;
    return !std::filesystem::is_empty(path, failure) || failure;
}

/// Lets go of a handle, keeping the error of the step that failed before it.
void let_go(int fd) {
    if (fd >= 0) {
        const int error = errno;
        ::close(fd);
        errno = error;
    }
}

}  // namespace

/// Some file systems cannot flush a folder, and say so with EINVAL; nothing more can be done there.
bool flush_folder(const std::string& folder, WriteStep step) {
    return step_succeeds(step, [&] {
        const int fd =
            ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (fd < 0) {
            return false;
        }
        const bool synced = ::fsync(fd) == 0 || errno == EINVAL;
        let_go(fd);
        return synced;
    });
}

bool flush_file(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0) {
        return false;
    }
    const bool synced = sync_to_disk(fd);
    let_go(fd);
    return synced;
}

ReplaceTarget replace_target(const std::string& path) {
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0) {
        return {path, {}, std::nullopt};
    }
    std::string file = path;
    if (S_ISLNK(info.st_mode)) {
        char* real = ::realpath(path.c_str(), nullptr);
        if (!real || ::stat(real, &info) != 0) {
            std::free(real);
            return {path, path + " is a link that leads nowhere, and is not written through", {}};
        }
        file = real;
        std::free(real);
    }
    if (!S_ISREG(info.st_mode)) {
        return {path, path + " is not a regular file, and is not written over", {}};
    }
    if ((info.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) {
        return {path, path + " is read-only, and is not written over", {}};
    }
    return {file, {}, static_cast<std::uint32_t>(info.st_mode & 07777)};
}

std::string temporary_name_in(std::string_view folder) {
    return join_path(folder, strprintf(".trov-%08x.tmp", std::random_device()()));
}

bool lock_while_filling(int fd) {
    int locked = -1;
    // Waits only while another writer's sweep looks at the new file.
    while ((locked = ::flock(fd, LOCK_EX)) != 0 && errno == EINTR) {
    }
    return locked == 0;
}

bool is_abandoned(const std::string& path) {
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0 || !(S_ISREG(info.st_mode) || S_ISDIR(info.st_mode))) {
        return false;
    }
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0) {
        return false;
    }
    const bool free =
        ::flock(fd, LOCK_EX | LOCK_NB) == 0 && ::fstat(fd, &info) == 0 &&
        (holds_something(path, info) || info.st_mtime <= std::time(nullptr) - kLeftoverSeconds);
    ::close(fd);
    return free;
}

bool is_temporary_name(std::string_view name) {
    if (name.size() != kPrefix.size() + kNameDigits + kSuffix.size() ||
        !name.starts_with(kPrefix) || !name.ends_with(kSuffix)) {
        return false;
    }
    const std::string_view digits = name.substr(kPrefix.size(), kNameDigits);
    return digits.find_first_not_of("0123456789abcdef") == std::string_view::npos;
}

void remove_leftover_temporaries(const std::string& folder) {
    DIR* listing = ::opendir(folder.empty() ? "." : folder.c_str());
    if (!listing) {
        return;
    }
    while (const dirent* entry = ::readdir(listing)) {
        const std::string path = join_path(folder, entry->d_name);
        if (is_temporary_name(entry->d_name) && is_abandoned(path)) {
            std::error_code ignored;
            std::filesystem::remove_all(path, ignored);
        }
    }
    ::closedir(listing);
}

WriteResult replace_file_durably(const std::string& path, ByteSpan bytes) {
    const ReplaceTarget target = replace_target(path);
    if (!target.refusal.empty()) {
        return {target.refusal};
    }
    const std::string folder(path_parent(target.path));
    remove_leftover_temporaries(folder);
    const std::string temporary = temporary_name_in(path_parent(target.path));
    int held = -1;
    if (WriteResult filled = fill_temporary(temporary, bytes, target.mode, held); !filled) {
        ::unlink(temporary.c_str());
        let_go(held);
        return filled;
    }
    if (!step_succeeds(WriteStep::rename,
                       [&] { return ::rename(temporary.c_str(), target.path.c_str()) == 0; })) {
        const int error = errno;
        ::unlink(temporary.c_str());
        let_go(held);
        return failure(WriteStep::rename, error);
    }
    let_go(held);
    // The new file is in place; only whether it survives a power cut is still open.
    if (!flush_folder(folder)) {
        return failure(WriteStep::sync_folder, errno);
    }
    return {};
}

void inject_write_fault(WriteStep step) {
    injected_fault = static_cast<int>(step);
}

void clear_write_fault() {
    injected_fault = kNoFault;
}

}  // namespace trov
