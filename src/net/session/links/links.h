#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "core/bytes/bytes.h"
#include "net/session/links/busy_keep_alive.h"
#include "net/session/links/link.h"
#include "net/session/links/lobby_types.h"
#include "net/session/links/noise_log.h"
#include "net/session/links/role.h"
#include "net/socket/address.h"
#include "net/socket/udp_socket.h"
#include "net/wire/reader.h"
#include "net/wire/writer.h"

namespace trov::net {

/// How a message came: in order on the reliable channel, loose in its packet, or in a packet of
/// another protocol, which a host of an older version sends with a refusal before it knows this
/// link's secret.
enum class Channel : std::uint8_t { reliable, loose, foreign };

/// Pairs of players (reporter, other) as clients report their links to the host.
using LinkPairs = std::set<std::pair<std::uint8_t, std::uint8_t>>;

/// A session's links to the other players, in order of creation, and the transport over them:
/// peer packets "ZV3N" carry reliable messages (in order, resent until acknowledged) and
/// unreliable ones, with keep-alives, pings and clock samples. A link with a relay key travels
/// wrapped as "TROV" through the relay server.
///
/// A newcomer gets a link only for a first hello that fits its datagram, and holds it only until
/// it has said who it is: a few newcomers from one address at a time, a few seconds each. What a
/// link holds of the messages that arrived early is bounded in bytes, per link and in all.
///
/// Owned by the session, which hands it the socket, the relay server's address, its role and the
/// log of what strangers send. Threads: the owner's only.
class Links {
public:
    /// Takes one message that arrived on a link, with the time its datagram was read.
    using Handler = std::function<void(Conn&, ByteSpan message, double time, Channel channel)>;

    Links(UdpSocket& socket, const Address& relay, const Role& role, NoiseLog& noise);

    const std::vector<std::unique_ptr<Conn>>& all() const { return conns_; }
    std::vector<std::unique_ptr<Conn>>& all() { return conns_; }
    /// A new link to `addr`, heard from now.
    Conn& add(const Address& addr, int player, double now);
    /// Removes the link and hands back what it was; nothing when it is not one of ours.
    std::unique_ptr<Conn> take(const Conn* conn);
    void clear() { conns_.clear(); }
    bool open() const { return socket_.is_open(); }
    /// The socket is open and the link is still ours (anything may have dropped it).
    bool alive(const Conn* conn) const;

    // Delivery.
    void send_reliable(Conn& conn, const Writer& msg);
    /// A message that the host passes on for a client: when an earlier one with its key (see
    /// `latest_key_size`) still waits unsent behind only such messages, it takes that one's place,
    /// so however often a client says it, the others' links never fall behind for it.
    void send_latest(Conn& conn, const Writer& msg);
    /// Queues `msg` unless `most` messages that start with its first `key_size` bytes already
    /// wait unsent on the link; whether it was queued.
    bool send_unless_waiting(Conn& conn, const Writer& msg, std::size_t key_size, std::size_t most);
    void send_unreliable(Conn& conn, const Writer& msg);
    /// To every client link but `except`.
    void broadcast_reliable(const Writer& msg, const Conn* except);
    /// `send_latest` to every client link but `except`.
    void broadcast_latest(const Writer& msg, const Conn* except);
    void to_every_client(const Writer& msg);
    /// A link to the host, or on the host one to a client with an id, not closing.
    bool is_client_link(const Conn& conn) const;
    void flush(Conn& conn, double now);
    /// Leaves the link: a close in order on the reliable channel, its packet sent three times at
    /// once, since nothing will be there to resend it.
    void farewell(Conn& conn, double now);
    /// The empty packet that a flush sends as each open link's keep-alive, as it travels, written
    /// over `routes` (a route each, in their buffers).
    void keep_alive_routes(std::vector<BusyKeepAlive::Route>& routes);
    /// One peer packet from the link: acknowledgements, then each message in order to `handle`,
    /// stopping when the link is dropped on the way. A packet that does not end with the link's
    /// secret is not the peer's, and changes nothing.
    void process(Conn& conn, ByteSpan bytes, double now, const Handler& handle);

