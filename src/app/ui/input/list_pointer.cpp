/*
 * Hovers go straight to the list and never reach the gesture; other events are fed to it, and its
 * result picks the step.
 */
#include "app/ui/input/list_pointer.h"

#include "app/ui/input/gesture.h"
#include "app/ui/input/xr_list.h"

namespace trov {

void route_list_pointer(App& app, Gesture& gesture, const SDL_Event& event, ListPointer& list) {
    float hx = 0;
    float hy = 0;
    if (xr_hover(event, hx, hy)) {
        list.pointer_hover(hx, hy);
        return;
    }
    switch (gesture.feed(event)) {
    case Gesture::Result::press:
        list.pointer_press(gesture.x, gesture.y);
        break;
    case Gesture::Result::drag_start:
    case Gesture::Result::drag_move:
        // The step carries no position; `feed` has already stored the newest one in the gesture.
        list.pointer_drag();
        break;
    case Gesture::Result::tap:
        list.pointer_tap(app, gesture.x, gesture.y);
        break;
    case Gesture::Result::drag_end:
        list.pointer_release();
        break;
    case Gesture::Result::none:
        break;
    }
}

}  // namespace trov
