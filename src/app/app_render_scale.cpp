/*
 * Carries the render scale from the settings to `gpu` and, while the dynamic scale is active,
 * moves it frame by frame. A changed setting goes through `restart_dynamic_scale`, which drops the
 * remembered start before `reset_dynamic_scale` begins anew. `remember_race_scale` writes a new
 * start back to the configuration.
 */
#include "app/app.h"
#include "core/environment.h"
#include "core/host.h"
#include "core/log.h"
#include "platform/render_scale.h"
#include "render/gpu/gpu_context.h"

namespace trov {

double App::dyn_cycle_s() {
    // Read once, at the first call; later changes to the variable have no effect.
    static const double seconds = env_double("TROV_DYN_CYCLE", 0);
    return seconds;
}

bool App::dynamic_resolution() const {
    return config.is_on("video", "dynamic_resolution", platform::is_mobile());
}

void App::set_dynamic_resolution(bool on) {
    config.set_on("video", "dynamic_resolution", on);
    restart_dynamic_scale();
}

void App::apply_render_scale() {
    render_scale_.choose(platform::parse_render_scale(config.get_or("video", "render_scale")),
                         window_size_in_pixels(window), platform::is_mobile());
    // The scale now comes from the configuration, so it no longer counts as given by an argument.
    render_scale_.set_from_args(false);
    restart_dynamic_scale();
}

/// What the last race reached says nothing under other settings.
void App::restart_dynamic_scale() {
    config.set("video", "dynamic_start", "");
    render_scale_.forget_race();
    save_config();
    reset_dynamic_scale();
}

void App::reset_dynamic_scale() {
    // Stopped even without `gpu`, and then not restarted: `step_dynamic_scale` uses `gpu`
    // unchecked once the scale is active.
    render_scale_.stop();
    if (!gpu) {
        return;
    }
    // A run with a screenshot path is restarted with dynamic resolution off, whatever the setting
    // says.
    const RenderScale::ForGpu scale =
        render_scale_.restart(dynamic_resolution() && shot_path.empty(), dyn_cycle_s() > 0,
                              window_size_in_pixels(window), refresh_rate(window), config);
    gpu->set_render_scale(scale.scale);
    gpu->set_render_ceiling(scale.ceiling);
}

void App::step_dynamic_scale(double frame_ms, double present_ms) {
    if (!render_scale_.active() || dynamic_hold) {
        return;
    }
    const float scale = render_scale_.frame(frame_ms, present_ms, dyn_cycle_s());
    if (scale != gpu->render_scale()) {
        log_message(LogLevel::info, "Dynamic resolution: %d%%", scale_percent(scale));
        gpu->set_render_scale(scale);
    }
}

void App::note_race_scale() {
    render_scale_.note_race();
}

void App::remember_race_scale() {
    const std::optional<std::string> text = render_scale_.race_start(dyn_cycle_s() > 0);
    // An unchanged value is not written, which spares a save.
    if (text && config.get("video", "dynamic_start") != *text) {
        config.set("video", "dynamic_start", *text);
        save_config();
    }
}

}  // namespace trov
