#pragma once

#include <vector>

#include "app/ui/input/gesture.h"
#include "core/maths/ui_rect.h"

namespace trov {

/// Turns mouse and finger events into actions. The owning screen feeds it from `on_event` and
/// drains `actions` in its update.
struct PointerInput {
    struct Action {
        enum class Kind : std::uint8_t { hover, tap, drag, drag_end, scroll, back };

        Kind kind = Kind::hover;
        float x = 0;
        float y = 0;
        float start_x = 0;  ///< where a drag began
        float start_y = 0;
        float amount = 0;  ///< of a scroll, positive upwards
        bool touch = false;
    };

    Gesture gesture;
    bool touch = false;  ///< the tracked press came from a finger
    std::vector<Action> actions;
    bool hover_valid = false;
    float hover_x = 0;
    float hover_y = 0;

    void event(const SDL_Event& event);

private:
    void track_mouse(const SDL_Event& event);
    void track_gesture(const SDL_Event& event);
    void add_latest(const Action& action);
};

bool hovering(const PointerInput& input, const UiRect& rect);

/// The steps of a wheel event, positive upwards whichever way the system scrolls.
float wheel_steps(const SDL_Event& event);

}  // namespace trov
