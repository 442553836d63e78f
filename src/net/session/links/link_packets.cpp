#include <algorithm>

#include "net/relay/relay_codec.h"
#include "net/session/links/links.h"
#include "net/session/links/messages.h"
#include "net/session/links/peer_packet.h"

// Peer packets "ZV3N": what a flush puts into them, and how one that arrives is taken apart.

namespace trov::net {
namespace {

constexpr std::size_t kFlushWindow = 32;
constexpr std::size_t kMaxPerPacket = 255;
constexpr double kMinRto = 100;
constexpr double kMaxRto = 1000;
constexpr double kKeepAlive = 250;
constexpr int kMaxAhead = 511;
constexpr int kFarewellRepeats = 3;
constexpr double kMostBackoff = 32;
/// What early messages may hold, on one link and on all: far more than a flush's window of the
/// largest messages an honest peer sends, so that only a hostile one waits for its resends.
constexpr std::size_t kMaxHeldBytes = 256u << 10;
constexpr std::size_t kMaxHeldTotal = 2u << 20;

std::int16_t seq_diff(std::uint16_t a, std::uint16_t b) {
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(a - b));
}

/// Starts a packet's body in `body`, over what it held.
void start_body(Writer& body, std::uint16_t ack) {
    body.buf.clear();
    body.u16_(ack);
}

/// What a packet's body may fill on this link, beside the header and seal around it.
std::size_t body_limit(const Conn& conn) {
    const PacketForm form =
        conn.stage == Conn::Stage::greeting ? PacketForm::greeting : PacketForm::sealed;
    return kMaxPacket - sealed_header_size(form) - kSealOverhead;
}

/// What one flush of a link sends: the reliable messages of its window that are due, resent
/// after `rto` (longer for those that went to a silent peer) when the timer may resend them, in
/// bodies of at most `limit` bytes.
struct FlushPlan {
    double now;
    double rto;
    bool resend_on_timer;
    std::size_t window;
    std::size_t limit;
    /// When the peer was last heard.
    double heard;
};

FlushPlan flush_plan(const Conn& conn, double now) {
    const double rto = std::clamp(1.5 * conn.rtt, kMinRto, kMaxRto);
    // A refused newcomer gets its refusal again only when it speaks again, never on a timer.
    const bool resend_on_timer = !(conn.player < 0 && conn.close_at > 0);
    const std::size_t window = std::min(kFlushWindow, conn.outbox.size());
    return {.now = now,
            .rto = rto,
            .resend_on_timer = resend_on_timer,
            .window = window,
            .limit = body_limit(conn),
            .heard = conn.last_heard};
}

/// Whether a message goes in this flush: it never went, or it has waited its time since it last
/// went. A peer that has said nothing since then is given twice as long each time, up to
/// `kMostBackoff` times the round trip, so a silent peer is not sent the same again and again;
/// once it speaks, one round trip is enough again.
bool due(const Conn::Out& out, const FlushPlan& plan) {
    if (out.last_sent < 0) {
        return true;
    }
    const double wait = plan.heard > out.last_sent ? plan.rto : plan.rto * out.backoff;
    return plan.resend_on_timer && plan.now - out.last_sent >= wait;
}

/// The message goes now: the next time it waits longer if the peer has been silent meanwhile.
void note_sent(Conn::Out& out, const FlushPlan& plan) {
    if (out.last_sent >= 0) {
        const bool silent = plan.heard <= out.last_sent;
        out.backoff = silent ? std::min(out.backoff * 2, kMostBackoff) : 1;
    }
    out.last_sent = plan.now;
}

/// The due reliable messages from `next` on, after their count, as many as the packet holds;
/// returns how many went in.
std::size_t add_reliable(Writer& packet, Conn& conn, std::size_t& next, const FlushPlan& plan) {
    const std::size_t count_at = packet.size();
    packet.u8_(0);
    std::size_t in_packet = 0;
    while (next < plan.window && in_packet < kMaxPerPacket) {
        Conn::Out& out = conn.outbox[next];
        if (!due(out, plan)) {
            ++next;
            continue;
        }
        if (in_packet > 0 && packet.size() + out.bytes.size() + 4 > plan.limit) {
            break;
        }
        packet.u16_(out.seq);
        packet.u16_(static_cast<std::uint16_t>(out.bytes.size()));
        packet.bytes(out.bytes);
        note_sent(out, plan);
        ++in_packet;
        ++next;
    }
    packet.buf[count_at] = static_cast<std::uint8_t>(in_packet);
    return in_packet;
}

/// The unreliable messages from `next` on, after their count, as many as the packet holds beside
/// the `in_packet` reliable ones; returns how many went in.
std::size_t add_unreliable(Writer& packet, const Conn& conn, std::size_t& next,
                           std::size_t in_packet, std::size_t limit) {
    const std::size_t count_at = packet.size();
    packet.u8_(0);
    std::size_t loose = 0;
    while (next < conn.unreliable.size() && loose < kMaxPerPacket) {
        const Bytes& msg = conn.unreliable[next];
        if (in_packet + loose > 0 && packet.size() + msg.size() + 2 > limit) {
            break;
        }
        packet.u16_(static_cast<std::uint16_t>(msg.size()));
        packet.bytes(msg);
        ++loose;
        ++next;
    }
    packet.buf[count_at] = static_cast<std::uint8_t>(loose);
    return loose;
}

/// What the peer has acknowledged leaves the outbox. An ack is the next sequence number the peer
/// waits for, so one past the next this link sends acknowledges what was never sent: it is no
/// ack of this peer's, and is ignored.
void take_ack(Conn& conn, std::uint16_t ack) {
    if (seq_diff(ack, conn.next_seq) > 0) {
        return;
    }
    while (!conn.outbox.empty() && seq_diff(conn.outbox.front().seq, ack) < 0) {
        conn.outbox_bytes -= conn.outbox.front().bytes.size();
        conn.outbox.pop_front();
    }
}

}  // namespace

