/*
 * Works out the rectangle for the interface in window points. `poll` fills `insets_`, which the
 * display reports in pixels, and `in_window` converts them on each call, so a change of window
 * size needs no new query. The imitated phone comes before real insets, and these before the
 * system's safe area.
 */
#include "app/loop/safe_area.h"

#include <SDL3/SDL_video.h>

#include <algorithm>

#include "app/loop/canvas_layout.h"
#include "app/loop/window_pixels.h"
#include "core/log/log.h"
#include "core/process/host.h"

namespace trov {
namespace {

constexpr int kInsetsPollFrames = 30;

/// The usable part of the window and the radius of its corners, in points.
struct Area {
    UiRect rect;
    float corner = 0;
};

/// A phone of 2340 by 1080 pixels with its camera at the left.
Area imitated_phone_area(PixelSize size) {
    // In a window 1170 points wide the cut-out takes 1170 * 82 / 2340 = 41 points.
    const float cutout = size.w * 82.0f / 2340;
    return {UiRect(cutout, 0, size.w - cutout, size.h), size.h * 113.0f / 1080};
}

Area area_inside(const platform::DisplayInsets& insets, PixelSize size, int pixel_width) {
    // Points to a pixel: 1170 points over 2340 pixels give 0.5, so an inset of 82 pixels is 41
    // points.
    const float s = pixel_width >= 1 ? static_cast<float>(size.w) / pixel_width : 1;
    return {{s * insets.left, s * insets.top, size.w - s * (insets.left + insets.right),
             size.h - s * (insets.top + insets.bottom)},
            s * insets.corner_radius};
}

Area system_area(SDL_Window* window, PixelSize size) {
    SDL_Rect rect{};
    if (SDL_GetWindowSafeArea(window, &rect) && rect.w > 0 && rect.h > 0) {
        return {UiRect(rect.x, rect.y, rect.w, rect.h)};
    }
    return {UiRect(0, 0, size.w, size.h)};
}

}  // namespace

void SafeArea::poll() {
    // From 30 the countdown lets 29 calls pass and the 30th asks again; from 0 the next call asks
    // at once.
    if (!platform::is_mobile() || insets_.present || countdown_-- > 1) {
        return;
    }
    insets_ = platform::query_display_insets();
    countdown_ = kInsetsPollFrames;
    if (insets_.present) {
        log_message(LogLevel::info, "Display cutout %d,%d,%d,%d px, corner radius %d px",
                    insets_.left, insets_.top, insets_.right, insets_.bottom,
                    insets_.corner_radius);
    }
}

void SafeArea::forget() {
    insets_ = {};
    countdown_ = 0;
}

UiRect SafeArea::in_window(SDL_Window* window, bool phone_window, bool touch_ui) const {
    const PixelSize size = window_size(window);
    Area area = system_area(window, size);
    if (phone_window) {
        area = imitated_phone_area(size);
    } else if (insets_.present && size.w >= 1) {
        area = area_inside(insets_, size, window_size_in_pixels(window).w);
    }
    if (!touch_ui) {
        return area.rect;
    }
    // A square corner touches the arc when moved in by 1 - 1/√2 of the radius, about 0.29, so 0.3
    // just clears it.
    const float margin = area.corner > 0 ? 0.3f * area.corner : 0.03f * std::min(size.w, size.h);
    return keep_margin(area.rect, size, margin);
}

}  // namespace trov
