/*
 * Chooses the size of the logical canvas and tells `Ui` and the touch controls about it. `attach`
 * has to come first, since `lay_out` measures the window and renderer stored there. The canvas is
 * either fitted to the output and its safe area or 360 high, with a width of 640 or one that
 * follows the aspect.
 */
#include "app/frame/canvas.h"

#include <SDL3/SDL_video.h>

#include <algorithm>

#include "app/loop/canvas_layout.h"
#include "app/loop/window_pixels.h"
#include "app/ui/ui.h"
#include "core/log/log.h"
#include "core/maths/numeric.h"
#include "input/touch/touch_controls.h"

namespace trov {
namespace {

constexpr PixelSize kCanvas{640, 360};

UiRect scaled(UiRect rect, float factor) {
    return {rect.x * factor, rect.y * factor, rect.w * factor, rect.h * factor};
}

}  // namespace

void Canvas::attach(SDL_Window* window, SDL_Renderer* renderer, bool phone_window, bool touch_ui) {
    window_ = window;
    renderer_ = renderer;
    phone_window_ = phone_window;
    touch_ui_ = touch_ui;
}

UiRect Canvas::safe_area_window() const {
    return safe_area_.in_window(window_, phone_window_, touch_ui_);
}

void Canvas::lay_out(Ui* ui, TouchControls& touch, bool finger_input, bool adaptive,
                     std::optional<platform::Aspect> aspect) {
    const PixelSize output = output_size(renderer_);
    if (ui) {
        ui->touch = touch_ui_ && finger_input;
    }
    // Without `ui` the fixed canvas is used, as the adaptive one has nowhere to put its result.
    // The adaptive path leaves the touch game area as it was.
    if (ui && adaptive && output.w >= 160 && output.h >= 90 && window_size(window_).w > 0) {
        lay_out_adaptive(*ui);
        return;
    }
    const int width = aspect ? platform::game_width(*aspect, output.w, output.h) : kCanvas.w;
    set_canvas(renderer_, {width, kCanvas.h});
    touch.set_game_area(width, kCanvas.h);
    if (ui) {
        ui->width = width;
        ui->height = kCanvas.h;
        // The fixed canvas counts as safe in full.
        ui->safe = {0, 0, ui->width, ui->height};
    }
}

void Canvas::lay_out_adaptive(Ui& ui) {
    const PixelSize output = output_size(renderer_);
    const UiRect safe =
        scaled(safe_area_window(), static_cast<float>(output.w) / window_size(window_).w);
    // A phone window takes its density from its height: 540 pixels give 1.31, and the finger scale
    // below becomes 2.
    const float density =
        phone_window_ ? output.h * 2.625f / 1080 : SDL_GetWindowDisplayScale(window_);
    const int finger_scale = touch_ui_ ? saturate_round(std::max(density, 1.0f) * 1.5f) : 1;
    const AdaptiveCanvas canvas = adaptive_canvas(output, safe, finger_scale);
    // Logged only when `set_canvas` returns true, not at each layout.
    if (set_canvas(renderer_, canvas.size)) {
        log_message(LogLevel::info, "UI layout %dx%d (x%d), safe area %.0f,%.0f %.0fx%.0f px",
                    canvas.size.w, canvas.size.h, canvas.scale, safe.x, safe.y, safe.w, safe.h);
    }
    ui.width = canvas.size.w;
    ui.height = canvas.size.h;
    ui.safe = canvas.safe;
}

}  // namespace trov
