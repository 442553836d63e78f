// The cameras through a run: the rigs following the drawn cars, and the director filming a replay,
// an attract demonstration, a preview or the race behind the menus.

#include <algorithm>
#include <cmath>
#include <utility>

#include "core/log/log.h"
#include "core/time/tick.h"
#include "disc/vfs.h"
#include "pad/pad_state.h"
#include "race/screen/world/cameras/cameras.h"
#include "race/track/race_track.h"
#include "sim/field/race_field.h"
#include "sim/field/race_vehicle.h"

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
    } catch (const std::exception& error) {
        log_message(LogLevel::warning, "Race: cameras/start.cam: %s", error.what());
    }
    return std::nullopt;
}

/// The rig's place along the course, where the drawn car is, and its lap.
void place_on_course(race::CameraRig& rig, const DirectedRun& run) {
    rig.course_distance = run.track->distance_of(run.player_drawn->position);
    rig.lap = run.track->lap_started() ? run.track->laps_completed() + 1 : 0;
}

/// The sweep over the grid from 11 s before the signal to 1 s before it, where `shown`.
void sweep(race::CameraRig& rig, double before, bool shown) {
    rig.intro = shown && before > 0 && std::lround(before * 60) > 59;
    rig.intro_progress =
        before > 0 ? 1.0f - static_cast<float>(std::lround(before * 60) - 60) / 600 : 1.1f;
}

}  // namespace

void Cameras::begin_course(const Vfs& vfs) {
    direction.forget_script();
    director.set_script(nullptr);
    camera.director = &director;
    camera.intro_record = start_shot(vfs);
    second_camera.intro_record = camera.intro_record;
}

void Cameras::load_replay_shots(ByteSpan course_file) {
    direction.load_script(course_file);
    director.set_script(direction.script());
}

void Cameras::sweep_before_start(race::CameraRig& rig, const CameraRun& run) {
    sweep(rig, run.time_to_start, run.live);
}

void Cameras::follow_player(const CameraRun& run, const PadState& pad, double dt) {
    const DirectedRun& directed = run.directed;
    place_on_course(camera, directed);
    sweep_before_start(camera, run);
    camera.update(*directed.player_drawn, directed.player->setup(), pad, dt);
}

void Cameras::follow_second_car(race::CameraRig& rig, const CameraRun& run) const {
    rig.course_distance = run.directed.track->distance_of(run.second_drawn->position);
    rig.lap = run.directed.field->second().laps().laps + 1;
}

void Cameras::follow_second(const CameraRun& run, const PadState& pad, double dt) {
    sweep_before_start(second_camera, run);
    follow_second_car(second_camera, run);
    second_camera.update(*run.second_drawn, run.directed.field->second().setup(), pad, dt);
}

/// A watched replay goes through the director with the followed car's own course distance, and
/// every other run takes the player's: the rig's is still the one from before any jump, and a shot
/// chosen there would film an empty stretch of course, as a demonstration's director would.
void Cameras::settle_after_loading(const CameraRun& run) {
    const DirectedRun& directed = run.directed;
    camera.snap(*directed.player_drawn);
    if (!directed.replay_playing && !directed.attract_demo) {
        bind_car(camera, directed.player_visual);
        follow_player(run, PadState{}, kTickSeconds);
    } else {
        director.set_view_mode(direction.effective(directed.attract_demo).mode);
        camera.intro = false;
        direction.update_race_camera(PadState{}, kTickSeconds, camera, directed);
    }
    if (!run.second_drawn) {
        return;
    }
    // A second car that looks like the player's is drawn with the player's model.
    bind_car(second_camera, run.second_visual ? run.second_visual : directed.player_visual);
    follow_second_car(second_camera, run);
    second_camera.snap(*run.second_drawn);
    second_camera.update(*run.second_drawn, directed.field->second().setup(), PadState{},
                         kTickSeconds);
}

bool Cameras::film_replay(const CameraRun& run, const PadState& pad, double dt) {
    const DirectedRun& directed = run.directed;
    director.set_view_mode(direction.effective(directed.attract_demo).mode);
    direction.update_replay_focus(dt, camera, director, directed, live_camera_mode);
    direction.update_camera_manager(dt, camera, director, directed);
    const bool settings_changed = direction.take_settings_changed();
    camera.intro = false;
    direction.update_race_camera(pad, dt, camera, directed);
    if (director.take_new_shot()) {
        direction.end_blend();
    }
    direction.update_shot_filter(camera, director);
    if (const float dissolve = director.take_dissolve_request(); dissolve > 0) {
        direction.start_dissolve(dissolve);
    }
    return settings_changed;
}

void Cameras::film_backdrop(const CameraRun& run, double dt) {
    director.set_view_mode(direction.settings.mode);
    direction.update_camera_manager(dt, camera, director, run.directed);
    follow_player(run, PadState{}, dt);
    direction.update_shot_filter(camera, director);
}

void Cameras::film_preview(const CameraRun& run, double dt) {
    const DirectedRun& directed = run.directed;
    place_on_course(camera, directed);
    // Unlike the run itself, a preview keeps the sweep before its start.
    sweep(camera, run.time_to_start, true);
    director.set_view_mode(direction.effective(directed.attract_demo).mode);
    direction.update_camera_manager(dt, camera, director, directed);
    camera.update(*directed.player_drawn, directed.player->setup(), PadState{}, dt);
}

void Cameras::step_warped_focus(const CameraRun& run, double step) {
    const DirectedRun& directed = run.directed;
    if (!directed.replay_playing || !directed.field || directed.two_player) {
        return;
    }
    direction.warp_focus(step, camera, director, directed);
}

void Cameras::take_preset_views(std::int32_t mode, std::int32_t target, const DirectedRun& run) {
    race::ReplaySettings& settings = direction.settings;
    if (mode >= 0) {
        settings.mode = std::min(mode, kLastMode);
    }
    if (target >= 0) {
        settings.targets[static_cast<std::size_t>(settings.mode)] = std::min(target, kLastTarget);
    }
    director.set_view_mode(settings.mode);
    direction.begin_replay_focus(run);
}

void Cameras::back_to_live(const race::CarVisual* player_visual) {
    camera.set_mode(live_camera_mode);
    direction.release_camera_car(camera, player_visual);
}

}  // namespace trov::race_screen
