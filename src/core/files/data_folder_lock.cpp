#include "core/files/data_folder_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <map>
#include <mutex>
#include <thread>

#include "core/files/paths.h"
#include "core/text/outside_text.h"
#include "core/text/strings.h"

namespace trov {
namespace {

/// A holder's line is short; anything longer is not one of ours.
constexpr std::size_t kMaxHolderLine = 128;

/// A look at a folder's lock lasts two calls to the system; a claim that meets one waits this
/// long, this many times, for it to pass.
constexpr int kLooksOutlasted = 5;
constexpr std::chrono::milliseconds kLookPause{2};

/// The handles of a held folder: the folder itself, and its lock file when that opened (else -1).
struct HeldLock {
    int folder = -1;
    int file = -1;
};

/// The folders this process holds, by their real paths; their handles stay open to the end.
struct HeldLocks {
    std::mutex mutex;
    std::map<std::string, HeldLock> files;
};

HeldLocks& held_locks() {
    static HeldLocks locks;
    return locks;
}

std::string real_folder(const std::string& folder) {
    std::error_code failure;
    const std::filesystem::path real = std::filesystem::canonical(folder, failure);
    return failure ? folder : real.string();
}

/// The holder's own line in the lock file, as it may be shown.
std::string holder_named_in(int fd) {
    char line[kMaxHolderLine] = {};
    const ssize_t length = ::pread(fd, line, sizeof line - 1, 0);
    const std::string read(line, length > 0 ? static_cast<std::size_t>(length) : 0);
    const std::string text(trim(read));
    return text.empty() ? std::string("another program") : outside_text(text);
}

/// Says in the file who holds it now; a file that cannot be written still locks.
void name_holder(int fd, std::string_view program) {
    const std::string line = strprintf("%.*s (process %ld)\n", static_cast<int>(program.size()),
                                       program.data(), static_cast<long>(::getpid()));
    if (::ftruncate(fd, 0) == 0) {
        [[maybe_unused]] const ssize_t written = ::pwrite(fd, line.data(), line.size(), 0);
    }
}

/// A lock that is busy says so; any other failure is the system's reason.
int try_lock(int fd, int kind = LOCK_EX) {
    int locked = -1;
    while ((locked = ::flock(fd, kind | LOCK_NB)) != 0 && errno == EINTR) {
    }
    return locked == 0 ? 0 : errno;
}

/// The folder's own lock, taken at once or not at all. A tool that looks whether the folder is
/// held takes a shared lock for a moment, so a lock busy at first is asked for a few times more.
int try_folder_lock(int fd) {
    int error = try_lock(fd);
    for (int retry = 0; retry < kLooksOutlasted && error == EWOULDBLOCK; ++retry) {
        std::this_thread::sleep_for(kLookPause);
        error = try_lock(fd);
    }
    return error;
}

/// Whether another process holds the folder's own lock: a shared lock, taken and given back at
/// once, is refused only while someone holds it for writing.
bool held_by_another(const std::string& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        return false;
    }
    const int error = try_lock(fd, LOCK_SH);
    if (error == 0) {
        ::flock(fd, LOCK_UN);
    }
    ::close(fd);
    return error == EWOULDBLOCK;
}

/// The nearest folder at or above the existing part of `path`, by its real path, links followed
/// (the last one too, which a write goes through); nothing when even that cannot be found.
std::optional<std::filesystem::path> existing_real_folder(const std::string& path) {
    std::error_code failure;
    std::filesystem::path folder = std::filesystem::absolute(path, failure);
    if (!failure) {
        folder = std::filesystem::weakly_canonical(folder, failure);
    }
    while (!failure && !std::filesystem::is_directory(folder, failure)) {
        failure.clear();
        if (!folder.has_relative_path()) {
            return std::nullopt;
        }
        folder = folder.parent_path();
    }
    folder = std::filesystem::canonical(folder, failure);
    return failure ? std::nullopt : std::optional(folder);
}

bool held_here(const std::string& folder) {
    HeldLocks& locks = held_locks();
    const std::lock_guard guard(locks.mutex);
    return locks.files.contains(folder);
}

/// Who the lock file names, read without making or changing it.
std::string holder_of(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    if (fd < 0) {
        return "another program";
    }
    std::string holder = holder_named_in(fd);
    ::close(fd);
    return holder;
}

FolderClaim busy(const std::string& path) {
    return {.holder = holder_of(path)};
}

FolderClaim lock_failure(const std::string& path, int error) {
    return {.error = strprintf("cannot lock %s: %s", path.c_str(), std::strerror(error))};
}

/// The lock file, which older copies lock alone and which names the holder: -1 when it cannot be
/// had (a link or a folder in its place, a folder it cannot be made in), which the folder's own
/// lock covers.
int open_lock_file(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
    return fd >= 0 || errno != EACCES ? fd
                                      : ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
}

}  // namespace

FolderClaim claim_data_folder(const std::string& folder, std::string_view program) {
    const std::string real = real_folder(folder);
    HeldLocks& locks = held_locks();
    const std::lock_guard guard(locks.mutex);
    if (locks.files.contains(real)) {
        return {.held = true};
    }
    const std::string path = join_path(real, kDataFolderLockName);
    // The folder's own handle carries the lock, so removing or replacing the lock file by hand
    // lets no second copy in; it is taken before anything is made in the folder.
    const int folder_fd = ::open(real.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder_fd < 0) {
        return {.error = strprintf("cannot open %s: %s", real.c_str(), std::strerror(errno))};
    }
    if (const int error = try_folder_lock(folder_fd); error != 0) {
        ::close(folder_fd);
        return error == EWOULDBLOCK ? busy(path) : lock_failure(real, error);
    }
    const int file_fd = open_lock_file(path);
    if (file_fd >= 0) {
        if (const int error = try_lock(file_fd); error != 0) {
            ::close(file_fd);
            ::close(folder_fd);
            return error == EWOULDBLOCK ? busy(path) : lock_failure(path, error);
        }
        name_holder(file_fd, program);
    }
    locks.files.emplace(real, HeldLock{folder_fd, file_fd});
    return {.held = true};
}

FolderClaim claim_folder_within(const std::string& folder, std::string_view program) {
    // The data folder around it first, so that nothing is made in a folder another copy holds.
    const std::string real = real_folder(folder);
    if (const std::string parent(path_parent(real)); !parent.empty() && parent != real) {
        if (const std::optional<std::string> above = enclosing_data_folder(parent)) {
            if (FolderClaim outer = claim_data_folder(*above, program); outer.in_use()) {
                return outer;
            }
        }
    }
    return claim_data_folder(folder, program);
}

std::optional<std::string> enclosing_data_folder(const std::string& path) {
    // Through links, a file among the existing part included: what is written is where they lead.
    std::optional<std::filesystem::path> folder = existing_real_folder(path);
    for (; folder; folder = folder->parent_path()) {
        struct stat info {};
        // Whatever stands under the lock file's name marks the folder: a link or a folder there
        // has the folder itself locked in its place.
        if (::lstat((*folder / kDataFolderLockName).c_str(), &info) == 0) {
            return folder->string();
        }
        if (!folder->has_relative_path()) {
            break;
        }
    }
    return std::nullopt;
}

std::optional<std::string> folder_held_elsewhere(const std::string& path) {
    std::optional<std::filesystem::path> folder = existing_real_folder(path);
    for (; folder; folder = folder->parent_path()) {
        if (const std::string real = folder->string(); !held_here(real) && held_by_another(real)) {
            return real;
        }
        if (!folder->has_relative_path()) {
            break;
        }
    }
    return std::nullopt;
}

}  // namespace trov
