/*
 * Picks the whole number of window pixels that make one canvas unit and works out which part of
 * the canvas is safe to use. The scale is chosen first, since the canvas size and the safe area
 * are both divided by it.
 */
#include "app/loop/canvas_layout.h"

#include <algorithm>

#include "core/maths/numeric.h"

namespace trov {
namespace {

constexpr float kSmallestSafeWidth = 480;
constexpr float kSmallestSafeHeight = 250;

/// A stretch of pixels in whole units, covering at least the middle half of the canvas.
std::pair<float, float> safe_span(float start, float length, int scale, float canvas) {
    // The start rounds up and the end down, so no unit is partly outside. Pixels 50 to 1050 at
    // scale 3 on a 400-unit canvas give 17 to 350, a length of 333.
    const float first = std::clamp(std::ceil(start / scale), 0.0f, canvas / 4);
    const float last = std::clamp(std::floor((start + length) / scale), canvas * 3 / 4, canvas);
    return {first, last - first};
}

}  // namespace

AdaptiveCanvas adaptive_canvas(PixelSize output, UiRect safe_pixels, int finger_scale) {
    // A 1366 by 768 window gives about 2.13, so 2 pixels to the unit.
    const int fitting = saturate_round(std::min(output.h / 360.0f, output.w / 640.0f));
    int scale = std::max({1, fitting, finger_scale});
    // A safe area 1280 pixels wide has 427 units at scale 3, too few, and 640 at scale 2. The
    // scale stops at 1 however small the area is.
    while (scale >= 2 && (safe_pixels.w / scale < kSmallestSafeWidth ||
                          safe_pixels.h / scale < kSmallestSafeHeight)) {
        --scale;
    }
    const PixelSize size{output.w / scale, output.h / scale};
    const auto [x, w] = safe_span(safe_pixels.x, safe_pixels.w, scale, size.w);
    const auto [y, h] = safe_span(safe_pixels.y, safe_pixels.h, scale, size.h);
    return {scale, size, {x, y, w, h}};
}

UiRect keep_margin(UiRect area, PixelSize window, float margin) {
    const float x = std::max(area.x, margin);
    const float y = std::max(area.y, margin);
    // Where the margins leave nothing, the size is 0 rather than negative.
    return {x, y, std::max(std::min(area.x + area.w, window.w - margin) - x, 0.0f),
            std::max(std::min(area.y + area.h, window.h - margin) - y, 0.0f)};
}

}  // namespace trov
