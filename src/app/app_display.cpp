/*
 * Holds the display side of the app: fullscreen, gamma, aspect, detail options and the log line
 * that sums them up. The setters write to the config and save it straight away, and the getters
 * mostly read it back with a default that can depend on the platform. Gamma is applied per frame
 * by a begin and end pair around the drawing.
 */
#include <algorithm>

#include "app/app.h"
#include "app/loop/window_pixels.h"
#include "app/ui/ui.h"
#include "core/host.h"
#include "core/log.h"
#include "core/numeric.h"
#include "core/strings.h"
#include "render/display/video_settings.h"
#include "render/gpu/gamma_pass.h"
#include "render/gpu/gpu_context.h"

namespace trov {
namespace {

bool is_neutral_gamma(float gamma) {
    // Values this close to 1 count as no correction, so the extra pass can be skipped.
    return std::abs(gamma - 1) <= 0.001f;
}

}  // namespace

bool App::fullscreen() const {
    // A windowless run has no fullscreen state to ask the window for, so the stored setting
    // answers instead.
    if (windowless) {
        return config.is_on("video", "fullscreen");
    }
    return window && (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN) != 0;
}

void App::set_fullscreen(bool on) {
    if (platform::is_mobile()) {
        return;
    }
    if (!windowless) {
        SDL_SetWindowFullscreen(window, on);
    }
    // Storing the value here means that the window event that follows finds nothing to change in
    // note_fullscreen and does not save again.
    config.set_on("video", "fullscreen", on);
    save_config();
}

/// The desktop can switch the window too.
void App::note_fullscreen(bool on) {
    if (platform::is_mobile()) {
        return;
    }
    // Saves only on a real difference, but the display is logged either way because its size may
    // have changed.
    if (config.is_on("video", "fullscreen") != on) {
        config.set_on("video", "fullscreen", on);
        save_config();
    }
    log_display();
}

void App::set_show_fps(bool on) {
    show_fps = on;
    config.set_on("video", "show_fps", on);
    save_config();
}

void App::set_gamma(float value) {
    // A request of 2.6 is held to 2 and stored as 2.00, while 1.0005 counts as neutral, becomes
    // exactly 1 and removes the entry.
    gamma = std::clamp(value, 0.5f, 2.0f);
    if (is_neutral_gamma(gamma)) {
        gamma = 1;
        config.remove("video", "gamma");
    } else {
        config.set("video", "gamma", strprintf("%.2f", gamma));
    }
    save_config();
}

void App::begin_gamma_frame() {
    // Stays false unless the pass really begins, so end_gamma_frame never ends a pass that was not
    // started.
    gamma_frame_open_ = false;
    if (!gpu || is_neutral_gamma(gamma)) {
        // Going back to neutral gamma frees the pass, and a later change creates it again.
        gamma_pass_.reset();
        return;
    }
    if (!gamma_pass_) {
        gamma_pass_ = std::make_unique<render::GammaPass>(*gpu);
    }
    const PixelSize size = output_size(renderer);
    gamma_frame_open_ = gamma_pass_->begin(size.w, size.h);
}

void App::end_gamma_frame() {
    // Clearing the flag while reading it makes a second call in the same frame harmless.
    // take_pictures relies on this when it ends the pass early.
    if (std::exchange(gamma_frame_open_, false)) {
        gamma_pass_->end(gamma);
    }
}

platform::Aspect App::aspect() const {
    // An override wins over the stored aspect, so set_aspect has no visible effect while one is
    // set.
    return aspect_override.value_or(platform::parse_aspect(config.get_or("video", "aspect")));
}

void App::set_aspect(platform::Aspect value) {
    config.set("video", "aspect", platform::aspect_value(value));
    save_config();
}

bool App::full_car_detail() const {
    return config.is_on("video", "full_car_detail", !platform::is_mobile());
}

bool App::sharp_menu_models() const {
    return config.is_on("video", "sharp_menu_models", true);
}

bool App::showroom_wheels() const {
    return config.is_on("video", "showroom_wheels", !platform::is_mobile());
}

std::string App::depth_of_field() const {
    return to_lower(
        config.get_or("video", "depth_of_field", platform::is_mobile() ? "off" : "high"));
}

std::pair<int, int> App::menu_model_size() const {
    PixelSize canvas;
    SDL_FRect shown{};
    // A size of 0 by 0 tells the caller there is none to use: the option is off, or there is no UI
    // or no usable presentation. The checks also keep the divisions below from dividing by zero.
    if (!sharp_menu_models() || !ui ||
        !SDL_GetRenderLogicalPresentation(renderer, &canvas.w, &canvas.h, nullptr) ||
        !SDL_GetRenderLogicalPresentationRect(renderer, &shown) || canvas.w <= 0 || canvas.h <= 0 ||
        shown.w <= 0 || shown.h <= 0) {
        return {0, 0};
    }
    // Gives the output pixels covered by a 4:3 area as tall as the UI. With a UI height of 480, an
    // 854 by 480 canvas shown at 1920 by 1080 gives 1920 * 640 / 854, about 1439, by 1080.
    return {saturate_round(shown.w * (ui->height * 4 / 3) / canvas.w),
            saturate_round(shown.h * ui->height / canvas.h)};
}

render::VideoInForce App::video_in_force() const {
    render::VideoInForce in_force;
    if (gpu) {
        in_force.msaa = gpu->msaa_samples();
        in_force.anisotropy = gpu->effective_anisotropy();
    }
    // A scale that did not come from the arguments is left unset here.
    if (render_scale_.from_args()) {
        in_force.render_scale =
            render_scale_.automatic() ? std::nullopt : std::optional(render_scale_.chosen());
    }
    return in_force;
}

void App::log_display() {
    const PixelSize size = window_size_in_pixels(window);
    const std::string text =
        render::describe_display(size.w, size.h, fullscreen(), refresh_rate(window),
                                 gpu ? gpu->render_scale() : 0, render_scale_.active()) +
        "; " + render::describe_video_settings(config, platform::is_mobile(), video_in_force());
    // Several window events can lead here with nothing new to tell, so only a changed text is
    // logged.
    if (text != display_text_) {
        display_text_ = text;
        log_message(LogLevel::info, "Display: %s", text.c_str());
    }
}

}  // namespace trov
