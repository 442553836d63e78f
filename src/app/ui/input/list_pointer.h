#pragma once

union SDL_Event;

namespace trov {

class App;
struct Gesture;

/// A screen with a scrolling list of rows, as a pointer meets it: `route_list_pointer` turns each
/// event into one of these steps, so that every such screen tells hovers, presses, drags and taps
/// apart alike. Main thread only.
class ListPointer {
public:
    /// A headset's ray over the screen; a mouse or a finger never hovers.
    virtual void pointer_hover(float x, float y) = 0;
    virtual void pointer_press(float x, float y) = 0;
    /// The press has moved far enough to drag, or moves on: it drags a slider or the list.
    virtual void pointer_drag() = 0;
    /// A press let go where it began; the screen may act on it.
    virtual void pointer_tap(App& app, float x, float y) = 0;
    /// A drag was let go.
    virtual void pointer_release() = 0;

protected:
    ~ListPointer() = default;
};

/// Feeds `event` to the screen's gesture and makes the step it takes on `list`.
void route_list_pointer(App& app, Gesture& gesture, const SDL_Event& event, ListPointer& list);

}  // namespace trov
