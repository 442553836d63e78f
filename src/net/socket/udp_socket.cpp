/*
 * Wraps one non-blocking UDP socket, dual-stack IPv6 where possible and plain IPv4 otherwise. open
 * looks for a port that both families can use, and every way of opening ends in setup, which
 * stores the descriptor only once the socket is bound. Sending maps IPv4 destinations when the
 * socket is IPv6, and sends and reads are counted by port while the tally is on. A closed socket
 * has descriptor -1, on which calls fail or return 0.
 */
#include "net/socket/udp_socket.h"

#include <fcntl.h>
#include <netinet/in.h>
#include <sys/select.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "net/socket/datagram_tally.h"

namespace trov::net {
namespace {

constexpr int kPortRounds = 8;
// Bounds how many empty datagrams and passing errors one read skips before it gives up.
constexpr int kReceiveAttempts = 64;

bool bind_wildcard(int fd, int family, std::uint16_t port) {
    if (family == AF_INET6) {
        // Lets the IPv6 socket take IPv4 traffic as well; the option has to be set before the
        // bind.
        int off = 0;
        setsockopt(fd, IPPROTO_IPV6, IPV6_V6ONLY, &off, sizeof off);
        sockaddr_in6 any{};
        any.sin6_family = AF_INET6;
        any.sin6_port = htons(port);
        any.sin6_addr = in6addr_any;
        return ::bind(fd, reinterpret_cast<const sockaddr*>(&any), sizeof any) == 0;
    }
    sockaddr_in any{};
    any.sin_family = AF_INET;
    any.sin_port = htons(port);
    any.sin_addr.s_addr = htonl(INADDR_ANY);
    return ::bind(fd, reinterpret_cast<const sockaddr*>(&any), sizeof any) == 0;
}

int socket_family(int fd) {
    sockaddr_storage local{};
    socklen_t length = sizeof local;
    if (getsockname(fd, reinterpret_cast<sockaddr*>(&local), &length) != 0) {
        return 0;
    }
    return local.ss_family;
}

/// An IPv4 destination as the IPv4-mapped address that an IPv6 socket sends to.
Address mapped(const Address& v4) {
    std::uint8_t bytes[16];
    v4.ip16(bytes);
    return Address::ipv6(bytes, v4.port());
}

}  // namespace

UdpSocket::~UdpSocket() {
    close();
}

// Any earlier socket is closed first, so a failure leaves this one closed.
bool UdpSocket::setup(int family, std::uint16_t port, std::string* error) {
    close();
    const int fd = ::socket(family, SOCK_DGRAM, IPPROTO_UDP);
    if (fd < 0) {
        if (error) {
            *error = "socket() failed";
        }
        return false;
    }
    if (!bind_wildcard(fd, family, port)) {
        if (error) {
            *error = "cannot use UDP port " + std::to_string(port) + " (in use?)";
        }
        ::close(fd);
        return false;
    }
    // recv_from relies on this: with nothing waiting it must return, not block.
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL, 0) | O_NONBLOCK);
    fd_ = fd;
    if (tallying()) {
        // Asks for the real port, since the one requested may be 0; this needs fd_ to be set
        // already.
        tally_bound(local_port());
    }
    return true;
}

// The IPv4 probe must be closed before the IPv6 socket binds the same port: a dual-stack socket
// cannot share it while the probe holds it.
bool UdpSocket::open(std::uint16_t port, std::string* error) {
    close();
    for (int round = 1; round <= kPortRounds; ++round) {
        UdpSocket probe;
        if (!probe.setup(AF_INET, port, error)) {
            return false;
        }
        const std::uint16_t bound = probe.local_port();
        probe.close();
        // No error text is passed, because a failure here is not final.
        if (setup(AF_INET6, bound)) {
            return true;
        }
        // With port 0 another round draws a new port: if the system gave 50123 and IPv6 cannot
        // bind it, the next probe may get one that works. A fixed port would only fail again, so
        // it falls back to IPv4 at once, as the last round does.
        if (port != 0 || round == kPortRounds) {
            return setup(AF_INET, bound, error);
        }
    }
    return false;
}

