// The end of a run: what a drive frame watches for besides the ticks, a pause exit that may count
// as the finish, what follows the run, the result it keeps and posts, and what the run's parts read
// of it.

#include "race/screen/race_screen.h"

#include <algorithm>
#include <utility>

#include "app/app.h"
#include "audio/audio_engine.h"
#include "core/log.h"
#include "menu/career/career_arcade.h"
#include "menu/career/career_shows.h"
#include "menu/career/session_runs.h"
#include "menu/career/vexlin_results.h"
#include "menu/flow/game_request.h"
#include "menu/screens/zv_setting_screen.h"
#include "race/menus/overlays/license_result_overlay.h"
#include "race/menus/quick/quick_rules.h"
#include "race/menus/results/result_texts.h"
#include "race/screen/drive_presses.h"
#include "race/screen/race_sources.h"
#include "race/screen/results/latch_list.h"
#include "race/screen/results/leave_plan.h"
#include "race/screen/results/results_wait.h"
#include "race/track/race_track.h"
#include "sim/field/exact_services.h"

namespace trov::race_screen {

void RaceScreen::pause_exit() {
    race::PauseExitRun exiting;
    exiting.kind = run_kind(launch, mode, run);
    exiting.exit_finishes = launch.go_timing && !timed_machine_test(launch.machine_test_kind);
    exiting.finished = run.finished;
    exiting.laps_completed = run.track ? run.track->laps_completed() : 0;
    exiting.top_speed = run.top_speed / 3.6f;
    if (race::pause_exit_finishes(exiting)) {
        exit_as_finish(race::exit_finish_overlay_delay(exiting));
        return;
    }
    exit_transition.begin(ExitThen::run_end);
}

void RaceScreen::exit_as_finish(double overlay_delay) {
    run.finished = true;
    run.finish_position = 1;
    result.exit_as_finish(overlay_delay);
    if (run.track) {
        run.track->lap_freeze();
    }
    replays.recorder.stop();
    if (race::RaceField* field = run.active_field()) {
        race::exact_exit_finish(*field, launch.go_timing);
    }
    replays.latch_run(mode);
    const double best_lap = run.track ? run.track->best_lap_time() : -1;
    const bool locked = solo.rank_finish(
        solo_run(run, launch, mode, lap_events, setup, vfs(), app_ ? app_->gpu.get() : nullptr),
        launch.go_timing ? run.top_speed : best_lap, launch.go_timing, -2);
    menus.pause.retry_locked = menus.pause.retry_locked || locked;
    log_message(LogLevel::info,
                "Race: pause EXIT is the run's finish (best lap %.3f s, top %.1f km/h)", best_lap,
                run.top_speed);
}

void RaceScreen::reset_run_end() {
    // The run starts from the condition that the last one left, whatever plays in between.
    result.start_run(condition.kept.odometer);
    solo.machine_test_time = -1;
    ghosts.start_run();
}

bool RaceScreen::wrap_up_run(App& app, RunPrize* prize) {
    const race::RunKind kind = run_kind(launch, mode, run);
    AfterRunFacts facts;
    facts.kind = kind;
    facts.outcome = run_outcome(run);
    facts.online = launch.online_race;
    facts.free_session = run.free_session;
    facts.career_preview = mode.career_preview;
    facts.from_menu = launch.from_menu;
    facts.prizes_allowed = !launch.request.quick_run;
    facts.mode = launch.request.action;
    const AfterRunPlan plan = plan_after_run(facts);
    if (prize) {
        *prize = plan.prize;
    }
    if (plan.leave) {
        leave(app);
        return false;
    }
    audio.silence(app);
    result.take(menus.quick.kept_rows);
    replays.latch_run(mode);
    replays.kept_lap_times = run.lap_times;
    if (kind == race::RunKind::licence) {
        result.licence_unfinished = !run.finished;
    }
    const GhostRunEnd end{
        .licence = solo.license_run,
        .machine_test_time = solo.machine_test_time,
        .recorded_ticks = static_cast<std::uint32_t>(replays.recorder.replay.inputs.size()),
        .finished_recording = [this] { return replays.finished_recording(); }};
    if (ghosts.after_run(ghost_run(launch, mode, run), end, replays.kept, lap_events)) {
        menus.quick.ghost_dialog_pending = true;
    }
    const bool championship = launch.from_menu && launch.request.round > 0;
    menus.quick.items.after_run(kind, run.finished, lap_events.run_new_best,
                                championship && launch.request.last_round);
    return true;
}

bool RaceScreen::queue_run_prize(RunPrize prize) {
    const menu::flow::GameRequest& request = launch.request;
    switch (prize) {
    case RunPrize::event_prize:
        return game::queue_race_prize(
            request.record_code.empty() ? request.code : request.record_code,
            run_outcome(run).place);
    case RunPrize::arcade_trophy:
        return game::queue_arcade_trophy(request.code);
    case RunPrize::none:
        break;
    }
    return false;
}

void RaceScreen::after_run(App& app) {
    RunPrize prize = RunPrize::none;
    if (!wrap_up_run(app, &prize)) {
        return;
    }
    result.prize_queued = queue_run_prize(prize) || result.prize_queued;
    race::RunOutcome outcome = run_outcome(run);
    outcome.recorded = result.record();
    bool notice = false;
    if (quick_menu_run(launch, run, vfs()).vexlin_menus) {
        menu::flow::GameResult finish = result.latch.with_finish(build_result(result.facts()));
        finish.course = setup.course_name;
        notice = game::queue_vexlin_notice(finish);
    }
    const AfterRunShow show =
        show_after_run(run_kind(launch, mode, run), outcome, result.prize_queued, notice);
    if (show.auto_replay) {
        replays.auto_replay_pending = true;
        if (!show.presentation) {
            start_auto_replay(app);
        } else {
            app.push(menu::screens::make_presentation_screen());
        }
        return;
    }
    open_quick_menu(app);
    if (show.presentation) {
        result.top3_pending = show.record;
        app.push(menu::screens::make_presentation_screen());
    }
}

void RaceScreen::open_preset_quick_menu(App& app) {
    // The preset skips the results and the automatic replay, not the end of the run: the menu
    // offers what it offers after any finished run, its replay and its result included.
    if (!run.finished && !result.latch.latched) {
        return;
    }
    if (wrap_up_run(app)) {
        open_quick_menu(app);
    }
}

namespace {

constexpr std::uint16_t kDemoEnders = pad_bit(PadButton::Start) | pad_bit(PadButton::Select) |
                                      pad_bit(PadButton::Cross) | pad_bit(PadButton::Circle) |
                                      pad_bit(PadButton::Triangle) | pad_bit(PadButton::Square);

}  // namespace

bool RaceScreen::end_attract_demo(App& app) {
    if (!mode.attract_demo || mode.career_preview) {
        return false;
    }
    const bool button = (app.menu_input.pressed & kDemoEnders) != 0;
    const double limit = launch.demo_time_limit;
    const bool timed_out = limit > 0 && run.race_clock >= limit - 1e-9;
    const bool finished = run.finished && run.after_finish_time > 3;
    if (!button && !timed_out && !finished) {
        return false;
    }
    result.ended_by_start = button || finished;
    const char* reason = button ? "button" : timed_out ? "time limit" : "finish";
    log_message(LogLevel::info, "Attract demo: ended at %.3f s (%s)", run.race_clock, reason);
    leave(app);
    return true;
}

bool RaceScreen::preset_pause_due() {
    DebugPreset& preset = launch.preset;
    if (preset.pause_at <= 0 || run.race_clock < preset.pause_at || mode.paused ||
        mode.quick_menu_open) {
        return false;
    }
    preset.pause_at = 0;
    return true;
}

void RaceScreen::check_run_end(App& app) {
    const race::RaceField* field = run.field.get();
    const bool second_finished = run.has_second() && field->second_finish() >= 0;
    if ((!run.finished && !second_finished) || mode.replay_playing || mode.quick_menu_shown) {
        return;
    }
    const bool confirm = menu_confirms(app.menu_input.pressed);
    if (result.results_over(launch, run, solo, result_panel.pages, confirm)) {
        exit_transition.begin(ExitThen::run_end);
    }
}

ResultPanelRun RaceScreen::result_panel_run() {
    ChampionshipPoints points;
    points.before = launch.request.points;
    points.table = launch.request.points_table;
    points.language = setup.language;
    ResultPanelRun panel{
        .run = run, .mode = mode, .source = result_source(launch, setup, run), .points = points};
    if (app_) {
        panel.draw_icon = [this](std::int32_t car, const SDL_FRect& rect, std::size_t slot) {
            HudFrame shown = hud_frame();
            hud.draw_car_icon(shown, car, rect, slot, true);
        };
    }
    return panel;
}

void RaceScreen::restart_keeping_result() {
    // A retry is a run of its own and reports itself; what drives behind the menus is not, so
    // the run the player drove stays the one posted, its distance counted from its own start.
    KeptResult::Held held = result.hold();
    restart(false);
    result.restore(std::move(held));
}

const Vfs* RaceScreen::vfs() const {
    return app_ ? app_->vfs.get() : nullptr;
}

AudioEngine* RaceScreen::engine() const {
    return app_ ? app_->audio.get() : nullptr;
}

}  // namespace trov::race_screen
