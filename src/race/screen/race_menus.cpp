// The race menus as the screen runs them, and the end of a run that leads to them: the pause's
// choices over a race, a replay or a demonstration, the pre-race and quick menus with their
// OPTIONS and SETTINGS panels and what each choice does, the menus' pointer; a pause exit that may
// count as the finish, what follows a run, and the result it keeps.

#include "race/screen/race_screen.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "app/app.h"
#include "audio/audio_engine.h"
#include "core/log/log.h"
#include "disc/release/region.h"
#include "disc/vfs.h"
#include "input/input_manager.h"
#include "menu/career/pages/career_shows.h"
#include "menu/career/races/career_arcade.h"
#include "menu/career/saves/session_runs.h"
#include "menu/career/vexlin/vexlin_results.h"
#include "menu/flow/game_options.h"
#include "menu/flow/game_request.h"
#include "menu/flow/pad_word.h"
#include "menu/screens/zv_setting_screen.h"
#include "race/menus/overlays/license_result_overlay.h"
#include "race/menus/quick/quick_rules.h"
#include "race/menus/results/result_texts.h"
#include "race/screen/drive/drive_presses.h"
#include "race/screen/facts/menu_facts.h"
#include "race/screen/facts/menu_texts.h"
#include "race/screen/hud/race_sources.h"
#include "race/screen/results/latch_list.h"
#include "race/screen/results/leave_plan.h"
#include "race/screen/results/records/records.h"
#include "race/screen/results/result_rows.h"
#include "race/screen/results/results_wait.h"
#include "race/screen/run_steps/field_build.h"
#include "race/screen/run_steps/race_pause.h"
#include "race/screen/starts/field_request.h"
#include "race/track/race_track.h"
#include "sim/field/exact_services.h"

