#pragma once

#include "app/loop/window_pixels.h"
#include "core/maths/ui_rect.h"

namespace trov {

/// A canvas that covers the whole window at a whole number of pixels to the unit.
struct AdaptiveCanvas {
    int scale = 1;
    PixelSize size;
    UiRect safe;  ///< in canvas units
};

/// About 640 by 360 units, but at least `finger_scale` pixels to the unit, as long as the safe
/// area keeps room for a screen's contents.
AdaptiveCanvas adaptive_canvas(PixelSize output, UiRect safe_pixels, int finger_scale);

/// The part of `area` that keeps `margin` away from the edges of the window.
UiRect keep_margin(UiRect area, PixelSize window, float margin);

}  // namespace trov
