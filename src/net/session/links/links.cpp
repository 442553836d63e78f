/*
 * Keeps the list of links, from a greeted newcomer or a client's knock to removal, and finds
 * entries by scanning it in creation order. A link key of zero marks a direct link and any other
 * value a relayed one. Pings carry timestamps out and back, and each accepted pong feeds both a
 * smoothed round trip and a short run of clock samples, from which the offset to the host's clock
 * is read.
 */
#include "net/session/links/links.h"

#include <algorithm>

#include "core/log/log.h"
#include "net/session/links/messages.h"

// The links themselves: making and finding them, pings and round trips.

namespace trov::net {
namespace {

constexpr double kPingInterval = 250;
constexpr std::size_t kMaxSamples = 16;
constexpr double kMaxSampleRtt = 10000;
constexpr std::size_t kMaxBacklog = 4096;
constexpr std::size_t kMaxBacklogBytes = 16u << 20;
/// A newcomer's hello comes in its first packet; a link that has not said who it is by then is
/// dropped, however often it speaks.
constexpr double kIdentifyTime = 3000;

}  // namespace

Links::Links(UdpSocket& socket, const Address& relay, const Role& role, NoiseLog& noise)
    : socket_(socket), relay_(relay), role_(role), noise_(noise) {}

void Links::clear() {
    conns_.clear();
    doorway_.clear();
}

Conn& Links::add(const Address& addr, int player, double now) {
    // Each link has its own allocation, so references to it stay valid while the list grows or
    // other links are removed.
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
    // Moved out before the erase, so the link outlives its place in the list for as long as the
    // caller holds the result.
    std::unique_ptr<Conn> gone = std::move(*found);
    conns_.erase(found);
    return gone;
}

// Compares pointers without reading through `conn`, so it can be asked about a link that has
// already been destroyed.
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
        // A relayed link does not match by its main address; the alternative addresses below match
        // whatever the key.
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
    // Direct links all carry key zero, so a search for zero would otherwise return the first of
    // them.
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
        // A link with a closing time set is passed over, even while it is still in the list under
        // that player's id.
        if (!conn->peer && conn->player == player && conn->close_at == 0) {
            return conn.get();
        }
    }
    return nullptr;
}

Conn& Links::open_to_host(const Address& addr, std::uint64_t link_key, double now) {
    Conn& conn = add(addr, kHostId, now);
    conn.link_key = link_key;
    conn.stage = Conn::Stage::knocking;
    conn.own_key = KeyPair::draw();
    conn.expected_host = doorway_.expected_host();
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

void Links::greet(const Sender& sender, std::uint64_t join_key, ByteSpan packet, double time,
                  double now, const Handler& handle) {
    const std::optional<Doorway::Entry> entry = doorway_.greet(sender, packet, now);
    if (!entry) {
        return;
    }
    // Player -1 marks a newcomer without an id; `overdue` gives up on it after `kIdentifyTime` if
    // that has not changed.
    Conn& conn = add(sender.address, -1, now);
    conn.link_key = sender.link_key;
    conn.join_key = sender.link_key != 0 ? sender.link_key : join_key;
    conn.peer_key = entry->joiner;
    conn.sealer = entry->sealer;
    conn.opener = entry->opener;
    conn.confirmed = true;
    conn.rtt = entry->rtt;
    // The greeting already holds the first message, so its opened body is handed on at once. This
    // comes last because the handler needs the link's keys in place and may drop the link, after
    // which `conn` must not be touched.
    take_packet(conn, doorway_.opened(), time, handle, Channel::reliable);
}

void Links::ping(Conn& conn, double now) {
    // The time moves on only when a ping is sent, so this may be called as often as the caller
    // likes.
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
    // When the ping was read and when the answer is written: the gap between them lets the sender
    // subtract the time spent waiting here.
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
    // Time away less the time the other side held the ping. Sent at 1000, read there at 5030,
    // answered at 5040 and back at 1070, it gives 70 - 10 = 60. Each difference stays within one
    // clock, so the clocks need not agree.
    const double sample = t4 - t1 - (t3 - t2);
    if (sample < 0 || sample > kMaxSampleRtt || t2 > t3) {
        return false;
    }
    // Zero means not measured yet, so the first sample is taken whole. Later ones move it by a
    // fifth: 100 followed by a sample of 60 gives 92.
    conn.rtt = conn.rtt <= 0 ? sample : 0.8 * conn.rtt + 0.2 * sample;
    // The offset is the other clock minus ours, averaged over both directions: with the times
    // above, (4030 + 3970) / 2 = 4000.
    conn.samples.push_back({sample, ((t2 - t1) + (t3 - t4)) / 2});
    if (conn.samples.size() > kMaxSamples) {
        conn.samples.pop_front();
    }
    return true;
}

const char* Links::overdue(const Conn& conn, double now) const {
    // A `close_at` of zero means the link is not closing. This test comes first, so a link past
    // its closing time gives this reason even if it has also gone silent.
    if (conn.close_at > 0 && now > conn.close_at) {
        return "rejected";
    }
    if (conn.player < 0 && now - conn.opened > kIdentifyTime) {
        return "did not say who it is";
    }
    if (now - conn.last_heard > kTimeout) {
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
    // A host has no single link to measure, so it reports its slowest client, leaving out
    // newcomers without an id.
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
    // The quickest round trip leaves the least room for uneven delays to skew the offset. Of
    // samples with round trips 60 and 90 and offsets 4000 and 4012, the result is 4000; on a tie
    // the older sample stays.
    const Conn::ClockSample* best = &host->samples.front();
    for (const Conn::ClockSample& sample : host->samples) {
        if (sample.rtt < best->rtt) {
            best = &sample;
        }
    }
    return best->offset;
}

}  // namespace trov::net
