/*
 * Drives a host's registration or a joiner's search from tick, which sends the requests that are
 * due, while handle applies the server's answers to the state that the next tick reads. One join
 * key ties the two sides together: it names the joiner's entry on the host, the host on the
 * joiner, and the relay link both ask the server to bind. begin_host or begin_join comes first,
 * since the limit for a silent server runs from there. Join punches share one probe budget. A call
 * that finds the session over returns the event instead of queueing it.
 */
#include "net/session/relay/relay_client.h"

#include <algorithm>

#include "core/log/log.h"

namespace trov::net {
namespace {

// Times are in milliseconds: thirty probes, one per kProbeInterval, make the three seconds of the
// probe budget.
constexpr double kRequestRepeat = 500;
constexpr double kKeepAliveWaiting = 2000;
constexpr double kKeepAliveIdle = 5000;
constexpr double kJoinForgotten = 120000;
constexpr double kJoinPunching = 8000;
constexpr double kProbeInterval = 100;
constexpr double kDirectJoinWindow = 2500;
constexpr double kBindRefresh = 20000;
constexpr double kBindRetry = 1000;
constexpr double kTokenResend = 3000;
constexpr double kReplyGap = 50;
constexpr std::size_t kEndpointsSent = 4;
/// The most addresses of a peer that a relay server's message is read for.
constexpr std::size_t kMaxRelayEndpoints = 6;
constexpr std::size_t kMaxNoticeMessage = 128;

/// The joiner's address as the relay server saw it, which a newer server adds to its word of a
/// joiner; none from an older one, or when it is no numeric address with a port.
std::optional<Address> read_origin(Reader& reader) {
    if (reader.remaining() == 0) {
        return std::nullopt;
    }
    const std::string text = reader.str();
    Address origin;
    if (!reader.ok || text.empty() || !resolve_numeric(text, 0, origin) || origin.port() == 0) {
        return std::nullopt;
    }
    return origin;
}

}  // namespace

RelayClient::RelayClient(const Surroundings& s) : around_(s) {}

void RelayClient::begin_host(const std::string& server) {
    relay_text_ = server;
    relay_start_ = around_.clock();
    // A zero send time makes the first request due on the next tick, once the clock itself is past
    // kRequestRepeat.
    last_server_send_ = 0;
}

void RelayClient::begin_join(const std::string& server, const std::string& code, Bytes hello) {
    relay_text_ = server;
    join_code_ = code;
    pending_hello_ = std::move(hello);
    relay_start_ = around_.clock();
    last_server_send_ = 0;
}

// Call it before clear, which wipes the code, the token and the registered flag that this request
// depends on.
void RelayClient::release_session() {
    if (!around_.role.hosting || !around_.relay.set() || !registered_) {
        return;
    }
    send_server(hosted_request(Rv::release_session));
}

void RelayClient::clear() {
    joins_.clear();
    binds_.clear();
    pending_hello_.clear();
    relay_text_.clear();
    code_.clear();
    join_code_.clear();
    token_ = 0;
    registered_ = false;
    // Zero means that no host has been found yet; only then does handle_host_found take an answer
    // and client_tick ask the server.
    join_key_ = 0;
    host_join_ = {};
    budget_.clear();
    wait_ = {};
    slots_held_ = false;
}

Writer RelayClient::hosted_request(Rv kind) const {
    Writer request = rv_request(kind, token_, this_game_version());
    request.str(code_);
    put_u64(request, around_.role.session_key);
    return request;
}

// The writer comes by value, so the padding is added to this call's own request just before it
// goes out.
void RelayClient::send_server(Writer request) {
    rv_pad(request, kRequestSize);
    around_.socket.send_to(around_.relay, request.buf);
}

bool RelayClient::established() const {
    return around_.role.hosting ? registered_ : around_.links.host_conn() != nullptr;
}

void RelayClient::bind(std::uint64_t link_key, std::uint64_t session_key, std::uint8_t a,
                       std::uint8_t b) {
    Bind& entry = binds_[link_key];
    entry.session_key = session_key;
    entry.player_a = a;
    entry.player_b = b;
    // Makes the bind due again in binds_tick; an entry that was already confirmed keeps that flag
    // until it is sent.
    entry.last_sent = 0;
}

RelayClient::Ending RelayClient::fail(const std::string& text) {
    log_message(LogLevel::warning, "Online: relay server: %s", text.c_str());
    Event event = event_of(Event::disconnected);
    event.text = text;
    return event;
}

RelayClient::Ending RelayClient::handle_version(std::uint16_t version) {
    // Once a host is registered or a joiner has its link to the host, the session goes on without
    // the server, so a version mismatch no longer ends it.
    if (established()) {
        return std::nullopt;
    }
    return fail(version > kRelayProtocol
                    ? "the relay server needs a newer version of the game: please update"
                    : "the relay server is out of date (it needs an update)");
}

RelayClient::Ending RelayClient::handle_refusal(Reader& reader) {
    const std::uint8_t reason = reader.u8_();
    std::string text = reader.str();
    if (!reader.ok) {
        return std::nullopt;
    }
    log_message(LogLevel::warning, "Online: relay server: %s", text.c_str());
    if (reason == kRefusedVersion) {
        UpdateRequired notice;
        // The version fields are read from a copy, so a refusal that lacks them leaves the
        // caller's reader good and only empties the notice.
        Reader rest = reader;
        notice.minimum = get_version(rest);
        notice.message = rest.str();
        if (!rest.ok) {
            notice = {};
        } else if (notice.message.size() > kMaxNoticeMessage) {
            // An overlong message is dropped, but the minimum version read with it still counts.
            notice.message.clear();
        }
        update_notice_ = notice;
        text = "update required to play online";
        if (!notice.minimum.is_zero()) {
            text += ": version " + notice.minimum.number();
        }
        // During a slot wait the refusal ends just the wait and is shown as a notice, so the
        // session and its lobby live on.
        if (wait_.waiting) {
            end_wait();
            around_.events.push_back(text_event(Event::relay_notice, text));
            return std::nullopt;
        }
    }
    if (established()) {
        return std::nullopt;
    }
    // Only a joiner whose join itself was turned down gets the refused event; other refusals
    // before the session is established report a disconnect.
    const bool refused_join = reason == kRefusedJoin && !around_.role.hosting;
    Event event = event_of(refused_join ? Event::refused : Event::disconnected);
    event.text = text;
    return event;
}

void RelayClient::handle_token(Reader& reader) {
    const auto kind = static_cast<Rv>(reader.u8_());
    const std::uint64_t token = get_u64(reader);
    if (!reader.ok) {
        return;
    }
    // Requests built from here on carry the new token. The kind tells which request it belongs to,
    // and that request's send time is wound back so that it is repeated with the token.
    token_ = token;
    const double t = around_.clock();
    switch (kind) {
    case Rv::register_host:
    case Rv::keep_alive:
    case Rv::join:
        last_server_send_ = 0;
        break;
    case Rv::bind:
        for (auto& [key, entry] : binds_) {
            // Only binds sent lately can have gone out with the old token in this exchange. At
            // 50000, one sent at 48500 is 1500 old and is repeated, while one sent at 40000 waits
            // for its own refresh.
            if (t - entry.last_sent < kTokenResend) {
                entry.confirmed = false;
                // A million milliseconds back is beyond both bind intervals, so binds_tick sends
                // it next; it is also beyond kTokenResend, so a second token before that changes
                // nothing.
                entry.last_sent = t - 1'000'000;
            }
        }
        break;
    case Rv::slot_request:
        last_slot_request_ = 0;
        break;
    default:
        break;
    }
}

RelayClient::Ending RelayClient::handle(Rv kind, Reader& reader) {
    switch (kind) {
    case Rv::registered:
        handle_registered(reader);
        return std::nullopt;
    case Rv::host_found:
        handle_host_found(reader);
        return std::nullopt;
    case Rv::joiner:
        handle_joiner(reader);
        return std::nullopt;
    case Rv::bound: {
        const std::uint64_t key = get_u64(reader);
        // The check comes before the index because operator[] would create an entry for an unknown
        // key, which binds_tick would then ask the server to bind.
        if (reader.ok && binds_.contains(key)) {
            binds_[key].confirmed = true;
        }
        return std::nullopt;
    }
    case Rv::refusal:
        return handle_refusal(reader);
    case Rv::token:
        handle_token(reader);
        return std::nullopt;
    case Rv::slot_answer:
        handle_slot_answer(reader);
        return std::nullopt;
    default:
        return std::nullopt;
    }
}

void RelayClient::handle_registered(Reader& reader) {
    const std::string code = reader.str();
    const std::string public_address = reader.str();
    if (!reader.ok || !around_.role.hosting) {
        return;
    }
    if (!registered_) {
        log_message(LogLevel::info, "Online: session code %s (public address %s)", code.c_str(),
                    public_address.c_str());
    }
    // Later answers replace the code as well and raise the event again; only the log line is kept
    // to the first.
    code_ = code;
    registered_ = true;
    around_.events.push_back(event_of(Event::lobby_changed));
}

void RelayClient::handle_host_found(Reader& reader) {
    const std::uint64_t key = get_u64(reader);
    // This string is read only to move the reader on to the endpoints.
    reader.str();
    std::vector<std::string> endpoints = get_endpoints(reader, kMaxRelayEndpoints);
    // A repeated answer is ignored once a key is held, so it cannot restart the direct window or
    // lose the punches heard so far.
    if (!reader.ok || around_.role.hosting || join_key_ != 0) {
        return;
    }
    join_key_ = key;
    host_join_ = {};
    host_join_.endpoints = std::move(endpoints);
    host_join_.created = around_.clock();
}

void RelayClient::handle_joiner(Reader& reader) {
    const std::uint64_t key = get_u64(reader);
    std::vector<std::string> endpoints = get_endpoints(reader, kMaxRelayEndpoints);
    // Key zero is turned away because punched_join_key returns zero for no joiner. A key already
    // known keeps its entry, with its age and punch state.
    if (!reader.ok || !around_.role.hosting || key == 0 || joins_.contains(key)) {
        return;
    }
    Join& join = joins_[key];
    // Read after the check above, so a missing or unreadable origin leaves the joiner without one
    // but does not cancel the join.
    join.origin = read_origin(reader);
    join.endpoints = std::move(endpoints);
    join.created = around_.clock();
    // The relay link is requested while punching still runs, so that it can be ready if the joiner
    // falls back to it.
    bind(key, 0, 0, 0);
}

RelayClient::Ending RelayClient::host_tick(double t,
                                           const std::vector<std::string>& local_endpoints) {
    if (!registered_) {
        if (t - relay_start_ > kNoAnswer) {
            return fail("the relay server does not answer");
        }
        if (t - last_server_send_ > kRequestRepeat) {
            Writer request = rv_request(Rv::register_host, token_, this_game_version());
            put_u64(request, around_.role.session_key);
            put_endpoints(request, local_endpoints, kEndpointsSent);
            send_server(std::move(request));
            last_server_send_ = t;
        }
    } else {
        // The server is told more often that the host is alive while a race waits for slots: every
        // two seconds instead of five.
        const double period = wait_.waiting ? kKeepAliveWaiting : kKeepAliveIdle;
        if (t - last_server_send_ > period) {
            send_server(hosted_request(Rv::keep_alive));
            last_server_send_ = t;
        }
        if (wait_.waiting) {
            slot_wait_tick(t);
        }
    }
    punch_joiners(t);
    return std::nullopt;
}

void RelayClient::punch_joiners(double t) {
    for (auto it = joins_.begin(); it != joins_.end();) {
        Join& join = it->second;
        if (t - join.created > kJoinForgotten) {
            // The bind outlives the join if a connection uses its key, since binds_tick must go on
            // refreshing that relay link.
            if (!around_.links.conn_for_key(it->first)) {
                binds_.erase(it->first);
            }
            it = joins_.erase(it);
            continue;
        }
        // A joiner introduced at 1000 is probed until 9000 but remembered until 121000, so a late
        // punch from it is still answered by host_hears_punch.
        if (t - join.created < kJoinPunching && t - join.last_probe > kProbeInterval) {
            join.last_probe = t;
            const std::uint64_t key = it->first;
            const bool reply = join.punched;
            punch_endpoints(join.endpoints,
                            [&](const Address& to) { send_join_punch(to, key, true, reply); });
        }
        ++it;
    }
}

RelayClient::Ending RelayClient::client_tick(double t,
                                             const std::vector<std::string>& local_endpoints) {
    if (around_.links.host_conn()) {
        return std::nullopt;
    }
    if (join_key_ != 0) {
        // The direct attempt has 2500 ms; after that, or at once when relay links are forced, the
        // hello goes to the relay server under the join key.
        if (t - host_join_.created > kDirectJoinWindow || around_.force_relay) {
            // The fresh entry is unconfirmed and has never been sent, so binds_tick at the end of
            // this same tick can ask for it.
            binds_[join_key_] = Bind{};
            around_.links.connect_host(around_.relay, join_key_, pending_hello_, around_.clock());
        } else if (t - host_join_.last_probe > kProbeInterval) {
            host_join_.last_probe = t;
            const std::uint64_t key = join_key_;
            const bool reply = host_join_.punched;
            punch_endpoints(host_join_.endpoints,
                            [&](const Address& to) { send_join_punch(to, key, false, reply); });
        }
        return std::nullopt;
    }
    // This limit covers only the search for the host: once a join key is held, the branch above
    // returns first.
    if (t - relay_start_ > kNoAnswer) {
        return fail("the relay server does not answer");
    }
    if (t - last_server_send_ > kRequestRepeat) {
        Writer request = rv_request(Rv::join, token_, this_game_version());
        request.str(join_code_);
        request.u16_(kSessionProtocol);
        put_endpoints(request, local_endpoints, kEndpointsSent);
        send_server(std::move(request));
        last_server_send_ = t;
    }
    return std::nullopt;
}

void RelayClient::binds_tick(double t) {
    for (auto& [key, entry] : binds_) {
        const bool due = entry.confirmed ? t - entry.last_sent >= kBindRefresh
                                         : t - entry.last_sent >= kBindRetry;
        if (!due) {
            continue;
        }
        Writer request = rv_request(Rv::bind, token_, this_game_version());
        put_u64(request, key);
        request.str(around_.role.hosting ? code_ : join_code_);
        put_u64(request, entry.session_key);
        request.u8_(entry.player_a);
        request.u8_(entry.player_b);
        send_server(std::move(request));
        entry.last_sent = t;
        // Each refresh must be confirmed anew. A confirmed bind sent at 30000 is refreshed at
        // 50000, and if no answer comes it is tried again at 51000 rather than at 70000.
        entry.confirmed = false;
    }
}

RelayClient::Ending RelayClient::tick(double t, const std::vector<std::string>& local_endpoints) {
    if (!around_.relay.set() || !around_.socket.is_open()) {
        return std::nullopt;
    }
    Ending ending =
        around_.role.hosting ? host_tick(t, local_endpoints) : client_tick(t, local_endpoints);
    // An ending session sends no more binds.
    if (ending) {
        return ending;
    }
    binds_tick(t);
    return std::nullopt;
}

void RelayClient::send_join_punch(const Address& to, std::uint64_t key, bool host_side,
                                  bool reply) {
    // The switch is tested first, so punches held back by forced relay links use up none of the
    // budget.
    if (around_.force_relay || !budget_.spend(to)) {
        return;
    }
    PunchPacket punch;
    punch.key = key;
    punch.from = host_side ? kHostId : kJoinerId;
    punch.to = host_side ? kJoinerId : kHostId;
    punch.reply = reply;
    around_.socket.send_to(to, punch_packet(punch).buf);
}

void RelayClient::host_hears_punch(const Address& from, const PunchPacket& punch, double t) {
    const auto found = joins_.find(punch.key);
    if (punch.from != kJoinerId || punch.to != kHostId || found == joins_.end()) {
        return;
    }
    Join& join = found->second;
    // Marked before the reply below, which the budget could otherwise refuse after thirty
    // unanswered probes.
    budget_.answered(from);
    // The first address heard stays, because punched_join_key later matches the joiner by it.
    if (!join.punched) {
        join.addr = from;
    }
    join.punched = true;
    // Both sides answer punches with punches, so without this gap two machines would echo each
    // other as fast as the network allows.
    if (t - join.last_reply > kReplyGap) {
        send_join_punch(from, punch.key, true, true);
        join.last_reply = t;
    }
}

void RelayClient::joiner_hears_punch(const Address& from, const PunchPacket& punch, double t) {
    if (join_key_ == 0 || punch.key != join_key_) {
        return;
    }
    budget_.answered(from);
    if (!host_join_.punched) {
        host_join_.addr = from;
    }
    host_join_.punched = true;
    if (t - host_join_.last_reply > kReplyGap) {
        send_join_punch(from, punch.key, false, true);
        host_join_.last_reply = t;
    }
    // The reply flag shows that the host has heard this joiner, so packets pass both ways. Key
    // zero makes this a direct link, where the fallback in client_tick passes the join key.
    if (punch.reply) {
        around_.links.connect_host(host_join_.addr, 0, pending_hello_, t);
    }
}

std::uint64_t RelayClient::punched_join_key(const Address& from) const {
    std::uint64_t found = 0;
    for (const auto& [key, join] : joins_) {
        if (join.punched && join.addr == from) {
            // The scan goes on after a match, so if two joins share an address the greater key
            // wins, the map being in key order.
            found = key;
        }
    }
    return found;
}

const std::vector<std::string>* RelayClient::joiner_endpoints(std::uint64_t join_key) const {
    const auto join = joins_.find(join_key);
    // The pointer leads into the map entry and holds until punch_joiners forgets the join or clear
    // runs.
    return join == joins_.end() ? nullptr : &join->second.endpoints;
}

std::optional<Address> RelayClient::joiner_origin(std::uint64_t join_key) const {
    const auto join = joins_.find(join_key);
    return join == joins_.end() ? std::nullopt : join->second.origin;
}

}  // namespace trov::net
