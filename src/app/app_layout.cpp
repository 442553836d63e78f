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
constexpr int kInsetsPollFrames = 30;

/// The usable part of the window and the radius of its corners, in points.
struct SafeArea {
    UiRect rect;
    float corner = 0;
};

/// A phone of 2340 by 1080 pixels with its camera at the left.
SafeArea imitated_phone_area(PixelSize size) {
    const float cutout = size.w * 82.0f / 2340;
    return {UiRect(cutout, 0, size.w - cutout, size.h), size.h * 113.0f / 1080};
}

SafeArea area_inside(const platform::DisplayInsets& insets, PixelSize size, int pixel_width) {
    const float s = pixel_width >= 1 ? static_cast<float>(size.w) / pixel_width : 1;
    return {{s * insets.left, s * insets.top, size.w - s * (insets.left + insets.right),
             size.h - s * (insets.top + insets.bottom)},
            s * insets.corner_radius};
}

SafeArea system_area(SDL_Window* window, PixelSize size) {
    SDL_Rect rect{};
    if (SDL_GetWindowSafeArea(window, &rect) && rect.w > 0 && rect.h > 0) {
        return {UiRect(rect.x, rect.y, rect.w, rect.h)};
    }
    return {UiRect(0, 0, size.w, size.h)};
}

UiRect scaled(UiRect rect, float factor) {
    return {rect.x * factor, rect.y * factor, rect.w * factor, rect.h * factor};
}

}  // namespace

UiRect App::safe_area_window() const {
    const PixelSize size = window_size(window);
    SafeArea area = system_area(window, size);
    if (phone_window) {
        area = imitated_phone_area(size);
    } else if (insets_.present && size.w >= 1) {
        area = area_inside(insets_, size, window_size_in_pixels(window).w);
    }
    if (!touch_ui) {
        return area.rect;
    }
    const float margin = area.corner > 0 ? 0.3f * area.corner : 0.03f * std::min(size.w, size.h);
    return keep_margin(area.rect, size, margin);
}

void App::layout_ui(bool adaptive, bool follows_aspect) {
    const PixelSize output = output_size(renderer);
    if (ui) {
        ui->touch = touch_ui && input->players[0].kind == DeviceKind::Keyboard;
    }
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
    const UiRect safe =
        scaled(safe_area_window(), static_cast<float>(output.w) / window_size(window).w);
    const float density =
        phone_window ? output.h * 2.625f / 1080 : SDL_GetWindowDisplayScale(window);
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

/// A phone may take a while to know its cut-outs, so it is asked until it does.
void App::poll_insets() {
    if (!platform::is_mobile() || insets_.present || insets_countdown_-- > 1) {
        return;
    }
    insets_ = platform::query_display_insets();
    insets_countdown_ = kInsetsPollFrames;
    if (insets_.present) {
        log_message(LogLevel::info, "Display cutout %d,%d,%d,%d px, corner radius %d px",
                    insets_.left, insets_.top, insets_.right, insets_.bottom,
                    insets_.corner_radius);
    }
}

void App::forget_insets() {
    insets_ = {};
    insets_countdown_ = 0;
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
    const UiRect safe = scaled(safe_area_window(), points >= 1 ? output.w / scale / points : 1);

    const std::string text = strprintf("%d FPS", saturate_round(fps_counter_.fps()));
    const float width = std::ceil(Ui::text_width(text)) + 8;
    const float x = bottom_right ? std::round(safe.right()) - 2 - width : std::round(safe.x) + 2;
    const float y = bottom_right ? std::round(safe.bottom()) - 2 - 12 : std::round(safe.y) + 2;
    SDL_SetRenderScale(renderer, scale, scale);
    ui->fill_round(x, y, width, 12, 3, colors::kBlack.with_alpha(150));
    ui->text(x + 4, y + 2, text);
    SDL_SetRenderScale(renderer, 1, 1);
}

}  // namespace trov