void Links::send_reliable(Conn& conn, const Writer& msg) {
    conn.outbox.push_back({conn.next_seq, msg.buf, -1});
    conn.outbox_bytes += msg.buf.size();
    ++conn.next_seq;
}

void Links::send_latest(Conn& conn, const Writer& msg) {
    const std::size_t key = msg.buf.empty() ? 0 : latest_key_size(msg.buf[0]);
    // Unsent messages are the outbox's tail; a message of any other kind (a load, a return to
    // the lobby, a roster) ends the search, so nothing moves ahead of it.
    for (auto out = conn.outbox.rbegin(); key > 0 && out != conn.outbox.rend(); ++out) {
        const Bytes& waiting = out->bytes;
        if (out->last_sent >= 0 || waiting.empty() || latest_key_size(waiting[0]) == 0) {
            break;
        }
        if (waiting.size() >= key && msg.buf.size() >= key &&
            std::equal(msg.buf.begin(), msg.buf.begin() + static_cast<std::ptrdiff_t>(key),
                       waiting.begin())) {
            conn.outbox_bytes = conn.outbox_bytes - waiting.size() + msg.buf.size();
            out->bytes = msg.buf;
            return;
        }
    }
    send_reliable(conn, msg);
}

bool Links::send_unless_waiting(Conn& conn, const Writer& msg, std::size_t key_size,
                                std::size_t most) {
    const std::size_t key = std::min(key_size, msg.buf.size());
    const auto same_key = [&](const Bytes& waiting) {
        return waiting.size() >= key &&
               std::equal(msg.buf.begin(), msg.buf.begin() + static_cast<std::ptrdiff_t>(key),
                          waiting.begin());
    };
    std::size_t waiting = 0;
    for (auto out = conn.outbox.rbegin(); out != conn.outbox.rend() && out->last_sent < 0; ++out) {
        if (same_key(out->bytes) && ++waiting >= most) {
            return false;
        }
    }
    send_reliable(conn, msg);
    return true;
}

void Links::send_unreliable(Conn& conn, const Writer& msg) {
    conn.unreliable.push(msg.buf);
}

bool Links::is_client_link(const Conn& conn) const {
    return !conn.peer && conn.close_at == 0 && (conn.player >= 0 || !role_.hosting);
}

void Links::broadcast_reliable(const Writer& msg, const Conn* except) {
    for (const auto& conn : conns_) {
        if (conn.get() != except && is_client_link(*conn)) {
            send_reliable(*conn, msg);
        }
    }
}

void Links::broadcast_latest(const Writer& msg, const Conn* except) {
    for (const auto& conn : conns_) {
        if (conn.get() != except && is_client_link(*conn)) {
            send_latest(*conn, msg);
        }
    }
}

void Links::to_every_client(const Writer& msg) {
    broadcast_reliable(msg, nullptr);
}

const Address& Links::destination(const Conn& conn) const {
    return conn.link_key != 0 ? relay_ : conn.addr;
}

