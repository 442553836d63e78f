/*
 * Chooses the render scale, hands it to the GPU and moves it with the frame times.
 * `choose_at_start` runs before the GPU exists, `attach` brings the handles, and `reset` then sets
 * the scale and its ceiling; after that `step` takes each presented frame. Changed settings go
 * through `restart`, which also drops what the last race left.
 */
#include "app/settings/dynamic_resolution.h"

#include "core/config/video_keys.h"
#include "core/documents/ini.h"
#include "core/log/log.h"
#include "core/process/environment.h"
#include "core/process/host.h"
#include "platform/render_scale.h"
#include "render/gpu/device/gpu_context.h"

namespace trov {
namespace {

/// A test's sweep of the scale, in seconds a cycle; 0 for none.
double sweep_period() {
    // The variable is read once, at the first call; a later change to it has no effect on this
    // run.
    static const double seconds = env_double("TROV_DYN_CYCLE", 0);
    return seconds;
}

bool sweeping() {
    return sweep_period() > 0;
}

}  // namespace

DynamicResolution::DynamicResolution(IniDocument& config, SaveConfig save)
    : config_(config), save_(std::move(save)) {}

float DynamicResolution::choose_at_start(SDL_Window* window, std::optional<float> chosen,
                                         bool from_args) {
    scale_.choose(chosen, window_size_in_pixels(window), platform::is_mobile());
    scale_.set_from_args(from_args);
    return scale_.chosen();
}

void DynamicResolution::attach(const WindowHandles& handles, bool picture_run) {
    handles_ = handles;
    picture_run_ = picture_run;
}

bool DynamicResolution::enabled() const {
    // When the configuration does not say, dynamic resolution is on for mobile devices and off
    // elsewhere.
    return config_.is_on(config::video::dynamic_resolution, platform::is_mobile());
}

void DynamicResolution::set_enabled(bool on) {
    config_.set_on(config::video::dynamic_resolution, on);
    restart();
}

void DynamicResolution::apply_setting() {
    scale_.choose(platform::parse_render_scale(config_.get_or(config::video::render_scale)),
                  window_size_in_pixels(handles_.window), platform::is_mobile());
    // A scale taken from the settings replaces one given on the command line, so it must no longer
    // be reported as coming from there.
    scale_.set_from_args(false);
    restart();
}

void DynamicResolution::restart() {
    // The stored start and the remembered race both go before `reset`, which passes the
    // configuration to `RenderScale`; otherwise it could begin from a scale reached under the old
    // settings.
    config_.set(config::video::dynamic_start, "");
    scale_.forget_race();
    save_();
    reset();
}

void DynamicResolution::reset() {
    // Stopping comes before the GPU test, so that without a GPU nothing stays active for `step`,
    // which counts on having one.
    scale_.stop();
    if (!handles_.gpu) {
        return;
    }
    // A picture run passes dynamic resolution as off, whatever the setting says.
    const RenderScale::ForGpu scale = scale_.restart(enabled() && !picture_run_, sweeping(),
                                                     window_size_in_pixels(handles_.window),
                                                     refresh_rate(handles_.window), config_);
    handles_.gpu->set_render_scale(scale.scale);
    handles_.gpu->set_render_ceiling(scale.ceiling);
}

void DynamicResolution::step(double frame_ms, double present_ms) {
    // While held, frame times are not passed on either, so the frames of a photo or a video do not
    // count towards the scale chosen after release.
    if (!scale_.active() || held_) {
        return;
    }
    const float scale = scale_.frame(frame_ms, present_ms, sweep_period());
    // The GPU is set and a line logged only when the scale really moves, not on each frame.
    if (scale != handles_.gpu->render_scale()) {
        log_message(LogLevel::info, "Dynamic resolution: %d%%", scale_percent(scale));
        handles_.gpu->set_render_scale(scale);
    }
}

void DynamicResolution::remember_race() {
    const std::optional<std::string> text = scale_.race_start(sweeping());
    // An unchanged start is not stored again, which spares a write of the file after each race.
    if (text && config_.get(config::video::dynamic_start) != *text) {
        config_.set(config::video::dynamic_start, *text);
        save_();
    }
}

}  // namespace trov
