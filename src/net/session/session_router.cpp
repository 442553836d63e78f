/*
 * Decides where arriving bytes go, in two stages. A datagram is sorted by magic and sender into
 * punches, relay traffic, peer packets or strays; messages from a link are then filtered by
 * channel and passed on by kind and role. The handlers are reached through p_, and when one of
 * them reports that the session is over, the router hands that ending to p_.ends.
 */
#include "net/session/session_router.h"

#include <algorithm>

#include "net/relay/relay_codec.h"

// The routes of every datagram, by its magic and its sender, and of every message that arrives on
// a link, by its kind and by who may send it.

namespace trov::net {
namespace {

/// Messages that end a session or move it on: they count only in order on the reliable channel,
/// where a stranger cannot slip one in.
bool needs_reliable(Msg kind) {
    // A kind not named here is taken from the unreliable channel as well, so a new one that ends
    // the session or moves it on has to be added.
    switch (kind) {
    case Msg::close:
    case Msg::kick:
    case Msg::refusal:
    case Msg::load:
    case Msg::go:
    case Msg::back_to_lobby:
    case Msg::welcome:
    case Msg::peer_key:
        return true;
    default:
        return false;
    }
}

/// Whether a message that came on `channel` may be taken at all: a packet of another protocol
/// only carries an older host's refusal.
bool may_take(Msg kind, Channel channel) {
    if (channel == Channel::foreign) {
        return kind == Msg::refusal;
    }
    return channel == Channel::reliable || !needs_reliable(kind);
}

}  // namespace

void SessionRouter::message(Conn& conn, ByteSpan message, double time, Channel channel) {
    // Checked before the kind byte is read, since an empty message has none. Once a link is
    // kicked, whatever still arrives on it is ignored.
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
        p_.race.handle_state(conn, reader, time);
        return;
    case Msg::ping:
        p_.links.handle_ping(conn, reader, time, p_.clock());
        return;
    case Msg::pong:
        // The order of the conditions matters: rtt is used only after handle_pong has accepted the
        // answer, and only the host writes pings into its player list.
        if (p_.links.handle_pong(conn, reader, time) && p_.role.hosting && conn.player >= 0) {
            if (Player* p = p_.lobby.player_mut(static_cast<std::uint8_t>(conn.player))) {
                p->ping = static_cast<std::uint16_t>(std::min(conn.rtt, 65535.0));
            }
        }
        return;
    case Msg::close:
        // The host and other clients see one player leave, while a client whose host link closes
        // loses the session, so the reasons differ.
        p_.ends.drop(&conn, p_.role.hosting || conn.peer ? "left" : "the host closed the session");
        return;
    case Msg::contact:
        p_.race.handle_contact(conn, reader);
        return;
    default:
        break;
    }
    // Another client gets no further than the kinds above. Lobby, roster and package messages
    // count only on the link between host and client.
    if (conn.peer) {
        return;
    }
    if (p_.role.hosting) {
        on_host(conn, kind, reader);
    } else {
        on_client(conn, kind, reader);
    }
}

void SessionRouter::on_host(Conn& conn, Msg kind, Reader& reader) {
    if (kind == Msg::hello) {
        // Only a link without a player and without a pending close may say hello, so a repeat can
        // neither admit a second player nor undo a refusal.
        if (conn.player < 0 && conn.close_at == 0) {
            p_.admission.handle_hello(conn, reader);
        }
        return;
    }
    // The roster is checked as well as the number, because a link can outlive its player's entry.
    if (conn.player < 0 || !p_.lobby.player(static_cast<std::uint8_t>(conn.player))) {
        return;
    }
    switch (kind) {
    case Msg::car_and_ready:
        p_.lobby.handle_car_and_ready(conn, reader);
        return;
    case Msg::loaded:
        p_.lobby.handle_loaded(conn);
        return;
    case Msg::flag_report:
        p_.race.handle_flag_report(conn, reader);
        return;
    case Msg::link_report:
        p_.link_reports.handle_report(conn, reader);
        return;
    default:
        from_either(conn, kind, reader);
        return;
    }
}

