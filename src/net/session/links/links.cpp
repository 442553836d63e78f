#include "net/session/links/links.h"

#include <algorithm>

#include "core/log/log.h"
#include "net/session/links/messages.h"
#include "net/socket/random_key.h"
#include "net/version/compat_texts.h"

// The links themselves: making and finding them, a newcomer's first packet, pings and round trips.

namespace trov::net {
namespace {

constexpr double kPingInterval = 250;
constexpr double kLinkTimeout = 8000;
constexpr double kRefusalDelay = 3000;
constexpr std::size_t kMaxSamples = 16;
constexpr double kMaxSampleRtt = 10000;
constexpr std::size_t kMaxBacklog = 4096;
constexpr std::size_t kMaxBacklogBytes = 16u << 20;
constexpr std::size_t kMaxUnidentified = 16;
/// Newcomers waiting at once from one address, so that one machine cannot fill the room.
constexpr std::size_t kMaxNewcomersPerAddress = 4;
/// Refused newcomers whose links wait to carry their refusals, in all and from one address. They
/// hold no newcomer's place; past these, a refusal is only logged.
constexpr std::size_t kMaxRefusing = 16;
constexpr std::size_t kMaxRefusingPerAddress = 4;
/// A newcomer's hello comes in its first packet; a link that has not said who it is by then is
/// dropped, however often it speaks.
constexpr double kIdentifyTime = 3000;

/// What a newcomer's first packet holds.
enum class FirstMessage { hello, malformed_hello, other };

/// The packet's first reliable message, from its count on: a hello with sequence number 0, a hello
/// that runs past the packet's end, or anything else.
FirstMessage first_message(Reader& reader) {
    const std::uint8_t n = reader.u8_();
    const std::uint16_t seq = reader.u16_();
    const std::uint16_t length = reader.u16_();
    if (!reader.ok || n < 1 || seq != 0 || length < 1 || reader.remaining() < 1) {
        return FirstMessage::other;
    }
    if (reader.data[reader.pos] != static_cast<std::uint8_t>(Msg::hello)) {
        return FirstMessage::other;
    }
    reader.bytes(length);
    if (!reader.ok) {
        // The reader's failure is the hello's, not the packet's: what came before was read.
        reader.ok = true;
        return FirstMessage::malformed_hello;
    }
    return FirstMessage::hello;
}

}  // namespace

Links::Links(UdpSocket& socket, const Address& relay, const Role& role, NoiseLog& noise)
    : socket_(socket), relay_(relay), role_(role), noise_(noise) {}

Conn& Links::add(const Address& addr, int player, double now) {
    auto conn = std::make_unique<Conn>();
    conn->addr = addr;
    conn->player = player;
    conn->opened = now;
    conn->last_heard = now;
    conns_.push_back(std::move(conn));
    return *conns_.back();
}

std::unique_ptr<Conn> Links::take(const Conn* conn) {
    const auto found = std::find_if(conns_.begin(), conns_.end(),
                                    [conn](const auto& c) { return c.get() == conn; });
    if (found == conns_.end()) {
        return nullptr;
    }
    std::unique_ptr<Conn> gone = std::move(*found);
    conns_.erase(found);
    return gone;
}

bool Links::alive(const Conn* conn) const {
    if (!socket_.is_open()) {
        return false;
    }
    return std::any_of(conns_.begin(), conns_.end(),
                       [conn](const auto& c) { return c.get() == conn; });
}

Conn* Links::host_conn() const {
    if (role_.hosting) {
        return nullptr;
    }
    for (const auto& conn : conns_) {
        if (!conn->peer) {
            return conn.get();
        }
    }
    return nullptr;
}

Conn* Links::peer_conn(std::uint8_t id) const {
    for (const auto& conn : conns_) {
        if (conn->peer && conn->player == id) {
            return conn.get();
        }
    }
    return nullptr;
}

Conn* Links::conn_for(const Address& addr) const {
    for (const auto& conn : conns_) {
        if (conn->link_key == 0 && conn->addr == addr) {
            return conn.get();
        }
        if (std::find(conn->alt_addrs.begin(), conn->alt_addrs.end(), addr) !=
            conn->alt_addrs.end()) {
            return conn.get();
        }
    }
    return nullptr;
}

Conn* Links::conn_for_key(std::uint64_t key) const {
    if (key == 0) {
        return nullptr;
    }
    for (const auto& conn : conns_) {
        if (conn->link_key == key) {
            return conn.get();
        }
    }
    return nullptr;
}

Conn* Links::client_conn(int player) const {
    for (const auto& conn : conns_) {
        if (!conn->peer && conn->player == player && conn->close_at == 0) {
            return conn.get();
        }
    }
    return nullptr;
}

std::size_t Links::unidentified() const {
    return static_cast<std::size_t>(std::count_if(conns_.begin(), conns_.end(), [](const auto& c) {
        return c->player < 0 && !refusing(*c);
    }));
}

bool Links::refusing(const Conn& conn) {
    return conn.player < 0 && conn.close_at > 0;
}

bool Links::room_for_newcomer(const Address& from, std::uint64_t link_key) const {
    if (unidentified() >= kMaxUnidentified) {
        return false;
    }
    if (link_key != 0) {
        return true;
    }
    const auto from_there = std::count_if(conns_.begin(), conns_.end(), [&](const auto& c) {
        return c->player < 0 && !refusing(*c) && c->link_key == 0 && same_network(c->addr, from);
    });
    return static_cast<std::size_t>(from_there) < kMaxNewcomersPerAddress;
}

bool Links::room_to_refuse(const Address& from, std::uint64_t link_key) const {
    std::size_t all = 0;
    std::size_t from_there = 0;
    for (const auto& conn : conns_) {
        if (refusing(*conn)) {
            ++all;
            from_there += link_key == 0 && conn->link_key == 0 && same_network(conn->addr, from);
        }
    }
    return all < kMaxRefusing && from_there < kMaxRefusingPerAddress;
}

Conn* Links::accept(const Address& from, std::uint64_t link_key, std::uint64_t join_key,
                    ByteSpan packet, double now) {
    Reader header(packet);
    header.bytes(4);
    const std::uint16_t protocol = header.u16_();
    const bool ours = protocol == kSessionProtocol;
    if (!header.ok || (ours && packet.size() < kPeerHeaderSize + kSecretSize)) {
        noise_.stray(from, now);
        return nullptr;
    }
    // A packet of this protocol ends with the secret its sender drew for the link.
    const ByteSpan body = ours ? packet.first(packet.size() - kSecretSize) : packet;
    Reader reader(body);
    reader.bytes(kPeerHeaderSize);
    const FirstMessage first = first_message(reader);
    Reader trailer(packet.subspan(body.size()));
    const std::uint64_t secret = ours ? trailer.u64_() : 0;
    // Of another protocol only a whole first hello is taken for one: anything else is noise, not
    // a newer or older game to be told why it may not join.
    if (first == FirstMessage::other || (!ours && first != FirstMessage::hello) ||
        (ours && secret == 0)) {
        noise_.stray(from, now);
        return nullptr;
    }
    if (first == FirstMessage::malformed_hello) {
        noise_.refused(from, "malformed hello", now);
        return nullptr;
    }
    if (!ours) {
        refuse_protocol(from, link_key, protocol, now);
        return nullptr;
    }
    if (!room_for_newcomer(from, link_key)) {
        noise_.refused(from, "too many newcomers at once", now);
        return nullptr;
    }
    Conn& conn = add(from, -1, now);
    conn.link_key = link_key;
    conn.join_key = link_key != 0 ? link_key : join_key;
    conn.secret = secret;
    return &conn;
}

void Links::refuse_protocol(const Address& from, std::uint64_t link_key, std::uint16_t protocol,
                            double now) {
    const std::string text = protocol_mismatch(protocol);
    noise_.refused(from, text, now);
    if (!room_to_refuse(from, link_key)) {
        return;
    }
    Conn& conn = add(from, -1, now);
    conn.link_key = link_key;
    conn.close_at = now + kRefusalDelay;
    Writer refusal;
    refusal.u8_(static_cast<std::uint8_t>(Msg::refusal));
    refusal.str(text);
    send_reliable(conn, refusal);
}

Conn& Links::open_to_host(const Address& addr, std::uint64_t link_key, double now) {
    Conn& conn = add(addr, kHostId, now);
    conn.link_key = link_key;
    conn.secret = random_key();
    return conn;
}

void Links::connect_host(const Address& addr, std::uint64_t link_key, const Bytes& hello,
                         double now) {
    if (host_conn() || hello.empty()) {
        return;
    }
    Conn& conn = open_to_host(addr, link_key, now);
    Writer msg;
    msg.buf = hello;
    send_reliable(conn, msg);
    const std::string how = link_key != 0 ? "through the relay" : "at " + addr.to_string();
    log_message(LogLevel::info, "Online: connecting to the host %s", how.c_str());
}

void Links::ping(Conn& conn, double now) {
    if (now - conn.last_ping <= kPingInterval) {
        return;
    }
    message_.buf.clear();
    message_.u8_(static_cast<std::uint8_t>(Msg::ping));
    message_.f64_(now);
    send_unreliable(conn, message_);
    conn.last_ping = now;
}

void Links::handle_ping(Conn& conn, Reader& reader, double time, double now) {
    const double t1 = reader.f64_();
    if (!reader.ok) {
        return;
    }
    message_.buf.clear();
    message_.u8_(static_cast<std::uint8_t>(Msg::pong));
    message_.f64_(t1);
    message_.f64_(time);
    message_.f64_(now);
    send_unreliable(conn, message_);
}

bool Links::handle_pong(Conn& conn, Reader& reader, double t4) {
    const double t1 = reader.f64_();
    const double t2 = reader.f64_();
    const double t3 = reader.f64_();
    if (!reader.ok) {
        return false;
    }
    const double sample = t4 - t1 - (t3 - t2);
    if (sample < 0 || sample > kMaxSampleRtt || t2 > t3) {
        return false;
    }
    conn.rtt = conn.rtt <= 0 ? sample : 0.8 * conn.rtt + 0.2 * sample;
    conn.samples.push_back({sample, ((t2 - t1) + (t3 - t4)) / 2});
    if (conn.samples.size() > kMaxSamples) {
        conn.samples.pop_front();
    }
    return true;
}

const char* Links::overdue(const Conn& conn, double now) const {
    if (conn.close_at > 0 && now > conn.close_at) {
        return "rejected";
    }
    if (conn.player < 0 && now - conn.opened > kIdentifyTime) {
        return "did not say who it is";
    }
    if (now - conn.last_heard > kLinkTimeout) {
        return "connection timed out";
    }
    if (conn.outbox.size() > kMaxBacklog || conn.outbox_bytes > kMaxBacklogBytes) {
        return "too far behind";
    }
    return nullptr;
}

Link Links::link_of(const Conn& conn) {
    Link link;
    link.up = true;
    link.via_relay = conn.link_key != 0;
    link.direct = conn.link_key == 0;
    link.rtt = conn.rtt;
    return link;
}

double Links::rtt_ms() const {
    if (!role_.hosting) {
        const Conn* host = host_conn();
        return host ? host->rtt : 0;
    }
    double largest = 0;
    for (const auto& conn : conns_) {
        if (conn->player >= 0) {
            largest = std::max(largest, conn->rtt);
        }
    }
    return largest;
}

double Links::clock_offset_ms() const {
    const Conn* host = host_conn();
    if (role_.hosting || !host || host->samples.empty()) {
        return 0;
    }
    const Conn::ClockSample* best = &host->samples.front();
    for (const Conn::ClockSample& sample : host->samples) {
        if (sample.rtt < best->rtt) {
            best = &sample;
        }
    }
    return best->offset;
}

}  // namespace trov::net