ByteSpan Links::as_it_travels(const Conn& conn) {
    if (conn.link_key == 0) {
        return packet_.view();
    }
    wrap_for_relay(conn.link_key, packet_.view(), relayed_);
    return relayed_.view();
}

void Links::send_packet(Conn& conn) {
    socket_.send_to(destination(conn), as_it_travels(conn));
}

void Links::send_sealed(Conn& conn) {
    if (conn.stage == Conn::Stage::greeting) {
        start_greeting(packet_, {.cookie = conn.cookie, .joiner = conn.own_key.public_key});
    } else {
        start_sealed(packet_);
    }
    conn.sealer->seal(packet_, body_.view());
    send_packet(conn);
}

void Links::flush(Conn& conn, double now) {
    if (!socket_.is_open()) {
        return;
    }
    if (conn.stage == Conn::Stage::knocking) {
        doorway_.knock(conn, now);
    }
    // Until the link has keys, nothing else can go on it.
    if (!conn.sealer) {
        conn.unreliable.clear();
        return;
    }
    const FlushPlan plan = flush_plan(conn, now);
    std::size_t reliable = 0;
    std::size_t unreliable = 0;
    bool sent_any = false;
    while (true) {
        start_body(body_, conn.expected);
        const std::size_t in_packet = add_reliable(body_, conn, reliable, plan);
        const std::size_t loose = add_unreliable(body_, conn, unreliable, in_packet, plan.limit);
        const bool empty = in_packet == 0 && loose == 0;
        if (empty && (sent_any || !(conn.ack_due || now - conn.last_sent >= kKeepAlive))) {
            break;
        }
        send_sealed(conn);
        conn.last_sent = now;
        conn.ack_due = false;
        sent_any = true;
        if (reliable >= plan.window && unreliable >= conn.unreliable.size()) {
            break;
        }
    }
    conn.unreliable.clear();
}

void Links::farewell(Conn& conn, double now) {
    Writer bye;
    bye.u8_(static_cast<std::uint8_t>(Msg::close));
    send_reliable(conn, bye);
    for (int i = 0; i < kFarewellRepeats; ++i) {
        resend_all(conn);
        flush(conn, now);
    }
}

void Links::keep_alive_routes(std::vector<BusyKeepAlive::Route>& routes) {
    routes.clear();
    for (const auto& conn : conns_) {
        // A link on its way out needs nobody to keep it, nor does one still being made.
        if (conn->close_at != 0 || conn->stage != Conn::Stage::sealed || !conn->sealer) {
            continue;
        }
        routes.push_back({.to = destination(*conn),
                          .link_key = conn->link_key,
                          .sealer = conn->sealer,
                          .ack = conn->expected});
    }
}

void Links::process(Conn& conn, ByteSpan bytes, double now, const Handler& handle) {
    const std::uint16_t protocol = packet_protocol(bytes);
    if (protocol == 0) {
        return;
    }
    if (protocol != kSessionProtocol) {
        if (may_be_older_host(conn) && bytes.size() >= kPeerHeaderSize) {
            take_packet(conn, bytes.subspan(kPeerHeaderSize - 2), now, handle, Channel::foreign);
        }
        return;
    }
    const std::optional<PacketForm> form = packet_form(bytes);
    if (form == PacketForm::challenge) {
        if (!role_.hosting) {
            doorway_.take_challenge(conn, bytes, now);
        }
        return;
    }
    const bool greeting = form == PacketForm::greeting;
    if (greeting) {
        const std::optional<GreetingFields> fields = read_greeting(bytes);
        if (!role_.hosting || !fields || fields->joiner != conn.peer_key) {
            noise_.forged(destination(conn), now);
            return;
        }
    }
    if ((form != PacketForm::sealed && !greeting) || !conn.opener ||
        !conn.opener->open(bytes, sealed_header_size(*form), opened_)) {
        noise_.forged(destination(conn), now);
        return;
    }
    conn.confirmed = true;
    if (conn.stage == Conn::Stage::greeting) {
        conn.stage = Conn::Stage::sealed;
    }
    if (refusing(conn)) {
        resend_all(conn);
        return;
    }
    take_packet(conn, opened_, now, handle, Channel::reliable);
}

bool Links::may_be_older_host(const Conn& conn) const {
    // Only a host that has never spoken this link's protocol may answer in its own, and then only
    // with a refusal (the dispatcher's rule). A host whose key the joiner was given out of band
    // speaks this protocol, so a refusal in the clear on its link is somebody else's.
    return !role_.hosting && !conn.peer && !conn.confirmed && !conn.expected_host;
}

