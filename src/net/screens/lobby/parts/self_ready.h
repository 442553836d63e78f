#pragma once

#include "net/session/session.h"

namespace trov::lobby {

/// This machine's player is in the roster and ready.
inline bool self_ready(const net::Session& session) {
    const int id = session.self_id();
    if (id < 0) {
        return false;
    }
    const net::Player* self = session.player(static_cast<std::uint8_t>(id));
    return self != nullptr && self->ready;
}

}  // namespace trov::lobby
