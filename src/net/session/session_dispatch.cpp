/*
 * Sorts each message by kind, by the channel it came on and by the link's other end. `handle`
 * reads the kind byte, turns away what the channel may not carry and serves the kinds any link may
 * send; the rest goes to the host's or the client's handler, and what neither claims to
 * `handle_from_either`, which ignores unknown kinds. One `Reader` travels along, already past the
 * kind byte, so handlers read on from the body.
 */
#include "net/session/session.h"

#include <algorithm>

// The dispatch of every message that arrives on a link, by its kind and by who may send it.

namespace trov::net {
namespace {

/// Messages that end a session or move it on: they count only in order on the reliable channel,
/// where a stranger cannot slip one in.
bool needs_reliable(Msg kind) {
    // A kind not listed is accepted on either channel, so a new message that ends or advances a
    // session has to be added here.
    switch (kind) {
    case Msg::close:
    case Msg::kick:
    case Msg::refusal:
    case Msg::load:
    case Msg::go:
    case Msg::back_to_lobby:
    case Msg::welcome:
    case Msg::peer_secret:
        return true;
    default:
        return false;
    }
}

/// Whether a message that came on `channel` may be taken at all: a packet of another protocol
/// only carries an older host's refusal.
bool may_take(Msg kind, Channel channel) {
    // Tested first because `refusal` is itself on the reliable list and would fail the check
    // below. On an unreliable channel `car_state` passes and `load` does not.
    if (channel == Channel::foreign) {
        return kind == Msg::refusal;
    }
    return channel == Channel::reliable || !needs_reliable(kind);
}

}  // namespace

void Session::handle(Conn& conn, ByteSpan message, double time, Channel channel) {
    // An empty message has no kind byte to read, and a kicked player's link may linger but is no
    // longer heard.
    if (message.empty() || conn.kicked) {
        return;
    }
    Reader reader(message);
    const auto kind = static_cast<Msg>(reader.u8_());
    if (!may_take(kind, channel)) {
        return;
    }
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
                // Capped to fit 16 bits before the fraction is cut: 42.7 becomes 42, and 70000
                // becomes 65535.
                p->ping = static_cast<std::uint16_t>(std::min(conn.rtt, 65535.0));
            }
        }
        return;
    case Msg::close:
        // The link may be destroyed by this call, so nothing may touch `conn` after it.
        drop(&conn, role_.hosting || conn.peer ? "left" : "the host closed the session");
        return;
    case Msg::contact:
        race_.handle_contact(conn, reader);
        return;
    default:
        break;
    }
    // Between two clients only the kinds above count; roster, records, packages and the race's
    // course come from the host alone.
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
        // A hello counts only while the link has no player and is not due to close, so a repeated
        // one is ignored once the player is admitted.
        if (conn.player < 0 && conn.close_at == 0) {
            admission_.handle_hello(conn, reader);
        }
        return;
    }
    // Everything but a hello needs a player who is still on the roster, which the handlers below
    // can then rely on.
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
        // A mismatch is found on this side, so `close` still says farewell to the host. A refusal
        // or a kick comes from the host and goes straight to `end_session`. The event is queued
        // after closing.
        if (const std::optional<std::string> mismatch = admission_.handle_welcome(reader)) {
            close();
            events_.push_back(text_event(Event::refused, *mismatch));
        }
        return;
    case Msg::refusal:
        // A refusal that cannot be read is ignored and the session goes on.
        if (std::optional<std::string> text = refusal_text(reader)) {
            end_session(text_event(Event::refused, std::move(*text)));
        }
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
        end_session(text_event(Event::refused, kick_text(reader)));
        return;
    case Msg::peer_secret:
        paths_.handle_secret(reader);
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
        // The last argument tells the extra record from the plain one. Offers are looked through
        // again only when the call reports true.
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

void Session::handle_roster(Reader& reader) {
    // A roster the lobby does not accept yields nothing and leaves the other parts untouched.
    // Otherwise the new roster is in place before paths and records drop whoever is no longer
    // listed on it.
    const std::optional<RelayWait> wait = lobby_.handle_roster(reader);
    if (!wait) {
        return;
    }
    relay_client_.follow_wait(*wait);
    paths_.forget_unlisted();
    records_.forget_unlisted();
    events_.push_back(event_of(Event::lobby_changed));
}

}  // namespace trov::net
