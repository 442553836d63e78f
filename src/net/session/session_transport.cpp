/*
 * Runs a session from poll, which takes in received datagrams, drops overdue links, refreshes the
 * lobby, ticks the relay client and the peer paths, and last flushes every link. A datagram is
 * sorted by its magic and sender, then matched to a link by relay key or by address. Several of
 * these steps can end the session in the middle of a poll, so the socket's open state is the sign
 * they share for whether to go on. Both a farewell through close and an ending reported by the
 * relay client finish in end_session.
 */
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

// The close message travels unreliably and nothing can resend it once the socket is shut, so each
// link gets several copies.
constexpr int kCloseRepeats = 3;

// The size is tested first because first() on a shorter span is undefined; a short datagram simply
// does not match.
bool begins_with(ByteSpan bytes, std::string_view magic) {
    return bytes.size() >= magic.size() && as_text(bytes.first(magic.size())) == magic;
}

// Only the first character counts: "1" and "yes" switch it on, while "0", an empty value or no
// variable leave it off.
bool force_relay_from_environment() {
    const auto value = env("TROV_NET_FORCE_RELAY");
    return value && !value->empty() && value->front() != '0';
}

}  // namespace

// An empty clock is replaced by now_ms, so clock_ can be called without a test. Members are built
// in declaration order, so socket_ and clock_ have to stand before receiver_, which is handed
// both.
Session::Session(Clock clock, bool receive_thread)
    : clock_(clock ? std::move(clock) : Clock(now_ms)),
      receiver_(socket_, clock_, receive_thread) {}

Session::~Session() {
    close();
}

double Session::now() const {
    return clock_();
}

// Oldest first. end_session leaves this queue alone, so the report of why a session ended can
// still be read afterwards.
std::optional<Event> Session::next_event() {
    if (events_.empty()) {
        return std::nullopt;
    }
    Event event = std::move(events_.front());
    events_.pop_front();
    return event;
}

// Unwraps the relay's header, a 4-byte magic and the link's key, from a peer packet. The caller
// has checked that the whole header is there, which subspan relies on.
void Session::handle_relayed(ByteSpan bytes, double now) {
    Reader reader(bytes);
    reader.bytes(4);
    const std::uint64_t key = reader.u64_();
    const ByteSpan packet = bytes.subspan(kRelayHeaderSize);
    // Key 0 marks a direct link; a relayed packet that names it speaks for no one.
    if (key == 0) {
        return;
    }
    // A key that already has a link ends here even when the packet lacks the peer magic, so it can
    // never open a second link.
    if (Conn* conn = links_.conn_for_key(key)) {
        if (begins_with(packet, kPeerMagic)) {
            links_.process(*conn, packet, now, deliver_);
        }
        return;
    }
    // Only a host opens a link, and only for a key the relay client knows as a join. The packet
    // that opens it is also processed, so what it carries is not lost.
    if (role_.hosting && relay_client_.is_join(key) && begins_with(packet, kPeerMagic)) {
        if (Conn* conn = links_.accept(relay_, key, 0, packet, clock_())) {
            links_.process(*conn, packet, now, deliver_);
        }
    }
}

void Session::handle_peer_packet(const Address& from, ByteSpan bytes, double now) {
    if (Conn* conn = links_.conn_for(from)) {
        links_.process(*conn, bytes, now, deliver_);
        return;
    }
    // A client drops packets from unknown addresses. The host passes key 0, which marks the link
    // as direct, beside the join key its punch belongs to.
    if (role_.hosting) {
        if (Conn* conn =
                links_.accept(from, 0, relay_client_.punched_join_key(from), bytes, clock_())) {
            links_.process(*conn, bytes, now, deliver_);
        }
    }
}

void Session::handle_datagram(const Address& from, ByteSpan bytes, double now) {
    if (begins_with(bytes, kPunchMagic)) {
        handle_punch(from, bytes);
        return;
    }
    // Whatever comes from the relay's address stops in this branch, so a bare peer packet from
    // there is never taken for a direct link. The version is looked at only when the bytes do not
    // parse as a relay message.
    if (relay_.set() && from == relay_) {
        Rv kind{};
        Reader reader;
        if (bytes.size() >= kRelayHeaderSize && begins_with(bytes, kRelayMagic)) {
            handle_relayed(bytes, now);
        } else if (rv_parse(bytes, kind, reader)) {
            if (RelayClient::Ending ending = relay_client_.handle(kind, reader)) {
                end_session(std::move(ending));
            }
        } else if (const std::uint16_t version = rv_version(bytes)) {
            if (RelayClient::Ending ending = relay_client_.handle_version(version)) {
                end_session(std::move(ending));
            }
        }
        return;
    }
    if (begins_with(bytes, kPeerMagic)) {
        handle_peer_packet(from, bytes, now);
    }
}

