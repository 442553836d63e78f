#include "net/session/session.h"

#include <algorithm>
#include <cmath>

#include "core/environment.h"
#include "core/log.h"
#include "net/socket/clock.h"

// The transport: peer packets "ZV3N" that carry reliable messages (in order, resent until
// acknowledged) and unreliable ones, keep-alives, round trips and clock offsets, time-outs, and the
// receive thread.

namespace trov::net {
namespace {

constexpr std::size_t kPacketLimit = 1200;
constexpr std::size_t kFlushWindow = 32;
constexpr std::size_t kMaxPerPacket = 255;
constexpr double kMinRto = 100;
constexpr double kMaxRto = 1000;
constexpr double kKeepAlive = 250;
constexpr double kPingInterval = 250;
constexpr double kLinkTimeout = 8000;
constexpr int kMaxAhead = 511;
constexpr std::size_t kMaxSamples = 16;
constexpr double kMaxSampleRtt = 10000;
constexpr int kReceiveWaitMs = 5;
constexpr std::size_t kReceiveBuffer = 65535;
constexpr std::size_t kMaxQueued = 4096;
constexpr std::size_t kMaxQueuedBytes = 16u << 20;
constexpr std::size_t kMaxBacklog = 4096;
constexpr std::size_t kMaxBacklogBytes = 16u << 20;
constexpr int kCloseRepeats = 3;

bool begins_with(ByteSpan bytes, std::string_view magic) {
    return bytes.size() >= magic.size() && as_text(bytes.first(magic.size())) == magic;
}

std::int16_t seq_diff(std::uint16_t a, std::uint16_t b) {
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(a - b));
}

Writer peer_header(std::uint16_t ack) {
    Writer w;
    w.bytes(as_bytes(kPeerMagic));
    w.u16_(kSessionProtocol);
    w.u16_(ack);
    return w;
}

bool force_relay_from_environment() {
    const auto value = env("TROV_NET_FORCE_RELAY");
    return value && !value->empty() && value->front() != '0';
}

}  // namespace

Session::Session(Clock clock, bool receive_thread)
    : clock_(clock ? std::move(clock) : Clock(now_ms)), threaded_(receive_thread) {}

Session::~Session() {
    close();
}

double Session::now() const {
    return clock_();
}

void Session::push(Event event) {
    events_.push_back(std::move(event));
}

std::optional<Event> Session::next_event() {
    if (events_.empty()) {
        return std::nullopt;
    }
    Event event = std::move(events_.front());
    events_.pop_front();
    return event;
}

void Session::send_reliable(Conn& conn, const Writer& msg) {
    conn.outbox.push_back({conn.next_seq, msg.buf, -1});
    conn.outbox_bytes += msg.buf.size();
    ++conn.next_seq;
}

void Session::send_unreliable(Conn& conn, const Writer& msg) {
    conn.unreliable.push_back(msg.buf);
}

bool Session::is_client_link(const Conn& conn) const {
    return !conn.peer && conn.close_at == 0 && (conn.player >= 0 || !hosting_);
}

void Session::broadcast_reliable(const Writer& msg, const Conn* except) {
    for (const auto& conn : conns_) {
        if (conn.get() != except && is_client_link(*conn)) {
            send_reliable(*conn, msg);
        }
    }
}

void Session::to_every_client(const Writer& msg) {
    broadcast_reliable(msg, nullptr);
}

void Session::send_packet(Conn& conn, const Writer& packet) {
    if (conn.link_key != 0) {
        Writer wrapped;
        wrapped.bytes(as_bytes(kRelayMagic));
        wrapped.u64_(conn.link_key);
        wrapped.bytes(packet.buf);
        socket_.send_to(relay_, wrapped.buf);
    } else {
        socket_.send_to(conn.addr, packet.buf);
    }
}

