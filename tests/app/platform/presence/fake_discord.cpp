/*
 * Serves one connection at a time on a Unix socket and speaks the frames that the client expects:
 * an op and a length, then the payload. The constructor listens at once, so a client can connect
 * before the test calls `accept`. Reads go through a poll with a time limit and report failure by
 * their result. A new connection, or the end of the fake, closes the old one first.
 */
#include "tests/app/platform/presence/fake_discord.h"

#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <stdexcept>

namespace trov::test {
namespace {

const int kPatienceMs = static_cast<int>(kPatience.count());

// A peer that has closed counts as readable too, and `recv` then gives 0. A timeout and an error
// both come out as false.
bool readable(int fd, int ms) {
    pollfd waiting{.fd = fd, .events = POLLIN, .revents = 0};
    return poll(&waiting, 1, ms) == 1;
}

}  // namespace

FakeDiscord::FakeDiscord() {
    listener_ = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const std::string path = dir_.path("discord-ipc-0");
    // The address was zeroed, so the path ends in a zero byte as long as it is shorter than
    // `sun_path`.
    std::memcpy(address.sun_path, path.data(), path.size());
    if (bind(listener_, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 ||
        listen(listener_, 4) != 0) {
        throw std::runtime_error("cannot listen at " + path);
    }
}

FakeDiscord::~FakeDiscord() {
    hang_up();
    close(listener_);
}

bool FakeDiscord::accept() {
    hang_up();
    if (!readable(listener_, kPatienceMs)) {
        return false;
    }
    connection_ = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
    return connection_ >= 0;
}

bool FakeDiscord::connection_waiting() const {
    // A limit of 0 looks once without waiting. The connection stays queued for a later `accept`.
    return readable(listener_, 0);
}

bool FakeDiscord::read_exactly(void* into, std::size_t size) {
    auto* bytes = static_cast<char*>(into);
    while (size > 0) {
        if (!readable(connection_, kPatienceMs)) {
            return false;
        }
        // A stream may hand over fewer bytes than asked for, so the loop goes on from where the
        // last piece ended. The time limit starts anew with each piece.
        const ssize_t n = recv(connection_, bytes, size, 0);
        if (n <= 0) {
            return false;
        }
        bytes += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

std::optional<FakeDiscord::Frame> FakeDiscord::read() {
    std::uint32_t header[2];
    if (connection_ < 0 || !read_exactly(header, sizeof header)) {
        return std::nullopt;
    }
    // The length from the header sizes the string, which is then filled in place. With a length of
    // 0 nothing is read and the frame is complete.
    Frame frame{header[0], std::string(header[1], '\0')};
    if (!read_exactly(frame.payload.data(), frame.payload.size())) {
        return std::nullopt;
    }
    return frame;
}

// The header and payload go out in one call. `MSG_NOSIGNAL` keeps a connection that the client has
// closed from ending the test process with a signal.
void FakeDiscord::send(std::uint32_t op, const std::string& payload) {
    const std::uint32_t header[2] = {op, static_cast<std::uint32_t>(payload.size())};
    std::string bytes(reinterpret_cast<const char*>(header), sizeof header);
    bytes += payload;
    ::send(connection_, bytes.data(), bytes.size(), MSG_NOSIGNAL);
}

bool FakeDiscord::welcome() {
    const auto hello = read();
    if (!hello || hello->op != 0) {
        return false;
    }
    send(1, R"({"cmd":"DISPATCH","data":{"v":1},"evt":"READY","nonce":null})");
    const auto subscription = read();
    return subscription && subscription->op == 1 &&
           subscription->payload.find("SUBSCRIBE") != std::string::npos;
}

bool FakeDiscord::closed_by_client() {
    while (read()) {
    }
    char byte;
    // The loop above also ends on a timeout. Only a `recv` of 0 bytes proves that the client
    // closed its side.
    return readable(connection_, kPatienceMs) && recv(connection_, &byte, 1, 0) == 0;
}

void FakeDiscord::hang_up() {
    if (connection_ >= 0) {
        close(connection_);
        // Marks the descriptor as gone, so that a second call does not close a number that may
        // since belong to something else.
        connection_ = -1;
    }
}

}  // namespace trov::test
