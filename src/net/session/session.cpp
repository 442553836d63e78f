/*
 * Opens a session in one of four ways, closes it, and answers what the screens ask. Each opening
 * call first closes what was open, then opens the socket, sets the role and starts the receiver
 * last, so a failure on the way returns false and leaves the session closed. Leaving runs through
 * `close`, which says goodbye while the socket still works, and then `end_session`, which resets
 * the parts. Events are kept apart from that reset, so they can still be read afterwards.
 */
#include "net/session/session.h"

#include "core/log/log.h"
#include "core/process/environment.h"
#include "net/relay/relay_codec.h"
#include "net/relay/session_codes.h"
#include "net/socket/clock.h"
#include "net/socket/random_key.h"

// Opening a session (hosting, directly or through the relay server; joining by address or by
// code), leaving it, and what the screens ask of it directly.

namespace trov::net {
namespace {

/// About four seconds of fifteen clients' states, as the system counts a small datagram's room.
constexpr int kHostSocketBuffer = 4 << 20;

/// Host: room for a few seconds of every client's states, so that a host held up that long (its
/// receive thread too) finds them waiting rather than lost.
void hold_states(UdpSocket& socket) {
    // A smaller buffer than asked for is logged and hosting goes on with it.
    const int held = socket.set_buffers(kHostSocketBuffer);
    if (held < kHostSocketBuffer) {
        log_message(LogLevel::info,
                    "Online: the system holds %d KiB of what arrives while the game is held up "
                    "(asked for %d KiB)",
                    held / 1024, kHostSocketBuffer / 1024);
    }
}

// Only the first character counts: "1" and "no" both turn it on, while "0", "01", an empty value
// and an unset variable leave it off.
bool force_relay_from_environment() {
    const auto value = env("TROV_NET_FORCE_RELAY");
    return value && !value->empty() && value->front() != '0';
}

}  // namespace

// Members are built in the order the class declares them, so `clock_`, `socket_` and `keep_alive_`
// exist by the time `receiver_` is given them. Moving those declarations would break this.
Session::Session(Clock clock, bool receive_thread)
    : clock_(clock ? std::move(clock) : Clock(now_ms)),
      receiver_(socket_, clock_, keep_alive_, receive_thread) {}

Session::~Session() {
    close();
}

double Session::now() const {
    return clock_();
}

// Hands out the oldest event first, one for each call, and nothing once the queue is empty.
std::optional<Event> Session::next_event() {
    if (events_.empty()) {
        return std::nullopt;
    }
    Event event = std::move(events_.front());
    events_.pop_front();
    return event;
}

void Session::set_advertise_lan(bool on) {
    PeerPaths::set_advertise_lan(on);
}

bool Session::host(std::uint16_t port, const std::string& name, const std::string& car,
                   std::uint8_t paint, std::string* error) {
    close();
    relay_client_.forget_notice();
    if (!socket_.open(port, error)) {
        return false;
    }
    role_.session_key = random_key();
    role_.hosting = true;
    role_.self_id = kHostId;
    links_.doorway().start();
    hold_states(socket_);
    lobby_.start_host(name, car, paint);
    start_rx();
    log_message(LogLevel::info, "Online: hosting on UDP port %u", socket_.local_port());
    return true;
}

bool Session::host_via(const std::string& server, const std::string& name, const std::string& car,
                       std::uint8_t paint, std::string* error) {
    close();
    relay_client_.forget_notice();
    Address address;
    // `open_for` needs the resolved address, and the `||` skips it when resolving fails. `relay_`
    // is set only once both have worked.
    if (!resolve(server, kRelayPort, address, error) || !socket_.open_for(address, error)) {
        return false;
    }
    relay_ = address;
    role_.session_key = random_key();
    role_.hosting = true;
    role_.self_id = kHostId;
    links_.doorway().start();
    hold_states(socket_);
    lobby_.start_host(name, car, paint);
    paths_.collect_local_endpoints();
    relay_client_.begin_host(server);
    start_rx();
    log_message(LogLevel::info, "Online: hosting through %s", relay_.to_string().c_str());
    return true;
}

bool Session::join(const std::string& address_text, const std::string& name, const std::string& car,
                   std::uint8_t paint, std::string* error) {
    close();
    relay_client_.forget_notice();
    Address address;
    if (!resolve(address_text, kSessionPort, address, error) || !socket_.open_for(address, error)) {
        return false;
    }
    role_.hosting = false;
    // This machine has no id of its own yet; -1 is also what `end_session` leaves.
    role_.self_id = -1;
    // The hello below carries these endpoints, so they are collected first.
    paths_.collect_local_endpoints();
    Conn& conn = links_.open_to_host(address, 0, now());
    links_.send_reliable(conn, admission_.hello_msg(name, car, paint, paths_.local_endpoints()));
    start_rx();
    log_message(LogLevel::info, "Online: joining %s", address.to_string().c_str());
    return true;
}

bool Session::join_code(const std::string& server, const std::string& code_text,
                        const std::string& name, const std::string& car, std::uint8_t paint,
                        std::string* error, std::optional<PublicKey> host_key) {
    // The code is checked before anything touches the network. Unlike `join`, no link is opened
    // here: the hello is handed to the relay client as plain bytes along with the code.
    close();
    relay_client_.forget_notice();
    const std::string code = normalize_code(code_text);
    if (!valid_code(code)) {
        if (error) {
            *error = "a session code is 8 letters and digits";
        }
        return false;
    }
    // Without a server the resolver would only complain of an empty name.
    if (server.empty()) {
        if (error) {
            *error = "a session code is looked up on a relay server, and none is set";
        }
        return false;
    }
    Address address;
    if (!resolve(server, kRelayPort, address, error) || !socket_.open_for(address, error)) {
        return false;
    }
    relay_ = address;
    role_.hosting = false;
    role_.self_id = -1;
    links_.doorway().expect_host(host_key);
    paths_.collect_local_endpoints();
    relay_client_.begin_join(server, code,
                             admission_.hello_msg(name, car, paint, paths_.local_endpoints()).buf);
    start_rx();
    log_message(LogLevel::info, "Online: joining %s through %s", code.c_str(),
                relay_.to_string().c_str());
    return true;
}

void Session::start_rx() {
    // The variable can only switch the flag on. `end_session` does not reset it, so it holds for
    // later sessions of this object too.
    if (force_relay_from_environment()) {
        force_relay_ = true;
    }
    receiver_.start();
}

void Session::close() {
    // Giving up the relay session and the farewells need an open socket, so they come before
    // `end_session`. Closing a closed session skips them and only clears again.
    if (socket_.is_open()) {
        relay_client_.release_session();
        const double t = now();
        for (const auto& conn : links_.all()) {
            links_.farewell(*conn, t);
        }
    }
    end_session();
}

void Session::end_session(std::optional<Event> report) {
    // The receiver goes first because its thread waits on the socket that is closed two steps
    // later.
    receiver_.stop();
    keep_alive_.clear();
    socket_.close();
    // Code that is handling a message on a link must return right after this method, since the
    // links are cleared here.
    links_.clear();
    lobby_.clear();
    race_.clear();
    paths_.clear();
    relay_client_.clear();
    link_reports_.clear();
    records_.clear();
    transfers_.clear();
    noise_.clear();
    role_.hosting = false;
    role_.self_id = -1;
    admission_.clear();
    relay_ = {};
    // Pushed after the clearing, so whoever reads the event finds the session already closed.
    if (report) {
        events_.push_back(std::move(*report));
    }
}

void Session::lobby() {
    if (!role_.hosting) {
        return;
    }
    relay_client_.release_held();
    race_.back_to_lobby();
}

void Session::kick(std::uint8_t id, const std::string& reason) {
    admission_.bar(id);
    lobby_.kick(id, reason, now());
}

void Session::set_car_info(Bytes bytes) {
    if (records_.announce(std::move(bytes), false)) {
        transfers_.drop_unnamed_offers();
    }
}

void Session::set_car_extra(Bytes bytes) {
    if (records_.announce(std::move(bytes), true)) {
        transfers_.drop_unnamed_offers();
    }
}

// The function captures `this` and asks `link` afresh at each call, so it must not outlive the
// session.
RaceExchange::LinkOf Session::link_of() {
    return [this](std::uint8_t id) { return link(id); };
}

Link Session::link(std::uint8_t id) const {
    // A computer-driven car is reached through the host: a client gets its link to the host, and
    // the host itself an empty one.
    if (is_cpu_id(id)) {
        return role_.hosting ? Link{} : link(kHostId);
    }
    // Also guards the lookup at the end, which uses the player's entry without checking it.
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
    // With no direct link, the way leads through the host and both legs add up: 40 to the host and
    // a roster ping of 30 give 70. Without a host link the first leg counts as 0.
    Link through_host;
    through_host.up = true;
    through_host.rtt = (host ? host->rtt : 0) + lobby_.player(id)->ping;
    return through_host;
}

std::optional<PublicKey> Session::host_key() const {
    if (!socket_.is_open()) {
        return std::nullopt;
    }
    if (role_.hosting) {
        return links_.doorway().host_key();
    }
    const Conn* host = links_.host_conn();
    // Until the link is confirmed its key is not reported, even if a link exists.
    if (!host || !host->confirmed) {
        return std::nullopt;
    }
    return host->peer_key;
}

Session& online() {
    static Session session;
    return session;
}

}  // namespace trov::net
