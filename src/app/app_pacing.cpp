/*
 * Joins the stored frame-rate settings to `pacing_`, which gets the window, the 60 fps limit and
 * the windowless flag each time it applies a limit.
 */
#include <SDL3/SDL_render.h>

#include "app/app.h"
#include "app/launch/launch_options.h"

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
    // Pacing is reapplied only when `set_cap` returns true.
    if (pacing_.set_cap(fps)) {
        pacing_.reapply(window, limit_60fps(), windowless);
    }
}

double App::frame_rate_cap() const {
    return pacing_.rate_cap();
}

void App::apply_frame_limit() {
    pacing_.apply(window, limit_60fps(), windowless);
}

void App::set_unpaced(bool on) {
    if (windowless || !renderer || on == pacing_.unpaced()) {
        return;
    }
    // Vsync goes off while unpaced; afterwards it follows the configured setting again.
    SDL_SetRenderVSync(renderer, !on && vsync_setting(config) ? 1 : 0);
    pacing_.set_unpaced(on, window, limit_60fps(), windowless);
}

}  // namespace trov
