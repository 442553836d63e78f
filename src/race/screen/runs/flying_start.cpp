/*
 * Finds the moment a flying start is over by comparing, after each tick, whether the car still
 * runs up to its line with the answer of the tick before. The change from yes to no, or a signal
 * the solo field has asked for, notes the race clock, plays the sound and, in a free run, shows
 * two messages. A new run needs reset first, or the old run-up and signal time carry over.
 */
#include "race/screen/runs/flying_start.h"

#include "audio/effects/race_sfx.h"
#include "core/log/log.h"
#include "race/screen/launch/launch.h"
#include "race/screen/launch/run.h"
#include "race/screen/launch/run_mode.h"
#include "race/screen/runs/lap_events.h"
#include "race/track/race_track.h"

namespace trov::race_screen {
namespace {

race::EventDisplay::Message display_message(std::string text) {
    race::EventDisplay::Message message;
    message.text = std::move(text);
    return message;
}

}  // namespace

bool FlyingStart::running_up(const Run& run, const Launch& launch) {
    return !run.terms().event_race && flying_start(launch.event_start) && run.track() &&
           !run.track()->lap_started();
}

void FlyingStart::after_tick(const FlyingStartRun& race) {
    if (signal_pending_) {
        signal_pending_ = false;
        signal(race);
    }
    const bool now = running_up(race.run, race.launch);
    if (run_up_ && !now && race.mode.live()) {
        signal(race);
    }
    // Stored even when the mode is not live, so a run-up that ends then gives no late signal on a
    // later live tick.
    run_up_ = now;
}

void FlyingStart::reset() {
    run_up_ = false;
    signal_time_ = -1;
    signal_pending_ = false;
}

void FlyingStart::signal(const FlyingStartRun& race) {
    const Run& run = race.run;
    signal_time_ = run.race_clock();
    if (race.mixer) {
        race.sfx.play(*race.mixer, "count_s");
    }
    log_message(LogLevel::info, "Race: flying start signal at %.3f s (count_s)", run.race_clock());
    if (race.kind != race::RunKind::free_run) {
        return;
    }
    race::EventDisplay& display = race.lap_events.display(0);
    display.after(
        display_message(race.text("RACEDISPLAY_FreeRunReady", "Timer starts at start/finish line")),
        2, 3);
    display.queue(
        display_message(race.text("RACEDISPLAY_FreeRunHelp", "Press START button to end session")),
        3);
}

}  // namespace trov::race_screen
