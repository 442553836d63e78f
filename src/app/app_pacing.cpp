#include <SDL3/SDL_hints.h>
#include <SDL3/SDL_timer.h>

#include "app/app.h"
#include "app/launch/launch_options.h"
#include "app/loop/window_pixels.h"
#include "core/log.h"
#include "core/numeric.h"
#include "core/strings.h"
#include "platform/windowless.h"

namespace trov {

bool App::limit_60fps() const {
    return config.is_on("video", "limit_60fps");
}

void App::set_limit_60fps(bool on) {
    config.set_on("video", "limit_60fps", on);
    save_config();
    apply_frame_limit();
}

void App::set_frame_cap(double fps) {
    if (fps != frame_cap) {
        frame_cap = fps;
        reapply_frame_limit();
    }
}

double App::frame_rate_cap() const {
    if (frame_cap <= 0) {
        return 0;
    }
    return frame_limit_rate_ > 0 ? frame_limit_rate_ : frame_cap;
}

/// SDL calls `iterate` that many times a second, or at the display's pace for 0.
void App::set_callback_rate(double rate) {
    frame_limit_rate_ = rate;
    if (rate > 0) {
        SDL_SetHint(SDL_HINT_MAIN_CALLBACK_RATE, std::to_string(rate).c_str());
    } else {
        SDL_ResetHint(SDL_HINT_MAIN_CALLBACK_RATE);
    }
}

void App::apply_frame_limit() {
    if (windowless || unpaced) {
        return;
    }
    const double hz = refresh_rate(window);
    const FrameLimit limit = FrameLimit::of(hz, limit_60fps(), frame_cap);
    if ((hz <= 0 && !limit.capped) || limit.rate == frame_limit_rate_) {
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

/// Starts from no limit, so that an old cap cannot outlast its end on a display of unknown rate.
void App::reapply_frame_limit() {
    set_callback_rate(0);
    if (limit_60fps() || frame_cap > 0) {
        frame_limit_rate_ = -1;
        apply_frame_limit();
    }
}

void App::set_unpaced(bool on) {
    if (windowless || !renderer || on == unpaced) {
        return;
    }
    unpaced = on;
    SDL_SetRenderVSync(renderer, !on && vsync_setting(config) ? 1 : 0);
    if (on) {
        set_callback_rate(0);
        log_message(LogLevel::info, "Recording: vsync and frame limit off");
    } else {
        reapply_frame_limit();
        log_message(LogLevel::info, "Recording done: vsync and frame limit restored");
    }
}

void App::apply_pace(const std::vector<std::string>& args) {
    const platform::Pace pace = platform::pace_from_args(args);
    double rate = pace.fps;
    if (pace.mode == platform::Pace::Mode::display) {
        rate = refresh_rate(window) > 0 ? refresh_rate(window) : 60;
    }
    if (rate > 0) {
        windowless_frame_ns_ = saturate_round<std::uint64_t>(1e9 / rate);
        log_message(LogLevel::info, "Windowless: %.0f frames a second", rate);
    } else {
        windowless_frame_ns_ = 0;
        log_message(LogLevel::info, "Windowless: as fast as frames draw");
    }
}

/// A frame that ran late is not caught up.
void App::pace_frame() {
    std::uint64_t now = SDL_GetTicksNS();
    if (now < next_frame_ns_ && next_frame_ns_ - now <= windowless_frame_ns_) {
        SDL_DelayNS(next_frame_ns_ - now);
        now = next_frame_ns_;
    }
    next_frame_ns_ = now + windowless_frame_ns_;
}

}  // namespace trov
