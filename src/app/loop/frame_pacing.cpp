/*
 * Sets how often frames run, in two separate ways. With a window, apply() turns the display's
 * rate, the limit and the cap into SDL's callback rate; a windowless run instead sleeps in
 * wait_for_frame() for the time that take_pace() set. While unpaced_ is on, apply() changes
 * nothing.
 */
#include "app/loop/frame_pacing.h"

#include <SDL3/SDL_hints.h>
#include <SDL3/SDL_timer.h>

#include "app/loop/frame_timing.h"
#include "app/loop/window_pixels.h"
#include "core/log/log.h"
#include "core/maths/numeric.h"
#include "core/text/strings.h"
#include "platform/windowless.h"

namespace trov {

bool FramePacing::set_cap(double fps) {
    if (fps == cap_) {
        return false;
    }
    cap_ = fps;
    return true;
}

double FramePacing::rate_cap() const {
    if (cap_ <= 0) {
        return 0;
    }
    // The rate in force, which divides the display's, is preferred to the one asked for; with 0 or
    // -1 there is none yet.
    return callback_rate_ > 0 ? callback_rate_ : cap_;
}

void FramePacing::set_callback_rate(double rate) {
    callback_rate_ = rate;
    if (rate > 0) {
        SDL_SetHint(SDL_HINT_MAIN_CALLBACK_RATE, std::to_string(rate).c_str());
    } else {
        SDL_ResetHint(SDL_HINT_MAIN_CALLBACK_RATE);
    }
}

void FramePacing::apply(SDL_Window* window, bool limit_60fps, bool windowless) {
    if (windowless || unpaced_) {
        return;
    }
    const double hz = refresh_rate(window);
    const FrameLimit limit = FrameLimit::of(hz, limit_60fps, cap_);
    // On a display of unknown rate without a cap, the rate set before stays; reapply() clears it
    // first for that reason. An unchanged rate is neither set nor logged again.
    if ((hz <= 0 && !limit.capped) || limit.rate == callback_rate_) {
        return;
    }
    set_callback_rate(limit.rate);
    if (limit.capped) {
        log_message(LogLevel::info, "Display %.0f Hz: %.1f frames a second", hz, limit.rate);
    } else {
        const std::string every =
            limit.refreshes == 1 ? "refresh" : strprintf("%d refreshes", limit.refreshes);
        log_message(LogLevel::info, "Display %.0f Hz: drawing every %s", hz, every.c_str());
    }
}

void FramePacing::reapply(SDL_Window* window, bool limit_60fps, bool windowless) {
    set_callback_rate(0);
    if (limit_60fps || cap_ > 0) {
        // No limit ever equals -1, so apply() cannot mistake its result for the rate already set.
        callback_rate_ = -1;
        apply(window, limit_60fps, windowless);
    }
}

void FramePacing::set_unpaced(bool on, SDL_Window* window, bool limit_60fps, bool windowless) {
    // This comes before reapply(), because apply() returns at once while the flag is on.
    unpaced_ = on;
    if (on) {
        set_callback_rate(0);
        log_message(LogLevel::info, "Recording: vsync and frame limit off");
    } else {
        reapply(window, limit_60fps, windowless);
        log_message(LogLevel::info, "Recording done: vsync and frame limit restored");
    }
}

void FramePacing::take_pace(const std::vector<std::string>& args, SDL_Window* window) {
    const platform::Pace pace = platform::pace_from_args(args);
    double rate = pace.fps;
    if (pace.mode == platform::Pace::Mode::display) {
        rate = refresh_rate(window) > 0 ? refresh_rate(window) : 60;
    }
    if (rate > 0) {
        // 60 frames a second make 16,666,667 ns.
        windowless_frame_ns_ = saturate_round<std::uint64_t>(1e9 / rate);
        log_message(LogLevel::info, "Windowless: %.0f frames a second", rate);
    } else {
        windowless_frame_ns_ = 0;
        log_message(LogLevel::info, "Windowless: as fast as frames draw");
    }
}

void FramePacing::wait_for_frame() {
    std::uint64_t now = SDL_GetTicksNS();
    // The wait is never longer than one frame, so a due time left from a slower pace cannot hold
    // up a faster one. At length 0 nothing waits.
    if (now < next_frame_ns_ && next_frame_ns_ - now <= windowless_frame_ns_) {
        SDL_DelayNS(next_frame_ns_ - now);
        // Counting on from the due time, not from when the sleep ended, keeps small oversleeps
        // from adding up.
        now = next_frame_ns_;
    }
    next_frame_ns_ = now + windowless_frame_ns_;
}

}  // namespace trov