bool UdpSocket::open_for(const Address& to, std::string* error) {
    return setup(to.family() == AF_INET6 ? AF_INET6 : AF_INET, 0, error);
}

void UdpSocket::close() {
    if (fd_ >= 0) {
        ::close(fd_);
        // Makes a second close do nothing; the system may have given the old number to another
        // file by then.
        fd_ = -1;
    }
}

std::uint16_t UdpSocket::local_port() const {
    if (fd_ < 0) {
        return 0;
    }
    sockaddr_storage local{};
    socklen_t length = sizeof local;
    if (getsockname(fd_, reinterpret_cast<sockaddr*>(&local), &length) != 0) {
        return 0;
    }
    if (local.ss_family == AF_INET) {
        return ntohs(reinterpret_cast<const sockaddr_in*>(&local)->sin_port);
    }
    if (local.ss_family == AF_INET6) {
        return ntohs(reinterpret_cast<const sockaddr_in6*>(&local)->sin6_port);
    }
    return 0;
}

// Returns the receive size the system reports, which may differ from the request: Linux caps the
// value and reports it doubled.
int UdpSocket::set_buffers(int bytes) {
    if (fd_ < 0) {
        return 0;
    }
    setsockopt(fd_, SOL_SOCKET, SO_RCVBUF, &bytes, sizeof bytes);
    setsockopt(fd_, SOL_SOCKET, SO_SNDBUF, &bytes, sizeof bytes);
    int size = 0;
    socklen_t length = sizeof size;
    getsockopt(fd_, SOL_SOCKET, SO_RCVBUF, &size, &length);
    return size;
}

bool UdpSocket::send_to(const Address& to, ByteSpan datagram) {
    if (fd_ < 0 || !to.set()) {
        return false;
    }
    // An IPv6 socket does not take an IPv4 address structure, so the destination goes out in
    // mapped form.
    const Address target =
        to.family() == AF_INET && socket_family(fd_) == AF_INET6 ? mapped(to) : to;
    const ssize_t sent =
        ::sendto(fd_, datagram.data(), datagram.size(), 0,
                 reinterpret_cast<const sockaddr*>(target.storage.data()), target.length);
    if (sent > 0 && tallying()) {
        tally_sent(to.port());
    }
    return sent == static_cast<ssize_t>(datagram.size());
}

std::size_t UdpSocket::recv_from(Address& from, std::uint8_t* buffer, std::size_t capacity) {
    if (fd_ < 0) {
        return 0;
    }
    for (int attempt = 0; attempt < kReceiveAttempts; ++attempt) {
        sockaddr_storage sender{};
        socklen_t length = sizeof sender;
        const ssize_t got =
            ::recvfrom(fd_, buffer, capacity, 0, reinterpret_cast<sockaddr*>(&sender), &length);
        if (got > 0) {
            from = Address{};
            // 28 bytes hold a whole IPv6 socket address, the larger of the two kinds.
            from.length = std::min<std::uint32_t>(length, sizeof from.storage);
            std::memcpy(from.storage.data(), &sender, from.length);
            if (tallying()) {
                tally_read(local_port());
            }
            return static_cast<std::size_t>(got);
        }
        // A refused error reports an earlier send that found no listener, not a fault in this
        // read, so the next datagram is tried. Other errors, such as nothing waiting, end the call
        // with 0.
        if (got == 0 || errno == ECONNREFUSED || errno == EINTR) {
            continue;
        }
        return 0;
    }
    return 0;
}

bool UdpSocket::wait_readable(int ms) {
    // FD_SET with a descriptor of FD_SETSIZE or more would write outside the set.
    if (fd_ < 0 || fd_ >= FD_SETSIZE) {
        return false;
    }
    fd_set readable;
    FD_ZERO(&readable);
    FD_SET(fd_, &readable);
    // Splits the time into seconds and microseconds: 1500 ms become 1 s and 500,000 µs.
    timeval timeout{ms / 1000, (ms % 1000) * 1000};
    return ::select(fd_ + 1, &readable, nullptr, nullptr, &timeout) > 0;
}

}  // namespace trov::net
