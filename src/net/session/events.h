#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <utility>

#include "net/session/links/lobby_types.h"

namespace trov::net {

/// What a session has to report, oldest first; its parts append, the screens take.
using Events = std::deque<Event>;

inline Event event_of(std::int32_t kind, std::uint8_t player = 0) {
    Event event;
    event.kind = kind;
    event.player = player;
    return event;
}

inline Event text_event(std::int32_t kind, std::string text) {
    Event event;
    event.kind = kind;
    event.text = std::move(text);
    return event;
}

}  // namespace trov::net