void Session::flush(Conn& conn, double now) {
    if (!socket_.is_open()) {
        return;
    }
    const double rto = std::clamp(1.5 * conn.rtt, kMinRto, kMaxRto);
    // A refused newcomer gets its refusal again only when it speaks again, never on a timer.
    const bool resend_on_timer = !(conn.player < 0 && conn.close_at > 0);
    const std::size_t window = std::min(kFlushWindow, conn.outbox.size());
    std::size_t reliable = 0;
    std::size_t unreliable = 0;
    bool sent_any = false;
    while (true) {
        Writer packet = peer_header(conn.expected);
        const std::size_t count_at = packet.size();
        packet.u8_(0);
        std::size_t in_packet = 0;
        while (reliable < window && in_packet < kMaxPerPacket) {
            Conn::Out& out = conn.outbox[reliable];
            const bool due = out.last_sent < 0 || (resend_on_timer && now - out.last_sent >= rto);
            if (!due) {
                ++reliable;
                continue;
            }
            if (in_packet > 0 && packet.size() + out.bytes.size() + 4 > kPacketLimit) {
                break;
            }
            packet.u16_(out.seq);
            packet.u16_(static_cast<std::uint16_t>(out.bytes.size()));
            packet.bytes(out.bytes);
            out.last_sent = now;
            ++in_packet;
            ++reliable;
        }
        packet.buf[count_at] = static_cast<std::uint8_t>(in_packet);
        const std::size_t unreliable_at = packet.size();
        packet.u8_(0);
        std::size_t loose = 0;
        while (unreliable < conn.unreliable.size() && loose < kMaxPerPacket) {
            const Bytes& msg = conn.unreliable[unreliable];
            if (in_packet + loose > 0 && packet.size() + msg.size() + 2 > kPacketLimit) {
                break;
            }
            packet.u16_(static_cast<std::uint16_t>(msg.size()));
            packet.bytes(msg);
            ++loose;
            ++unreliable;
        }
        packet.buf[unreliable_at] = static_cast<std::uint8_t>(loose);
        const bool empty = in_packet == 0 && loose == 0;
        if (empty && (sent_any || !(conn.ack_due || now - conn.last_sent >= kKeepAlive))) {
            break;
        }
        send_packet(conn, packet);
        conn.last_sent = now;
        conn.ack_due = false;
        sent_any = true;
        if (reliable >= window && unreliable >= conn.unreliable.size()) {
            break;
        }
    }
    conn.unreliable.clear();
}

void Session::process(Conn& conn, ByteSpan bytes, double now) {
    Reader reader(bytes);
    reader.bytes(4);
    reader.u16_();
    const std::uint16_t ack = reader.u16_();
    if (!reader.ok) {
        return;
    }
    conn.last_heard = now;
    while (!conn.outbox.empty() && seq_diff(conn.outbox.front().seq, ack) < 0) {
        conn.outbox_bytes -= conn.outbox.front().bytes.size();
        conn.outbox.pop_front();
    }
    if (conn.player < 0 && conn.close_at > 0) {
        for (Conn::Out& out : conn.outbox) {
            out.last_sent = -1;
        }
    }
    const Conn* self = &conn;
    const std::uint8_t n = reader.u8_();
    for (std::uint8_t i = 0; i < n; ++i) {
        const std::uint16_t seq = reader.u16_();
        const std::uint16_t length = reader.u16_();
        const ByteSpan message = reader.bytes(length);
        if (!reader.ok) {
            return;
        }
        conn.ack_due = true;
        const int ahead = seq_diff(seq, conn.expected);
        if (ahead == 0) {
            ++conn.expected;
            handle(conn, message, now);
            if (!alive(self)) {
                return;
            }
            for (auto held = conn.held.find(conn.expected); held != conn.held.end();
                 held = conn.held.find(conn.expected)) {
                const Bytes next = std::move(held->second);
                conn.held.erase(held);
                ++conn.expected;
                handle(conn, next, now);
                if (!alive(self)) {
                    return;
                }
            }
        } else if (ahead > 0 && ahead <= kMaxAhead) {
            conn.held.try_emplace(seq, message.begin(), message.end());
        }
    }
    const std::uint8_t m = reader.u8_();
    for (std::uint8_t i = 0; i < m; ++i) {
        const std::uint16_t length = reader.u16_();
        const ByteSpan message = reader.bytes(length);
        if (!reader.ok) {
            return;
        }
        handle(conn, message, now);
        if (!alive(self)) {
            return;
        }
    }
}

