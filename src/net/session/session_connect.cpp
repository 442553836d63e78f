/*
 * Opens sessions, sorts punch packets by whom they concern, and unwinds links that are lost. The
 * opening calls close what was open, then open the socket, set the role and start receiving last.
 * Every lost link goes through `drop`, which takes it out of `links_` and then chooses by role: a
 * client loses either one path to another client or the whole session, while a host lets one
 * player go through `drop_client`.
 */
#include "net/session/session.h"

#include <algorithm>
#include <cstdio>

#include "core/log.h"
#include "net/relay/relay_codec.h"
#include "net/relay/session_codes.h"
#include "net/socket/address.h"

// Opening a session (hosting, joining by address or by code), punch packets as they arrive, and
// losing links.

namespace trov::net {
namespace {

/// Two 32-bit draws of the system's random device, mixed with the clock.
std::uint64_t random_key(double now) {
    std::uint32_t draws[2] = {0, 0};
    if (FILE* device = std::fopen("/dev/urandom", "rb")) {
        if (std::fread(draws, sizeof draws, 1, device) != 1) {
            draws[0] = draws[1] = 0;
        }
        std::fclose(device);
    }
    // The first draw fills the upper half: draws of 1 and 2 give 0x0000000100000002, into which
    // the clock's whole units are then mixed.
    const std::uint64_t key = (static_cast<std::uint64_t>(draws[0]) << 32) | draws[1];
    return key ^ static_cast<std::uint64_t>(now);
}

}  // namespace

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
    role_.session_key = random_key(now());
    role_.hosting = true;
    role_.self_id = kHostId;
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
    if (!resolve(server, kRelayPort, address, error) || !socket_.open_for(address, error)) {
        return false;
    }
    relay_ = address;
    role_.session_key = random_key(now());
    // Draws and clock can cancel out to 0; 1 stands in, so a session hosted through the relay
    // server never has a zero key.
    if (role_.session_key == 0) {
        role_.session_key = 1;
    }
    role_.hosting = true;
    role_.self_id = kHostId;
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
    role_.self_id = -1;
    paths_.collect_local_endpoints();
    // The link carries the host's id from the start, before any answer has come.
    Conn& conn = links_.add(address, kHostId, now());
    links_.send_reliable(conn, admission_.hello_msg(name, car, paint, paths_.local_endpoints()));
    start_rx();
    log_message(LogLevel::info, "Online: joining %s", address.to_string().c_str());
    return true;
}

bool Session::join_code(const std::string& server, const std::string& code_text,
                        const std::string& name, const std::string& car, std::uint8_t paint,
                        std::string* error) {
    close();
    relay_client_.forget_notice();
    const std::string code = normalize_code(code_text);
    if (!valid_code(code)) {
        if (error) {
            *error = "a session code is 8 letters and digits";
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
    // Must precede `hello_msg`, which packs these endpoints into the bytes given to the relay
    // client.
    paths_.collect_local_endpoints();
    relay_client_.begin_join(server, code,
                             admission_.hello_msg(name, car, paint, paths_.local_endpoints()).buf);
    start_rx();
    log_message(LogLevel::info, "Online: joining %s through %s", code.c_str(),
                relay_.to_string().c_str());
    return true;
}

void Session::handle_punch(const Address& from, ByteSpan bytes) {
    // When only relay links are wanted the packet is not even parsed, and it ends here like an
    // unreadable one.
    const std::optional<PunchPacket> punch = force_relay_ ? std::nullopt : read_punch(bytes);
    if (!punch) {
        return;
    }
    const double t = now();
    // A host gives every punch to the relay client. On a client, one from `kHostId` to `kJoinerId`
    // belongs to its own way to the host, and the rest concern paths to other clients.
    if (role_.hosting) {
        relay_client_.host_hears_punch(from, *punch, t);
    } else if (punch->from == kHostId && punch->to == kJoinerId) {
        relay_client_.joiner_hears_punch(from, *punch, t);
    } else {
        paths_.handle_punch(from, *punch, t);
    }
}

void Session::drop_client(int id, const std::string& address, const std::string& reason) {
    log_message(LogLevel::info, "Online: player %d (%s) left: %s", id, address.c_str(),
                reason.c_str());
    const auto player_id = static_cast<std::uint8_t>(id);
    // The player leaves the roster and the per-player stores before the others are told, so what
    // follows works on a state without them.
    lobby_.remove(player_id);
    race_.forget(player_id);
    records_.forget(player_id);
    link_reports_.forget(id);
    lobby_.changed();
    // Two bytes: the kind, then the id of the player who left.
    Writer gone;
    gone.u8_(static_cast<std::uint8_t>(Msg::player_gone));
    gone.u8_(player_id);
    links_.to_every_client(gone);
    transfers_.owner_gone(id);
    // Comes after `records_.forget`, since the departed player's records no longer count for any
    // offer.
    transfers_.drop_unnamed_offers();
    events_.push_back(event_of(Event::player_left, player_id));
}

void Session::drop(Conn* conn, const std::string& reason) {
    // From here `gone` owns the link, and it is destroyed on return, so a caller must not use
    // `conn` again. A link that `links_` does not hold yields null, which makes a second drop of
    // it do nothing.
    const std::unique_ptr<Conn> gone = links_.take(conn);
    if (!gone) {
        return;
    }
    // Losing a direct path between two clients does not end the session; `paths_` is told and the
    // link to the host stays.
    if (!role_.hosting && gone->peer) {
        paths_.link_lost(static_cast<std::uint8_t>(gone->player), reason);
        return;
    }
    // What is left for a client is its link to the host, and without that the session is over. The
    // reason is copied into the event, which `end_session` queues after clearing.
    if (!role_.hosting) {
        log_message(LogLevel::info, "Online: disconnected (%s)", reason.c_str());
        Event event = event_of(Event::disconnected);
        event.text = reason;
        end_session(std::move(event));
        return;
    }
    // A link without a player id was never admitted, so there is nobody to remove or announce.
    if (gone->player < 0) {
        return;
    }
    // A kicked player's id is held in reserve until the link itself is gone, which is now.
    if (gone->kicked) {
        lobby_.release_reserved(gone->player);
    }
    drop_client(gone->player, gone->addr.to_string(), reason);
}

}  // namespace trov::net
