#pragma once

#include "net/session/links/messages.h"
#include "net/session/session.h"
#include "net/wire/car_snapshot.h"
#include "tests/net/session/session_harness.h"

namespace trov::net {

/// A player's state as the host hears it from that player's link, not from the socket, so that
/// only the host's forwarding can bring it to the other players.
inline void state_from(Session& host, int player, const CarSnapshot& snapshot) {
    Writer w;
    w.u8_(static_cast<std::uint8_t>(Msg::car_state));
    write_snapshot(w, snapshot);
    SessionAccess::handle(host, *SessionAccess::client_conn(host, player), w.buf);
}

/// A contact that a player reports, as the host hears it from that player's link.
inline void contact_from(Session& host, int player, std::uint8_t hit_car, const Event::Hit& hit) {
    Writer w;
    w.u8_(static_cast<std::uint8_t>(Msg::contact));
    w.u8_(hit_car);
    w.u8_(static_cast<std::uint8_t>(player));
    w.u32_(hit.step);
    w.f32_(hit.point_x);
    w.f32_(hit.point_z);
    w.f32_(hit.impulse_x);
    w.f32_(hit.impulse_z);
    SessionAccess::handle(host, *SessionAccess::client_conn(host, player), w.buf);
}

}  // namespace trov::net
