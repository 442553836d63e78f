/*
 * Hit-tests the VR pointer's mouse events against the rows last listed in `rows`, and keeps a list
 * from scrolling while the pointer works in it.
 */
#include "app/ui/input/xr_list.h"

#include <SDL3/SDL_events.h>

#include <utility>

namespace trov {

XrList::Hit XrList::at(float x, float y) const {
    for (const Rows& shown : rows) {
        // With y0 100 and row_height 20, y 150 gives 2.5, so the hit is first + 2. The sign is
        // tested before the cast, which would turn -0.5 into row 0.
        const float row = (y - shown.y0) / shown.row_height;
        if (x >= shown.x0 && x < shown.x1 && row >= 0 && row < shown.count) {
            return {shown.list, shown.first + static_cast<int>(row)};
        }
    }
    return {};
}

XrList::Hit XrList::held(Hit hit) {
    for (const Rows& shown : rows) {
        if (hit.index >= 0 && shown.list == hit.list) {
            held_list = shown.list;
            held_first = shown.first;
        }
    }
    return hit;
}

// A list pinned at 10 with 5 visible stays there for cursors 10 to 14; any other cursor drops the
// pin.
int XrList::first(int list, int cursor, int visible, int fallback) {
    if (held_list != list) {
        return fallback;
    }
    if (cursor >= held_first && cursor < held_first + visible) {
        return held_first;
    }
    held_list = -1;
    return fallback;
}

void XrList::event(const SDL_Event& event) {
    if (float x, y; xr_hover(event, x, y)) {
        if (const Hit hit = at(x, y); hit.index >= 0) {
            hover = hit;
        }
        return;
    }
    const bool down = event.type == SDL_EVENT_MOUSE_BUTTON_DOWN;
    if ((!down && event.type != SDL_EVENT_MOUSE_BUTTON_UP) || event.button.which != kXrMouseId ||
        event.button.button != SDL_BUTTON_LEFT) {
        return;
    }
    const Hit hit = at(event.button.x, event.button.y);
    if (down) {
        pressed = hit;
    } else if (std::exchange(pressed, {}) == hit && hit.index >= 0) {
        clicked = hit;
    }
}

bool xr_hover(const SDL_Event& event, float& x, float& y) {
    if (event.type != SDL_EVENT_MOUSE_MOTION || event.motion.which != kXrMouseId ||
        event.motion.state != 0) {
        return false;
    }
    x = event.motion.x;
    y = event.motion.y;
    return true;
}

}  // namespace trov
