#pragma once

#include <cstdint>
#include <deque>
#include <utility>
#include <vector>

#include "core/bytes/bytes.h"
#include "net/socket/address.h"
#include "net/socket/udp_socket.h"

namespace trov::test {

/// One link to a host on loopback, by hand: reliable messages in order, each sent again with
/// every flush until the host acknowledges it, loose ones once, and the host's own taken in order
/// and acknowledged. Every packet either way ends with the secret this stranger drew. One thread.
class WirePeer {
public:
    /// What arrived in one pump: the host's reliable messages in order, and its loose ones.
    struct Heard {
        std::vector<Bytes> reliable;
        std::vector<Bytes> loose;
    };

    explicit WirePeer(std::uint16_t port);

    void send(Bytes message) { outbox_.emplace_back(next_seq_++, std::move(message)); }
    /// Sends a loose message at once, with what waits to be acknowledged.
    void send_loose(const Bytes& message) { flush(&message); }
    bool all_acknowledged() const { return outbox_.empty(); }

    /// Sends what waits and hands back what arrived, waiting for it at most `wait_ms`.
    Heard pump(int wait_ms = 50);

private:
    void flush(const Bytes* loose);
    void take_packet(ByteSpan bytes, Heard& heard);

    net::UdpSocket socket_;
    net::Address to_;
    std::deque<std::pair<std::uint16_t, Bytes>> outbox_;
    std::uint16_t next_seq_ = 0;
    std::uint16_t expected_ = 0;
};

}  // namespace trov::test
