#include "net/session/session.h"

#include "core/log/log.h"
#include "net/relay/relay_codec.h"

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
        if (!socket_.is_open()) {
            return;
        }
        ++datagrams_;
        noise_.count(datagram.from, datagram.time);
        handle_datagram(datagram.from, datagram.bytes, datagram.time);
    }
}

void Session::handle_datagram(const Address& from, ByteSpan bytes, double now) {
    if (has_magic(bytes, kPunchMagic)) {
        handle_punch(from, bytes);
        return;
    }
    if (relay_.set() && from == relay_) {
        Rv kind{};
        Reader reader;
        if (bytes.size() >= kRelayHeaderSize && has_magic(bytes, kRelayMagic)) {
            const auto joining = [this](std::uint64_t key) { return relay_client_.is_join(key); };
            links_.receive_relayed(bytes, now, joining, clock_(), deliver_);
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
    if (has_magic(bytes, kPeerMagic)) {
        const std::uint64_t join_key = relay_client_.punched_join_key(from);
        links_.receive(from, bytes, now, join_key, clock_(), deliver_);
        return;
    }
    noise_.stray(from, now);
}

void Session::handle_punch(const Address& from, ByteSpan bytes) {
    const std::optional<PunchPacket> punch = force_relay_ ? std::nullopt : read_punch(bytes);
    if (!punch) {
        return;
    }
    const double t = now();
    if (role_.hosting) {
        relay_client_.host_hears_punch(from, *punch, t);
    } else if (punch->from == kHostId && punch->to == kJoinerId) {
        relay_client_.joiner_hears_punch(from, *punch, t);
    } else {
        paths_.handle_punch(from, *punch, t);
    }
}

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

void Session::ping_and_flush(double t) {
    for (std::size_t i = 0; i < links_.all().size(); ++i) {
        Conn& conn = *links_.all()[i];
        links_.ping(conn, t);
        transfers_.pump(conn);
        links_.flush(conn, t);
    }
}

void Session::hand_keep_alives(double t) {
    links_.keep_alive_routes(keep_alive_routes_);
    const double away = keep_alive_.publish(t, keep_alive_routes_);
    if (away > 0) {
        log_message(LogLevel::info, "Online: busy for %.1f s; the links were kept alive meanwhile",
                    away / 1000);
    }
}

void Session::drop(Conn* conn, const std::string& reason) {
    const std::unique_ptr<Conn> gone = links_.take(conn);
    if (!gone) {
        return;
    }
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
    Writer gone;
    gone.u8_(static_cast<std::uint8_t>(Msg::player_gone));
    gone.u8_(player_id);
    links_.to_every_client(gone);
    transfers_.owner_gone(id);
    transfers_.drop_unnamed_offers();
    events_.push_back(event_of(Event::player_left, player_id));
}

}  // namespace trov::net
