/*
 * Turns a base scale and the frames' timings into the scale to draw at. `choose` sets the base
 * without touching `dynamic_`, so a `restart` has to follow before the dynamic scale takes the new
 * start and ceiling. From then on `frame` feeds it, `note_race` keeps the scale it reached, and
 * `race_start` formats that for the setting that `last_race_scale` reads at a later `restart`.
 */
#include "app/loop/render_scale.h"

#include <SDL3/SDL_timer.h>

#include <algorithm>
#include <cmath>

#include "core/config/video_keys.h"
#include "core/documents/ini.h"
#include "core/log/log.h"
#include "core/maths/numeric.h"
#include "core/text/strings.h"
#include "platform/render_scale.h"

namespace trov {
namespace {

using render::kMinRenderScale;

/// Sweeps between the lowest scale and the ceiling in steps of 5 %, to test the switching.
float swept_scale(double period, float ceiling) {
    const double cycles = static_cast<double>(SDL_GetTicksNS()) / 1e9 / period;
    // A triangle wave: at 0, 0.5 and 0.75 of a cycle it is 1, 0 and 0.5.
    const double wave = std::abs(2 * (cycles - std::floor(cycles)) - 1);
    return std::round((kMinRenderScale + (ceiling - kMinRenderScale) * wave) / 0.05) * 0.05;
}

std::optional<float> last_race_scale(const IniDocument& config, float ceiling) {
    const double stored = leading_double(config.get_or(config::video::dynamic_start));
    // The negated test refuses NaN along with zero and negative numbers.
    if (!(stored > 0) || !std::isfinite(stored)) {
        return std::nullopt;
    }
    return stored < kMinRenderScale ? kMinRenderScale : std::min<double>(stored, ceiling);
}

}  // namespace

int scale_percent(float scale) {
    return saturate_round(scale * 100);
}

void RenderScale::choose(std::optional<float> chosen, PixelSize pixels, bool phone) {
    scale_ = chosen.value_or(platform::auto_render_scale(pixels.w, pixels.h, phone));
    automatic_ = !chosen;
}

RenderScale::ForGpu RenderScale::restart(bool wanted, bool sweeping, PixelSize pixels,
                                         float refresh_hz, const IniDocument& config) {
    // A sweep runs even when the command line chose the scale.
    active_ = sweeping || (wanted && !from_args_);
    float ceiling = scale_;
    float start = scale_;
    if (automatic_) {
        // The ceiling is at least the automatic scale, which is also the start when no usable one
        // was stored.
        ceiling = std::max(scale_, platform::dynamic_ceiling(pixels.w, pixels.h));
        if (const auto last = last_race_scale(config, ceiling); last && active_ && !sweeping) {
            start = *last;
            log_message(LogLevel::info, "Dynamic resolution: starting at %d%% (the last race's)",
                        scale_percent(start));
        }
    }
    dynamic_.reset(ceiling, refresh_hz, start);
    return {active_ ? dynamic_.scale() : scale_, active_ ? ceiling : 0};
}

float RenderScale::frame(double frame_ms, double present_ms, double sweep_period) {
    // Fed during a sweep too, though the swept scale then replaces the result.
    const float scale = dynamic_.frame(frame_ms, present_ms);
    return sweep_period > 0 ? swept_scale(sweep_period, dynamic_.max_scale()) : scale;
}

void RenderScale::note_race() {
    if (active_) {
        race_scale_ = dynamic_.scale();
    }
}

std::optional<std::string> RenderScale::race_start(bool sweeping) const {
    if (race_scale_ <= 0 || !active_ || !automatic_ || sweeping) {
        return std::nullopt;
    }
    return strprintf("%.2f", race_scale_);
}

}  // namespace trov