namespace trov::race_screen {

namespace {

/// The career's car settings for a career car, else the quick menu's own SETTINGS panel.
void open_car_settings(App& app, const Launch& launch, const QuickMenuRun& run, QuickMenus& menus) {
    const bool garage_car = career_car(launch, run.vexlin_menus);
    // Three routes part here. A menu-launched garage car whose mode begins with go_ opens the
    // settings screen by the request's code, after the music stops. Under the vexlin menus a
    // garage car opens the same screen by the run's event code. Other runs get the panel inside
    // the quick menu.
    if (run.from_menu && !run.quick_race && garage_car && run.mode.starts_with("go_")) {
        if (app.audio) {
            app.audio->stop_music();
        }
        app.push(menu::screens::make_zv_setting_screen(launch.request.code));
        menus.note_car_settings_opened();
    } else if (run.vexlin_menus && garage_car) {
        app.push(menu::screens::make_zv_setting_screen(run.event_code));
        menus.note_car_settings_opened();
    } else {
        menus.open_panel(QuickPanel::settings);
    }
}

/// The records of the run's course, or the career's list of them on its own screen.
void open_records(App& app, MenuStack& menus, const Launch& launch, const Run& run,
                  RaceSetup& setup) {
    // A career run's records are one of the career's lists, which its own screen shows.
    if (const std::string key = records_key(records_key_facts(launch, run, setup.course_name));
        !key.empty()) {
        // A non-empty key goes to a screen of its own, and the return keeps the saved replays'
        // list from opening beneath it.
        app.push(menu::screens::make_records_screen(key));
        return;
    }
    // The career keeps record lists of its own, each with a screen of its own; until it does,
    // every run shows the course's records from the saved replays.
    const auto car_name = [&setup](const std::string& car) {
        return setup.car_display_name(car, false);
    };
    menus.records.open(replay_dir(app), setup.course_name, car_name, app.vfs.get(), app.renderer,
                       setup.language);
    menus.show_records();
}

/// The place (0 first, -1 none) that a run's result reports to the menus, which book it.
std::int32_t reported_place(const menu::flow::GameResult& result) {
    // Position 1 gives 0 and position 3 gives 2. An unfinished run, or a finished one at position
    // 0, gives -1, so a missing place cannot pass for the winner's 0.
    return result.finished && result.position >= 1 ? result.position - 1 : -1;
}

/// Queues the career's prize or arcade trophy of the run; true when one was queued. The prize is
/// that of the place its latched result reports, so the page counts up what the career books.
bool queue_run_prize(RunPrize prize, const menu::flow::GameRequest& request,
                     const menu::flow::GameResult& result) {
    // An event prize goes under the record code when the request has one, else under the plain
    // code; a trophy uses the plain code. With no prize the answer is false, which after_run notes
    // as nothing queued.
    switch (prize) {
    case RunPrize::event_prize:
        return game::queue_race_prize(
            request.record_code.empty() ? request.code : request.record_code,
            reported_place(result));
    case RunPrize::arcade_trophy:
        return game::queue_arcade_trophy(request.code);
    case RunPrize::none:
        break;
    }
    return false;
}

/// The pause's choices that only a component answers; false for those that the screen's own
/// sequence carries out.
bool use_pause_tool(App& app, PauseCommand command, RaceParts& parts, CaptureLayer& capture,
                    Toast& toasts) {
    // The return value is the agreement with carry_out: true means the choice is dealt with and
    // the screen's own switch is skipped, so a case added there for a command handled here would
    // not be reached.
    Drivers& drivers = parts.drivers;
    switch (command) {
    case PauseCommand::no_restart:
        parts.mode.resume();
        toasts.show("Online races cannot be restarted");
        return true;
    case PauseCommand::replay_options:
        open_replay_options(app, parts);
        return true;
    case PauseCommand::save_replay:
        toasts.show_if(parts.replays.save_current(replay_dir(app)));
        return true;
    case PauseCommand::next_camera:
        parts.cameras.next_view(0);
        return true;
    case PauseCommand::toggle_gearbox:
        drivers.toggle_gearbox();
        return true;
    case PauseCommand::photo_mode:
        capture.open_photo(app);
        return true;
    case PauseCommand::video_export:
        capture.open_export_setup(app);
        return true;
    case PauseCommand::replay_picture:
        capture.next_replay_picture(app);
        return true;
    default:
        return false;
    }
}

/// The quick menu's commands that only a component answers: the saves, the ghost, the records,
/// the data logger, the car's setting and the game save.
void carry_out_on_parts(App& app, QuickCommand::Kind kind, RaceParts& parts, Toast& toasts,
                        const App* screen_app) {
    Ghosts& ghosts = parts.ghosts;
    using Kind = QuickCommand::Kind;
    Launch& launch = parts.launch;
    Run& run = parts.run;
    MenuStack& menus = parts.menus;
    switch (kind) {
    case Kind::save_ghost:
        toasts.show_if(parts.replays.save_ghost(replay_dir(app)));
        break;
    case Kind::save_replay:
        toasts.show_if(parts.replays.save_current(replay_dir(app)));
        break;
    case Kind::take_ghost:
        if (ghosts.take_best_run(ghost_run(launch, parts.mode, run))) {
            run.best_lap_to_ghost();
        }
        break;
    case Kind::records:
        open_records(app, menus, launch, run, parts.setup);
        break;
    case Kind::logger:
        parts.logger.open_run_page(app);
        menus.quick.open_panel(QuickPanel::logger);
        break;
    case Kind::setting:
        open_car_settings(app, launch, quick_menu_run(launch, run, vfs_of(screen_app)),
                          menus.quick);
        break;
    case Kind::save_game:
        // Saving needs a run launched from the menu, not a quick run, and a round of 1 or more; at
        // round 0 the command does nothing. The save screen gets the latched result prepared for
        // leaving.
        if (launch.from_menu && !launch.request.quick_run && launch.request.round >= 1) {
            LatchedResult& result = parts.result;
            app.push(menu::screens::make_game_save_screen(
                result.latch().for_leave(build_result(result.facts()))));
        }
        break;
    default:
        break;
    }
}

/// The best saved run of the course and car becomes the ghost, as the quick menu asks.
void take_saved_ghost(App& app, RaceParts& parts, const FieldSources& field, Toast& toasts) {
    Ghosts& ghosts = parts.ghosts;
    const Launch& launch = parts.launch;
    Run& run = parts.run;
    FieldRequest request = field_request(app, field);
    request.playback = nullptr;
    request.ghost = nullptr;
    const SavedGhostSources sources{
        .folder = replay_dir(app),
        .run = ghost_run(launch, parts.mode, run),
        .kind = replay_kind(launch, run),
        .recording = parts.replays.recording(),
        .database = parts.setup.database,
        .vfs = app.vfs.get(),
        .request = request,
        .take_best_lap = [&run](const sim::exact::SoloRecorders* saved) {
            // The lambda holds run by reference, so sources may be used only while that run lives;
            // here it serves the one call below.
            return run.take_saved_best_lap(saved);
        }};
    toasts.show(ghosts.take_saved(sources));
}

/// The panels' values taken back into the controls, the options, the preset and the camera.
void take_panel_step(const PanelStep& step, RaceParts& parts) {
    Drivers& drivers = parts.drivers;
    RaceOptions& options = parts.options;
    Cameras& cameras = parts.cameras;
    LaunchPlan& plan = parts.launch.plan;
    // A step without options has nothing to take back, so controls, plan and camera keep their
    // values. menu_pointer relies on this, as it passes its panel step on whether or not a command
    // was chosen.
    if (!step.options) {
        return;
    }
    const OptionState& state = *step.options;
    drivers.choose_gearbox(state.automatic_gearbox);
    options.race_bgm = state.music_on;
    options.vib1 = state.vibration_on;
    plan.hud = state.hud_display_on;
    plan.split = state.split_preset;
    // Without this return each step with options would choose the live view again, even when only
    // the music or the vibration was altered.
    if (!step.camera_changed) {
        return;
    }
    cameras.choose_live_view(static_cast<race::CameraMode>(state.live_camera_mode),
                             state.custom_camera, parts.mode.replay_playing());
}

}  // namespace

// Applies one pause step in a fixed order: the song, the replay settings, then the command. The
// command comes last because it can leave or restart the race, and the settings belong to the run
// they were chosen in.
void RaceScreen::carry_out(App& app, const PauseStep& step) {
    if (step.song_step != 0) {
        audio.skip_song(app, step.song_step, mode.paused());
    }
    for (const race::ReplaySettings& settings : step.replay_settings) {
        cameras.apply_replay_settings(
            camera_run(run, world, mode, launch, audio.music, audio_of(app_), logs.race_debug())
                .directed,
            settings);
        cameras.direction().settings.save(app.config);
        app.save_config_soon();
        options.replay_se = cameras.direction().settings.se;
    }
    carry_out(app, step.command);
}

void RaceScreen::carry_out(App& app, PauseCommand command) {
    // The components answer first; the switch below sees only commands for which use_pause_tool
    // returned false.
    if (use_pause_tool(app, command, *this, capture, toasts)) {
        return;
    }
    switch (command) {
    case PauseCommand::resume:
        mode.resume();
        break;
    case PauseCommand::leave:
        mode.resume();
        leave(app);
        break;
    case PauseCommand::retry:
        mode.resume();
        audio.stop_music(app);
        restart(false);
        break;
    case PauseCommand::restart:
        audio.stop_music(app);
        restart(false);
        break;
    case PauseCommand::restart_replay:
        audio.stop_music(app);
        if (mode.playback().playing()) {
            // A copy is taken so that the argument does not refer into the very playback that
            // start_playback is about to set going again.
            const race::Replay again = mode.playback().replay();
            start_playback(app, again);
        }
        break;
    case PauseCommand::pause_exit:
        mode.resume();
        pause_exit(*this, app_);
        break;
    case PauseCommand::exit_to_menu:
        mode.resume();
        exit_transition.begin(ExitThen::to_menu);
        break;
    case PauseCommand::end_replay:
        mode.resume();
        // The quick menu's replay command sets this flag once playback is going, so such a replay
        // leaves through the exit transition, while others only stop their playback.
        if (replays.exits_at_replay_end()) {
            exit_transition.begin(ExitThen::to_menu);
        } else {
            stop_playback();
        }
        break;
    case PauseCommand::stop_replay:
        mode.resume();
        audio.stop_music(app);
        stop_playback();
        break;
    case PauseCommand::watch_replay:
        watch_replay(app);
        break;
    default:
        break;
    }
}

// Opens the menu that comes before a race. The sound goes quiet, the menu takes the plan's script
// and opens, and its texts are filled before the backdrop starts. If the menu refuses to open,
// this returns with no preview or backdrop started.
void RaceScreen::open_prerace_menu(App& app) {
    audio.silence(app);
    QuickMenuOpen open = quick_menu_open(app, launch, mode, run, setup, solo, hud.fonts());
    // Result rows are built only where there is a field and no licence run; otherwise the rows
    // stay as quick_menu_open gave them.
    if (open.run.has_field && !open.run.licence) {
        open.rows = result_rows(result_source(launch, setup, run), false);
        fill_championship(menus.quick.lend_texts(), &open.rows, launch, setup, vfs_of(app_));
    }
    menus.quick.follow_script(launch.plan.qm);
    if (!menus.quick.open_prerace(open)) {
        return;
    }
    // A licence run gets a preview and is done here; the top-three texts and the backdrop are for
    // the other runs.
    if (open.run.licence) {
        carry_out(app, watched.start_preview(vfs_of(app_)));
        return;
    }
    fill_championship(menus.quick.lend_texts(), nullptr, launch, setup, vfs_of(app_));
    fill_top3(menus.quick.lend_texts(), launch, run, setup);
    // watched only answers with a step and the screen performs it, so the end of the old backdrop
    // is carried out before the start of a new one is asked for.
    carry_out(app, watched.end_backdrop(true));
    carry_out(app, watched.start_backdrop(true, vfs_of(app_)));
}

// Works like open_prerace_menu, but shows the run's result rows beside the latched ones. A licence
// run does not stop at its preview here: it goes on to the backdrop steps as well.
void RaceScreen::open_quick_menu(App& app) {
    // From now on a preview may run behind the menu, and the run's end is not watched again.
    mode.note_quick_menu_shown();
    audio.silence(app);
    QuickMenuOpen open = quick_menu_open(app, launch, mode, run, setup, solo, hud.fonts());
    open.rows = result_menu_rows(result_source(launch, setup, run));
    open.latched_rows = result.rows();
    menus.quick.follow_script(launch.plan.qm);
    if (!menus.quick.open_quick(open)) {
        // Without a page there is no way on from here but out; the result still goes back.
        log_message(LogLevel::warning, "Race: the quick menu cannot be shown; the race is left");
        leave(app);
        return;
    }
    fill_championship(menus.quick.lend_texts(), nullptr, launch, setup, vfs_of(app_));
    fill_championship_end(menus.quick.lend_texts(), open.rows, launch, run.finished());
    fill_top3(menus.quick.lend_texts(), launch, run, setup);
    if (open.run.licence) {
        carry_out(app, watched.start_preview(vfs_of(app_)));
    }
    carry_out(app, watched.end_backdrop(true));
    carry_out(app, watched.start_backdrop(false, vfs_of(app_)));
}

// Steps the menu for one frame and lets one taker have the input: the pointer's choice, then the
// logger page, then an open panel, then the menu itself. Each return keeps the same key press from
// acting on the next layer too.
void RaceScreen::update_quick_menu(App& app, double dt) {
    if (menu_pointer(app)) {
        return;
    }
    if (menus.quick.quick_menu_state() == QuickPanel::logger) {
        const PauseFacts facts = pause_facts(
            app, pause_run(launch, mode, run, mode.playback(), capture.offer()), options, launch);
        std::vector<std::string> sounds;
        if (!logger.step_run_page(facts.keys, dt, sounds)) {
            menus.quick.close_panel();
        }
        menus.pause.load_sounds(facts);
        menus.pause.play_sounds(facts, sounds);
        return;
    }
    if (menus.panel_open()) {
        take_panel_step(menus.update_panel(panel_facts(menus.panel_room, app, drivers.controls(),
                                                       cameras, options, launch)),
                        *this);
        return;
    }
    // With neither a backdrop nor a preview running, the menu asks for a backdrop again, in the
    // pre-race or the after-run form. The facts below are read after this, so they describe the
    // mode as it then stands.
    if (!mode.menu_backdrop() && !mode.preview_running()) {
        carry_out(app, watched.end_backdrop(true));
        carry_out(app, watched.start_backdrop(menus.quick.prerace_mode(), vfs_of(app_)));
    }
    const PauseFacts facts = pause_facts(
        app, pause_run(launch, mode, run, mode.playback(), capture.offer()), options, launch);
    menus.pause.load_sounds(facts);
    menus.quick.take_keys_at(app.frame_count);
    const QuickCommand command = menus.quick.update(facts.keys, dt);
    menus.pause.play_sounds(facts, menus.quick.take_sounds());
    // The script goes back into the plan before the command runs, since leaving a free session
    // opens the pre-race menu again, and follow_script would then read an outdated value.
    launch.plan.qm = menus.quick.script();
    carry_out(app, command);
}

void RaceScreen::carry_out(App& app, const QuickCommand& command) {
    using Kind = QuickCommand::Kind;
    // What runs behind the menu is stopped before the command acts, the preview first, so that a
    // restart, a replay or a demonstration does not begin on top of it.
    if (command.stop_behind) {
        carry_out(app, watched.stop_preview());
        carry_out(app, watched.stop_backdrop(command.restore));
    }
    switch (command.kind) {
    case Kind::start:
        restart(false);
        // A scripted retry runs like the preset's first run.
        if (command.scripted && run.player_vehicle()) {
            carry_out(app, presets.scripted_start());
        }
        break;
    case Kind::free_run:
        // On a refusal the pre-race menu stays as it is, and nothing is restarted.
        if (run.begin_free_session(app.vfs.get(), *setup.course_bytes, setup.course_name)) {
            menus.quick.leave_prerace();
            restart(false);
        } else {
            toasts.show("Free run is not available on this course.");
        }
        break;
    case Kind::leave:
        leave(app);
        break;
    case Kind::replay:
        watch_replay(app);
        if (!mode.playback().playing()) {
            menus.quick.replay_refused();
        }
        // The flag is set after a refused replay too, which clears a true left by an earlier one.
        replays.exit_at_replay_end(mode.playback().playing());
        if (command.scripted && mode.playback().playing() && launch.plan.rwarp > 0) {
            // A scripted replay starts as the preset's other replays do: warped into.
            warp(app, launch.plan.rwarp);
        }
        break;
    case Kind::demo:
        carry_out(app, watched.start_demo());
        // start_demo may not get a demonstration going, so the mode is asked as well as the plan;
        // a warp of 0 means none.
        if (command.scripted && launch.plan.warp > 0 && mode.demo_playing()) {
            warp(app, launch.plan.warp);
        }
        break;
    case Kind::load_ghost:
        take_saved_ghost(app, *this, field_sources(*this, online), toasts);
        break;
    default:
        carry_out_on_parts(app, command.kind, *this, toasts, app_);
        break;
    }
}

bool RaceScreen::menu_pointer(App& app) {
    const PauseRun paused = pause_run(launch, mode, run, mode.playback(), capture.offer());
    const MenuPointerStep step = menus.pointer(
        pause_facts(app, paused, options, launch),
        panel_facts(menus.panel_room, app, drivers.controls(), cameras, options, launch),
        mode.paused());
    // The panel step is taken whether or not a command was chosen. Only a choice returns true, and
    // update_quick_menu then leaves the frame's keys alone.
    take_panel_step(step.panel, *this);
    if (step.chosen) {
        carry_out(app, step.command);
    }
    return step.chosen;
}

// Plans what follows the run, latches its result and replay for the menus, and lets the ghosts
// look at it. False means that the race was left: nothing was latched here, and the caller must
// not open a menu. prize may be null if the caller does not want it.
bool RaceScreen::wrap_up_run(App& app, RunPrize* prize) {
    const race::RunKind kind = run_kind(launch, mode, run);
    AfterRunFacts facts;
    facts.kind = kind;
    facts.outcome = run_outcome(run);
    facts.online = launch.online_race;
    facts.free_session = run.terms().free_session;
    facts.career_preview = mode.career_preview();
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
    // after_run reads this latch for the prize and for the notice, so the result has to be taken
    // before either.
    result.take(menus.quick.kept_rows());
    replays.latch_run(mode);
    replays.save_lap_times(run.tally().lap_times());
    if (kind == race::RunKind::licence) {
        result.note_licence_end(run.finished());
    }
    // The finished recording is passed as a call, not a value, so it is fetched only if asked for.
    // The lambda refers to replays, which must outlive it.
    const GhostRunEnd end{
        .licence = solo.license_run(),
        .machine_test_time = solo.machine_test_time(),
        .recorded_ticks = replays.recorded_ticks(),
        .finished_recording = [&recorded = replays] { return recorded.finished_recording(); }};
    GhostNews news = ghosts.after_run(ghost_run(launch, mode, run), end, lap_events);
    if (news.ghost_replay) {
        replays.latch_ghost(std::move(*news.ghost_replay));
    }
    if (news.offer_save) {
        menus.quick.ask_ghost_dialog();
    }
    // Round 0 is no championship: at round 3 with last_round set the menu is told that the
    // championship ends, while at round 0 last_round has no effect.
    const bool championship = launch.from_menu && launch.request.round > 0;
    menus.quick.after_run(kind, run.finished(), lap_events.run_new_best(),
                          championship && launch.request.last_round);
    if (replays.recorded_ticks() == 0) {
        menus.quick.offer_no_replay();
    }
    return true;
}

void RaceScreen::after_run(App& app) {
    RunPrize prize = RunPrize::none;
    if (!wrap_up_run(app, &prize)) {
        return;
    }
    // A false answer is noted as well, and show_after_run reads it back through prize_queued when
    // it decides what to show.
    result.note_prize(queue_run_prize(prize, launch.request, result.latch().result));
    race::RunOutcome outcome = run_outcome(run);
    outcome.recorded = result.record();
    bool notice = false;
    if (quick_menu_run(launch, run, vfs_of(app_)).vexlin_menus) {
        menu::flow::GameResult finish = result.latch().with_finish(build_result(result.facts()));
        // The course name is put on this local result only; the notice is queued from it.
        finish.course = setup.course_name;
        notice = game::queue_vexlin_notice(finish);
    }
    const AfterRunShow show =
        show_after_run(run_kind(launch, mode, run), outcome, result.prize_queued(), notice);
    if (show.auto_replay) {
        // Without a presentation the replay starts at once. Either way the return below keeps the
        // quick menu from opening now.
        if (!show.presentation) {
            start_auto_replay(app);
        } else {
            // The replay starts once the presentation is over and the race is on top again.
            replays.ask_auto_replay();
            app.push(menu::screens::make_presentation_screen());
        }
        return;
    }
    // The menu opens first and the presentation is pushed over it, so the menu is already in place
    // when the presentation closes.
    open_quick_menu(app);
    if (show.presentation) {
        result.wait_for_top3(show.record);
        app.push(menu::screens::make_presentation_screen());
    }
}

}  // namespace trov::race_screen
