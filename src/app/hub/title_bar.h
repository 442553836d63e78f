#pragma once

#include <string>
#include <string_view>

#include "core/maths/ui_rect.h"

namespace trov {

class Ui;
class Updates;

/// The button that shows an update notice in the title bar.
struct UpdateBadge {
    UiRect rect;           ///< as last drawn; empty when it was not
    bool pressed = false;  ///< the current press began on it
    bool focused = false;

    void press(float x, float y) { pressed = rect.contains(x, y); }
    /// Ends a press; a tap that began and ended on the badge opens the update dialog.
    void tap(float x, float y, Updates& updates);
};

/// Draws the title bar of the program's own screens, with what the update check has to tell, and
/// returns the first y below it. `badge` may be null.
float title_bar(Ui& ui, std::string_view title, const Updates& updates, UpdateBadge* badge);

/// Draws, at `y`, the line that says the player's settings are not read or not saved, when
/// `warning` is not empty, and returns the first y below what it drew.
float settings_warning_line(Ui& ui, const std::string& warning, float y);

}  // namespace trov
