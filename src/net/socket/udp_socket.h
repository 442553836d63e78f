#pragma once

#include <cstdint>
#include <string>

#include "core/bytes/bytes.h"
#include "net/socket/address.h"

namespace trov::net {

/// One non-blocking UDP socket, closed when destroyed. A receive thread may wait and read while
/// the main thread sends; nothing else is shared.
class UdpSocket {
public:
    UdpSocket() = default;
    ~UdpSocket();
    UdpSocket(const UdpSocket&) = delete;
    UdpSocket& operator=(const UdpSocket&) = delete;

    /// Binds a socket of `family` to `port` on every local address (0: any free port). IPv6
    /// sockets serve IPv4 peers too.
    bool setup(int family, std::uint16_t port, std::string* error = nullptr);
    /// The session socket: dual-stack IPv6 on a port that is free for IPv4 too, else IPv4.
    bool open(std::uint16_t port, std::string* error = nullptr);
    /// A socket on any port, of the family that reaches `to`.
    bool open_for(const Address& to, std::string* error = nullptr);
    void close();

    bool is_open() const { return fd_ >= 0; }
    int fd() const { return fd_; }
    std::uint16_t local_port() const;
    /// Sets both buffers; gives the receive buffer size the system reports.
    int set_buffers(int bytes);

    bool send_to(const Address& to, ByteSpan datagram);
    /// One datagram into `buffer` (the rest of a longer one is lost); 0 when none waits.
    std::size_t recv_from(Address& from, std::uint8_t* buffer, std::size_t capacity);
    bool wait_readable(int ms);

private:
    int fd_ = -1;
};

}  // namespace trov::net
