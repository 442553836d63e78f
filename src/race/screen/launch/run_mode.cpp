/*
 * Moves the run between its launch, watched and playback states. The three are kept apart, so
 * ending one watched state can leave the playback or the launch's choice standing.
 */
#include "race/screen/launch/run_mode.h"

namespace trov::race_screen {

void RunMode::take_launch(bool attract_demo, bool career_preview) {
    if (career_preview) {
        shown_ = Shown::career_preview;
    } else if (attract_demo) {
        shown_ = Shown::attract_demo;
    } else {
        shown_ = Shown::drive;
    }
}

void RunMode::leave_race() {
    playback_.stop();
    shown_ = Shown::drive;
    watched_ = Watched::none;
    paused_ = false;
    quick_menu_shown_ = false;
}

void RunMode::begin_run() {
    paused_ = false;
    quick_menu_shown_ = false;
}

void RunMode::end_backdrop() {
    if (watched_ == Watched::backdrop) {
        watched_ = Watched::none;
    }
    playback_.stop();
}

void RunMode::end_demo() {
    if (watched_ == Watched::demo) {
        watched_ = Watched::none;
    } else if (watched_ == Watched::demo_preview) {
        // With demo_preview on entry, preview_running() stays true afterwards while demo_playing()
        // turns false.
        watched_ = Watched::own_run_preview;
    }
}

void RunMode::stop_preview() {
    // Tested before watched_ is cleared below; a demo_preview ends without stopping the playback.
    if (watched_ == Watched::own_run_preview) {
        playback_.stop();
    }
    if (preview_running()) {
        watched_ = Watched::none;
    }
}

}  // namespace trov::race_screen
