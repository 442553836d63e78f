/*
 * Carries frames over a Unix stream socket with a deadline on every wait for input. Opening tries
 * the paths in order and keeps the first connection. Reading alternates between taking a frame
 * from the buffer and receiving more bytes, because a stream may deliver half a frame or several
 * at once. A failed read or write does not close the descriptor; that is left to close(), which
 * open() and the destructor also call.
 */
#include "app/platform/presence/discord_pipe.h"

#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>

namespace trov::platform::discord {
namespace {

/// The longest socket path that every platform's address holds.
constexpr std::size_t kLongestPath = 103;
// Being strictly shorter leaves room for the terminating zero.
static_assert(kLongestPath < sizeof(sockaddr_un::sun_path));
constexpr std::size_t kReceiveChunk = 4096;

/// -2 when no socket could be made at all.
int connect_to(const std::string& path) {
    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) {
        return -2;
    }
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // Relies on open() having skipped paths that are too long; the zeroed address supplies the
    // terminator.
    std::memcpy(address.sun_path, path.data(), path.size());
    if (connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0) {
        return fd;
    }
    ::close(fd);
    return -1;
}

}  // namespace

bool Pipe::open(const std::vector<std::string>& paths) {
    close();
    for (const std::string& path : paths) {
        if (path.size() > kLongestPath) {
            continue;
        }
        const int fd = connect_to(path);
        // Without a socket no other path could do better, whereas a refused connection just moves
        // on to the next.
        if (fd == -2) {
            return false;
        }
        if (fd >= 0) {
            fd_ = fd;
            return true;
        }
    }
    return false;
}

void Pipe::close() {
    if (fd_ >= 0) {
        ::close(fd_);
        fd_ = -1;
    }
    // Leftover bytes would otherwise be read as the start of the next connection's first frame.
    received_.clear();
}

bool Pipe::write(Op op, std::string_view payload) {
    if (fd_ < 0) {
        return false;
    }
    const Bytes bytes = frame(op, payload);
    std::size_t sent = 0;
    while (sent < bytes.size()) {
        // The flag turns a closed peer into an error instead of a SIGPIPE that could end the
        // process. A send may take only part, so the loop goes on from there.
        const ssize_t n = send(fd_, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            return false;
        }
        sent += static_cast<std::size_t>(n);
    }
    return true;
}

int Pipe::read_until(std::int64_t deadline, Frame& out) {
    if (fd_ < 0) {
        return -1;
    }
    for (;;) {
        // Looks in the buffer before the clock, so a frame already received is returned even after
        // the deadline.
        const int taken = take_frame(out);
        if (taken != 0) {
            return taken;
        }
        const int received = receive(deadline);
        if (received <= 0) {
            return received;
        }
    }
}

int Pipe::take_frame(Frame& out) {
    const std::int64_t size = frame_size(received_);
    if (size <= 0) {
        return size < 0 ? -1 : 0;
    }
    out.op = read_u32(received_, 0);
    out.payload.assign(received_.begin() + kHeaderSize, received_.begin() + size);
    // Bytes past this frame stay as the start of the next.
    received_.erase(received_.begin(), received_.begin() + size);
    return 1;
}

int Pipe::receive(std::int64_t deadline) {
    for (;;) {
        // Worked out anew on each round, so interrupted waits do not add up past the deadline.
        const std::int64_t left = deadline - clock_();
        if (left <= 0) {
            return 0;
        }
        pollfd waiting{.fd = fd_, .events = POLLIN, .revents = 0};
        const int ready =
            poll(&waiting, 1, static_cast<int>(std::min<std::int64_t>(left, INT_MAX)));
        if (ready < 0 && errno == EINTR) {
            continue;
        }
        if (ready < 0) {
            return -1;
        }
        if (ready == 0) {
            // The wait was as long as the time left: the deadline has come, whatever the clock.
            return 0;
        }
        std::uint8_t chunk[kReceiveChunk];
        const ssize_t n = recv(fd_, chunk, sizeof chunk, 0);
        if (n < 0 && (errno == EINTR || errno == EAGAIN)) {
            continue;
        }
        // Zero bytes from a readable stream mean that the peer has closed it.
        if (n <= 0) {
            return -1;
        }
        received_.insert(received_.end(), chunk, chunk + n);
        return 1;
    }
}

}  // namespace trov::platform::discord
