/*
 * Reads a whole host file into memory, or says in words why not. The path is checked for kind and
 * size, opened, then checked again through the descriptor, and the size from that second check
 * sets the buffer that the read loop fills. Both checks share one test, which the query for a
 * refusal also uses without opening anything.
 */
#include "core/files/bounded_read.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "core/text/strings.h"

namespace trov {
namespace {

/// Closes a descriptor with its owner.
class OpenFile {
public:
    explicit OpenFile(int fd) : fd_(fd) {}
    // A copy would close the same descriptor twice.
    OpenFile(const OpenFile&) = delete;
    OpenFile& operator=(const OpenFile&) = delete;
    ~OpenFile() {
        if (fd_ >= 0) {
            ::close(fd_);
        }
    }
    int fd() const { return fd_; }

private:
    int fd_;
};

HostRead refusal(std::string reason) {
    return {std::nullopt, std::move(reason)};
}

HostRead system_refusal() {
    // Runs straight after the failing call, before anything else can change errno. Only ENOENT
    // sets `missing`; a denied permission, say, is a plain refusal in the system's words.
    if (errno == ENOENT) {
        return {std::nullopt, "no such file", true};
    }
    return refusal(std::strerror(errno));
}

/// Why a file of this kind and size is not read; empty when it may be.
std::string unreadable_because(const struct stat& info, std::uint64_t most_bytes) {
    if (S_ISDIR(info.st_mode)) {
        return "a folder, not a file";
    }
    if (!S_ISREG(info.st_mode)) {
        return "not a regular file";
    }
    const auto size = static_cast<std::uint64_t>(info.st_size);
    if (size > most_bytes) {
        return strprintf("%llu bytes, more than %llu", static_cast<unsigned long long>(size),
                         static_cast<unsigned long long>(most_bytes));
    }
    return {};
}

// Fills `bytes` to the size it already has. One read may return less than asked, so 10 bytes
// arriving as 6 and 4 take two rounds. On false, errno is still that of the failed read.
bool read_all(int fd, Bytes& bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t got = ::read(fd, bytes.data() + done, bytes.size() - done);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got < 0) {
            return false;
        }
        if (got == 0) {
            bytes.resize(done);  // The file shrank while it was read.
            return true;
        }
        done += static_cast<std::size_t>(got);
    }
    return true;
}

}  // namespace

HostRead read_bounded_host_file(const std::string& path, std::uint64_t most_bytes) {
    // Looked at before opening, since opening some devices already does something.
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) {
        return system_refusal();
    }
    if (std::string reason = unreadable_because(info, most_bytes); !reason.empty()) {
        return refusal(std::move(reason));
    }
    // Without waiting, and looked at again once open: the path may have changed in between.
    const OpenFile file(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY));
    if (file.fd() < 0 || ::fstat(file.fd(), &info) != 0) {
        return system_refusal();
    }
    if (std::string reason = unreadable_because(info, most_bytes); !reason.empty()) {
        return refusal(std::move(reason));
    }
    // At most `most_bytes`, as just checked on the open file. Bytes appended later are not read,
    // and an empty file gives an empty value, not nullopt.
    Bytes bytes(static_cast<std::size_t>(info.st_size));
    if (!read_all(file.fd(), bytes)) {
        // The result is built before `file` closes, so closing cannot disturb the errno it reads.
        return system_refusal();
    }
    return {std::move(bytes), {}, false};
}

std::string host_file_refusal(const std::string& path, std::uint64_t most_bytes) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) {
        const HostRead failed = system_refusal();
        return failed.missing ? std::string() : failed.reason;
    }
    return unreadable_because(info, most_bytes);
}

std::optional<Bytes> read_regular_host_file(const std::string& path, std::uint64_t most_bytes) {
    return read_bounded_host_file(path, most_bytes).bytes;
}

}  // namespace trov
