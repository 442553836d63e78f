#pragma once

#include <functional>
#include <memory>

#include "app/screen.h"

namespace trov {

/// The screen on which the on-screen controls are rearranged. `on_close`, which may be empty, runs
/// when it is left with Triangle rather than with its "Done" button.
std::unique_ptr<Screen> make_touch_editor_screen(std::function<void(App&)> on_close);

}  // namespace trov
