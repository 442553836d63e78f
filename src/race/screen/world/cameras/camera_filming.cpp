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

// A start script shorter than this is refused before its contents are looked at.
constexpr std::size_t kLeastScript = 64;
constexpr int kLastMode = race::ReplaySettings::kModeCount - 1;
constexpr int kLastTarget = race::ReplaySettings::kTargetCount - 1;

/// The first shot of the disc's start script: the fly-in of a race's start.
std::optional<race::ZvrcRecord> start_shot(const Vfs& vfs) {
    // A missing, short or unrecognised file gives no shot without a message, and so does a script
    // without shots; only a failed parse is logged. In each case the race goes on without the
    // fly-in record.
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
    // Both the track and the drawn car must be set. The lap is 0 until the first one starts, then
    // one more than the laps completed, so the first lap shows as 1.
    rig.course_distance = run.track->distance_of(run.player_drawn->position);
    rig.lap = run.track->lap_started() ? run.track->laps_completed() + 1 : 0;
}

/// The sweep over the grid from 11 s before the signal to 1 s before it, where `shown`.
void sweep(race::CameraRig& rig, double before, bool shown) {
    // The time is rounded to sixtieths of a second, and the sweep shows down to 60 of them, which
    // is 1 s before the signal.
    rig.intro = shown && before > 0 && std::lround(before * 60) > 59;
    // Progress runs from 0 to 1 over 600 sixtieths: at 11 s it is 1 - (660 - 60) / 600 = 0, at 6 s
    // it is 0.5 and at 1 s it is 1. In the last second it climbs on towards 1.1, the value it
    // holds once the signal has gone.
    rig.intro_progress =
        before > 0 ? 1.0f - static_cast<float>(std::lround(before * 60) - 60) / 600 : 1.1f;
}

}  // namespace

void Cameras::begin_course(const Vfs& vfs) {
    // The director is given a null script along with the direction dropping its own, so it does
    // not go on using the last course's shots.
    direction_.forget_script();
    director_.set_script(nullptr);
    // The rig keeps the address of this object's own director, so the object has to stay in place
    // from here on. Only the player's rig gets one.
    camera_.director = &director_;
    camera_.intro_record = start_shot(vfs);
    second_camera_.intro_record = camera_.intro_record;
}

void Cameras::load_replay_shots(ByteSpan course_file) {
    // If this throws, the next line is not reached and the director keeps the null script from
    // begin_course, which therefore has to run first.
    direction_.load_script(course_file);
    director_.set_script(direction_.script());
}

void Cameras::sweep_before_start(race::CameraRig& rig, const CameraRun& run) {
    // When the player does not drive, the sweep is switched off but its progress is still kept up
    // to date.
    sweep(rig, run.time_to_start, run.live);
}

void Cameras::follow_player(const CameraRun& run, const PadState& pad, double dt) {
    const DirectedRun& directed = run.directed;
    // The place on the course and the sweep are written to the rig before its update, so that the
    // pose is worked out with this frame's values.
    place_on_course(camera_, directed);
    sweep_before_start(camera_, run);
    camera_.update(*directed.player_drawn, directed.player->setup(), pad, dt);
}

void Cameras::follow_second_car(race::CameraRig& rig, const CameraRun& run) const {
    // The distance comes from the same track as the player's, but the lap comes from the second
    // car's own count in the field. It has no 0 before the start, unlike the player's.
    rig.course_distance = run.directed.track->distance_of(run.second_drawn->position);
    rig.lap = run.directed.field->second().laps().laps + 1;
}

void Cameras::follow_second(const CameraRun& run, const PadState& pad, double dt) {
    sweep_before_start(second_camera_, run);
    follow_second_car(second_camera_, run);
    second_camera_.update(*run.second_drawn, run.directed.field->second().setup(), pad, dt);
}

/// A watched replay goes through the director with the followed car's own course distance, and
/// every other run takes the player's: the rig's is still the one from before any jump, and a shot
/// chosen there would film an empty stretch of course, as a demonstration's director would.
void Cameras::settle_after_loading(const CameraRun& run) {
    const DirectedRun& directed = run.directed;
    // The snap puts the rig at the car, and a single tick with an untouched pad then settles it in
    // the view that this kind of run uses.
    camera_.snap(*directed.player_drawn);
    if (!directed.replay_playing && !directed.attract_demo) {
        bind_car(camera_, directed.player_visual);
        follow_player(run, PadState{}, kTickSeconds);
    } else {
        // The mode must reach the director before the camera is updated, and the sweep is cleared
        // because film_replay shows none either.
        director_.set_view_mode(direction_.effective(directed.attract_demo).mode);
        camera_.intro = false;
        direction_.update_race_camera(PadState{}, kTickSeconds, camera_, directed);
    }
    if (!run.second_drawn) {
        return;
    }
    // A second car that looks like the player's is drawn with the player's model.
    bind_car(second_camera_, run.second_visual ? run.second_visual : directed.player_visual);
    // The same steps as for the player: place, snap, then one tick with an untouched pad.
    follow_second_car(second_camera_, run);
    second_camera_.snap(*run.second_drawn);
    second_camera_.update(*run.second_drawn, directed.field->second().setup(), PadState{},
                          kTickSeconds);
}