// The environment can switch forced relaying on but never off.
void Session::start_rx() {
    if (force_relay_from_environment()) {
        force_relay_ = true;
    }
    receiver_.start();
}

void Session::take_received() {
    for (const Datagram& datagram : receiver_.take()) {
        // A datagram may end the session, and the rest of the batch then belongs to nothing and is
        // left unhandled.
        if (!socket_.is_open()) {
            return;
        }
        ++datagrams_;
        handle_datagram(datagram.from, datagram.bytes, datagram.time);
    }
}

// The index stays put after a drop, because the loop counts on the link leaving the list: if link
// 1 of 0, 1, 2 goes, the old link 2 is next at index 1.
void Session::check_timeouts(double t) {
    for (std::size_t i = 0; i < links_.all().size() && socket_.is_open();) {
        Conn* conn = links_.all()[i].get();
        if (const char* reason = links_.overdue(*conn, t)) {
            drop(conn, reason);
        } else {
            ++i;
        }
    }
}

// The flush comes last so that what the ping and the transfer have queued can leave in the same
// poll.
void Session::ping_and_flush(double t) {
    for (std::size_t i = 0; i < links_.all().size(); ++i) {
        Conn& conn = *links_.all()[i];
        links_.ping(conn, t);
        transfers_.pump(conn);
        links_.flush(conn, t);
    }
}

void Session::poll() {
    if (!socket_.is_open()) {
        return;
    }
    const double t = now();
    // Reading comes before the time-out check, so a packet that was already waiting counts before
    // its link is judged overdue.
    take_received();
    if (!socket_.is_open()) {
        return;
    }
    check_timeouts(t);
    if (!socket_.is_open()) {
        return;
    }
    if (role_.hosting) {
        lobby_.refresh(t, relay_client_.wait());
    }
    if (RelayClient::Ending ending = relay_client_.tick(t, paths_.local_endpoints())) {
        end_session(std::move(ending));
    }
    if (socket_.is_open()) {
        paths_.tick(t);
    }
    if (socket_.is_open()) {
        ping_and_flush(t);
    }
}

// The receiver stops before the socket it reads from is closed. Clearing relay_ makes it unset, so
// no later sender can match it.
void Session::end_session(std::optional<Event> report) {
    receiver_.stop();
    socket_.close();
    links_.clear();
    lobby_.clear();
    race_.clear();
    paths_.clear();
    relay_client_.clear();
    link_reports_.clear();
    records_.clear();
    transfers_.clear();
    role_.hosting = false;
    role_.self_id = -1;
    admission_.clear();
    relay_ = {};
    if (report) {
        events_.push_back(std::move(*report));
    }
}

void Session::close() {
    if (socket_.is_open()) {
        relay_client_.release_session();
        const double t = now();
        for (const auto& conn : links_.all()) {
            // Each copy is flushed on its own, so that losing one packet does not lose them all.
            for (int i = 0; i < kCloseRepeats; ++i) {
                Writer bye;
                bye.u8_(static_cast<std::uint8_t>(Msg::close));
                links_.send_unreliable(*conn, bye);
                links_.flush(*conn, t);
            }
        }
    }
    end_session();
}

// Computer players have no link of their own: a client sees its link to the host for them, the
// host an empty one. The player itself and unknown ids also give an empty link.
Link Session::link(std::uint8_t id) const {
    if (is_cpu_id(id)) {
        return role_.hosting ? Link{} : link(kHostId);
    }
    if (!lobby_.player(id) || id == role_.self_id) {
        return {};
    }
    if (role_.hosting) {
        const Conn* found = nullptr;
        for (const auto& conn : links_.all()) {
            if (conn->player == id) {
                found = conn.get();
            }
        }
        return found ? Links::link_of(*found) : Link{};
    }
    const Conn* host = links_.host_conn();
    if (id == kHostId) {
        return host ? Links::link_of(*host) : Link{};
    }
    if (const Conn* peer = links_.peer_conn(id)) {
        return Links::link_of(*peer);
    }
    // Without a direct link the traffic goes by way of the host, so the two legs add up: 40 ms to
    // the host and a ping of 30 give 70.
    Link through_host;
    through_host.up = true;
    through_host.rtt = (host ? host->rtt : 0) + lobby_.player(id)->ping;
    return through_host;
}

// Built on the first call and destroyed at program exit, where the destructor closes the session.
Session& online() {
    static Session session;
    return session;
}

}  // namespace trov::net
