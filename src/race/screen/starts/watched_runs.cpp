#include "race/screen/starts/watched_runs.h"

#include <string>
#include <utility>

#include "core/log/log.h"
#include "disc/vfs.h"
#include "game/career/events/career_codes.h"
#include "pad/pad_state.h"
#include "race/menus/quick/quick_rules.h"
#include "race/screen/hud/hud_clocks.h"
#include "race/screen/hud/race_sources.h"
#include "race/screen/launch/launch.h"
#include "race/screen/launch/race_setup.h"
#include "race/screen/launch/run.h"
#include "race/screen/launch/run_mode.h"
#include "race/screen/menus/quick_menus.h"
#include "race/screen/results/run_end.h"
#include "race/screen/runs/latched_result.h"
#include "race/screen/runs/race_facts.h"
#include "race/screen/runs/run_replays.h"
#include "race/screen/world/cameras/cameras.h"
#include "race/screen/world/world.h"
#include "sim/field/race_vehicle.h"

namespace trov::race_screen {

namespace {

using Then = WatchedStep::Then;

/// What `race::menu_backdrop` asks to run behind the menu.
constexpr int kBackdropRace = 1;
constexpr int kPreviewBehind = 2;

/// The buttons that end an attract demonstration.
constexpr std::uint16_t kDemoEnders = pad_bit(PadButton::Start) | pad_bit(PadButton::Select) |
                                      pad_bit(PadButton::Cross) | pad_bit(PadButton::Circle) |
                                      pad_bit(PadButton::Triangle) | pad_bit(PadButton::Square);

/// The quick menu up or down, as it stood or as the run's end asks.
void show_menu(QuickMenus& menus, bool open) {
    if (open) {
        menus.open();
    } else {
        menus.close();
    }
}

WatchedStep restart_then(Then then) {
    return {.action = WatchedStep::Action::restart, .then = then};
}

WatchedStep play_then(race::Replay replay, Then then) {
    return {.action = WatchedStep::Action::play, .replay = std::move(replay), .then = then};
}

}  // namespace

WatchedStep WatchedRuns::start_backdrop(bool before_run, const Vfs* vfs) {
    RunMode& mode = race_.mode;
    const Run& run = race_.run;
    const Launch& launch = race_.launch;
    int choice = race::menu_backdrop(run_kind(launch, mode, run), before_run ? 1 : 0);
    if (quick_menu_run(launch, run, vfs).vexlin_menus &&
        vexlin_backdrop(run_facts(launch, mode, run))) {
        choice = kBackdropRace;
    }
    if (choice == kPreviewBehind) {
        // A licence test previews its run instead: a preview stopped by a choice that came to
        // nothing, such as leaving and then staying, starts again on the menu's next frame.
        return start_preview(vfs);
    }
    if (choice != kBackdropRace) {
        return {};
    }
    if (!run.track() || !run.player_vehicle() || mode.preview_running() || mode.demo_playing()) {
        return {};
    }
    mode.start_backdrop();
    race_.replays.set_aside_own_run();
    return restart_behind_menu(Then::backdrop_started);
}

WatchedStep WatchedRuns::end_backdrop(bool restart_run) {
    RunMode& mode = race_.mode;
    if (!mode.menu_backdrop()) {
        return {};
    }
    mode.end_backdrop();
    return restart_run ? restart_behind_menu(Then::backdrop_ended)
                       : WatchedStep{.then = Then::backdrop_ended};
}

WatchedStep WatchedRuns::stop_backdrop(bool restart_run) {
    WatchedStep step = end_backdrop(restart_run);
    if (step.then == Then::backdrop_ended) {
        step.then = Then::backdrop_stopped;
        step.silence = true;
    }
    return step;
}

WatchedStep WatchedRuns::start_preview(const Vfs* vfs) {
    RunMode& mode = race_.mode;
    const Run& run = race_.run;
    const Launch& launch = race_.launch;
    RunReplays& replays = race_.replays;
    if (!run.track() || !run.player_vehicle() || mode.preview_running()) {
        return {};
    }
    if (vexlin_menus(launch, vfs) && launch.request.lead_car) {
        return {};
    }
    if (mode.quick_menu_shown() && replays.recorded_ticks() != 0 &&
        !race_.result.licence_unfinished()) {
        const race::Replay& own_run = replays.set_aside_own_run();
        mode.start_own_run_preview();
        demo.preview_own_run = true;
        return play_then(own_run, Then::own_run_previewed);
    }
    if (!demo.holds()) {
        return {};
    }
    replays.set_aside_own_run();
    mode.start_demo_preview();
    return restart_then(Then::demo_previewed);
}

WatchedStep WatchedRuns::stop_preview() {
    RunMode& mode = race_.mode;
    if (!mode.preview_running()) {
        return {};
    }
    mode.stop_preview();
    demo.preview_own_run = false;
    held_.open = race_.quick_menus.is_open();
    WatchedStep step = restart_then(Then::preview_stopped);
    step.silence = true;
    return step;
}

WatchedStep WatchedRuns::loop_preview() {
    if (demo.preview_own_run) {
        // The disc's demonstration may have been watched to its end before; that end is not this
        // preview's.
        const Playback& playback = race_.mode.playback();
        const bool ran_out = !playback.playing() || playback.at_end();
        const std::optional<race::Replay>& own_run = race_.replays.latched().backdrop_replay();
        return ran_out && own_run ? play_then(*own_run, Then::own_run_previewed) : WatchedStep{};
    }
    if (demo.past_end()) {
        return restart_then(Then::demo_looped);
    }
    return {};
}

WatchedStep WatchedRuns::start_demo() {
    RunMode& mode = race_.mode;
    const Run& run = race_.run;
    RunReplays& replays = race_.replays;
    if (!run.track() || !run.player_vehicle()) {
        return {};
    }
    if (!demo.holds()) {
        // Without the disc's demonstration the player's own run is shown.
        if (run.finished()) {
            race_.result.take(race_.kept_rows);
        }
        race_.quick_menus.close();
        return play_then(replays.finished_recording(), Then::own_run_shown);
    }
    demo.started_from_menu = race_.quick_menus.is_open();
    replays.set_aside_own_run();
    race_.quick_menus.close();
    mode.start_demo();
    WatchedStep step = restart_then(Then::demo_started);
    step.restart_director = true;
    return step;
}

WatchedStep WatchedRuns::end_demo() {
    race_.mode.end_demo();
    WatchedStep step = restart_then(Then::demo_ended);
    step.silence = true;
    return step;
}

void WatchedRuns::find_demonstration(const Vfs* vfs) {
    const Launch& launch = race_.launch;
    const std::string name =
        demo_name_of(launch.license_event, launch.demo_name, launch.time_trial_event,
                     game::time_trial_index(launch.time_trial_event) >= 0);
    if (name.empty() || demo.demo_tried || !vfs) {
        return;
    }
    demo.demo_tried = true;
    Run& run = race_.run;
    const data::CarDatabase& database = race_.setup.database;
    std::string failure;
    const bool program = database.event(name) != nullptr && run.load_program_data(*vfs, failure);
    const race::SparkPointSource sparks = [&world = race_.world, vfs](const std::string& model) {
        return world.car_spark_points(*vfs, model);
    };
    demo.found = load_demonstration(*vfs, name, database,
                                    program ? run.program_data().get() : nullptr, sparks);
}

DemoEnd WatchedRuns::attract_demo_over(std::uint16_t pressed) {
    const RunMode& mode = race_.mode;
    const Run& run = race_.run;
    if (!mode.attract_demo() || mode.career_preview()) {
        return {};
    }
    const bool button = (pressed & kDemoEnders) != 0;
    const double limit = race_.launch.demo_time_limit;
    const bool timed_out = limit > 0 && run.race_clock() >= limit - 1e-9;
    const bool finished = run.finished() && run.tally().after_finish_time() > 3;
    if (!button && !timed_out && !finished) {
        return {};
    }
    const char* reason = button ? "button" : timed_out ? "time limit" : "finish";
    log_message(LogLevel::info, "Attract demo: ended at %.3f s (%s)", run.race_clock(), reason);
    return {.over = true, .ended_by_start = button || finished};
}

void WatchedRuns::settle(Then then) {
    RunMode& mode = race_.mode;
    restore_menu();
    switch (then) {
    case Then::backdrop_started:
        take_backdrop_run();
        break;
    case Then::backdrop_ended:
        give_back_run();
        break;
    case Then::backdrop_stopped:
        give_back_run();
        race_.run.tally().restore_lap_times(race_.replays.kept_lap_times());
        break;
    case Then::own_run_previewed:
        mode.note_quick_menu_shown();
        race_.quick_menus.open();
        back_to_live_camera();
        break;
    case Then::demo_previewed:
        race_.quick_menus.open();
        rewind_demo();
        if (race_.cameras.camera().mode == race::CameraMode::replay_tv) {
            back_to_live_camera();
        }
        break;
    case Then::preview_stopped:
        show_menu(race_.quick_menus, held_.open);
        back_to_live_camera();
        race_.replays.restore_pre_demo_run();
        break;
    case Then::demo_looped:
        race_.quick_menus.open();
        rewind_demo();
        break;
    case Then::own_run_shown:
        race_.replays.exit_at_replay_end(mode.replay_playing() && !race_.launch.from_theater);
        show_menu(race_.quick_menus, !mode.replay_playing());
        break;
    case Then::demo_started:
        rewind_demo();
        film_demo();
        break;
    case Then::demo_ended:
        back_to_live_camera();
        race_.replays.restore_pre_demo_run();
        race_.quick_menus.open();
        break;
    case Then::none:
        break;
    }
}

void WatchedRuns::take_backdrop_run() {
    RunMode& mode = race_.mode;
    Run& run = race_.run;
    race_.replays.latch_set_aside_run();
    if (!run.player_vehicle()) {
        return;
    }
    // The course's title belongs to a run of the player's, not to what drives behind the menu.
    race_.clocks.start(race::RunKind::time_trial,
                       title_facts(race_.setup, race_.launch, mode, run, 0));
    back_to_live_camera();
    run.drawn().show(run.player_vehicle()->state());
    race_.cameras.camera().snap(run.drawn().player());
}

void WatchedRuns::rewind_demo() {
    demo.demo_index = 0;
    demo.begin_run();
}

void WatchedRuns::film_demo() {
    race::CameraRig& rig = race_.cameras.camera();
    if (rig.mode != race::CameraMode::replay_tv) {
        race_.cameras.keep_live_mode(rig.mode);
    }
    rig.set_mode(race::CameraMode::replay_tv);
}

WatchedStep WatchedRuns::restart_behind_menu(Then then) {
    // The menu stays up and the run's result stays what it was.
    held_.behind_menu = true;
    held_.open = race_.quick_menus.is_open();
    held_.shown = race_.mode.quick_menu_shown();
    held_.last_run = race_.replays.latched().last_run_replay();
    return restart_then(then);
}

void WatchedRuns::restore_menu() {
    if (!std::exchange(held_.behind_menu, false)) {
        return;
    }
    show_menu(race_.quick_menus, held_.open);
    race_.mode.restore_quick_menu_shown(held_.shown);
    race_.replays.restore_last_run(std::move(held_.last_run));
    held_.last_run.reset();
}

void WatchedRuns::back_to_live_camera() {
    race_.cameras.camera().set_mode(race_.cameras.live_camera_mode());
}

void WatchedRuns::give_back_run() {
    race_.replays.restore_pre_demo_run();
    back_to_live_camera();
}

}  // namespace trov::race_screen
