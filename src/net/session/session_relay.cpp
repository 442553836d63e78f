/*
 * Keeps up the exchange with the relay server without ever blocking: server_tick repeats requests
 * by the clock, and handle_server notes the answers that stop or change them. A host registers,
 * keeps its code alive, punches towards joiners and, while wait_ is active, asks for link slots
 * until the race can load. A client asks for the host of its code, tries it directly for a short
 * time and then connects through the relay. Both renew their bindings. Each request carries
 * token_, which the server may replace at any time.
 */
#include "net/session/session.h"

#include "core/log.h"

// The relay server's client: registering a host under a session code, finding the host of a code,
// binding relay links, keep-alives and the link-slot reservation for a race.

namespace trov::net {
namespace {

constexpr double kNoAnswer = 10000;
constexpr double kRequestRepeat = 500;
constexpr double kKeepAliveWaiting = 2000;
constexpr double kKeepAliveIdle = 5000;
// A join is remembered for two minutes, but the host punches towards it only for the first eight
// seconds, set by kJoinPunching.
constexpr double kJoinForgotten = 120000;
constexpr double kJoinPunching = 8000;
constexpr double kProbeInterval = 100;
// How long a client tries the host's own endpoints before it goes through the relay.
constexpr double kDirectJoinWindow = 2500;
// A confirmed binding is renewed every 20 seconds; one without an answer is sent again after a
// second, as kBindRetry says.
constexpr double kBindRefresh = 20000;
constexpr double kBindRetry = 1000;
constexpr double kTokenResend = 3000;
constexpr double kSlotAnswerStale = 3000;
constexpr double kSlotRequestRepeat = 1000;
// Fits the single byte of the slot request. Client ids 1 to 15 can need no more: 15 links to the
// host and 105 pairs among themselves.
constexpr int kMaxLinkSlots = 120;
constexpr std::size_t kEndpointsSent = 4;
constexpr std::size_t kEndpointsKept = 6;
constexpr std::size_t kMaxNoticeMessage = 128;

}  // namespace

void Session::send_server(Writer request) {
    // Padding changes the request, which is why it is taken by value.
    rv_pad(request, kRequestSize);
    socket_.send_to(relay_, request.buf);
}

// Once this is true, a refusal or a version complaint from the relay server no longer ends the
// session.
bool Session::established() const {
    return role_.hosting ? registered_ : links_.host_conn() != nullptr;
}

void Session::bind(std::uint64_t link_key, std::uint64_t session_key, std::uint8_t a,
                   std::uint8_t b) {
    Bind& entry = binds_[link_key];
    entry.session_key = session_key;
    entry.player_a = a;
    entry.player_b = b;
    // Puts the last send far in the past, so binds_tick does not hold the request back because of
    // an earlier one.
    entry.last_sent = 0;
}

void Session::release_slots() {
    // Without a registration there is no code under which the server could hold slots.
    if (!relay_.set() || !registered_) {
        return;
    }
    Writer release = rv_request(Rv::release_slots, token_, this_game_version());
    release.str(code_);
    put_u64(release, role_.session_key);
    send_server(std::move(release));
}

void Session::end_wait() {
    // Clears position and seconds along with the waiting flag. The paths that go on to load call
    // this before race_.start_load.
    wait_ = {};
    lobby_.changed();
}

int Session::relay_links_needed() const {
    if (!role_.hosting || !relay_.set()) {
        return 0;
    }
    int needed = 0;
    for (const auto& conn : links_.all()) {
        // Host links count only if they are admitted, not closing and running through the relay,
        // which a nonzero link_key shows.
        if (!conn->peer && conn->player >= 0 && conn->close_at == 0 && conn->link_key != 0) {
            ++needed;
        }
    }
    // Reports may name a pair in either order, so both are looked up.
    const auto reported = [](const auto& pairs, std::uint8_t a, std::uint8_t b) {
        return pairs.contains({a, b}) || pairs.contains({b, a});
    };
    for (std::size_t i = 0; i < lobby_.roster().size(); ++i) {
        for (std::size_t j = 0; j < lobby_.roster().size(); ++j) {
            const std::uint8_t a = lobby_.roster()[i].id;
            const std::uint8_t b = lobby_.roster()[j].id;
            // Taking only a < b counts each pair once, and pairs with the host are left out
            // because their links were counted above.
            if (a >= b || a == kHostId) {
                continue;
            }
            // Only a pair reported as linked and not as relayed is free. With clients 1, 2 and 3,
            // where 1-2 is direct, 1-3 relayed and 2-3 not reported, two slots are needed; an
            // unknown pair is assumed to need the relay.
            if (!reported(linked_pairs_, a, b) || reported(relayed_pairs_, a, b)) {
                ++needed;
            }
        }
    }
    return std::min(needed, kMaxLinkSlots);
}

void Session::server_failed(const std::string& text) {
    log_message(LogLevel::warning, "Online: relay server: %s", text.c_str());
    end_session();
    Event event;
    event.kind = Event::disconnected;
    event.text = text;
    push(std::move(event));
}

void Session::handle_relay_version(std::uint16_t version) {
    if (established()) {
        return;
    }
    server_failed(version > kRelayProtocol
                      ? "the relay server needs a newer version of the game: please update"
                      : "the relay server is out of date (it needs an update)");
}

void Session::handle_refusal(Reader& reader) {
    const std::uint8_t reason = reader.u8_();
    std::string text = reader.str();
    if (!reader.ok) {
        return;
    }
    log_message(LogLevel::warning, "Online: relay server: %s", text.c_str());
    if (reason == kRefusedVersion) {
        UpdateRequired notice;
        // The notice is an optional tail, read from a copy so that a failure leaves the main
        // reader alone. If it cannot be read, the notice is reset and the text names no version.
        Reader rest = reader;
        notice.minimum = get_version(rest);
        notice.message = rest.str();
        if (!rest.ok) {
            notice = {};
        } else if (notice.message.size() > kMaxNoticeMessage) {
            // An overlong message is dropped whole, but the minimum version read with it is kept.
            notice.message.clear();
        }
        update_notice_ = notice;
        text = "update required to play online";
        if (!notice.minimum.is_zero()) {
            text += ": version " + notice.minimum.number();
        }
        // A host waiting for slots loses only the race start: the wait ends, the player is told,
        // and the session stays open.
        if (wait_.waiting) {
            end_wait();
            Event event;
            event.kind = Event::relay_notice;
            event.text = text;
            push(std::move(event));
            return;
        }
    }
    if (established()) {
        return;
    }
    // Only a client whose join was turned down sees a refusal; every other case is reported as a
    // lost connection.
    const bool refused_join = reason == kRefusedJoin && !role_.hosting;
    end_session();
    Event event;
    event.kind = refused_join ? Event::refused : Event::disconnected;
    event.text = text;
    push(std::move(event));
}

void Session::handle_token(Reader& reader) {
    const auto kind = static_cast<Rv>(reader.u8_());
    const std::uint64_t token = get_u64(reader);
    if (!reader.ok) {
        return;
    }
    // The new token goes into all later requests. The switch then clears the send time of the kind
    // that prompted it, so that request need not wait out its usual interval.
    token_ = token;
    const double t = now();
    switch (kind) {
    case Rv::register_host:
    case Rv::keep_alive:
    case Rv::join:
        last_server_send_ = 0;
        break;
    case Rv::bind:
        for (auto& [key, entry] : binds_) {
            // Only bindings sent within the last three seconds are taken to have gone out with the
            // old token. Going back 1,000,000 ms puts them past both bind intervals, so the next
            // binds_tick sends them again.
            if (t - entry.last_sent < kTokenResend) {
                entry.confirmed = false;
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

void Session::handle_slot_answer(Reader& reader) {
    const std::uint8_t status = reader.u8_();
    reader.u8_();
    const std::uint16_t position = reader.u16_();
    const std::uint16_t seconds = reader.u16_();
    if (!reader.ok || !role_.hosting) {
        return;
    }
    // Any readable answer counts, whatever its status, and rules out the start without a
    // reservation in slot_wait_tick.
    last_slot_answer_ = now();
    switch (status) {
    case 0:
        if (wait_.waiting) {
            log_message(LogLevel::info, "Online: the relay server granted the race's link slots");
            end_wait();
            // Set before the load starts, so that a repeated grant is not mistaken for an unwanted
            // one and handed back below.
            slots_held_ = true;
            race_.start_load();
        } else if (!slots_held_) {
            // A grant that arrives after the wait has ended, with no slots in use, is returned at
            // once so the server does not keep it reserved.
            release_slots();
        }
        break;
    case 1:
        if (wait_.waiting) {
            // 0xFFFF means the server gives no estimate, kept as -1. The lobby is marked as
            // changed only when the position or the seconds really differ.
            const int secs = seconds == 0xFFFF ? -1 : seconds;
            if (wait_.position != position || wait_.seconds != secs) {
                wait_.position = position;
                wait_.seconds = secs;
                lobby_.changed();
            }
        }
        break;
    case 2:
        if (wait_.waiting) {
            last_slot_request_ = 0;
        }
        break;
    case 3:
        if (wait_.waiting) {
            // The refusal ends the wait but not the session: the host stays in the lobby with a
            // notice.
            const std::string text = reader.str();
            log_message(LogLevel::warning, "Online: relay server: %s", text.c_str());
            end_wait();
            Event event;
            event.kind = Event::relay_notice;
            event.text = text.empty() ? "the relay server refused the race" : text;
            push(std::move(event));
        }
        break;
    default:
        break;
    }
}

void Session::handle_server(Rv kind, Reader& reader) {
    switch (kind) {
    case Rv::registered: {
        const std::string code = reader.str();
        const std::string public_address = reader.str();
        if (!reader.ok || !role_.hosting) {
            return;
        }
        // Repeated answers refresh the code but are not logged again.
        if (!registered_) {
            log_message(LogLevel::info, "Online: session code %s (public address %s)", code.c_str(),
                        public_address.c_str());
        }
        code_ = code;
        registered_ = true;
        Event event;
        event.kind = Event::lobby_changed;
        push(std::move(event));
        return;
    }
    case Rv::host_found: {
        const std::uint64_t key = get_u64(reader);
        reader.str();
        std::vector<std::string> endpoints = get_endpoints(reader, kEndpointsKept);
        // The first answer wins. The join request is repeated until one arrives, so later copies
        // must not restart the direct attempt.
        if (!reader.ok || role_.hosting || join_key_ != 0) {
            return;
        }
        join_key_ = key;
        host_join_ = {};
        host_join_.endpoints = std::move(endpoints);
        host_join_.created = now();
        return;
    }
    case Rv::joiner: {
        const std::uint64_t key = get_u64(reader);
        std::vector<std::string> endpoints = get_endpoints(reader, kEndpointsKept);
        // Key 0 stands for no join, and a repeated notice is ignored so that it cannot push back
        // the join's creation time.
        if (!reader.ok || !role_.hosting || key == 0 || joins_.contains(key)) {
            return;
        }
        Join& join = joins_[key];
        join.endpoints = std::move(endpoints);
        join.created = now();
        // The joiner has no player id and shares no session key yet, so the binding carries only
        // the join key.
        bind(key, 0, 0, 0);
        return;
    }
    case Rv::bound: {
        const std::uint64_t key = get_u64(reader);
        // The lookup comes first because binds_[key] would otherwise create an entry for an
        // unknown key.
        if (reader.ok && binds_.contains(key)) {
            binds_[key].confirmed = true;
        }
        return;
    }
    case Rv::refusal:
        handle_refusal(reader);
        return;
    case Rv::token:
        handle_token(reader);
        return;
    case Rv::slot_answer:
        handle_slot_answer(reader);
        return;
    default:
        return;
    }
}

void Session::host_relay_tick(double t) {
    if (!registered_) {
        // Registration is tried about every half second, so some twenty requests go unanswered
        // before the host gives up.
        if (t - relay_start_ > kNoAnswer) {
            server_failed("the relay server does not answer");
            return;
        }
        if (t - last_server_send_ > kRequestRepeat) {
            Writer request = rv_request(Rv::register_host, token_, this_game_version());
            put_u64(request, role_.session_key);
            put_endpoints(request, local_endpoints_, kEndpointsSent);
            send_server(std::move(request));
            last_server_send_ = t;
        }
    } else {
        // While the host waits for slots it reports every 2 seconds instead of every 5.
        const double period = wait_.waiting ? kKeepAliveWaiting : kKeepAliveIdle;
        if (t - last_server_send_ > period) {
            Writer request = rv_request(Rv::keep_alive, token_, this_game_version());
            request.str(code_);
            put_u64(request, role_.session_key);
            send_server(std::move(request));
            last_server_send_ = t;
        }
        if (wait_.waiting) {
            slot_wait_tick(t);
        }
    }
    for (auto it = joins_.begin(); it != joins_.end();) {
        Join& join = it->second;
        if (t - join.created > kJoinForgotten) {
            // When the join is forgotten its binding goes too, unless a link still runs under that
            // key and needs it.
            if (!links_.conn_for_key(it->first)) {
                binds_.erase(it->first);
            }
            it = joins_.erase(it);
            continue;
        }
        if (t - join.created < kJoinPunching && t - join.last_probe > kProbeInterval) {
            join.last_probe = t;
            const std::uint64_t key = it->first;
            // Tells the other side whether its own punch has already been heard here.
            const bool reply = join.punched;
            punch_endpoints(join.endpoints,
                            [&](const Address& to) { send_join_punch(to, key, true, reply); });
        }
        ++it;
    }
}

void Session::client_relay_tick(double t) {
    if (links_.host_conn()) {
        return;
    }
    if (join_key_ != 0) {
        // After 2.5 seconds without a direct link, or at once when the relay is forced, the client
        // connects through the relay under the join key. The host link then exists, so later ticks
        // return at the top.
        if (t - host_join_.created > kDirectJoinWindow || force_relay_) {
            binds_[join_key_] = Bind{};
            links_.connect_host(relay_, join_key_, pending_hello_, t);
        } else if (t - host_join_.last_probe > kProbeInterval) {
            host_join_.last_probe = t;
            const std::uint64_t key = join_key_;
            const bool reply = host_join_.punched;
            punch_endpoints(host_join_.endpoints,
                            [&](const Address& to) { send_join_punch(to, key, false, reply); });
        }
        return;
    }
    if (t - relay_start_ > kNoAnswer) {
        server_failed("the relay server does not answer");
        return;
    }
    if (t - last_server_send_ > kRequestRepeat) {
        Writer request = rv_request(Rv::join, token_, this_game_version());
        request.str(join_code_);
        request.u16_(kSessionProtocol);
        put_endpoints(request, local_endpoints_, kEndpointsSent);
        send_server(std::move(request));
        last_server_send_ = t;
    }
}

void Session::binds_tick(double t) {
    for (auto& [key, entry] : binds_) {
        const bool due = entry.confirmed ? t - entry.last_sent >= kBindRefresh
                                         : t - entry.last_sent >= kBindRetry;
        if (!due) {
            continue;
        }
        Writer request = rv_request(Rv::bind, token_, this_game_version());
        put_u64(request, key);
        request.str(role_.hosting ? code_ : join_code_);
        put_u64(request, entry.session_key);
        request.u8_(entry.player_a);
        request.u8_(entry.player_b);
        send_server(std::move(request));
        entry.last_sent = t;
        // Cleared with each send, so every renewal needs a fresh answer. A binding confirmed and
        // renewed at 20000 is next sent at 40000 if the answer comes, but already at 21000 if it
        // does not.
        entry.confirmed = false;
    }
}

void Session::slot_wait_tick(double t) {
    const int needed = relay_links_needed();
    // The paths may have become direct during the wait. Then the race needs no slots, and whatever
    // the server has queued or reserved is given back before loading.
    if (needed == 0) {
        end_wait();
        release_slots();
        race_.start_load();
        return;
    }
    // Applies only if no answer has come since the wait began; one answer is enough to keep the
    // host waiting.
    if (last_slot_answer_ == 0 && t - wait_start_ > kNoAnswer) {
        log_message(LogLevel::warning,
                    "Online: the relay server does not answer the reservation; starting anyway");
        end_wait();
        race_.start_load();
        return;
    }
    // A changed count is sent at once, say when a fourth link is needed instead of three. An
    // unchanged one is repeated only when the last answer is over 3 seconds old and the last
    // request over 1 second.
    const bool stale =
        t - last_slot_answer_ > kSlotAnswerStale && t - last_slot_request_ > kSlotRequestRepeat;
    if (needed != links_requested_ || stale) {
        Writer request = rv_request(Rv::slot_request, token_, this_game_version());
        request.str(code_);
        put_u64(request, role_.session_key);
        request.u8_(static_cast<std::uint8_t>(needed));
        send_server(std::move(request));
        links_requested_ = needed;
        last_slot_request_ = t;
    }
}

void Session::server_tick(double t) {
    if (!relay_.set() || !socket_.is_open()) {
        return;
    }
    if (role_.hosting) {
        host_relay_tick(t);
    } else {
        client_relay_tick(t);
    }
    // The role's tick may just have ended the session for lack of an answer.
    if (socket_.is_open()) {
        binds_tick(t);
    }
}

}  // namespace trov::net