void Session::handle_relayed(ByteSpan bytes, double now) {
    Reader reader(bytes);
    reader.bytes(4);
    const std::uint64_t key = reader.u64_();
    const ByteSpan packet = bytes.subspan(kRelayHeaderSize);
    // Key 0 marks a direct link; a relayed packet that names it speaks for no one.
    if (key == 0) {
        return;
    }
    if (Conn* conn = conn_for_key(key)) {
        if (begins_with(packet, kPeerMagic)) {
            process(*conn, packet, now);
        }
        return;
    }
    if (hosting_ && joins_.contains(key) && begins_with(packet, kPeerMagic)) {
        if (Conn* conn = accept_client(relay_, key, packet)) {
            process(*conn, packet, now);
        }
    }
}

void Session::handle_peer_packet(const Address& from, ByteSpan bytes, double now) {
    if (Conn* conn = conn_for(from)) {
        process(*conn, bytes, now);
        return;
    }
    if (hosting_) {
        if (Conn* conn = accept_client(from, 0, bytes)) {
            process(*conn, bytes, now);
        }
    }
}

void Session::handle_datagram(const Address& from, ByteSpan bytes, double now) {
    if (begins_with(bytes, kPunchMagic)) {
        handle_punch(from, bytes);
        return;
    }
    if (relay_.set() && from == relay_) {
        Rv kind{};
        Reader reader;
        if (bytes.size() >= kRelayHeaderSize && begins_with(bytes, kRelayMagic)) {
            handle_relayed(bytes, now);
        } else if (rv_parse(bytes, kind, reader)) {
            handle_server(kind, reader);
        } else if (const std::uint16_t version = rv_version(bytes)) {
            handle_relay_version(version);
        }
        return;
    }
    if (begins_with(bytes, kPeerMagic)) {
        handle_peer_packet(from, bytes, now);
    }
}

void Session::start_rx() {
    stop_rx();
    if (force_relay_from_environment()) {
        force_relay_ = true;
    }
    if (threaded_) {
        rx_running_ = true;
        rx_thread_ = std::thread([this] { receive_loop(); });
    }
}

void Session::stop_rx() {
    rx_running_ = false;
    if (rx_thread_.joinable()) {
        rx_thread_.join();
    }
    const std::lock_guard lock(rx_mutex_);
    rx_queue_.clear();
    rx_bytes_ = 0;
}

bool Session::receive_one(std::vector<std::uint8_t>& buffer) {
    Address from;
    const std::size_t size = socket_.recv_from(from, buffer.data(), buffer.size());
    if (size == 0) {
        return false;
    }
    Datagram datagram{from, Bytes(buffer.begin(), buffer.begin() + size), clock_()};
    const std::lock_guard lock(rx_mutex_);
    if (rx_queue_.size() < kMaxQueued && rx_bytes_ + size <= kMaxQueuedBytes) {
        rx_bytes_ += size;
        rx_queue_.push_back(std::move(datagram));
    }
    return true;
}

void Session::receive_loop() {
    std::vector<std::uint8_t> buffer(kReceiveBuffer);
    while (rx_running_) {
        if (socket_.wait_readable(kReceiveWaitMs)) {
            while (receive_one(buffer)) {
            }
        }
    }
}

