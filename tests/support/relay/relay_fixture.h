#pragma once

#include <cstdint>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "net/relay/relay_codec.h"
#include "net/socket/udp_socket.h"

namespace trov::test {

/// A relay server for the online tests, on loopback, driven by the test's own pump and clock, so
/// that what it does never depends on the machine's speed. Its policy:
/// - register (1) -> registered (2), the same code again for a repeated session key;
/// - keep-alive (3), release session (9, which frees the code), release slots (14): no answer;
/// - join (4) -> host found (5) to the joiner and joiner (6) to the host under one random join
///   key, each list with the address the fixture saw first, and the joiner's with that address
///   (or the switches' stand-in) once more after the list, where the host counts the joiner's
///   seats; an unknown code ->
///   refusal (10) reason 2;
/// - bind (7) -> bound (8); the first two addresses that bind a key are its ends, and relayed
///   packets ("TROV") go from one end to the other;
/// - slot request (12) -> slot answer (13) status 0; version query (15) -> versions (16);
/// - a session that has neither registered nor sent a keep-alive for a minute is forgotten, and so
///   is a link key that nobody has bound or sent a packet under for a minute, as a relay server on
///   the internet must forget the random keys strangers send it.
/// Switches make it ask for a token first, refuse, keep a host in a queue, fall silent, speak
/// another version, leave out where joiners come from as an older relay server does, lose
/// datagrams (seeded), delay and reorder them.
class RelayFixture {
public:
    struct Switches {
        bool token_first = false;
        bool refuse = false;
        std::uint8_t refusal_reason = 1;
        bool silent = false;
        bool no_origins = false;  ///< joiner (6) without the joiner's address after the list
        /// The IPv4 address that joiner (6) says every joiner comes from, each with its own port,
        /// as a server elsewhere sees a crowd behind one router; empty: the address it saw.
        std::string joiners_from;
        std::uint16_t version = net::kRelayProtocol;
        int queue_answers = 0;  ///< slot answers with a place in line before the grant
        double loss = 0;        ///< of forwarded packets, 0 to 1
        double delay_ms = 0;    ///< on forwarded packets
        double reorder = 0;     ///< chance that a forwarded packet waits for the next one
        std::uint32_t seed = 1;
    };

    RelayFixture();
    explicit RelayFixture(Switches switches);

    std::string address() const;
    std::uint16_t port() const { return socket_.local_port(); }

    /// Reads and answers everything waiting, and sends what is due at `now`.
    void pump(double now);

    int count(net::Rv kind) const;
    int forwarded() const { return forwarded_; }
    int dropped() const { return dropped_; }
    /// Datagrams read so far.
    std::uint64_t received() const { return received_; }
    /// Delayed packets sent on so far.
    std::uint64_t released() const { return released_; }
    /// The sessions and the link keys it remembers.
    std::size_t remembered() const { return sessions_.size() + ends_.size(); }
    bool holds_packets() const { return !delayed_.empty() || holding_; }
    std::vector<std::string> codes() const;
    /// A relayed packet as it came, with its sender and the end it was for.
    struct Captured {
        net::Address from;
        net::Address to;
        Bytes bytes;
    };
    /// Every relayed packet that had an end to go to, in order, lost ones too: all that a
    /// sniffer on the relay's path sees of the links through it.
    const std::vector<Captured>& captured() const { return captured_; }
    /// Sends a datagram from the relay's own address, as a sniffer at its place could.
    void inject(const net::Address& to, ByteSpan bytes) { socket_.send_to(to, bytes); }
    Switches switches;

private:
    struct Delayed {
        double at = 0;
        net::Address to;
        Bytes bytes;
    };
    struct Session {
        std::string code;
        std::uint64_t key = 0;
        net::Address host;
        double seen = 0;  ///< the last register or keep-alive
    };
    /// The two ends of a link key, and when somebody last bound it or sent under it.
    struct Ends {
        std::vector<net::Address> addresses;
        double seen = 0;
    };

    void handle(const net::Address& from, ByteSpan bytes, double now);
    void handle_request(const net::Address& from, net::Rv kind, net::Reader& reader, double now);
    void forward(const net::Address& from, ByteSpan bytes, double now);
    void send(const net::Address& to, const net::Writer& message);
    bool token_ok(const net::Address& from, net::Rv kind, std::uint64_t token);
    void on_register(const net::Address& from, net::Reader& reader, double now);
    void on_keep_alive(net::Reader& reader, double now);
    void on_join(const net::Address& from, net::Reader& reader);
    /// Where joiner (6) says a joiner from `from` comes from.
    std::string origin_of(const net::Address& from) const;
    void on_bind(const net::Address& from, net::Reader& reader, double now);
    void on_slots(const net::Address& from);
    void on_versions(const net::Address& from);
    void on_release(net::Reader& reader);
    /// Forgets the sessions and link keys that have had no word for a minute.
    void forget_silent(double now);

    net::UdpSocket socket_;
    std::uint8_t secret_[16] = {};
    std::map<std::string, Session> sessions_;
    std::map<std::uint64_t, Ends> ends_;
    double last_sweep_ = 0;
    std::map<net::Rv, int> counts_;
    std::uint64_t token_ = 0x70C3;
    std::vector<Delayed> delayed_;
    std::mt19937 random_;
    int queued_ = 0;
    int forwarded_ = 0;
    int dropped_ = 0;
    std::uint64_t received_ = 0;
    std::uint64_t released_ = 0;
    bool holding_ = false;
    Delayed held_;
    std::vector<Captured> captured_;
};

}  // namespace trov::test