void SessionRouter::on_client(Conn& conn, Msg kind, Reader& reader) {
    switch (kind) {
    case Msg::welcome:
        // A value means the versions do not fit. The session is closed first and the event queued
        // after it; without a value nothing more happens here.
        if (const std::optional<std::string> mismatch = p_.admission.handle_welcome(reader)) {
            p_.ends.close();
            p_.events.push_back(text_event(Event::refused, *mismatch));
        }
        return;
    case Msg::refusal:
        // A refusal that yields no text leaves the session running, whereas a kick below ends it
        // in any case.
        if (std::optional<std::string> text = refusal_text(reader)) {
            p_.ends.end(text_event(Event::refused, std::move(*text)));
        }
        return;
    case Msg::roster:
        roster(reader);
        return;
    case Msg::settings:
        p_.lobby.handle_settings(reader);
        return;
    case Msg::load:
        p_.race.handle_load(reader);
        return;
    case Msg::go:
        p_.race.handle_go(reader);
        return;
    case Msg::back_to_lobby:
        p_.race.handle_back_to_lobby();
        return;
    case Msg::kick:
        p_.ends.end(text_event(Event::refused, kick_text(reader)));
        return;
    case Msg::peer_key:
        // Reached only on the link to the host, because links to other clients have already
        // returned in message.
        p_.paths.handle_key(reader);
        return;
    default:
        from_either(conn, kind, reader);
        return;
    }
}

void SessionRouter::from_either(Conn& conn, Msg kind, Reader& reader) {
    switch (kind) {
    case Msg::finish:
        p_.race.handle_finish(conn, reader);
        return;
    case Msg::player_gone:
        p_.race.handle_player_gone(conn, reader);
        return;
    case Msg::car_record:
    case Msg::extra_record:
        if (p_.records.handle_record(conn, reader, kind == Msg::extra_record)) {
            p_.transfers.drop_unnamed_offers();
        }
        return;
    case Msg::package_request:
        p_.transfers.handle_request(conn, reader);
        return;
    case Msg::package_chunk:
        p_.transfers.handle_chunk(conn, reader);
        return;
    case Msg::package_error:
        p_.transfers.handle_error(conn, reader);
        return;
    default:
        return;
    }
}

void SessionRouter::roster(Reader& reader) {
    const std::optional<RelayWait> wait = p_.lobby.handle_roster(reader);
    // Without a value nothing else is touched. Otherwise the lobby has taken the roster by now,
    // which the two clean-ups below depend on.
    if (!wait) {
        return;
    }
    p_.relay_client.follow_wait(*wait);
    p_.paths.forget_unlisted();
    p_.records.forget_unlisted();
    p_.events.push_back(event_of(Event::lobby_changed));
}

void SessionRouter::datagram(const Address& from, ByteSpan bytes, double now) {
    // Punches are recognised before the sender is looked at, as they may come from an address not
    // yet known.
    if (has_magic(bytes, kPunchMagic)) {
        punch(from, bytes);
        return;
    }
    if (p_.relay.set() && from == p_.relay) {
        Rv kind{};
        Reader reader;
        // A packet too short for the relay header is not unwrapped as relayed traffic but tried as
        // an answer from the server.
        if (bytes.size() >= kRelayHeaderSize && has_magic(bytes, kRelayMagic)) {
            // Lets the links ask whether an unfamiliar key belongs to a join the relay client
            // knows about.
            const auto joining = [this](std::uint64_t key) { return p_.relay_client.is_join(key); };
            p_.links.receive_relayed(bytes, now, joining, p_.clock(), deliver_);
        } else if (rv_parse(bytes, kind, reader)) {
            if (RelayClient::Ending ending = p_.relay_client.handle(kind, reader)) {
                p_.ends.end(std::move(ending));
            }
        } else if (const std::uint16_t version = rv_version(bytes)) {
            // The server's answer could not be parsed but still names a protocol version, so the
            // relay client can judge whether that ends the session. Version 0 means there was
            // none, and the packet is dropped.
            if (RelayClient::Ending ending = p_.relay_client.handle_version(version)) {
                p_.ends.end(std::move(ending));
            }
        }
        return;
    }
    if (has_magic(bytes, kPeerMagic)) {
        // Ties the first packet from a punched address to its join, so the new link can be matched
        // with the joiner the relay announced.
        const std::uint64_t join_key = p_.relay_client.punched_join_key(from);
        p_.links.receive(from, bytes, now, join_key, p_.clock(), deliver_);
        return;
    }
    p_.noise.stray(from, now);
}

void SessionRouter::punch(const Address& from, ByteSpan bytes) {
    // With the relay forced, punches are treated as unreadable, so no direct path can come about
    // from them.
    const std::optional<PunchPacket> punch = p_.force_relay ? std::nullopt : read_punch(bytes);
    if (!punch) {
        return;
    }
    const double t = p_.clock();
    // The host takes each punch as coming from a joiner. On a client the ids decide: host to
    // joiner belongs to its own join, anything else to a path between clients.
    if (p_.role.hosting) {
        p_.relay_client.host_hears_punch(from, *punch, t);
    } else if (punch->from == kHostId && punch->to == kJoinerId) {
        p_.relay_client.joiner_hears_punch(from, *punch, t);
    } else {
        p_.paths.handle_punch(from, *punch, t);
    }
}

}  // namespace trov::net
