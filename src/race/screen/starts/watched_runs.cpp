/*
 * Decides when a run that is only watched starts, loops or ends, and describes each change as a
 * `WatchedStep` for the screen to carry out. The methods check the current mode, run and launch
 * first, and an empty step means that nothing is to change. Between calls the class remembers just
 * which recording a preview plays, whether a menu was open when a demonstration began, and the
 * demonstration itself. Because the screen acts after a method returns, whatever the action will
 * disturb, such as the open menu, is read while the step is being built.
 */
#include "race/screen/starts/watched_runs.h"

#include <string>
#include <utility>

#include "core/log/log.h"
#include "disc/vfs.h"
#include "game/career/events/career_codes.h"
#include "pad/pad_state.h"
#include "race/menus/quick/quick_rules.h"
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

namespace trov::race_screen {

namespace {

using Action = WatchedStep::Action;
using ModeChange = WatchedStep::ModeChange;
using Then = WatchedStep::Then;

/// What `race::menu_backdrop` asks to run behind the menu.
constexpr int kBackdropRace = 1;
// `start_backdrop` hands this choice over to `start_preview`.
constexpr int kPreviewBehind = 2;

/// The buttons that end an attract demonstration.
constexpr std::uint16_t kDemoEnders = pad_bit(PadButton::Start) | pad_bit(PadButton::Select) |
                                      pad_bit(PadButton::Cross) | pad_bit(PadButton::Circle) |
                                      pad_bit(PadButton::Triangle) | pad_bit(PadButton::Square);

// A restart that leaves the mode, the menu and the set-aside run alone, for a demonstration that
// loops within its preview.
WatchedStep restart_then(Then then) {
    return {.action = WatchedStep::Action::restart, .then = then};
}

}  // namespace

// Picks what runs behind the menu from the run's kind, then returns a preview step, a restart step
// or an empty one.
WatchedStep WatchedRuns::start_backdrop(bool before_run, const Vfs* vfs) {
    const RunMode& mode = race_.mode;
    const Run& run = race_.run;
    const Launch& launch = race_.launch;
    int choice = race::menu_backdrop(run_kind(launch, mode, run), before_run ? 1 : 0);
    // This comes before the preview test, so where both conditions hold the race replaces a
    // preview or an empty choice.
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
    // A restart needs a loaded track and car, and it must not cut off a preview or demonstration
    // that is already running.
    if (!run.track() || !run.player_vehicle() || mode.preview_running() || mode.demo_playing()) {
        return {};
    }
    return restart_behind_menu({.set_aside_own_run = true,
                                .mode = ModeChange::start_backdrop,
                                .then = Then::backdrop_started});
}

// Without `restart_run` the step changes the mode and settles, but restarts nothing and holds no
// menu.
WatchedStep WatchedRuns::end_backdrop(bool restart_run) const {
    if (!race_.mode.menu_backdrop()) {
        return {};
    }
    const WatchedStep step{.mode = ModeChange::end_backdrop, .then = Then::backdrop_ended};
    return restart_run ? restart_behind_menu(step) : step;
}

WatchedStep WatchedRuns::stop_backdrop(bool restart_run) const {
    WatchedStep step = end_backdrop(restart_run);
    // `end_backdrop` returns an empty step when no backdrop runs. Testing `then` keeps that step
    // empty, so the race is not silenced for nothing.
    if (step.then == Then::backdrop_ended) {
        step.then = Then::backdrop_stopped;
        step.silence = true;
    }
    return step;
}

// Tries the player's own recording first and the disc's demonstration second. An empty step comes
// back when a preview already runs or neither source is available.
WatchedStep WatchedRuns::start_preview(const Vfs* vfs) {
    const RunMode& mode = race_.mode;
    const Run& run = race_.run;
    const Launch& launch = race_.launch;
    if (!run.track() || !run.player_vehicle() || mode.preview_running()) {
        return {};
    }
    if (vexlin_menus(launch, vfs) && launch.request.lead_car) {
        return {};
    }
    // The own run is previewed only if the quick menu has shown, the recorder holds at least one
    // tick and the licence result is not unfinished. Failing one of these falls through to the
    // demonstration.
    if (mode.quick_menu_shown() && race_.replays.recorded_ticks() != 0 &&
        !race_.result.licence_unfinished()) {
        // Tells `loop_preview` to watch the playback's end rather than the demonstration's;
        // `stop_preview` clears it.
        preview_own_run_ = true;
        return {.set_aside_own_run = true,
                .mode = ModeChange::start_own_run_preview,
                .action = Action::play_set_aside,
                .then = Then::own_run_previewed};
    }
    if (!demo_.holds()) {
        return {};
    }
    return {.set_aside_own_run = true,
            .mode = ModeChange::start_demo_preview,
            .action = Action::restart,
            .then = Then::demo_previewed};
}

WatchedStep WatchedRuns::stop_preview() {
    if (!race_.mode.preview_running()) {
        return {};
    }
    preview_own_run_ = false;
    // `is_open()` is read here, before the restart is carried out, so the step carries the menu's
    // state from before it.
    return {.mode = ModeChange::stop_preview,
            .action = Action::restart,
            .then = Then::preview_stopped,
            .menu_was_open = race_.quick_menus.is_open(),
            .silence = true};
}

WatchedStep WatchedRuns::loop_preview() const {
    if (preview_own_run_) {
        // The disc's demonstration may have been watched to its end before; that end is not this
        // preview's.
        const Playback& playback = race_.mode.playback();
        // A playback that has stopped counts as run out, as does one standing at its end. The
        // recording must still be set aside, or there is nothing to play again and the step stays
        // empty.
        const bool ran_out = !playback.playing() || playback.at_end();
        const bool set_aside = race_.replays.latched().backdrop_replay().has_value();
        return ran_out && set_aside
                   ? WatchedStep{.action = Action::play_set_aside, .then = Then::own_run_previewed}
                   : WatchedStep{};
    }
    if (demo_.past_end()) {
        return restart_then(Then::demo_looped);
    }
    return {};
}

WatchedStep WatchedRuns::start_demo() {
    const Run& run = race_.run;
    if (!run.track() || !run.player_vehicle()) {
        return {};
    }
    // This branch plays the run's own recording without a mode change, and latches the result only
    // if the run has finished.
    if (!demo_.holds()) {
        // Without the disc's demonstration the player's own run is shown.
        return {.take_result = run.finished(),
                .close_menu = true,
                .action = Action::play_own_run,
                .then = Then::own_run_shown};
    }
    // Noted now because the step returned below closes the menu; later the answer would be lost.
    demo_started_from_menu_ = race_.quick_menus.is_open();
    return {.set_aside_own_run = true,
            .close_menu = true,
            .mode = ModeChange::start_demo,
            .action = Action::restart,
            .then = Then::demo_started,
            .restart_director = true};
}

// Checks no mode itself, so the caller must know that a demonstration is running.
WatchedStep WatchedRuns::end_demo() {
    return {.mode = ModeChange::end_demo,
            .action = Action::restart,
            .then = Then::demo_ended,
            .silence = true};
}

void WatchedRuns::find_demonstration(const Vfs* vfs, const race::SparkPointSource& sparks) {
    const Launch& launch = race_.launch;
    const std::string name =
        demo_name_of(launch.license_event, launch.demo_name, launch.time_trial_event,
                     game::time_trial_index(launch.time_trial_event) >= 0);
    // `ask_disc_once` stands last so that an empty name or a null `vfs` does not use up the single
    // lookup.
    if (name.empty() || !vfs || !demo_.ask_disc_once()) {
        return;
    }
    const Run& run = race_.run;
    const data::CarDatabase& database = race_.setup.database;
    std::string failure;
    // Program data is loaded only for an event that the database knows. If it is unknown or the
    // load fails, the demonstration is loaded with a null program.
    const bool program = database.event(name) != nullptr && run.load_program_data(*vfs, failure);
    demo_.hold(load_demonstration(*vfs, name, database,
                                  program ? run.program_data().get() : nullptr, sparks));
}

DemoEnd WatchedRuns::attract_demo_over(std::uint16_t pressed) const {
    const RunMode& mode = race_.mode;
    const Run& run = race_.run;
    if (!mode.attract_demo() || mode.career_preview()) {
        return {};
    }
    const bool button = (pressed & kDemoEnders) != 0;
    const double limit = race_.launch.demo_time_limit;
    // A limit of zero or less means none. The small tolerance absorbs rounding in the clock: with
    // a limit of 30, a clock at 29.9999999995 already counts as timed out.
    const bool timed_out = limit > 0 && run.race_clock() >= limit - 1e-9;
    const bool finished = run.finished() && run.tally().after_finish_time() > 3;
    if (!button && !timed_out && !finished) {
        return {};
    }
    // When several causes hold at once, the log names the first in this order, while
    // `ended_by_start` is false only if the time limit alone ended it.
    const char* reason = button ? "button" : timed_out ? "time limit" : "finish";
    log_message(LogLevel::info, "Attract demo: ended at %.3f s (%s)", run.race_clock(), reason);
    return {.over = true, .ended_by_start = button || finished};
}

WatchedStep WatchedRuns::restart_behind_menu(WatchedStep step) const {
    // The menu stays up and the run's result stays what it was.
    step.action = Action::restart;
    // The restart forgets these three, so they are copied into the step beforehand for the screen
    // to give back.
    step.held = HeldMenu{.open = race_.quick_menus.is_open(),
                         .shown = race_.mode.quick_menu_shown(),
                         .last_run = race_.replays.latched().last_run_replay()};
    return step;
}

}  // namespace trov::race_screen
