#pragma once

#include <optional>

#include "app/loop/safe_area.h"
#include "core/maths/ui_rect.h"
#include "platform/aspect.h"

struct SDL_Renderer;
struct SDL_Window;

namespace trov {

class TouchControls;
class Ui;

/// The interface's canvas in the window: the fixed 640 by 360 one, as wide as the aspect when a
/// screen follows it, or the adaptive one that covers the window at a whole scale, and the safe
/// area it keeps to. Owned by `App`; main thread only.
class Canvas {
public:
    /// Start-up hands over the window once it is made.
    void attach(SDL_Window* window, SDL_Renderer* renderer, bool phone_window, bool touch_ui);

    /// Sets the renderer's logical size and the interface's size, safe area and touch flag;
    /// `finger_input` says player one plays by touch. With `aspect` the fixed canvas follows it.
    /// Without a `ui` only the renderer and the touch controls are laid out.
    void lay_out(Ui* ui, TouchControls& touch, bool finger_input, bool adaptive,
                 std::optional<platform::Aspect> aspect);
    /// Where the interface may draw, in window points.
    UiRect safe_area_window() const;

    /// A phone learns its cut-outs after a while; asked once a frame.
    void poll_safe_area() { safe_area_.poll(); }
    /// The window changed or came back: the cut-outs are asked again.
    void forget_safe_area() { safe_area_.forget(); }

private:
    void lay_out_adaptive(Ui& ui);

    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    bool phone_window_ = false;
    bool touch_ui_ = false;
    SafeArea safe_area_;
};

}  // namespace trov
