#pragma once

#include <string>
#include <vector>

#include "input/touch/touch_config.h"
#include "input/touch/touch_widget.h"

namespace trov {

/// The parts of the layouts that screens switch on and off.
struct TouchOptions {
    /// The menu layout shows L1, R1, Select and Start.
    bool top_row = true;
    TouchSwitches switches;
    /// The extra race control that has a button, or -1.
    int extra_button = -1;
    std::string extra_label;
    bool photo_menu_open = false;
    std::vector<std::string> photo_menu_labels;
};

/// A layout's widgets for the right hand, in drawing order, before the player's placements.
std::vector<TouchWidget> default_widgets(TouchLayout layout, const TouchConfig& config,
                                         const TouchOptions& options, const TouchArea& area,
                                         Vec2 game_size);

}  // namespace trov