void Links::take_packet(Conn& conn, ByteSpan body, double now, const Handler& handle,
                        Channel channel) {
    Reader reader(body);
    const std::uint16_t ack = reader.u16_();
    if (!reader.ok) {
        return;
    }
    if (channel == Channel::foreign) {
        hand_foreign(conn, reader, now, handle);
        return;
    }
    conn.last_heard = now;
    take_ack(conn, ack);
    if (!take_reliable(conn, reader, now, handle)) {
        return;
    }
    const Conn* self = &conn;
    const std::uint8_t m = reader.u8_();
    for (std::uint8_t i = 0; i < m; ++i) {
        const std::uint16_t length = reader.u16_();
        const ByteSpan message = reader.bytes(length);
        if (!reader.ok) {
            return;
        }
        handle(conn, message, now, Channel::loose);
        if (!alive(self)) {
            return;
        }
    }
}

void Links::hand_foreign(Conn& conn, Reader& reader, double now, const Handler& handle) {
    const Conn* self = &conn;
    const std::uint8_t n = reader.u8_();
    for (std::uint8_t i = 0; i < n; ++i) {
        reader.u16_();
        const std::uint16_t length = reader.u16_();
        const ByteSpan message = reader.bytes(length);
        if (!reader.ok) {
            return;
        }
        handle(conn, message, now, Channel::foreign);
        if (!alive(self)) {
            return;
        }
    }
}

bool Links::take_reliable(Conn& conn, Reader& reader, double now, const Handler& handle) {
    const std::uint8_t n = reader.u8_();
    for (std::uint8_t i = 0; i < n; ++i) {
        const std::uint16_t seq = reader.u16_();
        const std::uint16_t length = reader.u16_();
        const ByteSpan message = reader.bytes(length);
        if (!reader.ok) {
            return false;
        }
        conn.ack_due = true;
        const int ahead = seq_diff(seq, conn.expected);
        if (ahead == 0) {
            if (!deliver_in_order(conn, message, now, handle)) {
                return false;
            }
        } else if (ahead > 0 && ahead <= kMaxAhead && room_to_hold(conn, message.size())) {
            if (conn.held.try_emplace(seq, message.begin(), message.end()).second) {
                conn.held_bytes += message.size();
            }
        }
    }
    return true;
}

bool Links::room_to_hold(const Conn& conn, std::size_t size) const {
    if (conn.held_bytes + size > kMaxHeldBytes) {
        return false;
    }
    std::size_t total = size;
    for (const auto& each : conns_) {
        total += each->held_bytes;
    }
    return total <= kMaxHeldTotal;
}

bool Links::deliver_in_order(Conn& conn, ByteSpan message, double now, const Handler& handle) {
    const Conn* self = &conn;
    ++conn.expected;
    handle(conn, message, now, Channel::reliable);
    if (!alive(self)) {
        return false;
    }
    for (auto held = conn.held.find(conn.expected); held != conn.held.end();
         held = conn.held.find(conn.expected)) {
        const Bytes next = std::move(held->second);
        conn.held.erase(held);
        conn.held_bytes -= next.size();
        ++conn.expected;
        handle(conn, next, now, Channel::reliable);
        if (!alive(self)) {
            return false;
        }
    }
    return true;
}

void Links::receive(const Address& from, ByteSpan packet, double time, std::uint64_t join_key,
                    double now, const Handler& handle) {
    if (Conn* conn = conn_for(from)) {
        process(*conn, packet, time, handle);
        return;
    }
    if (!role_.hosting) {
        noise_.stray(from, now);
        return;
    }
    greet({.address = from, .link_key = 0}, join_key, packet, time, now, handle);
}

void Links::receive_relayed(ByteSpan bytes, double time,
                            const std::function<bool(std::uint64_t)>& joining, double now,
                            const Handler& handle) {
    Reader reader(bytes);
    reader.bytes(4);
    const std::uint64_t key = reader.u64_();
    const ByteSpan packet = bytes.subspan(kRelayHeaderSize);
    // Key 0 marks a direct link; a relayed packet that names it speaks for no one.
    if (key == 0) {
        return;
    }
    if (Conn* conn = conn_for_key(key)) {
        if (has_magic(packet, kPeerMagic)) {
            process(*conn, packet, time, handle);
        }
        return;
    }
    if (!role_.hosting || !joining(key) || !has_magic(packet, kPeerMagic)) {
        noise_.stray(relay_, now);
        return;
    }
    greet({.address = relay_, .link_key = key}, 0, packet, time, now, handle);
}

}  // namespace trov::net
