#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "core/ui_rect.h"

namespace trov {

class Ui;

/// What the update check has to tell the player.
struct UpdateNotice {
    std::string text;       ///< empty when there is nothing
    bool required = false;  ///< online play needs the update
    std::function<void()> open_dialog;
};

/// The button that shows an update notice in the title bar.
struct UpdateBadge {
    UiRect rect;           ///< as last drawn; empty when it was not
    bool pressed = false;  ///< the current press began on it
    bool focused = false;

    void press(float x, float y) { pressed = rect.contains(x, y); }
    /// Ends a press; a tap that began and ended on the badge opens the dialog.
    void tap(float x, float y, const UpdateNotice& notice);
};

/// Draws the title bar of the program's own screens and returns the first y below it. `badge` may
/// be null.
float title_bar(Ui& ui, std::string_view title, const UpdateNotice& notice, UpdateBadge* badge);

}  // namespace trov
