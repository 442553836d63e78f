// Leaving the race screen: what is stopped, what goes back to the menus, and where the screen goes;
// and free practice before a race, whose best laps may regrid the race.

#include "app/app.h"
#include "audio/audio_engine.h"
#include "core/log.h"
#include "race/screen/race_screen.h"
#include "race/screen/results/leave_plan.h"
#include "sim/field/exact_services.h"
#include "sim/field/source/course_cache.h"
#include "sim/race/race_course.h"

namespace trov::race_screen {

void RaceScreen::leave(App& app) {
    LeaveFacts facts;
    facts.free_session = run.free_session;
    facts.online = launch.online_race;
    facts.finished = run.finished;
    facts.from_menu = launch.from_menu;
    facts.from_theater = launch.from_theater;
    facts.replay_playing = mode.replay_playing;
    facts.result_latched = result.latch.latched;
    facts.licence = !launch.license_event.empty();
    const LeavePlan plan = plan_leave(facts);
    if (plan.end_free_run) {
        end_free_run(app);
        return;
    }
    // An online race would retire this machine's car from the session first; online races are
    // not run yet.
    if (plan.silence) {
        audio.silence(app);
        if (app.audio) {
            audio.music.stop(*app.audio);
            audio.sounds.reverb.reset(app.audio->mixer);
        }
    }
    if (plan.log_perf) {
        logs.log_perf(true, perf_sources());
    }
    mode.replay_playing = false;
    replays.playback.stop();
    mode.paused = false;
    if (plan.latch) {
        result.take(result_sources(), menus.quick.kept_rows);
    }
    if (plan.post) {
        result.post(result_sources());
    }
    if (plan.no_result_note) {
        log_message(LogLevel::info, "Race: no result posted (left from a replay)");
    }
    if (plan.to_select) {
        leave_to_select();
    } else if (plan.pop) {
        app.pop();
    }
}

void RaceScreen::leave_to_select() {
    // A race that no menu launched goes back to the screen's own choice of course and car.
    unload_race();
    // What a watched replay brought in goes, so the page offers the launch's own race again.
    setup.own_launch.restore(launch);
    mode = RunMode{};
    menus.quick.prerace_mode = false;
    exit_transition.cancel();
    replays.auto_replay_pending = false;
    replays.exit_at_replay_end = false;
    run.free_session = false;
    run.free_practice = {};
}

bool RaceScreen::has_pit_box(App& app) {
    std::string failure;
    if (!app.vfs || !run.load_program_data(*app.vfs, failure)) {
        return false;
    }
    try {
        return race::exact_has_pit_box(
            *race::exact_course(*setup.course_bytes, setup.course_name, *run.program_data));
    } catch (const std::exception& error) {
        log_message(LogLevel::warning, "Race: free run: %s", error.what());
        return false;
    }
}

void RaceScreen::start_free_run(App& app) {
    if (!has_pit_box(app)) {
        log_message(LogLevel::warning,
                    "Race: free run refused: the course's stop line has no pit box");
        toasts.show("Free run is not available on this course.");
        return;
    }
    menus.quick.prerace_mode = false;
    run.free_session = true;
    run.event_race = false;
    restart(false);
}

void RaceScreen::end_free_run(App& app) {
    if (const race::RaceField* field = run.solo_field.get()) {
        std::vector<std::string> names = {setup.player_setup.name};
        for (int i = 0; i < field->opponents(); ++i) {
            names.push_back(setup.car_display_name(field->opponent_label(i), false));
        }
        run.free_practice.end_session(race::exact_best_laps(*field).best, names);
    }
    run.free_session = false;
    run.event_race = true;
    restart(false);
    if (run.player_vehicle) {
        open_prerace_menu(app);
    }
}

}  // namespace trov::race_screen
