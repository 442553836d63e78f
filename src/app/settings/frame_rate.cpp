/*
 * Feeds the configured 60-frames limit, read afresh whenever it is needed, and the attached window
 * handles to the pacing object, which keeps the cap and the unpaced state. `attach` has to come
 * first, or the calls act on a null window.
 */
#include "app/settings/frame_rate.h"

#include <SDL3/SDL_render.h>

#include "app/launch/launch_options.h"
#include "core/config/video_keys.h"
#include "core/documents/ini.h"

namespace trov {

FrameRate::FrameRate(IniDocument& config, SaveConfig save)
    : config_(config), save_(std::move(save)) {}

bool FrameRate::limit_60fps() const {
    return config_.is_on(config::video::limit_60fps);
}

void FrameRate::set_limit_60fps(bool on) {
    config_.set_on(config::video::limit_60fps, on);
    save_();
    apply_limit();
}

void FrameRate::set_cap(double fps) {
    if (pacing_.set_cap(fps)) {
        pacing_.reapply(handles_.window, limit_60fps(), handles_.windowless);
    }
}

double FrameRate::cap() const {
    return pacing_.rate_cap();
}

void FrameRate::apply_limit() {
    pacing_.apply(handles_.window, limit_60fps(), handles_.windowless);
}

void FrameRate::set_unpaced(bool on) {
    if (handles_.windowless || !handles_.renderer || on == pacing_.unpaced()) {
        return;
    }
    // Vertical sync would hold an unpaced run to the display's rate, so it goes off here; when
    // pacing returns, the configured setting decides again.
    SDL_SetRenderVSync(handles_.renderer, !on && vsync_setting(config_) ? 1 : 0);
    pacing_.set_unpaced(on, handles_.window, limit_60fps(), handles_.windowless);
}

void FrameRate::take_pace(const std::vector<std::string>& args) {
    pacing_.take_pace(args, handles_.window);
}

}  // namespace trov