bool Cameras::film_replay(const CameraRun& run, const PadState& pad, double dt) {
    const DirectedRun& directed = run.directed;
    // The order matters: the view mode first, then which car is followed, then the director's
    // shot, and only then the camera that films it.
    director_.set_view_mode(direction_.effective(directed.attract_demo).mode);
    direction_.update_replay_focus(dt, camera_, director_, directed, live_camera_mode_);
    direction_.update_camera_manager(dt, camera_, director_, directed);
    // Kept in a local because the answer is the return value, while the rest of the frame still
    // has to be filmed.
    const bool settings_changed = direction_.take_settings_changed();
    camera_.intro = false;
    direction_.update_race_camera(pad, dt, camera_, directed);
    // Asked after the manager and the camera have run, so a shot begun by either in this frame
    // ends the running blend at once.
    if (director_.take_new_shot()) {
        direction_.end_blend();
    }
    direction_.update_shot_filter(camera_, director_);
    if (const float dissolve = director_.take_dissolve_request(); dissolve > 0) {
        direction_.start_dissolve(dissolve);
    }
    return settings_changed;
}

void Cameras::film_backdrop(const CameraRun& run, double dt) {
    // Takes the mode straight from the player's settings, where film_replay and film_preview go
    // through effective(), which depends on whether this is a demonstration.
    director_.set_view_mode(direction_.settings.mode);
    direction_.update_camera_manager(dt, camera_, director_, run.directed);
    follow_player(run, PadState{}, dt);
    direction_.update_shot_filter(camera_, director_);
}

void Cameras::film_preview(const CameraRun& run, double dt) {
    const DirectedRun& directed = run.directed;
    place_on_course(camera_, directed);
    // Unlike the run itself, a preview keeps the sweep before its start.
    sweep(camera_, run.time_to_start, true);
    director_.set_view_mode(direction_.effective(directed.attract_demo).mode);
    direction_.update_camera_manager(dt, camera_, director_, directed);
    camera_.update(*directed.player_drawn, directed.player->setup(), PadState{}, dt);
}

void Cameras::step_warped_focus(const CameraRun& run, double step) {
    const DirectedRun& directed = run.directed;
    // Focus is stepped only in a one-player replay with a field; in any other run the call does
    // nothing.
    if (!directed.replay_playing || !directed.field || directed.two_player) {
        return;
    }
    direction_.warp_focus(step, camera_, director_, directed);
}

void Cameras::take_preset_views(std::int32_t mode, std::int32_t target, const DirectedRun& run) {
    race::ReplaySettings& settings = direction_.settings;
    // The mode is settled first because the target is stored under it. A mode above the range
    // becomes the last one, and the target then goes into that mode's slot; with mode -1 it goes
    // into the current mode's slot.
    if (mode >= 0) {
        settings.mode = std::min(mode, kLastMode);
    }
    if (target >= 0) {
        settings.targets[static_cast<std::size_t>(settings.mode)] = std::min(target, kLastTarget);
    }
    director_.set_view_mode(settings.mode);
    direction_.begin_replay_focus(run);
}

void Cameras::back_to_live(const race::CarVisual* player_visual) {
    camera_.set_mode(live_camera_mode_);
    direction_.release_camera_car(camera_, player_visual);
}

void Cameras::film_demo_on_tv() {
    // Without this test, a second call would remember the trackside view as the player's own, and
    // there would be no driving view to go back to.
    if (camera_.mode != race::CameraMode::replay_tv) {
        live_camera_mode_ = camera_.mode;
    }
    camera_.set_mode(race::CameraMode::replay_tv);
}

void Cameras::start_replay_view() {
    // The same guard as in film_demo_on_tv. When the player rides with the driver, neither the
    // shown mode nor the remembered one changes.
    if (camera_.mode != race::CameraMode::replay_tv && !direction_.driver_view) {
        live_camera_mode_ = camera_.mode;
        camera_.set_mode(race::CameraMode::replay_tv);
    }
}

void Cameras::film_from_view(race::CameraMode mode, const race::CarVisual* visual,
                             const sim::VehicleState& car, const sim::VehicleSetup& setup) {
    // The remembered live mode is left alone, so back_to_live still returns to the player's
    // choice. The car is bound before the snap, so the rig already has its camera points when it
    // settles.
    camera_.set_mode(mode);
    bind_car(camera_, visual);
    camera_.snap(car);
    camera_.update(car, setup, PadState{}, kTickSeconds);
}

void Cameras::restart_director(const DirectedRun& run) {
    direction_.restart_director(director_, run);
}

void Cameras::pick_attract_view(const DirectedRun& run) {
    direction_.pick_attract_view(director_, run);
}

void Cameras::apply_replay_settings(const DirectedRun& run, const race::ReplaySettings& chosen) {
    direction_.apply_settings(director_, run, chosen);
}

bool Cameras::take_dissolve_start() {
    // Reading clears the mark, so one start is reported once and a second call returns false.
    return std::exchange(direction_.dissolve.just_started, false);
}

void Cameras::take_replay_keys(std::uint32_t pressed, const DirectedRun& run) {
    direction_.replay_pad(pressed, run, camera_, director_, live_camera_mode_);
}

}  // namespace trov::race_screen
