#pragma once

#include <netinet/in.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "net/session/links/link_keys.h"
#include "net/session/links/link_seal.h"
#include "net/session/links/messages.h"
#include "net/session/links/peer_packet.h"
#include "net/session/session.h"
#include "net/socket/udp_socket.h"
#include "net/wire/game_version.h"
#include "net/wire/reader.h"
#include "net/wire/writer.h"
#include "tests/net/session/delivery.h"

namespace trov::test {

/// A peer that speaks the wire by hand, to see exactly what a session sends and to send it what
/// no honest peer would. As a client it knocks at the host before its first sealed packet and
/// greets it after; as a host it answers a joiner's knock with a challenge of its own (which it
/// does not check) and opens what the joiner seals.
class RawPeer {
public:
    enum class Side { client, host };

    struct Packet {
        std::uint16_t ack = 0;
        std::vector<std::pair<std::uint16_t, Bytes>> reliable;
        std::vector<Bytes> unreliable;
        std::size_t size = 0;
        /// It came sealed under the link's keys, not in the clear of another protocol.
        bool sealed = false;
    };

    /// A raw client of the host at `port` on loopback; `pump` lets the host answer its knock.
    explicit RawPeer(std::uint16_t port, std::function<void()> pump = {}, Side side = Side::client)
        : side_(side), pump_(std::move(pump)) {
        socket.setup(AF_INET, 0);
        const std::uint8_t loopback[4] = {127, 0, 0, 1};
        to = net::Address::ipv4(loopback, port);
        identity_ = net::KeyPair::draw();
    }
    /// A raw client of `host`, which it polls for the answer to its knock.
    explicit RawPeer(net::Session& host)
        : RawPeer(host.local_port(), [&host] { poll_all_sent(host); }) {}

