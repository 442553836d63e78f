/*
 * Holds the race camera's choice of view and the state around its placement. `update` calls
 * `place`, then measures the eye's velocity from one call to the next, with a key that tells a cut
 * from a movement. Switching to another mode clears `snapped_`, which `snap` sets once it has
 * lined the springs up with the car. While a free view is on, `update` does nothing and the
 * ordinary view waits in the saved fields.
 */
#include "race/camera/camera_rig.h"

#include <SDL3/SDL_events.h>

#include <algorithm>
#include <bit>
#include <cmath>

#include "race/clock/quaternion.h"

namespace trov::race {
namespace {

constexpr float kLensAspect = 0.9758001f;
constexpr float kDefaultPivot = 0.13f;
constexpr float kOrbitTurn = 0.01f;
constexpr float kOrbitPitchMin = -0.2f;
constexpr float kOrbitPitchMax = 1.45f;
constexpr float kOrbitDistanceMin = 2;
constexpr float kOrbitDistanceMax = 400;

}  // namespace

const char* camera_mode_name(CameraMode mode) {
    constexpr const char* kNames[] = {"chase",      "chase (far)", "bumper", "roof",
                                      "free orbit", "replay (TV)", "custom"};
    const auto index = static_cast<std::size_t>(mode);
    return index < std::size(kNames) ? kNames[index] : "?";
}

const CustomCamera* CameraRig::selected_custom() const {
    return find_custom_camera(custom_cameras, custom_id);
}

void CameraRig::go_to_custom_cameras() {
    if (custom_cameras.empty()) {
        mode = CameraMode::bumper;
    } else {
        custom_id = custom_cameras.front().id;
        mode = CameraMode::custom;
    }
}

void CameraRig::next_mode() {
    if (mode == CameraMode::bumper) {
        // The bumper takes two presses unless `console_views` is set: the first only turns its
        // variant off, the second goes on to chase and turns it on again for the next round.
        if (bumper_variant_ && !console_views) {
            bumper_variant_ = false;
            return;
        }
        bumper_variant_ = true;
        mode = CameraMode::chase;
        snapped_ = false;
        return;
    }
    bumper_variant_ = true;
    snapped_ = false;
    switch (mode) {
    case CameraMode::chase:
        if (console_views) {
            go_to_custom_cameras();
        } else {
            mode = CameraMode::far_chase;
        }
        break;
    case CameraMode::far_chase:
        go_to_custom_cameras();
        break;
    case CameraMode::custom: {
        // The selected id may no longer be in the list; then, as after the last camera, the cycle
        // returns to the bumper.
        const auto current = std::ranges::find(custom_cameras, custom_id, &CustomCamera::id);
        if (current != custom_cameras.end() && current + 1 != custom_cameras.end()) {
            custom_id = (current + 1)->id;
        } else {
            mode = CameraMode::bumper;
        }
        break;
    }
    default:
        mode = CameraMode::chase;
        break;
    }
}

void CameraRig::set_mode(CameraMode m) {
    mode = std::min(m, CameraMode::custom);
    snapped_ = false;
    // A selection that still exists is kept. With an empty list the mode stays custom with nothing
    // selected, unlike `set_view`, which falls back to the bumper.
    if (mode == CameraMode::custom && !selected_custom() && !custom_cameras.empty()) {
        custom_id = custom_cameras.front().id;
    }
}

void CameraRig::set_view(CameraMode m, bool variant, int id) {
    snapped_ = false;
    bumper_variant_ = variant;
    if (m != CameraMode::custom) {
        mode = std::min(m, CameraMode::custom);
        return;
    }
    if (find_custom_camera(custom_cameras, id)) {
        custom_id = id;
        mode = CameraMode::custom;
    } else {
        mode = CameraMode::bumper;
        bumper_variant_ = true;
    }
}

std::string_view CameraRig::view_name() const {
    if (mode == CameraMode::custom) {
        if (const CustomCamera* camera = selected_custom()) {
            return camera->name;
        }
    }
    return camera_mode_name(mode);
}

void CameraRig::snap(const sim::VehicleState& state) {
    const Vec3 forward = rotate(state.orientation, {0, 0, -1});
    heading_ = spring_heading_ = std::atan2(-forward.x, -forward.z);
    spring_heading_rate_ = spring_heading_accel_ = 0;
    // Rounding can push the component just past 1, where asin gives NaN.
    spring_pitch_ = std::asin(std::clamp(forward.y, -1.0f, 1.0f));
    spring_pitch_rate_ = 0;
    spring_clock_ = 0;
    height_ = state.position.y;
    snapped_ = true;
    // The jump must not count as movement, so the next `update` has no earlier eye to measure
    // from.
    velocity_valid_ = false;
}

CameraRig::VelocityKey CameraRig::velocity_key() const {
    return {.mode = mode,
            .custom_id = mode == CameraMode::custom ? custom_id : 0,
            .tv_camera = tv_camera,
            .director_shot = director_shot,
            .procedural_shot = procedural_shot_,
            .intro = intro,
            .look_back = look_back,
            .cut_count = director ? director->cut_count() : -1};
}

void CameraRig::update(const sim::VehicleState& state, const sim::VehicleSetup& setup,
                       const PadState& pad, double dt) {
    if (free_view_) {
        return;
    }
    place(state, setup, pad, dt);
    const VelocityKey key = velocity_key();
    // A change of key is a cut and gives zero velocity; otherwise 0.5 m in 1/60 s gives 30 m/s.
    // With `dt` at 0 the last velocity stands, though the eye and key below are still taken over.
    if (dt > 0) {
        velocity = velocity_valid_ && key == velocity_key_
                       ? (eye - prev_eye_) * static_cast<float>(1 / dt)
                       : Vec3{};
    }
    prev_eye_ = eye;
    velocity_key_ = key;
    velocity_valid_ = true;
}

void CameraRig::set_free_view(Vec3 new_eye, const render::Mat4& new_view, float new_fov,
                              float new_focus) {
    // Only the first call saves, or a second one would overwrite the ordinary view with the free
    // one.
    if (!free_view_) {
        saved_eye_ = eye;
        saved_view_ = view;
        saved_fov_ = fov;
        saved_focus_ = focus;
        free_view_ = true;
    }
    eye = new_eye;
    view = new_view;
    fov = new_fov;
    focus = new_focus;
    velocity = {};
    prev_eye_ = eye;
}

void CameraRig::clear_free_view() {
    if (!free_view_) {
        return;
    }
    eye = saved_eye_;
    view = saved_view_;
    fov = saved_fov_;
    focus = saved_focus_;
    // Otherwise the next `update` could count the way back from the free eye as speed.
    prev_eye_ = eye;
    free_view_ = false;
}

void CameraRig::set_car_mounts(const std::vector<CarMount>& mounts) {
    // The first mount serves the bumper and the second the chase view; a single one is not used.
    if (mounts.size() < 2) {
        mounts_ = {kInCarMountFallback, kChaseMountFallback};
    } else {
        mounts_ = {mounts[0].position, mounts[1].position};
    }
}

void CameraRig::set_replay_aim(Vec3 aim, const ReplayDirector::Pair* pair,
                               const sim::VehicleState* state, float car_length) {
    replay_aim_ = aim;
    // The pair and state are copied, so the pointers need to last only for this call; null clears
    // the earlier value.
    replay_pair_ = pair ? std::optional(*pair) : std::nullopt;
    replay_state_ = state ? std::optional(*state) : std::nullopt;
    replay_car_length_ = car_length;
}

bool CameraRig::handle_event(const SDL_Event& event) {
    if (mode != CameraMode::free_orbit) {
        return false;
    }
    switch (event.type) {
    case SDL_EVENT_MOUSE_BUTTON_DOWN:
        orbit_dragging_ = true;
        return true;
    case SDL_EVENT_MOUSE_BUTTON_UP:
        orbit_dragging_ = false;
        return true;
    case SDL_EVENT_MOUSE_MOTION:
        if (!orbit_dragging_) {
            return false;
        }
        orbit_yaw_ -= event.motion.xrel * kOrbitTurn;
        orbit_pitch_ = std::clamp(orbit_pitch_ + event.motion.yrel * kOrbitTurn, kOrbitPitchMin,
                                  kOrbitPitchMax);
        return true;
    case SDL_EVENT_MOUSE_WHEEL:
        // The exponential makes each wheel step a fixed ratio: from 7 m, a step of 1 gives about
        // 6.33 m and a step of -1 brings it back to 7 m.
        orbit_distance_ = std::clamp(orbit_distance_ * std::exp(-0.1f * event.wheel.y),
                                     kOrbitDistanceMin, kOrbitDistanceMax);
        return true;
    default:
        return false;
    }
}

int CameraRig::sound_kind() const {
    if (intro) {
        return 2;
    }
    switch (mode) {
    case CameraMode::bumper:
    case CameraMode::roof:
        return 0;
    case CameraMode::replay_tv:
        return onboard ? 0 : 2;
    case CameraMode::custom: {
        const CustomCamera* camera = selected_custom();
        // A custom camera that follows the car, or a missing one, is heard from behind it; the
        // other mounts count as on the car.
        return !camera || camera->mount == CustomCamera::Mount::follow ? 1 : 0;
    }
    case CameraMode::free_orbit:
        return 2;
    default:
        return 1;
    }
}

bool CameraRig::body_blocks_view() const {
    if (intro || mode != CameraMode::custom) {
        return false;
    }
    const CustomCamera* camera = selected_custom();
    return camera && !camera->car_hidden && body_blocks_;
}

render::Mat4 CameraRig::projection(float aspect) const {
    // Only the aspect is scaled, so `fov` stays the vertical angle: 16:9 becomes about 1.735.
    return render::perspective(fov, aspect * kLensAspect, near, far);
}

float CameraRig::shake_random() {
    // The seed steps on with each call and wraps at 32 bits, so the results depend on the order of
    // the calls.
    shake_seed_ = shake_seed_ * 289 + 306;
    const std::uint32_t mixed = shake_seed_ ^ std::rotl(shake_seed_, 16);
    // The 23 low bits become the fraction of a float from 1 up to 2, and taking 1 off leaves 0 up
    // to but not including 1: bits of 0x400000 give 1.5 - 1 = 0.5.
    return std::bit_cast<float>(0x3F800000u | (mixed & 0x7FFFFFu)) - 1;
}

CameraCar CameraRig::camera_car(const sim::VehicleState& state,
                                const sim::VehicleSetup& setup) const {
    // A pivot height of 0 or less counts as unset. The lift is turned with the car, so it follows
    // the car's own up axis rather than the world's.
    const float h0 = setup.pivot_height > 0 ? setup.pivot_height : kDefaultPivot;
    const Vec3 position = state.position + rotate(state.orientation, {0, h0, 0});
    const Vec3 forward = rotate(state.orientation, {0, 0, -1});
    const Quat& q = state.orientation;
    return {.position = position,
            .velocity = state.velocity,
            .yaw = std::atan2(-forward.x, -forward.z),
            .pitch = std::asin(std::clamp(forward.y, -1.0f, 1.0f)),
            .front = setup.length / 2,
            .rear = setup.length / 2,
            .half_width = setup.width / 2,
            .model = render::translate(position) * render::rotate_quat(q.w, q.x, q.y, q.z)};
}

}  // namespace trov::race
