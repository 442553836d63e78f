/*
 * Does the sums of frame timing: the rate to ask for on a given display, the frames a second
 * reached, and a log line for a frame that took too long. FrameLimit::of keeps to whole divisions
 * of the refresh rate, so that frames last equally long.
 */
#include "app/loop/frame_timing.h"

#include <algorithm>

#include "core/log/log.h"
#include "core/maths/numeric.h"
#include "core/process/environment.h"
#include "race/clock/hitch.h"

namespace trov {

FrameLimit FrameLimit::of(double refresh_hz, bool limit_60fps, double cap) {
    FrameLimit limit{.capped = cap > 0};
    // With no refresh rate to divide, the cap is used as it is; 0 stands for no limit.
    if (refresh_hz <= 0) {
        limit.rate = std::max(cap, 0.0);
        return limit;
    }
    if (limit_60fps) {
        // The quarter makes the division step up at three quarters: 144 Hz gives 2.65, so 2
        // refreshes and 72 frames, while 165 Hz gives 3 and 55.
        limit.refreshes = std::max(saturate_cast(refresh_hz / 60 + 0.25), 1);
    }
    if (limit.capped) {
        // The larger divisor wins, so a cap cannot loosen the 60-frames limit: at 144 Hz a cap of
        // 100 alone gives 144, but 72 with the limit on.
        limit.rate = refresh_hz / std::max(saturate_round(refresh_hz / cap), limit.refreshes);
    } else if (limit.refreshes > 1) {
        limit.rate = refresh_hz / limit.refreshes;
    }
    return limit;
}

void FpsCounter::count(double frame_seconds) {
    ++frames_;
    seconds_ += frame_seconds;
    // The figure is an average over at least half a second and stays as it was in between.
    if (seconds_ >= 0.5) {
        fps_ = frames_ / seconds_;
        frames_ = 0;
        seconds_ = 0;
    }
}

void FrameMarks::log_hitch(int frame, std::uint64_t now) const {
    // Read at the first call only, so the variable has to be set before then.
    static const double threshold = env_double("TROV_HITCH", 0);
    const double total = milliseconds_between(previous_end, now);
    if (threshold <= 0 || previous_end == 0 || total <= threshold) {
        return;
    }
    log_message(LogLevel::info,
                "HITCH frame %d: %.1f ms (pre %.1f, update %.1f [%d ticks %.1f], render %.1f "
                "[env %.1f collect %.1f draw %.1f], present %.1f) t=%.1f pos=(%.0f,%.0f) "
                "smoke=%d meshes=%d",
                frame, total, milliseconds_between(previous_end, update_start),
                milliseconds_between(update_start, update_end), hitch::ticks, hitch::ticks_ms,
                milliseconds_between(render_start, render_end), hitch::env_ms, hitch::collect_ms,
                hitch::draw_ms, milliseconds_between(render_end, now), hitch::race_t, hitch::x,
                hitch::z, hitch::smoke, hitch::meshes);
}

double milliseconds_between(std::uint64_t from_ns, std::uint64_t to_ns) {
    // The times are unsigned: `to_ns` must not be the earlier one, or the difference wraps to a
    // huge number.
    return static_cast<double>(to_ns - from_ns) / 1e6;
}

}  // namespace trov
