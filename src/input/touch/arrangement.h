#pragma once

#include <span>

#include "input/touch/touch_config.h"
#include "input/touch/touch_widget.h"

namespace trov {

/// Moves, scales and hides default widgets as the player has chosen, and mirrors them for the
/// left hand.
void arrange_widgets(std::span<TouchWidget> widgets, const TouchConfig& config,
                     const TouchArea& area);

/// `placement` changed so that it centres a group of that size on a point, anchored to the
/// nearest edges.
TouchPlacement anchored_at(TouchPlacement placement, Vec2 center, Vec2 size, const TouchArea& area,
                           bool left_handed);

}  // namespace trov
