/*
 * Carries out a decided change between the player's own run, the run behind the menu, previews and
 * demos. It comes in two halves: `begin_watched_step` saves what the change would lose and
 * switches the mode, and `settle_watched_step` then puts the menu, cameras, recordings and titles
 * in line with it. The second half must come after the first, since some of its choices read the
 * new mode. The step itself decides nothing here; it only names what to do.
 */
#include "race/screen/run_steps/watched_steps.h"

#include <utility>

#include "race/screen/hud/race_sources.h"
#include "race/screen/race_parts.h"
#include "sim/field/race_vehicle.h"

namespace trov::race_screen {

namespace {

using ModeChange = WatchedStep::ModeChange;
using Then = WatchedStep::Then;

/// The quick menu up or down, as it stood or as the run's end asks.
void show_menu(QuickMenus& menus, bool open) {
    if (open) {
        menus.open();
    } else {
        menus.close();
    }
}

void change_mode(RunMode& mode, ModeChange change) {
    switch (change) {
    case ModeChange::start_backdrop:
        mode.start_backdrop();
        break;
    case ModeChange::end_backdrop:
        mode.end_backdrop();
        break;
    case ModeChange::start_own_run_preview:
        mode.start_own_run_preview();
        break;
    case ModeChange::start_demo_preview:
        mode.start_demo_preview();
        break;
    case ModeChange::stop_preview:
        mode.stop_preview();
        break;
    case ModeChange::start_demo:
        mode.start_demo();
        break;
    case ModeChange::end_demo:
        mode.end_demo();
        break;
    case ModeChange::none:
        break;
    }
}

/// The menu and the last run's replay as they were before the run behind the menu started again.
void give_back_menu(RaceParts& parts, HeldMenu held) {
    show_menu(parts.menus.quick, held.open);
    parts.mode.restore_quick_menu_shown(held.shown);
    parts.replays.restore_last_run(std::move(held.last_run));
}

/// The recorder gets the player's own run back, and the camera the player's view.
void give_back_run(RaceParts& parts) {
    parts.replays.restore_pre_demo_run();
    parts.cameras.show_live_view();
}

/// The run set aside becomes the last run's, and the player's car and title come back.
void take_backdrop_run(RaceParts& parts) {
    Run& run = parts.run;
    // This comes before the check for a car, so the set-aside run is kept even when there is no
    // car to show.
    parts.replays.latch_set_aside_run();
    if (!run.player_vehicle()) {
        return;
    }
    // The course's title belongs to a run of the player's, not to what drives behind the menu.
    parts.hud.clocks.start(race::RunKind::time_trial,
                           title_facts(parts.setup, parts.launch, parts.mode, run, 0));
    parts.cameras.show_live_view();
    // The car's drawn state has to be put in place before the camera snaps to it, or the view
    // would start from the old one.
    run.show_player_where_it_stands();
    parts.cameras.snap_player(run.drawn().player());
}

void settle_preview(RaceParts& parts, Then then, bool menu_was_open) {
    QuickMenus& menus = parts.menus.quick;
    switch (then) {
    case Then::own_run_previewed:
        // The own run's preview is the only one that notes the menu as shown.
        parts.mode.note_quick_menu_shown();
        menus.open();
        parts.cameras.show_live_view();
        break;
    case Then::demo_previewed:
        menus.open();
        parts.watched.rewind_demo();
        // Only the TV camera is swapped for the live view; a view of another kind survives the
        // preview.
        if (parts.cameras.camera().mode == race::CameraMode::replay_tv) {
            parts.cameras.show_live_view();
        }
        break;
    case Then::preview_stopped:
        // Stopping a preview puts the menu back as it stood: one that was closed stays closed.
        show_menu(menus, menu_was_open);
        parts.cameras.show_live_view();
        parts.replays.restore_pre_demo_run();
        break;
    // A loop rewinds the demo like a fresh preview, but leaves the camera where it is.
    case Then::demo_looped:
        menus.open();
        parts.watched.rewind_demo();
        break;
    default:
        break;
    }
}

void settle_demo(RaceParts& parts, Then then) {
    QuickMenus& menus = parts.menus.quick;
    const RunMode& mode = parts.mode;
    switch (then) {
    case Then::own_run_shown:
        // A replay that did not come from the theater goes on to the menus at its end, and runs
        // with the quick menu closed. From the theater the menu is closed too, but the flag is
        // false. If nothing replays, the flag is false and the menu opens.
        parts.replays.exit_at_replay_end(mode.replay_playing() && !parts.launch.from_theater);
        show_menu(menus, !mode.replay_playing());
        break;
    case Then::demo_started:
        parts.watched.rewind_demo();
        parts.cameras.film_demo_on_tv();
        break;
    case Then::demo_ended:
        // The demo's end undoes its start: the live view replaces the TV camera, and the recorder
        // gets the player's run back before the menu opens.
        parts.cameras.show_live_view();
        parts.replays.restore_pre_demo_run();
        menus.open();
        break;
    default:
        break;
    }
}

}  // namespace

void begin_watched_step(RaceParts& parts, const WatchedStep& step) {
    if (step.take_result) {
        // The result takes the rows that the quick menu keeps, so this has to come before the menu
        // may be closed below.
        parts.result.take(parts.menus.quick.kept_rows());
    }
    if (step.set_aside_own_run) {
        // The player's recording is put aside while the old mode still holds, before anything else
        // starts to play.
        parts.replays.set_aside_own_run();
    }
    if (step.close_menu) {
        parts.menus.quick.close();
    }
    change_mode(parts.mode, step.mode);
}

void settle_watched_step(RaceParts& parts, const WatchedStep& step) {
    // The held menu goes back first, so that a case below which opens or closes the menu has the
    // last word.
    if (step.held) {
        give_back_menu(parts, *step.held);
    }
    switch (step.then) {
    case Then::backdrop_started:
        take_backdrop_run(parts);
        break;
    case Then::backdrop_ended:
        give_back_run(parts);
        break;
    // Stopping differs from ending in one thing: the lap times kept from the last run return to
    // the run as well.
    case Then::backdrop_stopped:
        give_back_run(parts);
        parts.run.restore_lap_times(parts.replays.kept_lap_times());
        break;
    case Then::own_run_previewed:
    case Then::demo_previewed:
    case Then::preview_stopped:
    case Then::demo_looped:
        settle_preview(parts, step.then, step.menu_was_open);
        break;
    case Then::own_run_shown:
    case Then::demo_started:
    case Then::demo_ended:
        settle_demo(parts, step.then);
        break;
    case Then::none:
        break;
    }
}

}  // namespace trov::race_screen
