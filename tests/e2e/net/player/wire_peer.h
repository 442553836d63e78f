#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <utility>
#include <vector>

#include "core/bytes/bytes.h"
#include "net/session/links/link_keys.h"
#include "net/session/links/link_seal.h"
#include "net/session/links/peer_packet.h"
#include "net/socket/address.h"
#include "net/socket/udp_socket.h"

namespace trov::test {

/// One link to a host on loopback, by hand: a knock until the host's challenge comes, then
/// reliable messages in order, each sent again with every flush until the host acknowledges it,
/// loose ones once, and the host's own taken in order and acknowledged. Every packet either way is
/// sealed under the keys agreed with the host's key. One thread.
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
    /// A body of this link's, from its ack on, sealed as its next packet.
    Bytes sealed(const Bytes& body);
    /// Whether the host's challenge has come.
    bool challenged() const { return sealer_ != nullptr; }
    /// Sends these bytes as they are.
    void send_raw(const Bytes& datagram) { socket_.send_to(to_, datagram); }

private:
    void flush(const Bytes* loose);
    void take_packet(ByteSpan bytes, Heard& heard);
    void take_challenge(ByteSpan bytes);

    net::UdpSocket socket_;
    net::Address to_;
    std::deque<std::pair<std::uint16_t, Bytes>> outbox_;
    std::uint16_t next_seq_ = 0;
    std::uint16_t expected_ = 0;
    net::KeyPair own_ = net::KeyPair::draw();
    net::Cookie cookie_{};
    std::shared_ptr<net::SendSeal> sealer_;
    std::shared_ptr<net::OpenSeal> opener_;
    bool confirmed_ = false;
    Bytes opened_;
};

}  // namespace trov::test
