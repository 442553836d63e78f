/*
 * Keeps the window, the `video` settings and the gamma pass in step. The setters change the
 * configuration and then call `save_`; gamma and the frame counter are cached by `load`, while the
 * other settings are read from the configuration when asked for. `attach` supplies the handles
 * that window and GPU work needs, and `detach` drops them again. Each drawn frame goes between
 * `begin_gamma_frame` and `end_gamma_frame`, which share `gamma_frame_open_`.
 */
#include "app/settings/display_settings.h"

#include <SDL3/SDL_render.h>
#include <SDL3/SDL_video.h>

#include <algorithm>
#include <cmath>

#include "app/loop/render_scale.h"
#include "app/loop/window_pixels.h"
#include "app/ui/ui.h"
#include "core/config/video_keys.h"
#include "core/documents/ini.h"
#include "core/log/log.h"
#include "core/maths/numeric.h"
#include "core/process/host.h"
#include "core/text/strings.h"
#include "render/display/video_settings.h"
#include "render/gpu/device/gpu_context.h"
#include "render/gpu/gamma_pass.h"

namespace trov {
namespace {

bool is_neutral_gamma(float gamma) {
    // Gamma is stored with two decimals, so the nearest values that count as a change, 0.99 and
    // 1.01, lie well outside this tolerance.
    return std::abs(gamma - 1) <= 0.001f;
}

}  // namespace

DisplaySettings::DisplaySettings(IniDocument& config, SaveConfig save, const RenderScale& scale)
    : config_(config), save_(std::move(save)), scale_(scale) {}

// Defined here because the header only declares `GammaPass`, and `unique_ptr` needs the complete
// type to delete it.
DisplaySettings::~DisplaySettings() = default;

void DisplaySettings::detach() {
    // With the flag cleared, a later `end_gamma_frame` does not reach for the pass released on the
    // next line.
    gamma_frame_open_ = false;
    gamma_pass_.reset();
    handles_ = {};
}

void DisplaySettings::load() {
    show_fps_ = config_.is_on(config::video::show_fps);
    gamma_ = render::parse_gamma(config_.get_or(config::video::gamma));
}

bool DisplaySettings::fullscreen() const {
    // Without a window the setting is the only answer there is. Otherwise the window's own flag
    // decides, since the desktop can switch it before the setting follows.
    if (handles_.windowless) {
        return config_.is_on(config::video::fullscreen);
    }
    return handles_.window && (SDL_GetWindowFlags(handles_.window) & SDL_WINDOW_FULLSCREEN) != 0;
}

void DisplaySettings::set_fullscreen(bool on) {
    if (platform::is_mobile()) {
        return;
    }
    if (!handles_.windowless) {
        SDL_SetWindowFullscreen(handles_.window, on);
    }
    config_.set_on(config::video::fullscreen, on);
    save_();
}

void DisplaySettings::note_fullscreen(bool on) {
    if (platform::is_mobile()) {
        return;
    }
    // Saving only on a difference means that a report of a switch `set_fullscreen` has already
    // stored does not write the file again.
    if (config_.is_on(config::video::fullscreen) != on) {
        config_.set_on(config::video::fullscreen, on);
        save_();
    }
    log_display();
}

void DisplaySettings::set_show_fps(bool on) {
    show_fps_ = on;
    config_.set_on(config::video::show_fps, on);
    save_();
}

void DisplaySettings::set_gamma(float value) {
    // 3.0 becomes 2.0 and 0.2 becomes 0.5. A value within the tolerance of 1 becomes exactly 1 and
    // its key is removed instead of being stored.
    gamma_ = std::clamp(value, 0.5f, 2.0f);
    if (is_neutral_gamma(gamma_)) {
        gamma_ = 1;
        config_.remove(config::video::gamma);
    } else {
        config_.set(config::video::gamma, strprintf("%.2f", gamma_));
    }
    save_();
}

void DisplaySettings::begin_gamma_frame() {
    gamma_frame_open_ = false;
    // At neutral gamma no pass is needed, so an existing one is released at the next frame and
    // drawing is not redirected.
    if (!handles_.gpu || is_neutral_gamma(gamma_)) {
        gamma_pass_.reset();
        return;
    }
    if (!gamma_pass_) {
        gamma_pass_ = std::make_unique<render::GammaPass>(*handles_.gpu);
    }
    // The size is asked for on each frame, so the pass follows a resized window. If `begin`
    // returns false, the flag stays false and `end_gamma_frame` does nothing.
    const PixelSize size = output_size(handles_.renderer);
    gamma_frame_open_ = gamma_pass_->begin(size.w, size.h);
}

void DisplaySettings::end_gamma_frame() {
    // The flag is cleared as it is read, so a second call without a new `begin_gamma_frame` draws
    // nothing.
    if (std::exchange(gamma_frame_open_, false)) {
        gamma_pass_->end(gamma_);
    }
}

platform::Aspect DisplaySettings::aspect() const {
    return imposed_aspect_.value_or(platform::parse_aspect(config_.get_or(config::video::aspect)));
}

void DisplaySettings::set_aspect(platform::Aspect value) {
    config_.set(config::video::aspect, platform::aspect_value(value));
    save_();
}

bool DisplaySettings::full_car_detail() const {
    // The second argument is the default for a configuration that does not say: on for desktops,
    // off for mobile devices, which are spared the extra load.
    return config_.is_on(config::video::full_car_detail, !platform::is_mobile());
}

bool DisplaySettings::sharp_menu_models() const {
    return config_.is_on(config::video::sharp_menu_models, true);
}

bool DisplaySettings::showroom_wheels() const {
    return config_.is_on(config::video::showroom_wheels, !platform::is_mobile());
}

std::string DisplaySettings::depth_of_field() const {
    return to_lower(
        config_.get_or(config::video::depth_of_field, platform::is_mobile() ? "off" : "high"));
}

std::pair<int, int> DisplaySettings::menu_model_size(const Ui* ui) const {
    SDL_Renderer* renderer = handles_.renderer;
    PixelSize canvas;
    SDL_FRect shown{};
    // The tests run from left to right: the renderer is asked only when sharp models are on and a
    // canvas is given, and the canvas size is known to be positive before the divisions below.
    if (!sharp_menu_models() || !ui ||
        !SDL_GetRenderLogicalPresentation(renderer, &canvas.w, &canvas.h, nullptr) ||
        !SDL_GetRenderLogicalPresentationRect(renderer, &shown) || canvas.w <= 0 || canvas.h <= 0 ||
        shown.w <= 0 || shown.h <= 0) {
        return {0, 0};
    }
    // For a canvas of 640 by 360 shown at 1920 by 1080, with a height of 360, the 4:3 area is 480
    // units wide: 1920 * 480 / 640 gives 1440 pixels, and the height gives 1080.
    return {saturate_round(shown.w * (ui->height * 4 / 3) / canvas.w),
            saturate_round(shown.h * ui->height / canvas.h)};
}

render::VideoInForce DisplaySettings::video_in_force() const {
    render::VideoInForce in_force;
    if (handles_.gpu) {
        in_force.msaa = handles_.gpu->msaa_samples();
        in_force.anisotropy = handles_.gpu->effective_anisotropy();
    }
    // Filled in only when the scale came from the command line; an automatic one is passed on
    // without a number.
    if (scale_.from_args()) {
        in_force.render_scale = scale_.automatic() ? std::nullopt : std::optional(scale_.chosen());
    }
    return in_force;
}

void DisplaySettings::log_display() {
    SDL_Window* window = handles_.window;
    const PixelSize size = window_size_in_pixels(window);
    const float gpu_scale = handles_.gpu ? handles_.gpu->render_scale() : 0;
    const std::string text =
        render::describe_display(size.w, size.h, fullscreen(), refresh_rate(window), gpu_scale,
                                 scale_.active()) +
        "; " + render::describe_video_settings(config_, platform::is_mobile(), video_in_force());
    // The last text logged is the record of what changed, so this may be called freely and adds a
    // line only when some part of the description differs.
    if (text != display_text_) {
        display_text_ = text;
        log_message(LogLevel::info, "Display: %s", text.c_str());
    }
}

}  // namespace trov
