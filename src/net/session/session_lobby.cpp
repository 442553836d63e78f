/*
 * Routes each message on a link to the part of the session that handles it, and carries out the
 * join handshake for both roles. Kinds that either role takes come first; then, unless the link
 * leads to another client, the host or client branch decides, and what is left falls to the kinds
 * they share. On the host a hello is read whole and checked, then either refused, with the link
 * closing later, or admitted and answered with welcome, settings and records in that order. On the
 * client the first valid welcome sets its id and session key, while a refusal or kick ends the
 * session before the event is pushed.
 */
#include "net/session/session.h"

#include <algorithm>
#include <cstdio>

#include "core/log.h"
#include "net/session/peer_text.h"

// The message dispatch, hello and welcome, refusals and kicks, and the roster as a client takes it.

namespace trov::net {
namespace {

// Milliseconds a refused link stays open, so that the reliable refusal has time to arrive before
// close_at.
constexpr double kRefusalDelay = 3000;
constexpr std::size_t kHelloEndpoints = 4;
// Client ids run from 1 to this; handle_welcome ignores a welcome with any other id.
constexpr std::uint8_t kHighestClientId = 15;

// Text that does not parse leaves a default version in out, so the callers can compare without a
// separate failure case. The text itself comes back unchanged.
std::string version_text_or_zero(const std::string& text, GameVersion& out) {
    const auto parsed = parse_game_version(text);
    out = parsed ? *parsed : GameVersion{};
    return text;
}

}  // namespace

void Session::handle(Conn& conn, ByteSpan message, double time) {
    // An empty message has no kind byte to read, and a kicked link may linger until it is dropped,
    // but nothing it sends counts.
    if (message.empty() || conn.kicked) {
        return;
    }
    Reader reader(message);
    const auto kind = static_cast<Msg>(reader.u8_());
    switch (kind) {
    case Msg::car_state:
        race_.handle_state(conn, reader, time);
        return;
    case Msg::ping:
        links_.handle_ping(conn, reader, time, now());
        return;
    case Msg::pong:
        if (links_.handle_pong(conn, reader, time) && role_.hosting && conn.player >= 0) {
            if (Player* p = lobby_.player_mut(static_cast<std::uint8_t>(conn.player))) {
                // Converting a double beyond the 16-bit range is undefined, so an rtt of 70000 is
                // stored as 65535.
                p->ping = static_cast<std::uint16_t>(std::min(conn.rtt, 65535.0));
            }
        }
        return;
    case Msg::close:
        handle_close(conn);
        return;
    case Msg::contact:
        race_.handle_contact(conn, reader);
        return;
    default:
        break;
    }
    // A link to another client stops here: it may carry car states, pings, contacts and its own
    // close, but nothing that changes the lobby or the session.
    if (conn.peer) {
        return;
    }
    if (role_.hosting) {
        handle_on_host(conn, kind, reader);
    } else {
        handle_on_client(conn, kind, reader);
    }
}

void Session::handle_on_host(Conn& conn, Msg kind, Reader& reader) {
    if (kind == Msg::hello) {
        // A link with a player is already admitted, and one with close_at set is waiting out a
        // refusal. Ignoring further hellos on both keeps one link from taking two places.
        if (conn.player < 0 && conn.close_at == 0) {
            handle_hello(conn, reader);
        }
        return;
    }
    // All other kinds need an admitted player who is still in the roster, so the handlers below
    // can rely on conn.player.
    if (conn.player < 0 || !lobby_.player(static_cast<std::uint8_t>(conn.player))) {
        return;
    }
    switch (kind) {
    case Msg::car_and_ready:
        lobby_.handle_car_and_ready(conn, reader);
        return;
    case Msg::loaded:
        lobby_.handle_loaded(conn);
        return;
    case Msg::flag_report:
        race_.handle_flag_report(conn, reader);
        return;
    case Msg::link_report:
        link_reports_.handle_report(conn, reader);
        return;
    default:
        handle_from_either(conn, kind, reader);
        return;
    }
}

void Session::handle_on_client(Conn& conn, Msg kind, Reader& reader) {
    switch (kind) {
    case Msg::welcome:
        handle_welcome(reader);
        return;
    case Msg::refusal:
        handle_refusal_msg(reader);
        return;
    case Msg::roster:
        handle_roster(reader);
        return;
    case Msg::settings:
        lobby_.handle_settings(reader);
        return;
    case Msg::load:
        race_.handle_load(reader);
        return;
    case Msg::go:
        race_.handle_go(reader);
        return;
    case Msg::back_to_lobby:
        race_.handle_back_to_lobby();
        return;
    case Msg::kick:
        handle_kick(reader);
        return;
    default:
        handle_from_either(conn, kind, reader);
        return;
    }
}

void Session::handle_from_either(Conn& conn, Msg kind, Reader& reader) {
    switch (kind) {
    case Msg::finish:
        race_.handle_finish(conn, reader);
        return;
    case Msg::player_gone:
        race_.handle_player_gone(conn, reader);
        return;
    case Msg::car_record:
    case Msg::extra_record:
        if (records_.handle_record(conn, reader, kind == Msg::extra_record)) {
            transfers_.drop_unnamed_offers();
        }
        return;
    case Msg::package_request:
        transfers_.handle_request(conn, reader);
        return;
    case Msg::package_chunk:
        transfers_.handle_chunk(conn, reader);
        return;
    case Msg::package_error:
        transfers_.handle_error(conn, reader);
        return;
    default:
        return;
    }
}

// All fields are read in wire order before anything is judged, so reader.ok at the end speaks for
// the whole hello. Names and texts are cut as they are read, before they can reach the roster.
void Session::handle_hello(Conn& conn, Reader& reader) {
    const std::uint16_t protocol = reader.u16_();
    Player entry;
    entry.name = cut_text(peer_text(reader.str()), kMaxRosterText);
    entry.car = cut_text(reader.str(), kMaxRosterText);
    entry.paint = reader.u8_();
    const std::string version_text = reader.str();

    // The address the host sees is the starting list. If the relay client knows endpoints for this
    // join key, they replace it rather than add to it.
    entry.endpoints = {cut_text(conn.addr.to_string(), kMaxRosterText)};
    if (conn.join_key != 0) {
        if (const auto* endpoints = relay_client_.joiner_endpoints(conn.join_key)) {
            entry.endpoints = *endpoints;
        }
        // A join key without a link key means the joiner got through directly, so the relay
        // binding made for the join is no longer needed.
        if (conn.link_key == 0) {
            relay_client_.unbind(conn.join_key);
        }
    }
    const std::uint8_t n = reader.u8_();
    // Each endpoint is read before it is judged, so an empty, repeated or surplus one is skipped
    // without putting the reader out of step with the fields that follow.
    for (std::uint8_t i = 0; i < std::min<std::uint8_t>(n, kHelloEndpoints); ++i) {
        const std::string endpoint = cut_text(reader.str(), kMaxRosterText);
        const bool known = std::find(entry.endpoints.begin(), entry.endpoints.end(), endpoint) !=
                           entry.endpoints.end();
        if (!known && !endpoint.empty() && entry.endpoints.size() < kMaxEndpointsKept) {
            entry.endpoints.push_back(endpoint);
        }
    }
    // The fields from here on are optional. A hello that ends early leaves wear unsupported and
    // the disc empty. Only the lowest bit counts: 3 means supported, 2 does not.
    entry.supports_wear = reader.remaining() > 0 && (reader.u8_() & 1) != 0;
    OnlineDisc joiner_disc;
    if (reader.remaining() > 0) {
        joiner_disc.game_id = reader.str();
        joiner_disc.description = peer_text(reader.str());
    }
    GameVersion version;
    version_text_or_zero(version_text, version);

    std::string reason;
    // The first failed check gives the only reason sent: a joiner with the wrong protocol who also
    // meets a full session is told about the protocol.
    if (!reader.ok) {
        reason = "malformed hello";
    } else if (protocol != kSessionProtocol) {
        reason = protocol_mismatch(protocol);
    } else if (!relay_.set() && compare_core(version, this_game_version()) != 0) {
        // Reached only without a relay server; with one set, a differing core version does not
        // refuse the joiner here.
        reason = version_mismatch(version, this_game_version());
    } else if (joiner_disc.game_id != disc_.game_id) {
        reason = disc_mismatch(disc_, joiner_disc);
    } else if (lobby_.phase() != Lobby::kInLobby) {
        reason = "a race is running";
    } else if (lobby_.full()) {
        reason = "the session is full";
    }
    if (!reason.empty()) {
        Writer refusal;
        refusal.u8_(static_cast<std::uint8_t>(Msg::refusal));
        refusal.str(reason);
        links_.send_reliable(conn, refusal);
        // The link is kept for now so the refusal can be delivered, and the nonzero close_at also
        // makes handle_on_host ignore another hello on it.
        conn.close_at = now() + kRefusalDelay;
        return;
    }
    accept_hello(conn, std::move(entry), version_text);
}

void Session::accept_hello(Conn& conn, Player entry, const std::string& version_text) {
    const std::string own_version = this_game_version().to_string();
    if (version_text != own_version) {
        log_message(LogLevel::warning, "Online: %s runs version %s (host %s)", entry.name.c_str(),
                    peer_text(version_text).c_str(), own_version.c_str());
    }
    const std::uint8_t id = lobby_.admit(std::move(entry));
    // From here on handle_on_host takes this link's other messages, and drop treats its loss as a
    // player leaving.
    conn.player = id;

    Writer welcome;
    welcome.u8_(static_cast<std::uint8_t>(Msg::welcome));
    welcome.u8_(id);
    welcome.u64_(role_.session_key);
    welcome.str(own_version);
    // The welcome goes first because it tells the client its id, before the settings and records
    // that follow.
    links_.send_reliable(conn, welcome);
    links_.send_reliable(conn, lobby_.settings_msg());
    records_.send_all(conn);
    // The entry was moved into the lobby, so the name is looked up there.
    log_message(LogLevel::info, "Online: %s joined from %s as player %u",
                lobby_.player(id)->name.c_str(), conn.addr.to_string().c_str(), id);
}

void Session::handle_welcome(Reader& reader) {
    const std::uint8_t id = reader.u8_();
    const std::uint64_t key = reader.u64_();
    // A second welcome, or one naming an id no host gives, is not the host speaking.
    if (!reader.ok || welcomed_ || id < 1 || id > kHighestClientId) {
        return;
    }
    GameVersion host_version;
    // The version is an optional tail. Without it, or when it cannot be read, host_version stays
    // at its default and goes into the comparison below as such.
    if (reader.remaining() > 0) {
        const std::string text = reader.str();
        if (reader.ok) {
            version_text_or_zero(text, host_version);
        }
    }
    role_.self_id = id;
    role_.session_key = key;
    welcomed_ = true;
    // Versions are compared here only without a relay server. On a mismatch the session closes
    // before the event is pushed, and the client's own records are never announced.
    if (!relay_.set() && compare_core(host_version, this_game_version()) != 0) {
        const std::string text = version_mismatch(this_game_version(), host_version);
        log_message(LogLevel::warning, "Online: %s", text.c_str());
        close();
        Event event = event_of(Event::refused);
        event.text = text;
        push(std::move(event));
        return;
    }
    records_.announce_own();
    push(event_of(Event::joined));
    log_message(LogLevel::info, "Online: joined as player %d", role_.self_id);
}

void Session::handle_refusal_msg(Reader& reader) {
    std::string text = peer_text(reader.str());
    if (!reader.ok) {
        return;
    }
    // An older host words its refusal in a way that is unclear to this player, so it is recognised
    // by its form. "different game version (protocol 6, host 5)" yields both numbers and is
    // reworded; with host 6 the text is shown as it came.
    unsigned protocol = 0;
    unsigned host = 0;
    if (std::sscanf(text.c_str(), "different game version (protocol %u, host %u)", &protocol,
                    &host) == 2 &&
        host <= 5) {
        text = "the host has an older version of the game (online protocol " +
               std::to_string(host) + ", yours " + std::to_string(kSessionProtocol) +
               "): the host needs to update";
    }
    log_message(LogLevel::warning, "Online: the host refused: %s", text.c_str());
    end_session();
    Event event = event_of(Event::refused);
    event.text = text;
    push(std::move(event));
}

// Unlike a refusal, a kick counts even if its text cannot be read; an empty text gets a stock
// reason.
void Session::handle_kick(Reader& reader) {
    std::string text = peer_text(reader.str());
    if (text.empty()) {
        text = "removed by the host";
    }
    end_session();
    Event event = event_of(Event::refused);
    event.text = text;
    push(std::move(event));
}

void Session::handle_roster(Reader& reader) {
    const std::optional<RelayWait> wait = lobby_.handle_roster(reader);
    // Without a value the relay wait, paths and records stay as they were and no event is pushed.
    // Otherwise the lobby goes first, so the clean-up below runs against the new roster.
    if (!wait) {
        return;
    }
    relay_client_.follow_wait(*wait);
    paths_.forget_unlisted();
    records_.forget_unlisted();
    push(event_of(Event::lobby_changed));
}

// The false flag marks the car record and true, in set_car_extra, the extra one, the same
// distinction handle_from_either makes for received records.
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

}  // namespace trov::net
