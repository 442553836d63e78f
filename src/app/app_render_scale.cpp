#include <SDL3/SDL_timer.h>

#include <algorithm>

#include "app/app.h"
#include "app/loop/window_pixels.h"
#include "core/environment.h"
#include "core/host.h"
#include "core/log.h"
#include "core/numeric.h"
#include "core/strings.h"
#include "platform/render_scale.h"
#include "render/gpu/gpu_context.h"

namespace trov {
namespace {

using render::kMinRenderScale;

/// Sweeps between the lowest scale and the ceiling in steps of 5 %, to test the switching.
float swept_scale(double period, float ceiling) {
    const double cycles = static_cast<double>(SDL_GetTicksNS()) / 1e9 / period;
    const double wave = std::abs(2 * (cycles - std::floor(cycles)) - 1);
    return std::round((kMinRenderScale + (ceiling - kMinRenderScale) * wave) / 0.05) * 0.05;
}

std::optional<float> last_race_scale(const IniDocument& config, float ceiling) {
    const double stored = leading_double(config.get_or("video", "dynamic_start"));
    if (!(stored > 0) || !std::isfinite(stored)) {
        return std::nullopt;
    }
    return stored < kMinRenderScale ? kMinRenderScale : std::min<double>(stored, ceiling);
}

int percent(float scale) {
    return saturate_round(scale * 100);
}

}  // namespace

double App::dyn_cycle_s() {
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

void App::use_render_scale(std::optional<float> chosen) {
    const PixelSize size = window_size_in_pixels(window);
    render_scale =
        chosen.value_or(platform::auto_render_scale(size.w, size.h, platform::is_mobile()));
    render_scale_auto = !chosen;
}

void App::apply_render_scale() {
    use_render_scale(platform::parse_render_scale(config.get_or("video", "render_scale")));
    render_scale_from_args = false;
    restart_dynamic_scale();
}

/// What the last race reached says nothing under other settings.
void App::restart_dynamic_scale() {
    config.set("video", "dynamic_start", "");
    race_scale_ = 0;
    save_config();
    reset_dynamic_scale();
}

void App::reset_dynamic_scale() {
    dynamic_active = false;
    if (!gpu) {
        return;
    }
    const bool sweeping = dyn_cycle_s() > 0;
    dynamic_active =
        sweeping || (dynamic_resolution() && shot_path.empty() && !render_scale_from_args);

    float ceiling = render_scale;
    float start = render_scale;
    if (render_scale_auto) {
        const PixelSize size = window_size_in_pixels(window);
        ceiling = std::max(render_scale, platform::dynamic_ceiling(size.w, size.h));
        if (const auto last = last_race_scale(config, ceiling);
            last && dynamic_active && !sweeping) {
            start = *last;
            log_message(LogLevel::info, "Dynamic resolution: starting at %d%% (the last race's)",
                        percent(start));
        }
    }
    dynamic_scale.reset(ceiling, refresh_rate(window), start);
    gpu->set_render_scale(dynamic_active ? dynamic_scale.scale() : render_scale);
    gpu->set_render_ceiling(dynamic_active ? ceiling : 0);
}

void App::step_dynamic_scale(double frame_ms, double present_ms) {
    if (!dynamic_active || dynamic_hold) {
        return;
    }
    float scale = dynamic_scale.frame(frame_ms, present_ms);
    if (dyn_cycle_s() > 0) {
        scale = swept_scale(dyn_cycle_s(), dynamic_scale.max_scale());
    }
    if (scale != gpu->render_scale()) {
        log_message(LogLevel::info, "Dynamic resolution: %d%%", percent(scale));
        gpu->set_render_scale(scale);
    }
}

void App::note_race_scale() {
    if (dynamic_active) {
        race_scale_ = dynamic_scale.scale();
    }
}

void App::remember_race_scale() {
    if (race_scale_ <= 0 || !dynamic_active || !render_scale_auto || dyn_cycle_s() > 0) {
        return;
    }
    const std::string text = strprintf("%.2f", race_scale_);
    if (config.get("video", "dynamic_start") != text) {
        config.set("video", "dynamic_start", text);
        save_config();
    }
}

}  // namespace trov
