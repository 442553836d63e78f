// The disc's demonstrations as the race screen drives them, the previews behind the licence and
// career menus, and what every run looks up of its licence test.

#include "app/app.h"
#include "core/log.h"
#include "disc/region.h"
#include "disc/vfs.h"
#include "game/career/zv_mode.h"
#include "race/screen/race_screen.h"
#include "sim/field/exact_services.h"
#include "sim/race/exact_race.h"
#include "sim/race/flow/race_flow.h"

namespace trov::race_screen {
namespace {

/// The licence result words of the race flow that say nothing yet: none, and not graded.
constexpr int kNoLicenceResult = 0;
constexpr int kLicenceUngraded = -2;
constexpr std::int32_t kFlyingStart = 3;

}  // namespace

void RaceScreen::begin_license() {
    solo.medal_times = {};
    const std::string name =
        demo_name_of(launch.license_event, launch.demo_name, launch.time_trial_event,
                     game::ZvMode::time_trial_index(launch.time_trial_event) >= 0);
    if (!name.empty() && !demo.demo_tried && app_ && app_->vfs) {
        demo.demo_tried = true;
        const Vfs& vfs = *app_->vfs;
        std::string failure;
        const bool program = database.event(name) != nullptr && run.load_program_data(vfs, failure);
        const race::SparkPointSource sparks = [this, &vfs](const std::string& model) {
            return world.car_spark_points(vfs, model);
        };
        demo.found = load_demonstration(vfs, name, database,
                                        program ? run.program_data.get() : nullptr, sparks);
    }
    solo.license_run = {};
    const data::Event* event =
        launch.license_event.empty() ? nullptr : database.event(launch.license_event);
    if (event == nullptr) {
        return;
    }
    solo.medal_times = race::license_times(*event);
    const bool flying =
        launch.event_start.type == kFlyingStart && launch.event_start.start_value > 0;
    solo.license_run = licence_run_for(*event, flying);
}

sim::ControlInputs RaceScreen::demo_inputs(std::uint64_t index) const {
    return demo.inputs(index, demo_steer_sign());
}

std::shared_ptr<const sim::exact::RaceRecord> RaceScreen::exact_playback() const {
    if (mode.replay_playing) {
        return playback.record();
    }
    return mode.demo_playing ? demo.found.record : nullptr;
}

void RaceScreen::start_demo() {
    if (!run.track || !run.player_vehicle) {
        return;
    }
    if (!demo.holds()) {
        // Without the disc's demonstration the player's own run is shown.
        if (run.finished) {
            latch_result();
        }
        mode.quick_menu_open = false;
        if (app_) {
            start_playback(*app_, finished_recording());
        }
        exit_at_replay_end = mode.replay_playing && !launch.from_theater;
        mode.quick_menu_open = !mode.replay_playing;
        return;
    }
    demo.started_from_menu = mode.quick_menu_open;
    kept.backdrop_replay = finished_recording();
    mode.quick_menu_open = false;
    mode.demo_playing = true;
    restart_keeping_result();
    demo.demo_index = 0;
    demo.licence_demo_logged = false;
    race::CameraRig& rig = cameras.camera;
    if (rig.mode != race::CameraMode::replay_tv) {
        cameras.live_camera_mode = rig.mode;
    }
    rig.set_mode(race::CameraMode::replay_tv);
    restart_director();
}

void RaceScreen::end_demo(App& app) {
    mode.demo_playing = false;
    restart_keeping_result();
    cameras.camera.set_mode(cameras.live_camera_mode);
    kept.restore_pre_demo(recorder);
    audio.silence(app);
    mode.quick_menu_open = true;
}

void RaceScreen::start_preview() {
    if (!run.track || !run.player_vehicle || mode.preview_running) {
        return;
    }
    const bool vexlin_menus = launch.from_menu && !launch.request.quick_run && app_ && app_->vfs &&
                              app_->vfs->region().game == GameKind::vexlin;
    if (vexlin_menus && launch.request.lead_car) {
        return;
    }
    if (mode.quick_menu_shown && !recorder.replay.inputs.empty() && !licence_unfinished) {
        kept.backdrop_replay = finished_recording();
        mode.preview_running = true;
        demo.preview_own_run = true;
        if (app_) {
            start_playback(*app_, *kept.backdrop_replay);
        }
        mode.quick_menu_shown = true;
        mode.quick_menu_open = true;
    } else {
        if (!demo.holds()) {
            return;
        }
        kept.backdrop_replay = finished_recording();
        mode.demo_playing = true;
        mode.preview_running = true;
        restart_keeping_result();
        mode.quick_menu_open = true;
        demo.demo_index = 0;
        demo.licence_demo_logged = false;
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
        playback.stop();
        mode.replay_playing = false;
    } else {
        mode.demo_playing = false;
    }
    const bool menu_open = mode.quick_menu_open;
    restart_keeping_result();
    mode.quick_menu_open = menu_open;
    cameras.camera.set_mode(cameras.live_camera_mode);
    kept.restore_pre_demo(recorder);
    audio.silence(app);
}

bool RaceScreen::demo_tick_over() const {
    return mode.demo_playing && !mode.preview_running && demo.past_end();
}

bool RaceScreen::demo_over() const {
    return mode.demo_playing && !mode.paused && demo.past_end();
}

void RaceScreen::take_demo_inputs(TickInputs& chosen) {
    if (!demo.holds()) {
        return;
    }
    if (mode.demo_playing) {
        chosen.inputs = demo_inputs(demo.demo_index);
        chosen.pad = nullptr;
        ++demo.demo_index;
        return;
    }
    if (launch.preset.demo_drive && !mode.menu_backdrop && !run.finished &&
        !FlyingStart::running_up(run, launch)) {
        chosen.inputs = demo_inputs(demo.auto_demo_index);
        chosen.pad = nullptr;
        ++demo.auto_demo_index;
    }
}

void RaceScreen::log_licence_demo() {
    const race::RaceField* field = run.active_field();
    const sim::exact::ExactRace* race = field ? race::exact_race_of(*field) : nullptr;
    if (demo.licence_demo_logged || !race || !demo.holds()) {
        return;
    }
    const int result = race->flow.result_grade;
    if (result == kNoLicenceResult || result == kLicenceUngraded) {
        return;
    }
    demo.licence_demo_logged = true;
    const race::DemoReplay& recorded = *demo.found.replay;
    log_message(LogLevel::info, "Licence demo: result %d, %.3f s (recorded %.3f s; step %zu)",
                result, race->flow.result_time / 1000.0, recorded.time_ms / 1000.0,
                recorded.frames.size());
}

}  // namespace trov::race_screen
