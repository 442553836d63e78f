// The race screen's replay cameras: the course's shots, the followed car, the director's cuts and
// dissolves while a replay or an attract run is shown; and both players' cameras on the first
// frame after loading.

#include <algorithm>

#include "app/app.h"
#include "audio/audio_engine.h"
#include "core/log.h"
#include "core/tick.h"
#include "disc/vfs.h"
#include "race/screen/race_screen.h"
#include "race/track/race_track.h"

namespace trov::race_screen {
namespace {

constexpr std::size_t kLeastScript = 64;
constexpr int kLastMode = race::ReplaySettings::kModeCount - 1;
constexpr int kLastTarget = race::ReplaySettings::kTargetCount - 1;

/// The first shot of the disc's start script: the fly-in of a race's start.
std::optional<race::ZvrcRecord> start_shot(const Vfs& vfs) {
    const std::optional<Bytes> bytes = vfs.read("cameras/start.cam");
    if (!bytes || bytes->size() < kLeastScript || !race::ZvrcScript::is_zvrc(*bytes)) {
        return std::nullopt;
    }
    try {
        race::ZvrcScript script = race::ZvrcScript::parse(*bytes);
        if (!script.shots.empty()) {
            return std::move(script.shots.front());
        }
    } catch (const FormatError& error) {
        log_message(LogLevel::warning, "Race: cameras/start.cam cannot be read: %s", error.what());
    }
    return std::nullopt;
}

}  // namespace

void RaceScreen::load_replay_cameras(const Vfs& vfs) {
    direction.load_script(*course_bytes);
    cameras.director.script = direction.script();
    cameras.camera.director = &cameras.director;
    cameras.camera.intro_record = start_shot(vfs);
    cameras.second_camera.intro_record = cameras.camera.intro_record;
}

DirectedRun RaceScreen::directed_run() {
    DirectedRun directed;
    directed.field = run.field.get();
    directed.player = run.player_vehicle;
    directed.player_drawn = &run.drawn_state;
    directed.track = run.track.get();
    directed.player_visual = world.player_visual.get();
    directed.opponent_visuals = &world.opponent_visuals;
    directed.markers = &audio.music.markers;
    directed.fraction = static_cast<float>(run.fixed_step.remainder / run.fixed_step.step);
    directed.countdown = run.countdown;
    directed.replay_playing = mode.replay_playing;
    directed.attract_demo = mode.attract_demo;
    directed.menu_backdrop = mode.menu_backdrop;
    directed.replay_view =
        mode.replay_playing || (mode.demo_playing && !mode.preview_running) || mode.career_preview;
    directed.demo_view = mode.career_preview;
    directed.two_player = launch.split_screen;
    directed.cut_logging = logs.race_debug();
    if (app_ && app_->audio) {
        directed.step_music = [this] { audio.music.step_markers(*app_->audio); };
    }
    return directed;
}

void RaceScreen::restart_director() {
    direction.restart_director(cameras.director, directed_run());
    run.race_clock = 0;
}

void RaceScreen::apply_replay_settings(App& app, const race::ReplaySettings& settings) {
    direction.apply_settings(cameras.director, directed_run(), settings);
    direction.settings.save(app.config);
    app.save_config();
    options.replay_se = direction.settings.se;
}

void RaceScreen::pick_attract_view() {
    direction.pick_attract_view(cameras.director, directed_run());
    run.race_clock = 0;
}

void RaceScreen::update_backdrop_cameras(const PadState& pad, double dt) {
    race::CameraRig& rig = cameras.camera;
    race::ReplayDirector& director = cameras.director;
    director.set_view_mode(direction.settings.mode);
    direction.update_camera_manager(dt, rig, director, directed_run());
    update_cameras(pad, dt);
    direction.update_shot_filter(rig, director);
}

void RaceScreen::apply_replay_presets() {
    const DebugPreset& preset = launch.preset;
    if ((preset.rmode < 0 && preset.rtarget < 0) || (!mode.replay_playing && !mode.demo_playing)) {
        return;
    }
    race::ReplaySettings& settings = direction.settings;
    if (preset.rmode >= 0) {
        settings.mode = std::min(preset.rmode, kLastMode);
    }
    if (preset.rtarget >= 0) {
        settings.targets[static_cast<std::size_t>(settings.mode)] =
            std::min(preset.rtarget, kLastTarget);
    }
    cameras.director.set_view_mode(settings.mode);
    direction.begin_replay_focus(directed_run());
    run.race_clock = 0;
}

/// The camera of the first frame after loading. A watched replay goes through the director with
/// the followed car's own course distance, and every other run takes the player's: the rig's is
/// still the one from before any jump, and a shot chosen there would film an empty stretch of
/// course, as a demonstration's director would.
void RaceScreen::settle_loaded_camera() {
    race::CameraRig& rig = cameras.camera;
    rig.snap(run.drawn_state);
    if (!mode.replay_playing && !mode.attract_demo) {
        Cameras::bind_car(rig, world.player_visual.get());
        update_cameras(PadState{}, kTickSeconds);
        return;
    }
    cameras.director.set_view_mode(direction.effective(mode.attract_demo).mode);
    rig.intro = false;
    direction.update_race_camera(PadState{}, kTickSeconds, rig, directed_run());
}

void RaceScreen::settle_second_camera() {
    if (!run.has_second()) {
        return;
    }
    race::CameraRig& rig = cameras.second_camera;
    // A second car that looks like the player's is drawn with the player's model.
    const race::CarVisual* car =
        world.second_visual ? world.second_visual.get() : world.player_visual.get();
    Cameras::bind_car(rig, car);
    // Player two's car is drawn where it stands now, as the player's is, so a start that opens
    // paused after a warp shows it in front of its camera and its speed on the HUD.
    run.second_drawn_state = run.field->second_state();
    const sim::VehicleState& state = run.second_drawn_state;
    follow_second_car(rig, state);
    rig.snap(state);
    rig.update(state, run.field->second_setup(), PadState{}, kTickSeconds);
}

void RaceScreen::follow_second_car(race::CameraRig& rig, const sim::VehicleState& state) const {
    rig.course_distance = run.track->distance_of(state.position);
    rig.lap = run.field->second_laps().laps + 1;
}

/// A jump through a replay keeps the followed car as though every step had been shown.
void RaceScreen::step_warped_focus() {
    if (!mode.replay_playing || !run.field || launch.split_screen) {
        return;
    }
    direction.focus_clock += run.fixed_step.step * 60;
    const DirectedRun directed = directed_run();
    while (direction.focus_clock >= 0.999999999) {
        direction.focus_clock -= 1;
        direction.step_replay_focus(cameras.camera, cameras.director, directed);
    }
}

void RaceScreen::update_replay_cameras(App& app, const PadState& pad, double dt) {
    race::CameraRig& rig = cameras.camera;
    race::ReplayDirector& director = cameras.director;
    const DirectedRun directed = directed_run();
    director.set_view_mode(direction.effective(mode.attract_demo).mode);
    direction.update_replay_focus(dt, rig, director, directed, cameras.live_camera_mode);
    direction.update_camera_manager(dt, rig, director, directed);
    if (direction.take_settings_changed()) {
        direction.settings.save(app.config);
        app.save_config();
    }
    rig.intro = false;
    direction.update_race_camera(pad, dt, rig, directed);
    if (std::exchange(director.new_shot, false)) {
        direction.blend_frames_left = 0;
        direction.blend_frames = 0;
    }
    direction.update_shot_filter(rig, director);
    if (director.dissolve_request > 0) {
        direction.start_dissolve(std::exchange(director.dissolve_request, 0.0f));
    }
}

}  // namespace trov::race_screen
