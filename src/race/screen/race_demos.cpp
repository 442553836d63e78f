// The disc's demonstrations as the race screen drives them, the previews behind the licence and
// career menus, and what every run looks up of its licence test.

#include "app/app.h"
#include "disc/region.h"
#include "disc/vfs.h"
#include "game/career/zv_mode.h"
#include "race/screen/race_screen.h"

namespace trov::race_screen {
namespace {

constexpr std::int32_t kFlyingStart = 3;

}  // namespace

// Medal times and the licence run are cleared before the event is looked up, so a launch without a
// known licence event returns with both empty and nothing left from an earlier one.
void RaceScreen::begin_license() {
    solo.medal_times = {};
    const std::string name =
        demo_name_of(launch.license_event, launch.demo_name, launch.time_trial_event,
                     game::time_trial_index(launch.time_trial_event) >= 0);
    if (!name.empty() && !demo.demo_tried && app_ && app_->vfs) {
        // Set before the load, so a failed attempt is not repeated on later calls while the flag
        // stands.
        demo.demo_tried = true;
        const Vfs& vfs = *app_->vfs;
        std::string failure;
        // The program is loaded only for an event the database knows. If either step fails, the
        // demonstration is still looked for, with a null program.
        const bool program =
            setup.database.event(name) != nullptr && run.load_program_data(vfs, failure);
        const race::SparkPointSource sparks = [this, &vfs](const std::string& model) {
            return world.car_spark_points(vfs, model);
        };
        demo.found = load_demonstration(vfs, name, setup.database,
                                        program ? run.program_data.get() : nullptr, sparks);
    }
    solo.license_run = {};
    const data::Event* event =
        launch.license_event.empty() ? nullptr : setup.database.event(launch.license_event);
    if (event == nullptr) {
        return;
    }
    solo.medal_times = race::license_times(*event);
    // Both conditions are needed: type 3 with a start value of 0 does not count as flying.
    const bool flying =
        launch.event_start.type == kFlyingStart && launch.event_start.start_value > 0;
    solo.license_run = licence_run_for(*event, flying);
}

// Plays the disc's demonstration if one is held, else a recording of the player's own run. On
// either path nothing happens without a track and a car.
void RaceScreen::start_demo() {
    if (!run.track || !run.player_vehicle) {
        return;
    }
    if (!demo.holds()) {
        // Without the disc's demonstration the player's own run is shown.
        if (run.finished) {
            result.take(result_sources(), menus.quick.kept_rows);
        }
        mode.quick_menu_open = false;
        if (app_) {
            start_playback(*app_, replays.finished_recording(recording_sources()));
        }
        replays.exit_at_replay_end = mode.replay_playing && !launch.from_theater;
        // The menu was closed for the playback and comes back if none started, so the player is
        // not left without it.
        mode.quick_menu_open = !mode.replay_playing;
        return;
    }
    // Noted before the menu is closed below, since the flag it copies is then cleared.
    demo.started_from_menu = mode.quick_menu_open;
    // The player's recording is taken before the restart, while the recorder still holds the run
    // just driven.
    replays.kept.backdrop_replay = replays.finished_recording(recording_sources());
    mode.quick_menu_open = false;
    mode.demo_playing = true;
    restart_keeping_result();
    demo.demo_index = 0;
    demo.licence_demo_logged = false;
    race::CameraRig& rig = cameras.camera;
    // The TV view is not saved as the live one, because end_demo returns to the saved mode and
    // would otherwise stay in the TV view.
    if (rig.mode != race::CameraMode::replay_tv) {
        cameras.live_camera_mode = rig.mode;
    }
    rig.set_mode(race::CameraMode::replay_tv);
    restart_director();
}

// Undoes start_demo. The flag is cleared before the restart, so the run is set up as the player's
// own, and the recorder is restored after it.
void RaceScreen::end_demo(App& app) {
    mode.demo_playing = false;
    restart_keeping_result();
    cameras.camera.set_mode(cameras.live_camera_mode);
    replays.kept.restore_pre_demo(replays.recorder);
    audio.silence(app);
    mode.quick_menu_open = true;
}

void RaceScreen::start_preview() {
    if (!run.track || !run.player_vehicle || mode.preview_running) {
        return;
    }
    if (vexlin_menus(launch, vfs()) && launch.request.lead_car) {
        return;
    }
    // The player's own run is preferred, provided the menu has been shown, inputs were recorded
    // and the licence was not left unfinished. Otherwise the disc's demonstration is used, if
    // there is one.
    if (mode.quick_menu_shown && !replays.recorder.replay.inputs.empty() &&
        !result.licence_unfinished) {
        replays.kept.backdrop_replay = replays.finished_recording(recording_sources());
        mode.preview_running = true;
        // Tells stop_preview which kind of preview to undo: a playback or a demonstration.
        demo.preview_own_run = true;
        if (app_) {
            start_playback(*app_, *replays.kept.backdrop_replay);
        }
        mode.quick_menu_shown = true;
        mode.quick_menu_open = true;
    } else {
        if (!demo.holds()) {
            return;
        }
        replays.kept.backdrop_replay = replays.finished_recording(recording_sources());
        mode.demo_playing = true;
        mode.preview_running = true;
        restart_keeping_result();
        mode.quick_menu_open = true;
        demo.demo_index = 0;
        demo.licence_demo_logged = false;
        // A camera already out of the TV view keeps its mode; only the TV view is swapped for the
        // saved live one.
        if (cameras.camera.mode != race::CameraMode::replay_tv) {
            return;
        }
    }
    cameras.camera.set_mode(cameras.live_camera_mode);
}

void RaceScreen::stop_preview(App& app) {
    if (!mode.preview_running) {
        return;
    }
    mode.preview_running = false;
    if (demo.preview_own_run) {
        demo.preview_own_run = false;
        replays.playback.stop();
        mode.replay_playing = false;
    } else {
        mode.demo_playing = false;
    }
    // The menu's state is carried across the restart, so an open menu stays open and a closed one
    // stays closed, whereas end_demo opens it regardless.
    const bool menu_open = mode.quick_menu_open;
    restart_keeping_result();
    mode.quick_menu_open = menu_open;
    cameras.camera.set_mode(cameras.live_camera_mode);
    replays.kept.restore_pre_demo(replays.recorder);
    audio.silence(app);
}

}  // namespace trov::race_screen
