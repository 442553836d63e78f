// The preview that runs behind the quick menu: a licence test's demonstration, or the player's
// own run shown again, driven by its recording while the menu is up.

#include <cmath>

#include "app/app.h"
#include "race/screen/race_screen.h"
#include "race/track/race_track.h"

namespace trov::race_screen {

void RaceScreen::update_preview(App& app, double dt) {
    // The preview runs to its end and starts again, so nothing stops its ticks early.
    const bool always = true;
    if (drive_unattended(app, dt, always)) {
        cameras.film_preview(camera_run(), dt);
        loop_preview(app);
    }
}

void RaceScreen::loop_preview(App& app) {
    const bool ran_out = !playback.playing() || playback.at_end();
    if (demo.preview_own_run && ran_out && kept.backdrop_replay) {
        start_playback(app, *kept.backdrop_replay);
        mode.quick_menu_shown = true;
        mode.quick_menu_open = true;
        cameras.camera.set_mode(cameras.live_camera_mode);
        return;
    }
    if (demo.past_end()) {
        restart_keeping_result();
        mode.quick_menu_open = true;
        demo.demo_index = 0;
        demo.licence_demo_logged = false;
    }
}

}  // namespace trov::race_screen
