#pragma once

#include <netinet/in.h>

#include <string>
#include <utility>
#include <vector>

#include "net/session/links/messages.h"
#include "net/socket/udp_socket.h"
#include "net/wire/game_version.h"
#include "net/wire/reader.h"
#include "net/wire/writer.h"
#include "tests/net/session/delivery.h"

namespace trov::test {

/// The link secret a raw peer's packets end with, unless a test gives another.
inline constexpr std::uint64_t kRawSecret = 0x5EC2E75EC2E7;

/// A peer that speaks the wire by hand, to see exactly what a session sends and to send it what
/// no honest peer would.
class RawPeer {
public:
    struct Packet {
        std::uint16_t ack = 0;
        std::vector<std::pair<std::uint16_t, Bytes>> reliable;
        std::vector<Bytes> unreliable;
        std::size_t size = 0;
        /// The link's secret the packet ends with.
        std::uint64_t secret = 0;
    };

    explicit RawPeer(std::uint16_t port) {
        socket.setup(AF_INET, 0);
        const std::uint8_t loopback[4] = {127, 0, 0, 1};
        to = net::Address::ipv4(loopback, port);
    }

    /// A packet of `protocol`; one of this game's ends with `secret`.
    static Bytes packet(std::uint16_t ack,
                        const std::vector<std::pair<std::uint16_t, Bytes>>& reliable,
                        const std::vector<Bytes>& unreliable = {},
                        std::uint16_t protocol = net::kSessionProtocol,
                        std::uint64_t secret = kRawSecret) {
        net::Writer w;
        w.bytes(as_bytes(net::kPeerMagic));
        w.u16_(protocol);
        w.u16_(ack);
        w.u8_(static_cast<std::uint8_t>(reliable.size()));
        for (const auto& [seq, msg] : reliable) {
            w.u16_(seq);
            w.u16_(static_cast<std::uint16_t>(msg.size()));
            w.bytes(msg);
        }
        w.u8_(static_cast<std::uint8_t>(unreliable.size()));
        for (const Bytes& msg : unreliable) {
            w.u16_(static_cast<std::uint16_t>(msg.size()));
            w.bytes(msg);
        }
        if (protocol == net::kSessionProtocol) {
            w.u64_(secret);
        }
        return w.buf;
    }

    static Bytes hello(const std::string& name = "Raw", const std::string& car = "car_r") {
        net::Writer w;
        w.u8_(static_cast<std::uint8_t>(net::Msg::hello));
        w.u16_(net::kSessionProtocol);
        w.str(name);
        w.str(car);
        w.u8_(0);
        w.str("0.9.5");
        w.u8_(0);
        return w.buf;
    }

    void send(const Bytes& bytes) { socket.send_to(to, bytes); }

    /// Everything sent to this peer so far, as peer packets.
    std::vector<Packet> receive() {
        std::vector<Packet> packets;
        const std::uint16_t port = socket.local_port();
        read_waiting(packets);
        await_delivery([&] {
            if (socket.wait_readable(0)) {
                read_waiting(packets);
            }
            return on_the_way(port) == 0;
        });
        return packets;
    }

    /// Reads the datagrams that wait on the socket.
    void read_waiting(std::vector<Packet>& packets) {
        std::vector<std::uint8_t> buffer(65535);
        net::Address from;
        while (const std::size_t size = socket.recv_from(from, buffer.data(), buffer.size())) {
            net::Reader r(ByteSpan(buffer.data(), size));
            r.bytes(6);
            Packet p;
            p.size = size;
            p.ack = r.u16_();
            const std::uint8_t n = r.u8_();
            for (std::uint8_t i = 0; i < n; ++i) {
                const std::uint16_t seq = r.u16_();
                const std::uint16_t len = r.u16_();
                p.reliable.emplace_back(seq, to_bytes(r.bytes(len)));
            }
            const std::uint8_t m = r.u8_();
            for (std::uint8_t i = 0; i < m; ++i) {
                p.unreliable.push_back(to_bytes(r.bytes(r.u16_())));
            }
            p.secret = r.u64_();
            packets.push_back(std::move(p));
        }
    }

    /// The reliable messages of the packets, by kind byte.
    static std::vector<Bytes> reliable_of_kind(const std::vector<Packet>& packets, net::Msg kind) {
        std::vector<Bytes> out;
        for (const Packet& p : packets) {
            for (const auto& [seq, msg] : p.reliable) {
                if (!msg.empty() && msg[0] == static_cast<std::uint8_t>(kind)) {
                    out.push_back(msg);
                }
            }
        }
        return out;
    }

    net::UdpSocket socket;
    net::Address to;
};

}  // namespace trov::test
