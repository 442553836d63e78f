#pragma once

#include <SDL3/SDL_events.h>
#include <SDL3/SDL_mouse.h>

#include <cstdint>

#include "app/screen.h"

namespace trov::test {

/// A mouse button pressed and let go at one point of the canvas, the two events as the screen
/// hears them from the loop.
inline void click(App& app, Screen& screen, float x, float y,
                  std::uint8_t button = SDL_BUTTON_LEFT) {
    SDL_Event event{};
    event.type = SDL_EVENT_MOUSE_BUTTON_DOWN;
    event.button.button = button;
    event.button.x = x;
    event.button.y = y;
    screen.on_event(app, event);
    event.type = SDL_EVENT_MOUSE_BUTTON_UP;
    screen.on_event(app, event);
}

}  // namespace trov::test
