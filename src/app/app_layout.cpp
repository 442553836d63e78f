/*
 * Sets the size of the logical canvas drawn on the window and draws the frame-rate counter outside
 * it. `layout_ui` either hands over to `layout_adaptive`, which fits the canvas to the output and
 * its safe area, or sets a canvas 360 high. Both ways leave the resulting size and safe rectangle
 * in `ui`.
 */
#include <algorithm>

#include "app/app.h"
#include "app/loop/canvas_layout.h"
#include "app/ui/ui.h"
#include "core/host.h"
#include "core/log.h"
#include "core/numeric.h"
#include "core/strings.h"
#include "input/input_manager.h"

namespace trov {
namespace {

constexpr PixelSize kCanvas{640, 360};

UiRect scaled(UiRect rect, float factor) {
    return {rect.x * factor, rect.y * factor, rect.w * factor, rect.h * factor};
}

}  // namespace

UiRect App::safe_area_window() const {
    return safe_area_.in_window(window, phone_window, touch_ui);
}

// `ui` may still be null here, as during renderer creation, and then the fixed path sets just the
// canvas and the touch area. An adaptive layout needs `ui`, because `layout_adaptive` writes to it
// unchecked.
void App::layout_ui(bool adaptive, bool follows_aspect) {
    const PixelSize output = output_size(renderer);
    if (ui) {
        ui->touch = touch_ui && input->players[0].kind == DeviceKind::Keyboard;
    }
    // A tiny output takes the fixed canvas instead. The window width must be above zero because
    // `layout_adaptive` divides by it.
    if (adaptive && output.w >= 160 && output.h >= 90 && window_size(window).w > 0) {
        layout_adaptive();
        return;
    }
    const int width =
        follows_aspect ? platform::game_width(aspect(), output.w, output.h) : kCanvas.w;
    set_canvas(renderer, {width, kCanvas.h});
    touch.controls.set_game_area(width, kCanvas.h);
    if (ui) {
        ui->width = width;
        ui->height = kCanvas.h;
        ui->safe = {0, 0, ui->width, ui->height};
    }
}

void App::layout_adaptive() {
    const PixelSize output = output_size(renderer);
    // Turns window points into output pixels: an output 2560 wide on a window of 1280 points gives
    // a factor of 2.
    const UiRect safe =
        scaled(safe_area_window(), static_cast<float>(output.w) / window_size(window).w);
    const float density =
        phone_window ? output.h * 2.625f / 1080 : SDL_GetWindowDisplayScale(window);
    // Touch needs larger targets: a density of 2.625 gives 3.94, so 4. Densities under 1 count as
    // 1, which gives 2.
    const int finger_scale = touch_ui ? saturate_round(std::max(density, 1.0f) * 1.5f) : 1;
    const AdaptiveCanvas canvas = adaptive_canvas(output, safe, finger_scale);
    if (set_canvas(renderer, canvas.size)) {
        log_message(LogLevel::info, "UI layout %dx%d (x%d), safe area %.0f,%.0f %.0fx%.0f px",
                    canvas.size.w, canvas.size.h, canvas.scale, safe.x, safe.y, safe.w, safe.h);
    }
    ui->width = canvas.size.w;
    ui->height = canvas.size.h;
    ui->safe = canvas.safe;
}

/// Sits in the window's corner, outside the letterboxed canvas but at its usual scale.
void App::draw_fps(bool bottom_right) {
    if (!show_fps || fps_counter_.fps() <= 0) {
        return;
    }
    const WithoutCanvas whole_window(renderer);
    const PixelSize output = output_size(renderer);
    const float scale = static_cast<float>(output.h) / kCanvas.h;
    const int points = window_size(window).w;
    // Turns window points into units of the counter's scale: 1920x1080 output has scale 3, so 960
    // points get the factor 1920 / 3 / 960, or 0.67. A window without width keeps the factor 1.
    const UiRect safe = scaled(safe_area_window(), points >= 1 ? output.w / scale / points : 1);

    const std::string text = strprintf("%d FPS", saturate_round(fps_counter_.fps()));
    const float width = std::ceil(Ui::text_width(text)) + 8;
    const float x = bottom_right ? std::round(safe.right()) - 2 - width : std::round(safe.x) + 2;
    const float y = bottom_right ? std::round(safe.bottom()) - 2 - 12 : std::round(safe.y) + 2;
    SDL_SetRenderScale(renderer, scale, scale);
    ui->fill_round(x, y, width, 12, 3, colors::kBlack.with_alpha(150));
    ui->text(x + 4, y + 2, text);
    // Back to 1, or later drawing would be enlarged too.
    SDL_SetRenderScale(renderer, 1, 1);
}

}  // namespace trov
