#pragma once

namespace trov {

class TouchControls;
class Ui;

/// Draws every widget that is not hidden as its last update left it, moved by the offset.
/// Blending must be on.
void draw_touch_controls(Ui& ui, const TouchControls& controls, float offset_x, float offset_y);

}  // namespace trov