    // Look-ups, first match wins.
    Conn* host_conn() const;
    Conn* peer_conn(std::uint8_t id) const;
    Conn* conn_for(const Address& addr) const;
    Conn* conn_for_key(std::uint64_t key) const;
    Conn* client_conn(int player) const;
    /// Newcomers that have not said who they are, refused ones left out.
    std::size_t unidentified() const;
    /// A refused newcomer's link, kept only to carry its refusal.
    static bool refusing(const Conn& conn);
    /// Whether a refused newcomer from `from` may have a link to carry its refusal.
    bool room_to_refuse(const Address& from, std::uint64_t link_key) const;

    /// A peer packet from `from`, received at `time`: its link takes it, or on the host a newcomer
    /// gets a link for it (under `join_key` when the relay server introduced it from there).
    void receive(const Address& from, ByteSpan packet, double time, std::uint64_t join_key,
                 double now, const Handler& handle);
    /// A packet the relay server passed on: the link of its key takes it, or on the host a joiner
    /// the relay server announced under that key (`joining`) gets one.
    void receive_relayed(ByteSpan bytes, double time,
                         const std::function<bool(std::uint64_t)>& joining, double now,
                         const Handler& handle);
    /// The host's link for a newcomer's first packet: made for a first hello that fits its packet
    /// (under `join_key` when the relay server announced it), or made only to carry a refusal for
    /// another protocol; none while the newcomers from that address are many, or for anything else.
    Conn* accept(const Address& from, std::uint64_t link_key, std::uint64_t join_key,
                 ByteSpan packet, double now);
    /// A client's new link to the host, under a secret of its own.
    Conn& open_to_host(const Address& addr, std::uint64_t link_key, double now);
    /// A client's link to the host, carrying `hello`; nothing when one exists.
    void connect_host(const Address& addr, std::uint64_t link_key, const Bytes& hello, double now);

    // Timing.
    void ping(Conn& conn, double now);
    void handle_ping(Conn& conn, Reader& reader, double time, double now);
    /// Measures a round trip; false when the pong is unreadable or implausible.
    bool handle_pong(Conn& conn, Reader& reader, double time);
    /// Why the link must go now, or null.
    const char* overdue(const Conn& conn, double now) const;
    double rtt_ms() const;
    double clock_offset_ms() const;
    static Link link_of(const Conn& conn);

private:
    /// Where the link's packets go: its peer, or the relay server.
    const Address& destination(const Conn& conn) const;
    /// The packet being made, as it travels on the link: wrapped for the relay server or not.
    ByteSpan as_it_travels(const Conn& conn);
    void send_packet(Conn& conn);
    /// A packet without its secret: acknowledgements, then each message to `handle`; or, for a
    /// packet of another protocol, only its reliable messages on the foreign channel.
    void take_packet(Conn& conn, ByteSpan bytes, double now, const Handler& handle,
                     Channel channel);
    /// The packet's reliable messages: each new one in order, with those held for it, and each
    /// early one held; false when the packet is unreadable or the link went on the way.
    bool take_reliable(Conn& conn, Reader& reader, double now, const Handler& handle);
    bool deliver_in_order(Conn& conn, ByteSpan message, double now, const Handler& handle);
    /// A foreign packet's reliable messages, each as it comes: they move nothing of the link's
    /// own order, so that a stranger's packet cannot make the link skip what the host says.
    void hand_foreign(Conn& conn, Reader& reader, double now, const Handler& handle);
    /// Whether an early message of `size` bytes may wait on the link.
    bool room_to_hold(const Conn& conn, std::size_t size) const;
    /// Whether a newcomer from `from` may have a link now; one through the relay server is known
    /// by its key, not its address. An IPv6 address counts with its /64.
    bool room_for_newcomer(const Address& from, std::uint64_t link_key) const;
    /// The link that only carries a refusal of `protocol` to a newcomer.
    void refuse_protocol(const Address& from, std::uint64_t link_key, std::uint16_t protocol,
                         double now);

    UdpSocket& socket_;
    const Address& relay_;
    const Role& role_;
    NoiseLog& noise_;
    std::vector<std::unique_ptr<Conn>> conns_;
    // The packet a flush or keep-alive is making, and its copy wrapped for the relay server.
    // Reused, so that a link's packets in a race are written into room they have had before.
    Writer packet_;
    Writer relayed_;
    /// A ping or pong as it is written, before the outbox copies it.
    Writer message_;
};

}  // namespace trov::net
