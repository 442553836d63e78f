/*
 * Drives one frame of an open session in a fixed order, from received datagrams and overdue links
 * to relay, paths and outgoing traffic. Several steps can end the session, so the socket is
 * checked again before the next ones run. Lost links go through drop, which takes the link out of
 * the list first and then acts by role: a client loses a path or the whole session, while the host
 * removes the player everywhere and tells the remaining clients.
 */
#include "net/session/session.h"

#include "core/log/log.h"

// The per-frame pump: what arrived, by its magic and sender; links that time out or are dropped;
// then the relay server, the paths between clients, pings and flushes.

namespace trov::net {

void Session::poll() {
    if (!socket_.is_open()) {
        return;
    }
    const double t = now();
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
        hand_keep_alives(t);
    }
}

void Session::take_received() {
    receiver_.take(received_);
    for (const Datagram& datagram : received_) {
        // Any datagram may end the session, and the rest of the batch is then left unhandled. Each
        // one is routed with its own arrival time, not the time of this poll.
        if (!socket_.is_open()) {
            return;
        }
        ++datagrams_;
        noise_.count(datagram.from, datagram.time);
        router_.datagram(datagram.from, datagram.bytes, datagram.time);
    }
}

void Session::check_timeouts(double t) {
    // drop takes the link out of the list, so i moves on only when nothing was dropped. If the
    // second of three links is overdue, the third is looked at next under the same index.
    for (std::size_t i = 0; i < links_.all().size() && socket_.is_open();) {
        Conn* conn = links_.all()[i].get();
        if (const char* reason = links_.overdue(*conn, t)) {
            drop(conn, reason);
        } else {
            ++i;
        }
    }
}

void Session::ping_and_flush(double t) {
    for (std::size_t i = 0; i < links_.all().size(); ++i) {
        Conn& conn = *links_.all()[i];
        links_.ping(conn, t);
        transfers_.pump(conn);
        // The flush comes last so that what ping and pump have just queued for this link can leave
        // in the same frame.
        links_.flush(conn, t);
    }
}

void Session::hand_keep_alives(double t) {
    links_.keep_alive_routes(keep_alive_routes_);
    const BusyKeepAlive::Stall stall = keep_alive_.publish(t, keep_alive_routes_);
    if (stall.away <= 0) {
        return;
    }
    // Both stall times are in milliseconds: an away of 4500 is logged as 4.5 s. What decides is
    // the silence the peers noticed, not how long the frame loop was away.
    if (stall.silent < Links::kTimeout) {
        log_message(LogLevel::info, "Online: busy for %.1f s; the links were kept alive meanwhile",
                    stall.away / 1000);
        return;
    }
    // The whole process was held up, receive thread and all: the peers heard nothing for longer
    // than they wait, and have dropped this machine or soon will.
    log_message(LogLevel::warning,
                "Online: busy for %.1f s and silent for %.1f s, longer than the other players "
                "wait: their links are lost",
                stall.away / 1000, stall.silent / 1000);
}

void Session::drop(Conn* conn, const std::string& reason) {
    // The link is owned here until the function returns, so callers must not use conn afterwards.
    // A link that is no longer in the list is ignored.
    const std::unique_ptr<Conn> gone = links_.take(conn);
    if (!gone) {
        return;
    }
    // Losing another client costs only the direct path to it; the session with the host goes on.
    if (!role_.hosting && gone->peer) {
        paths_.link_lost(static_cast<std::uint8_t>(gone->player), reason);
        return;
    }
    if (!role_.hosting) {
        log_message(LogLevel::info, "Online: disconnected (%s)", reason.c_str());
        Event event = event_of(Event::disconnected);
        event.text = reason;
        end_session(std::move(event));
        return;
    }
    // A link that was never admitted has no player to remove and nobody to tell.
    if (gone->player < 0) {
        return;
    }
    if (gone->kicked) {
        lobby_.release_reserved(gone->player);
    }
    drop_client(gone->player, gone->addr.to_string(), reason);
}

void Session::drop_client(int id, const std::string& address, const std::string& reason) {
    log_message(LogLevel::info, "Online: player %d (%s) left: %s", id, address.c_str(),
                reason.c_str());
    const auto player_id = static_cast<std::uint8_t>(id);
    lobby_.remove(player_id);
    race_.forget(player_id);
    records_.forget(player_id);
    link_reports_.forget(id);
    lobby_.changed();
    // The leaver's link is already out of the list, so this reaches only the clients that remain.
    Writer gone;
    gone.u8_(static_cast<std::uint8_t>(Msg::player_gone));
    gone.u8_(player_id);
    links_.to_every_client(gone);
    transfers_.owner_gone(id);
    // Has to follow records_.forget, because which offers may stay depends on the records that are
    // left.
    transfers_.drop_unnamed_offers();
    events_.push_back(event_of(Event::player_left, player_id));
}

}  // namespace trov::net