    /// A packet as it reads unsealed: magic, protocol, ack, then the messages. One of this
    /// game's protocol `send` seals; one of another protocol travels as it stands.
    static Bytes packet(std::uint16_t ack,
                        const std::vector<std::pair<std::uint16_t, Bytes>>& reliable,
                        const std::vector<Bytes>& unreliable = {},
                        std::uint16_t protocol = net::kSessionProtocol) {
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

    /// Sends a packet that `packet` made: sealed under the link's keys when it is of this game's
    /// protocol (knocking first while there are none), as it stands otherwise.
    void send(const Bytes& plain) { send_raw(sealed(plain)); }
    /// The same packet sealed under a key that is not the link's.
    void send_forged(const Bytes& plain) {
        sealed(plain);
        net::SendSeal wrong(net::random_link_key());
        send_raw(sealed(plain, &wrong));
    }
    /// Sends these bytes as they are.
    void send_raw(const Bytes& datagram) {
        last_sent_ = datagram;
        socket.send_to(to, datagram);
    }
    /// The last datagram sent, as it went.
    const Bytes& last_sent() const { return last_sent_; }
    /// The packet as `send` would send it.
    Bytes sealed(const Bytes& plain) {
        if (!sealer_ && side_ == Side::client &&
            net::packet_protocol(plain) == net::kSessionProtocol) {
            knock();
        }
        return sealed(plain, sealer_.get());
    }
    /// Everything sent to this peer so far, as peer packets. Knocks are answered and challenges
    /// taken on the way.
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
            take(from, ByteSpan(buffer.data(), size), packets);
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

    /// Whether the host's challenge has come.
    bool challenged() const { return sealer_ != nullptr; }

    net::UdpSocket socket;
    net::Address to;

private:
    Bytes sealed(const Bytes& plain, net::SendSeal* seal) {
        if (net::packet_protocol(plain) != net::kSessionProtocol) {
            return plain;
        }
        net::Writer out;
        if (side_ == Side::client && !confirmed_) {
            net::start_greeting(out, {.cookie = challenge_.cookie, .joiner = own_.public_key});
        } else {
            net::start_sealed(out);
        }
        if (seal) {
            seal->seal(out, ByteSpan(plain).subspan(6));
        }
        return out.buf;
    }

    /// Knocks and waits for the host's challenge, polling the host.
    void knock() {
        net::Writer knock;
        net::write_knock(knock, own_.public_key);
        socket.send_to(to, knock.buf);
        for (int tries = 0; tries < 100 && !sealer_; ++tries) {
            if (pump_) {
                pump_();
            }
            std::vector<Packet> early;
            if (!await_delivery([&] { return socket.wait_readable(0); })) {
                return;
            }
            read_waiting(early);
        }
    }

    void take(const net::Address& from, ByteSpan bytes, std::vector<Packet>& packets) {
        const std::optional<net::PacketForm> form = net::packet_form(bytes);
        if (!form) {
            if (bytes.size() >= net::kPeerHeaderSize) {
                packets.push_back(parse(bytes.subspan(6), bytes.size(), false));
            }
            return;
        }
        std::size_t header = net::kPacketFormHeader;
        switch (*form) {
        case net::PacketForm::challenge:
            take_challenge(bytes);
            return;
        case net::PacketForm::knock:
            answer_knock(from, bytes);
            return;
        case net::PacketForm::greeting:
            take_greeting(bytes);
            header = net::kGreetingHeader;
            break;
        case net::PacketForm::sealed:
            break;
        }
        if (opener_ && opener_->open(bytes, header, opened_)) {
            confirmed_ = confirmed_ || *form == net::PacketForm::sealed;
            packets.push_back(parse(opened_, bytes.size(), true));
        }
    }

    void take_challenge(ByteSpan bytes) {
        const auto challenge = net::read_challenge(bytes);
        if (side_ != Side::client || !challenge) {
            return;
        }
        challenge_ = *challenge;
        if (!sealer_) {
            const auto keys = net::joiner_keys(own_, challenge->host);
            sealer_ = std::make_shared<net::SendSeal>(keys->send);
            opener_ = std::make_shared<net::OpenSeal>(keys->receive);
        }
    }

    void answer_knock(const net::Address& from, ByteSpan bytes) {
        if (side_ != Side::host || !net::read_knock(bytes)) {
            return;
        }
        net::Writer challenge;
        net::write_challenge(challenge, {.cookie = {}, .host = identity_.public_key});
        socket.send_to(from, challenge.buf);
    }

    void take_greeting(ByteSpan bytes) {
        const auto greeting = net::read_greeting(bytes);
        if (side_ != Side::host || !greeting || sealer_) {
            return;
        }
        const auto keys = net::host_keys(identity_, greeting->joiner);
        sealer_ = std::make_shared<net::SendSeal>(keys->send);
        opener_ = std::make_shared<net::OpenSeal>(keys->receive);
    }

    static Packet parse(ByteSpan body, std::size_t size, bool sealed) {
        net::Reader r(body);
        Packet p;
        p.size = size;
        p.sealed = sealed;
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
        return p;
    }

    Side side_;
    std::function<void()> pump_;
    /// The client's key pair for its link, or the host's for the session.
    net::KeyPair own_ = net::KeyPair::draw();
    net::KeyPair identity_;
    net::ChallengeFields challenge_;
    std::shared_ptr<net::SendSeal> sealer_;
    std::shared_ptr<net::OpenSeal> opener_;
    bool confirmed_ = false;
    Bytes opened_;
    Bytes last_sent_;
};

/// The far end of a link made by hand, for tests of the links alone: it gives the link keys, and
/// seals and opens as the peer at that end would.
class FarEnd {
public:
    FarEnd() : shared_(net::random_link_key()), near_(net::peer_keys(shared_, 1, 2)) {
        const net::LinkKeys far = net::peer_keys(shared_, 2, 1);
        sealer_ = std::make_shared<net::SendSeal>(far.send);
        opener_ = std::make_shared<net::OpenSeal>(far.receive);
    }

    /// Gives the link the keys of its end.
    void key(net::Conn& conn) const {
        conn.sealer = std::make_shared<net::SendSeal>(near_.send);
        conn.opener = std::make_shared<net::OpenSeal>(near_.receive);
    }
    /// A packet that `RawPeer::packet` made, sealed as this end sends it.
    Bytes seal(const Bytes& plain) {
        net::Writer out;
        net::start_sealed(out);
        sealer_->seal(out, ByteSpan(plain).subspan(6));
        return out.buf;
    }
    /// The body of a sealed packet the link sent, from its ack on; empty when it does not open.
    Bytes open(ByteSpan packet) {
        Bytes body;
        if (!opener_->open(packet, net::kPacketFormHeader, body)) {
            body.clear();
        }
        return body;
    }
    /// The body that `RawPeer::packet` made, from its ack on.
    static Bytes body_of(const Bytes& plain) { return Bytes(plain.begin() + 6, plain.end()); }

private:
    net::LinkKey shared_;
    net::LinkKeys near_;
    std::shared_ptr<net::SendSeal> sealer_;
    std::shared_ptr<net::OpenSeal> opener_;
};

}  // namespace trov::test
