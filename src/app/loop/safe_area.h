#pragma once

#include "app/platform/native.h"
#include "core/maths/ui_rect.h"

struct SDL_Window;

namespace trov {

/// Where the interface may draw in the window: the system's safe area, a phone's cut-outs and
/// rounded corners once the phone knows them, or those of an imitated phone. Owned by `App`; main
/// thread only.
class SafeArea {
public:
    /// A phone may take a while to know its cut-outs, so it is asked every so many frames until
    /// it does.
    void poll();
    /// The window changed or came back: the cut-outs are asked again.
    void forget();
    /// In window points; with `touch_ui` it keeps a margin from the corners and the edges.
    UiRect in_window(SDL_Window* window, bool phone_window, bool touch_ui) const;

private:
    platform::DisplayInsets insets_;
    int countdown_ = 0;
};

}  // namespace trov
