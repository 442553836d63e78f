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
#include "net/session/links/challenge.h"
#include "net/session/links/doorway.h"
#include "net/session/links/link.h"
#include "net/session/links/link_keys.h"
#include "net/session/links/lobby_types.h"
#include "net/session/links/noise_log.h"
#include "net/session/links/role.h"
#include "net/socket/address.h"
#include "net/socket/udp_socket.h"
#include "net/wire/reader.h"
#include "net/wire/writer.h"

namespace trov::net {

/// How a message came: in order on the reliable channel, loose in its packet, or in an unsealed
/// packet of another protocol, with which a host of an older version refuses a newer joiner.
enum class Channel : std::uint8_t { reliable, loose, foreign };

/// Pairs of players (reporter, other) as clients report their links to the host.
using LinkPairs = std::set<std::pair<std::uint8_t, std::uint8_t>>;

/// A session's links to the other players, in order of creation, and the transport over them:
/// peer packets "ZV3N" carry reliable messages (in order, resent until acknowledged) and
/// unreliable ones, with keep-alives, pings and clock samples, every packet sealed under the
/// link's keys. A link with a relay key travels wrapped as "TROV" through the relay server.
///
/// A joiner knocks; the host answers with a challenge that it keeps nothing of, no larger than
/// the knock; only a greeting that echoes the challenge from the address it went to, with the
/// joiner's first sealed hello, makes a link. So no one gets a link, or more bytes than they
/// sent, for an address they cannot receive at. A newcomer holds its link only until it has said
/// who it is: a few newcomers from one address at a time, a few seconds each. What a link holds
/// of the messages that arrived early is bounded in bytes, per link and in all.
///
/// Owned by the session, which hands it the socket, the relay server's address, its role and the
/// log of what strangers send. Threads: the owner's only.
class Links {
public:
    /// A link silent this long, in ms, is dropped.
    static constexpr double kTimeout = 8000;

    /// Takes one message that arrived on a link, with the time its datagram was read.
    using Handler = std::function<void(Conn&, ByteSpan message, double time, Channel channel)>;

    Links(UdpSocket& socket, const Address& relay, const Role& role, NoiseLog& noise);

    /// Where links begin: the host's challenges and its key, a joiner's knocks and the key an
    /// invitation named.
    Doorway& doorway() { return doorway_; }
    const Doorway& doorway() const { return doorway_; }

    const std::vector<std::unique_ptr<Conn>>& all() const { return conns_; }
    std::vector<std::unique_ptr<Conn>>& all() { return conns_; }
    /// A new link to `addr`, heard from now.
    Conn& add(const Address& addr, int player, double now);
    /// Removes the link and hands back what it was; nothing when it is not one of ours.
    std::unique_ptr<Conn> take(const Conn* conn);
    void clear();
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
    /// Where each sealed link's keep-alive goes and what it acknowledges, written over `routes`.
    void keep_alive_routes(std::vector<BusyKeepAlive::Route>& routes);
    /// One peer packet from the link: a challenge for a joiner's link, or a sealed packet whose
    /// acknowledgements and messages, in order, go to `handle`, stopping when the link is dropped
    /// on the way. A packet that does not open under the link's key, or that was taken before, is
    /// not the peer's, and changes nothing.
    void process(Conn& conn, ByteSpan bytes, double now, const Handler& handle);

    // Look-ups, first match wins.
    Conn* host_conn() const;
    Conn* peer_conn(std::uint8_t id) const;
    Conn* conn_for(const Address& addr) const;
    Conn* conn_for_key(std::uint64_t key) const;
    Conn* client_conn(int player) const;

    /// A peer packet from `from`, received at `time`: its link takes it, or on the host a newcomer
    /// gets a link for it (under `join_key` when the relay server introduced it from there).
    void receive(const Address& from, ByteSpan packet, double time, std::uint64_t join_key,
                 double now, const Handler& handle);
    /// A packet the relay server passed on: the link of its key takes it, or on the host a joiner
    /// the relay server announced under that key (`joining`) gets one.
    void receive_relayed(ByteSpan bytes, double time,
                         const std::function<bool(std::uint64_t)>& joining, double now,
                         const Handler& handle);
    /// Host: a packet from no link. A knock gets a challenge; a greeting that echoes a fresh one
    /// from this sender, and opens to a first hello that fits it, gets a link (under `join_key`
    /// when the relay server announced it), and the link takes the packet; a first hello of
    /// another protocol gets a refusal no larger than itself. Nothing else is answered, and no
    /// link is made while the newcomers from that address are many.
    void greet(const Sender& sender, std::uint64_t join_key, ByteSpan packet, double time,
               double now, const Handler& handle);
    /// A client's new link to the host, knocking with a key pair of its own.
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
    /// Sends the packet being made, as it travels.
    void send_packet(Conn& conn);
    /// Seals the body being made into the link's packet, and sends it.
    void send_sealed(Conn& conn);
    /// Whether a packet of another protocol on this link may be an older host's refusal.
    bool may_be_older_host(const Conn& conn) const;
    /// A sealed packet's body: acknowledgements, then each message to `handle`; or, for a packet
    /// of another protocol from its ack on, only its reliable messages on the foreign channel.
    void take_packet(Conn& conn, ByteSpan body, double now, const Handler& handle, Channel channel);
    /// The packet's reliable messages: each new one in order, with those held for it, and each
    /// early one held; false when the packet is unreadable or the link went on the way.
    bool take_reliable(Conn& conn, Reader& reader, double now, const Handler& handle);
    bool deliver_in_order(Conn& conn, ByteSpan message, double now, const Handler& handle);
    /// A foreign packet's reliable messages, each as it comes: they move nothing of the link's
    /// own order, so that a stranger's packet cannot make the link skip what the host says.
    void hand_foreign(Conn& conn, Reader& reader, double now, const Handler& handle);
    /// Whether an early message of `size` bytes may wait on the link.
    bool room_to_hold(const Conn& conn, std::size_t size) const;

    UdpSocket& socket_;
    const Address& relay_;
    const Role& role_;
    NoiseLog& noise_;
    std::vector<std::unique_ptr<Conn>> conns_;
    Doorway doorway_{socket_, relay_, noise_, conns_};
    // The body a flush is making, its packet as sealed, and its copy wrapped for the relay
    // server; the body of the packet last opened. Reused, so that a link's packets in a race are
    // written into room they have had before.
    Writer body_;
    Writer packet_;
    Writer relayed_;
    Bytes opened_;
    /// A ping or pong as it is written, before the outbox copies it.
    Writer message_;
};

}  // namespace trov::net
