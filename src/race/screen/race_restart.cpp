// A run started again, which drops the last run's result and recording, or left: the result
// posted, free practice ended with its best laps regridding the race, or the screen's own
// selection page again.

#include "race/screen/race_screen.h"

#include "app/app.h"
#include "audio/audio_engine.h"
#include "core/log/log.h"
#include "race/screen/hud/race_sources.h"
#include "race/screen/results/leave_plan.h"
#include "race/screen/run_steps/field_build.h"
#include "sim/field/race_field.h"
#include "sim/field/race_vehicle.h"

namespace trov::race_screen {

void RaceScreen::restart(bool fresh) {
    if (!run.loaded()) {
        // A race that could not be built again is gone; what called for the run finds no car.
        return;
    }
    upkeep.take_live_condition(run.player_vehicle());
    if (mode.replay_playing()) {
        // A run driven after a replay is seen through the player's own camera again.
        cameras.back_to_live(world.player_visual());
    }
    mode.stop_playback();
    cameras.forget_followed_car();
    // Every run is reported on its own, so a retry drops the last one's result and recording.
    begin_run();
    if (!fresh && app_) {
        try {
            if (FieldOutcome field =
                    build_run_field(*app_, *this, field_sources(*this, online), toasts);
                !field.built()) {
                failure.note(std::move(*field.failure));
            }
        } catch (const std::exception& error) {
            failure.note(error.what());
            log_message(LogLevel::warning, "Race: could not start: %s", error.what());
            run.drop_field();
        }
    }
    if (!run.player_vehicle()) {
        // Nothing can be driven without the car: the race goes, as if left, and the reason shows
        // on the failure page or under the selection page's lists.
        leave_race();
        failure.fail_as_noted(launch.from_outside());
        return;
    }
    upkeep.seed_kept_condition(run.player_vehicle());
    start_run();
    hud.clocks.start(race::RunKind::plain_race,
                     title_facts(setup, launch, mode, run, run.start_speed_ms(launch)));
    const race::RaceField& running = *run.active_field();
    replays.begin_recording(setup.course_name, launch.car()->id, drivers.controls().automatic,
                            launch.plan.paint, running.player_grid(), 1.0 / run.fixed_step().step,
                            launch.event_id, running.opponents().labels());
    replays.keep_run_setup(upkeep.condition().kept_condition(), paints.last_draw().paint_seed);
    const Vfs* vfs = vfs_of(app_);
    const race::SparkPointSource sparks = [this, vfs](const std::string& model) {
        return world.car_spark_points(*vfs, model);
    };
    watched.find_demonstration(vfs, sparks);
    solo.begin_licence(launch, setup.database);
}

void RaceScreen::leave(App& app) {
    LeaveFacts facts;
    facts.free_session = run.terms().free_session;
    facts.online = launch.online_race;
    facts.finished = run.finished();
    facts.from_menu = launch.from_menu;
    facts.from_theater = launch.from_theater;
    facts.replay_playing = mode.replay_playing();
    facts.result_latched = result.latch().latched;
    facts.licence = !launch.license_event.empty();
    const LeavePlan plan = plan_leave(facts);
    if (plan.end_free_run) {
        // Back to the race's pre-race menu, the grid set by the laps just driven.
        run.end_free_session(setup);
        restart(false);
        if (run.player_vehicle()) {
            open_prerace_menu(app);
        }
        return;
    }
    if (launch.online_race) {
        online.leave(!plan.retire);
    }
    if (plan.silence) {
        audio.silence(app);
        if (app.audio) {
            audio.music.stop(*app.audio);
            audio.sounds.reverb.reset(app.audio->mixer);
        }
    }
    if (plan.log_perf) {
        logs.log_perf(true, perf_sources(world, view, audio_of(app_), setup.course_label));
    }
    mode.stop_playback();
    mode.resume();
    if (plan.latch) {
        result.take(menus.quick.kept_rows());
    }
    if (plan.post) {
        result.post();
    }
    if (plan.no_result_note) {
        log_message(LogLevel::info, "Race: no result posted (left from a replay)");
    }
    if (plan.to_select) {
        leave_race();
    } else if (plan.pop) {
        app.pop();
    }
}

}  // namespace trov::race_screen
