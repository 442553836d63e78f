#include "core/files/data_folder_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <map>
#include <mutex>

#include "core/files/paths.h"
#include "core/text/outside_text.h"
#include "core/text/strings.h"

namespace trov {
namespace {

/// A holder's line is short; anything longer is not one of ours.
constexpr std::size_t kMaxHolderLine = 128;

/// The lock files this process holds open, by the folder's real path.
struct HeldLocks {
    std::mutex mutex;
    std::map<std::string, int> files;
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

int open_lock_file(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
    return fd >= 0 || errno != EACCES ? fd
                                      : ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
}

/// The handle whose lock marks the writer: the lock file, or the folder itself when that file
/// cannot be had (a link or a folder in its place, a folder it cannot be made in), so that every
/// copy still meets the others' lock. -1, with errno from the lock file, when neither opens.
int open_lock(const std::string& folder, const std::string& path) {
    const int fd = open_lock_file(path);
    if (fd >= 0) {
        return fd;
    }
    const int error = errno;
    const int folder_fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    errno = error;
    return folder_fd;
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
    const int fd = open_lock(real, path);
    if (fd < 0) {
        return {.error = strprintf("cannot open %s: %s", path.c_str(), std::strerror(errno))};
    }
    int locked = -1;
    while ((locked = ::flock(fd, LOCK_EX | LOCK_NB)) != 0 && errno == EINTR) {
    }
    if (locked != 0) {
        const int error = errno;
        FolderClaim refused;
        if (error == EWOULDBLOCK) {
            refused.holder = holder_named_in(fd);
        } else {
            refused.error = strprintf("cannot lock %s: %s", path.c_str(), std::strerror(error));
        }
        ::close(fd);
        return refused;
    }
    name_holder(fd, program);
    locks.files.emplace(real, fd);
    return {.held = true};
}

std::optional<std::string> enclosing_data_folder(const std::string& path) {
    std::error_code failure;
    // Through links, a file among the existing part included: what is written is where they lead.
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
    for (; !failure; folder = folder.parent_path()) {
        struct stat info {};
        // Whatever stands under the lock file's name marks the folder: a link or a folder there
        // has the folder itself locked in its place.
        if (::lstat((folder / kDataFolderLockName).c_str(), &info) == 0) {
            return folder.string();
        }
        if (!folder.has_relative_path()) {
            break;
        }
    }
    return std::nullopt;
}

}  // namespace trov
