#pragma once

#include <cstdint>

union SDL_Event;

namespace trov {

/// A mouse or finger event in one form. The events that SDL makes up from the other kind of
/// pointer are left out, so that no press counts twice.
struct PointerEvent {
    enum class Kind : std::uint8_t { none, down, move, up };

    Kind kind = Kind::none;
    float x = 0;
    float y = 0;
    std::uint64_t id = 0;  ///< 0 for the mouse, else the finger's id + 1
};

PointerEvent pointer_event(const SDL_Event& event);

/// True, with the position, for a left click or a finger press.
bool pointer_down(const SDL_Event& event, float& x, float& y);

/// Follows one pointer from press to release and tells taps from drags.
struct Gesture {
    enum class Result { none, press, tap, drag_start, drag_move, drag_end };

    bool active = false;
    bool dragging = false;
    std::uint64_t id = 0;
    float x = 0;
    float y = 0;
    float start_x = 0;
    float start_y = 0;

    Result feed(const SDL_Event& event);
};

}  // namespace trov