void Session::take_received(double) {
    if (!threaded_) {
        std::vector<std::uint8_t> buffer(kReceiveBuffer);
        while (receive_one(buffer)) {
        }
    }
    std::deque<Datagram> taken;
    {
        const std::lock_guard lock(rx_mutex_);
        taken.swap(rx_queue_);
        rx_bytes_ = 0;
    }
    for (const Datagram& datagram : taken) {
        if (!socket_.is_open()) {
            return;
        }
        ++datagrams_;
        handle_datagram(datagram.from, datagram.bytes, datagram.time);
    }
}

void Session::check_timeouts(double t) {
    for (std::size_t i = 0; i < conns_.size() && socket_.is_open();) {
        Conn* conn = conns_[i].get();
        const bool backlogged =
            conn->outbox.size() > kMaxBacklog || conn->outbox_bytes > kMaxBacklogBytes;
        if (conn->close_at > 0 && t > conn->close_at) {
            drop(conn, "rejected");
        } else if (t - conn->last_heard > kLinkTimeout) {
            drop(conn, "connection timed out");
        } else if (backlogged) {
            drop(conn, "too far behind");
        } else {
            ++i;
        }
    }
}

void Session::ping_and_flush(double t) {
    for (std::size_t i = 0; i < conns_.size(); ++i) {
        Conn& conn = *conns_[i];
        if (t - conn.last_ping > kPingInterval) {
            Writer ping;
            ping.u8_(static_cast<std::uint8_t>(Msg::ping));
            ping.f64_(t);
            send_unreliable(conn, ping);
            conn.last_ping = t;
        }
        pump_transfers(conn);
        flush(conn, t);
    }
}

void Session::poll() {
    if (!socket_.is_open()) {
        return;
    }
    const double t = now();
    take_received(t);
    if (!socket_.is_open()) {
        return;
    }
    check_timeouts(t);
    if (!socket_.is_open()) {
        return;
    }
    if (hosting_) {
        roster_refresh(t);
    }
    server_tick(t);
    if (socket_.is_open()) {
        punch(t);
    }
    if (socket_.is_open()) {
        ping_and_flush(t);
    }
}

void Session::handle_ping(Conn& conn, Reader& reader, double time) {
    const double t1 = reader.f64_();
    if (!reader.ok) {
        return;
    }
    Writer pong;
    pong.u8_(static_cast<std::uint8_t>(Msg::pong));
    pong.f64_(t1);
    pong.f64_(time);
    pong.f64_(now());
    send_unreliable(conn, pong);
}

void Session::handle_pong(Conn& conn, Reader& reader, double t4) {
    const double t1 = reader.f64_();
    const double t2 = reader.f64_();
    const double t3 = reader.f64_();
    if (!reader.ok) {
        return;
    }
    const double sample = t4 - t1 - (t3 - t2);
    if (sample < 0 || sample > kMaxSampleRtt || t2 > t3) {
        return;
    }
    conn.rtt = conn.rtt <= 0 ? sample : 0.8 * conn.rtt + 0.2 * sample;
    conn.samples.push_back({sample, ((t2 - t1) + (t3 - t4)) / 2});
    if (conn.samples.size() > kMaxSamples) {
        conn.samples.pop_front();
    }
    if (hosting_ && conn.player >= 0) {
        if (Player* p = player_mut(static_cast<std::uint8_t>(conn.player))) {
            p->ping = static_cast<std::uint16_t>(std::min(conn.rtt, 65535.0));
        }
    }
}

void Session::handle_close(Conn& conn) {
    const bool left = hosting_ || conn.peer;
    drop(&conn, left ? "left" : "the host closed the session");
}

void Session::end_session() {
    stop_rx();
    socket_.close();
    conns_.clear();
    roster_.clear();
    remotes_.clear();
    punches_.clear();
    joins_.clear();
    binds_.clear();
    linked_pairs_.clear();
    relayed_pairs_.clear();
    reserved_ids_.clear();
    car_infos_.clear();
    car_extras_.clear();
    offered_.clear();
    incoming_.clear();
    flags_.clear();
    pending_hello_.clear();
    local_endpoints_.clear();
    hosting_ = false;
    self_id_ = -1;
    welcomed_ = false;
    race_start_ = 0;
    phase_ = 0;
    relay_ = {};
    relay_text_.clear();
    code_.clear();
    join_code_.clear();
    token_ = 0;
    registered_ = false;
    join_key_ = 0;
    host_join_ = {};
    wait_ = {};
    slots_held_ = false;
}

