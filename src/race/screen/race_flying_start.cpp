// The flying start of a solo run: the car runs up to its line, and the clock starts as it crosses.

#include "app/app.h"
#include "audio/audio_engine.h"
#include "core/log.h"
#include "race/screen/race_screen.h"
#include "race/track/race_track.h"

namespace trov::race_screen {
namespace {

// Gives the start signal of a solo run that drives up to its line. follow_run_up notices the step
// out of the run-up, and take_start_signal delivers a signal left pending. Both end in
// flying_start_signal, which keeps the race clock's time, plays the sound and, in a free run, puts
// two messages on the first event display.
race::EventDisplay::Message display_message(std::string text) {
    race::EventDisplay::Message message;
    message.text = std::move(text);
    return message;
}

}  // namespace

bool RaceScreen::flying_runup() const {
    return !run.event_race && flying_start(launch.event_start) && run.track &&
           !run.track->lap_started();
}

void RaceScreen::follow_run_up(App& app) {
    // run_up still holds the previous call's answer, so the signal falls on the change alone;
    // storing now any earlier would hide that change.
    const bool now = flying_runup();
    if (run_up && !now && mode.live()) {
        flying_start_signal(app);
    }
    run_up = now;
}

void RaceScreen::take_start_signal(App& app) {
    if (start_signal_pending) {
        start_signal_pending = false;
        flying_start_signal(app);
    }
}

void RaceScreen::flying_start_signal(App& app) {
    flying_start_time = run.race_clock;
    if (app.audio) {
        audio.sounds.race_sfx.play(app.audio->mixer, "count_s");
    }
    log_message(LogLevel::info, "Race: flying start signal at %.3f s (count_s)", run.race_clock);
    if (run_kind() != race::RunKind::free_run) {
        return;
    }
    race::EventDisplay& display = lap_events.event_displays[0];
    display.after(display_message(race_text("RACEDISPLAY_FreeRunReady",
                                            "Timer starts at start/finish line", true)),
                  2, 3);
    display.queue(display_message(race_text("RACEDISPLAY_FreeRunHelp",
                                            "Press START button to end session", true)),
                  3);
}

}  // namespace trov::race_screen