void Session::close() {
    if (socket_.is_open()) {
        if (hosting_ && relay_.set() && registered_) {
            Writer release = rv_request(Rv::release_session, token_, this_game_version());
            release.str(code_);
            put_u64(release, session_key_);
            send_server(std::move(release));
        }
        const double t = now();
        for (const auto& conn : conns_) {
            for (int i = 0; i < kCloseRepeats; ++i) {
                Writer bye;
                bye.u8_(static_cast<std::uint8_t>(Msg::close));
                send_unreliable(*conn, bye);
                flush(*conn, t);
            }
        }
    }
    end_session();
}

Session::Conn* Session::host_conn() const {
    if (hosting_) {
        return nullptr;
    }
    for (const auto& conn : conns_) {
        if (!conn->peer) {
            return conn.get();
        }
    }
    return nullptr;
}

Session::Conn* Session::peer_conn(std::uint8_t id) const {
    for (const auto& conn : conns_) {
        if (conn->peer && conn->player == id) {
            return conn.get();
        }
    }
    return nullptr;
}

Session::Conn* Session::conn_for(const Address& addr) const {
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

Session::Conn* Session::conn_for_key(std::uint64_t key) const {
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

Session::Conn* Session::client_conn(int player) const {
    for (const auto& conn : conns_) {
        if (!conn->peer && conn->player == player && conn->close_at == 0) {
            return conn.get();
        }
    }
    return nullptr;
}

bool Session::alive(const Conn* conn) const {
    if (!socket_.is_open()) {
        return false;
    }
    return std::any_of(conns_.begin(), conns_.end(),
                       [conn](const auto& c) { return c.get() == conn; });
}

const Player* Session::player(std::uint8_t id) const {
    for (const Player& p : roster_) {
        if (p.id == id) {
            return &p;
        }
    }
    return nullptr;
}

Player* Session::player_mut(std::uint8_t id) {
    return const_cast<Player*>(std::as_const(*this).player(id));
}

const Session::Remote* Session::remote(std::uint8_t id) const {
    const auto found = remotes_.find(id);
    return found == remotes_.end() ? nullptr : &found->second;
}

Link Session::link_of(const Conn& conn) {
    Link link;
    link.up = true;
    link.via_relay = conn.link_key != 0;
    link.direct = conn.link_key == 0;
    link.rtt = conn.rtt;
    return link;
}

Link Session::link(std::uint8_t id) const {
    if (is_cpu_id(id)) {
        return hosting_ ? Link{} : link(kHostId);
    }
    if (!player(id) || id == self_id_) {
        return {};
    }
    if (hosting_) {
        const Conn* found = nullptr;
        for (const auto& conn : conns_) {
            if (conn->player == id) {
                found = conn.get();
            }
        }
        return found ? link_of(*found) : Link{};
    }
    const Conn* host = host_conn();
    if (id == kHostId) {
        return host ? link_of(*host) : Link{};
    }
    if (const Conn* peer = peer_conn(id)) {
        return link_of(*peer);
    }
    Link through_host;
    through_host.up = true;
    through_host.rtt = (host ? host->rtt : 0) + player(id)->ping;
    return through_host;
}

double Session::rtt_ms() const {
    if (!hosting_) {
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

double Session::clock_offset_ms() const {
    const Conn* host = host_conn();
    if (hosting_ || !host || host->samples.empty()) {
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

double Session::race_start_ms() const {
    if (race_start_ <= 0) {
        return 0;
    }
    return hosting_ ? race_start_ : race_start_ - clock_offset_ms();
}

Session& online() {
    static Session session;
    return session;
}

}  // namespace trov::net
