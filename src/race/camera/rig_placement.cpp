/*
 * Places the camera once a frame, turning the car's state into an eye, a view matrix, a field of
 * view and a focus distance. The entry point, place, reads the car's axes and angles, advances the
 * smoothed values, then hands over to the placement of the current mode. Far chase uses an eased
 * heading and height, chase a pair of springs, and the bumper adds a shake. Springs and shake run
 * in fixed ticks on their own clocks, and the time left on a clock extrapolates them to the frame,
 * so they must be stepped before placing.
 */
#include <algorithm>
#include <bit>
#include <cmath>

#include "core/ee/float.h"
#include "core/time/tick.h"
#include "pad/pad_state.h"
#include "race/camera/camera_rig.h"
#include "race/camera/rig_angles.h"
#include "race/clock/quaternion.h"

// The placements of the driving modes, and what every frame shares: the smoothing, the springs,
// the look-around and the bumper shake.
namespace trov::race {
namespace {

using namespace rig;

constexpr float kDefaultPivot = 0.13f;
constexpr float kMountFov = ee::to_host(ee::bits(0x3F55D5A1));        // 0.8352910
constexpr float kShakeRestScale = ee::to_host(ee::bits(0x3DAAAAAC));  // 0.0833333
constexpr float kQuarterTurn = 1.5707964f;
constexpr float kLensHeight = 0.7686f;

/// One step of the shake's generator on a seed held outside the rig.
float shake_draw(std::uint32_t& seed) {
    // The product wraps at 32 bits. The low 23 bits of the mixed seed become the mantissa of a
    // float from 1 up to 2, so the result lies in 0..1 and stays below 1.
    seed = seed * 289 + 306;
    const std::uint32_t mixed = seed ^ std::rotl(seed, 16);
    return std::bit_cast<float>(0x3F800000u | (mixed & 0x7FFFFFu)) - 1;
}

// Values past the threshold pass unscaled, so the result jumps from 0 to 0.15 there.
float dead_zone(float x) {
    return std::abs(x) < 0.15f ? 0 : x;
}

// Byte 128 gives 0, 255 gives 1 and 0 gives -128/127, a little past -1.
float stick(std::uint8_t byte) {
    return (static_cast<float>(byte) - 128) / 127;
}

}  // namespace

// The car's forward is its local -z, so heading 0 faces world -z and a forward of (-1, 0, 0) gives
// a quarter turn. The clamp keeps rounding from pushing asin out of its domain. The result points
// at both arguments, which must outlive it.
CameraRig::Car CameraRig::car_of(const sim::VehicleState& state,
                                 const sim::VehicleSetup& setup) const {
    const Vec3 forward = rotate(state.orientation, {0, 0, -1});
    return {.state = &state,
            .setup = &setup,
            .position = state.position,
            .forward = forward,
            .up = rotate(state.orientation, {0, 1, 0}),
            .heading = std::atan2(-forward.x, -forward.z),
            .pitch = std::asin(std::clamp(forward.y, -1.0f, 1.0f)),
            .centre_height = setup.pivot_height > 0 ? setup.pivot_height : kDefaultPivot};
}

// The eases take a step of at most 0.1 s, while the springs, the shake and the replay get the
// whole dt and limit their own catching up.
void CameraRig::place(const sim::VehicleState& state, const sim::VehicleSetup& setup,
                      const PadState& pad, double dt) {
    const float dtc = static_cast<float>(std::min(dt, 0.1));
    if (!snapped_) {
        snap(state);
    }
    // Taken for this frame alone: the pointer is cleared, so the mounts must be set again before
    // the next call.
    frame_mounts_ = std::exchange(followed_mounts, nullptr);
    const Car car = car_of(state, setup);
    smooth_far_chase(car, dtc);
    step_springs(car, dt);
    ease_look(dtc);
    if (mode == CameraMode::bumper && shake_enabled && !intro) {
        step_shake(state, dt);
    } else {
        clear_shake();
    }
    focus = 100;

    if (intro && mode != CameraMode::free_orbit && mode != CameraMode::replay_tv) {
        place_intro(car);
    } else {
        switch (mode) {
        case CameraMode::chase:
            place_mount(car, mounts_[1], false);
            break;
        case CameraMode::far_chase:
            place_far_chase(car);
            break;
        case CameraMode::bumper:
            place_mount(car, mounts_[0], true);
            apply_shake();
            break;
        case CameraMode::roof:
            place_roof(car);
            break;
        case CameraMode::free_orbit:
            place_free_orbit(car, pad, dtc);
            break;
        case CameraMode::replay_tv:
            place_replay(car, dt);
            break;
        default:
            place_custom(car);
            break;
        }
    }
    // The replay overrides last one frame, whichever mode ran; without fresh ones place_replay
    // falls back to the car passed in.
    replay_aim_.reset();
    replay_pair_.reset();
    replay_state_.reset();
}

// Closes a share of the gap that depends on elapsed time, so the frame rate hardly matters. At 72
// km/h k is 0.05 * 20 + 3.5 = 4.5, and a 1/60 s frame closes about 7% of the heading gap. Wrapping
// the difference turns the short way across the half turn.
void CameraRig::smooth_far_chase(const Car& car, float dtc) {
    const float speed = std::min(car.state->speed_kmh / 3.6f, 40.0f);
    const float k = std::fma(0.05f, speed, 3.5f);
    heading_ = wrap(heading_ + wrap(car.heading - heading_) * (1 - std::exp(-(k * dtc))));
    height_ += (car.position.y - height_) * (1 - std::exp(dtc * -6));
}

// Damped springs pull towards the car's heading and pitch. In a steady turn 30 * e balances 10 *
// rate, so at 0.6 rad/s the camera trails by 0.2 rad.
void CameraRig::step_springs(const Car& car, double dt) {
    spring_clock_ += dt;
    for (int i = 0; i < kMostSteps && spring_clock_ >= kTickSeconds; ++i) {
        spring_clock_ -= kTickSeconds;
        const float e = wrap(car.heading - spring_heading_);
        const float a = std::fma(30.0f, e, -(10 * spring_heading_rate_));
        // Averages this tick's acceleration with the last one's, which is why the acceleration is
        // kept between ticks.
        spring_heading_rate_ += ((spring_heading_accel_ + a) * 0.5f) * kTickSecondsF;
        spring_heading_accel_ = a;
        spring_heading_ = wrap(spring_heading_ + spring_heading_rate_ * kTickSecondsF);
        const float tilt = wrap(car.pitch - spring_pitch_);
        spring_pitch_rate_ += (20 * tilt - 10 * spring_pitch_rate_) * kTickSecondsF;
        spring_pitch_ = wrap(spring_pitch_ + spring_pitch_rate_ * kTickSecondsF);
    }
    // After a long stall the backlog is dropped, so it can't carry over into later frames or
    // stretch the extrapolation.
    if (spring_clock_ > kTickSeconds) {
        spring_clock_ = 0;
    }
}

// Stick deflection from 0.2 to 0.5 fades the look in along a smooth curve: at 0.35 t is 0.5, so a
// stick held right asks for half of 90 degrees. In the excluded modes the target is 0 and the look
// eases back.
void CameraRig::ease_look(float dtc) {
    const float x = look_stick[0];
    const float y = look_stick[1];
    const float m = std::min(std::hypot(x, y), 1.0f);
    float target = 0;
    if (m > 0.2f && !intro && mode != CameraMode::free_orbit && mode != CameraMode::replay_tv) {
        const float t = std::clamp((m - 0.2f) / 0.3f, 0.0f, 1.0f);
        const float a = std::atan2(x, -y);
        target = (3 - 2 * t) * (t * (a * t));
    }
    const float d = wrap(target - look_angle_);
    look_angle_ = wrap(look_angle_ + ((look_angle_ + d) - look_angle_) * (1 - std::exp(dtc * -14)));
    // The ease alone only approaches 0, while the bumper and roof placements test for exactly 0 to
    // skip their turn.
    if (std::abs(look_angle_) < 0.0001f && target == 0) {
        look_angle_ = 0;
    }
}

void CameraRig::clear_shake() {
    shake_yaw_rate_ = shake_yaw_ = shake_yaw_kick_ = 0;
    shake_pitch_rate_ = shake_pitch_ = shake_pitch_kick_ = 0;
    shake_clock_ = 0;
}

void CameraRig::step_shake(const sim::VehicleState& state, double dt) {
    float roughness = 0;
    for (const sim::WheelState& wheel : state.wheels) {
        roughness += std::abs(wheel.slip_ratio) * 0.3f + std::abs(wheel.slip_dir) / kQuarterTurn;
    }
    roughness = std::clamp(roughness, 0.0f, 3.0f);
    std::uint32_t seed = shake_seed_;
    shake_clock_ += dt;
    for (int i = 0; i < kMostSteps && shake_clock_ >= kTickSeconds; ++i) {
        shake_clock_ -= kTickSeconds;
        // These draws move nothing but the seed. Dropping them would change the sequence that the
        // kicks below are drawn from.
        if (shake_draw(seed) < 0.4f) {
            shake_draw(seed);
        }
        if (shake_draw(seed) < 0.4f) {
            shake_draw(seed);
        }
        float kick_yaw = 0;
        float kick_pitch = 0;
        if (shake_draw(seed) < 0.5f) {
            kick_yaw = roughness * (shake_draw(seed) - 0.5f) * 250;
            kick_pitch = roughness * (shake_draw(seed) - 0.5f) * 250;
        }
        // The rate takes the change in kick, so from rest the angle becomes 0.8 of itself plus
        // kick / 3600 each tick. A kick of 360 gives 0.1, then 0.08 on the next tick without one.
        shake_yaw_rate_ += ((kick_yaw - shake_yaw_kick_) - 12 * shake_yaw_rate_) / 60;
        shake_yaw_ += shake_yaw_rate_ / 60;
        shake_yaw_kick_ = kick_yaw;
        shake_pitch_rate_ += ((kick_pitch - shake_pitch_kick_) - 12 * shake_pitch_rate_) / 60;
        shake_pitch_ += shake_pitch_rate_ / 60;
        shake_pitch_kick_ = kick_pitch;
    }
    const float speed = state.speed_kmh / 3.6f;
    // The resting scale equals 2.777778 / 33.333332, so the shake doesn't jump as the car passes
    // 10 km/h; it reaches full strength at 120 km/h.
    shake_scale_ = speed < 2.777778f ? kShakeRestScale : std::min(speed, 33.333332f) / 33.333332f;
    shake_seed_ = seed;
    if (shake_clock_ > kTickSeconds) {
        shake_clock_ = 0;
    }
}

// Must follow place_mount, whose view it turns about the camera's own axes; the eye stays put. At
// full scale the clamps allow 2 degrees of yaw and 8 of pitch.
void CameraRig::apply_shake() {
    const float tau = static_cast<float>(shake_clock_);
    const float yaw =
        2 * shake_scale_ * std::clamp(shake_yaw_ + shake_yaw_rate_ * tau, -1.0f, 1.0f);
    const float pitch =
        8 * shake_scale_ * std::clamp(shake_pitch_ + shake_pitch_rate_ * tau, -1.0f, 1.0f);
    view = (render::rotate_x(pitch * kDegree) * render::rotate_y(yaw * kDegree)) * view;
}

/// Forward and up of the chase springs, extrapolated to this frame.
void CameraRig::chase_axes(Vec3& forward, Vec3& up, bool with_look) const {
    const float tau = static_cast<float>(spring_clock_);
    float yaw = spring_heading_ + spring_heading_rate_ * tau;
    float pitch = spring_pitch_ + spring_pitch_rate_ * tau;
    float look = 0;
    if (with_look && look_back) {
        yaw += kPi;
        pitch = -pitch;
    } else if (with_look) {
        look = look_angle_;
        yaw -= look;
    }
    // Fades the pitch out as the look turns sideways and reverses it towards the rear, agreeing
    // with the negated pitch of look_back.
    pitch *= std::cos(look);
    forward = {-std::sin(yaw) * std::cos(pitch), std::sin(pitch), -std::cos(yaw) * std::cos(pitch)};
    const Vec3 right = normalize(cross(forward, {0, 1, 0}));
    up = cross(right, forward);
}

// The mount points from the eye to the car's centre, so it is subtracted: (0, -1, -5) puts the eye
// 1 above and 5 behind. Looking back from the bumper flips d, and dz changes sign to keep the eye
// at the same end of the car.
void CameraRig::place_mount(const Car& car, Vec3 mount, bool bumper) {
    const Vec3 centre = car.position + rotate(car.state->orientation, {0, car.centre_height, 0});
    Vec3 d;
    Vec3 v;
    if (bumper) {
        d = look_back ? -car.forward : car.forward;
        v = car.up;
    } else {
        chase_axes(d, v, true);
    }
    const Vec3 side = normalize(cross(d, v));
    const float dz = bumper && look_back ? mount.z : -mount.z;
    eye = centre - side * mount.x - v * mount.y - d * dz;
    // Turned after the eye is set, so the bumper camera pivots on the spot. In chase the axes
    // already hold the look and the eye swings round the car.
    if (bumper && !look_back && look_angle_ != 0) {
        d = d * std::cos(look_angle_) + side * std::sin(look_angle_);
    }
    view = render::look_at(eye, eye + d, v);
    fov = kMountFov;
}

void CameraRig::look_from(Vec3 from, Vec3 target, Vec3 up, float view_fov) {
    eye = from;
    view = render::look_at(from, target, up);
    fov = view_fov;
}

// For a car 4.5 long the eye is 9.75 behind and the target 2.5 ahead. Both heights come from the
// eased height, so bumps don't jolt the view.
void CameraRig::place_far_chase(const Car& car) {
    const float distance = 0.5f * car.setup->length + 7.5f;
    const float yaw = look_back ? heading_ + kPi : heading_ - look_angle_;
    const Vec3 p = car.position;
    look_from({p.x + distance * std::sin(yaw), height_ + 2.4f, p.z + distance * std::cos(yaw)},
              {p.x - 2.5f * std::sin(yaw), height_ + 1, p.z - 2.5f * std::cos(yaw)}, {0, 1, 0},
              0.72f);
}

void CameraRig::place_roof(const Car& car) {
    const Vec3 from =
        car.position + rotate(car.state->orientation, {0, car.setup->height + 0.2f, 0.2f});
    Vec3 direction = car.forward;
    if (look_back || look_angle_ != 0) {
        const float a = look_back ? kPi : look_angle_;
        direction = car.forward * std::cos(a) + normalize(cross(car.forward, car.up)) * std::sin(a);
    }
    look_from(from, from + direction * 10 - car.up * 0.9f, car.up, 0.85f);
}

// Zoom multiplies the distance, so it feels alike near and far: R2 held for a second moves out
// about 4.5 times. The pitch limit stays short of straight down, where the view would line up with
// the up vector.
void CameraRig::place_free_orbit(const Car& car, const PadState& pad, float dtc) {
    const float ax = dead_zone(stick(pad.axis(PadAxis::RX)));
    const float ay = dead_zone(stick(pad.axis(PadAxis::RY)));
    const float zoom =
        static_cast<float>(pad.held(PadButton::R2)) - static_cast<float>(pad.held(PadButton::L2));
    orbit_yaw_ += 2 * ax * dtc;
    orbit_pitch_ = std::clamp(orbit_pitch_ + 1.5f * ay * dtc, -0.2f, 1.45f);
    orbit_distance_ = std::clamp(orbit_distance_ * std::exp(zoom * 1.5f * dtc), 2.0f, 400.0f);
    const Vec3 target = car.position + Vec3{0, 0.8f, 0};
    const Vec3 arm = {std::sin(orbit_yaw_) * std::cos(orbit_pitch_), std::sin(orbit_pitch_),
                      std::cos(orbit_yaw_) * std::cos(orbit_pitch_)};
    look_from(target + arm * orbit_distance_, target, {0, 1, 0}, 0.8f);
}

// Both offsets turn with the car, but the horizon stays level. The default lens of 2.41 gives
// about 35 degrees.
void CameraRig::place_intro(const Car& car) {
    const float t = std::clamp(intro_progress, 0.0f, 1.0f);
    Vec3 eye_offset;
    Vec3 target_offset{0.65f, 0.4f, 0};
    float lens = 2.41f;
    if (intro_record) {
        const ZvrcRecord& r = *intro_record;
        eye_offset = {r.eye_x.eval(t), r.eye_y.eval(t), -r.eye_z.eval(t)};
        target_offset = {r.look_x.eval(t), r.look_y.eval(t), -r.look_z.eval(t)};
        if (!r.zoom.empty()) {
            lens = std::max(r.zoom.eval(t), 0.2f);
        }
    } else {
        // Without a record the eye flies in a straight line from (3.04, 2.04, -30.44) to (-1.64,
        // 0.59, -3.97), closing in from ahead of the car.
        const float fly_x = -4.68f * t;
        const float fly_y = -1.45f * t;
        const float fly_z = 26.47f * t;
        eye_offset = {3.04f + fly_x, 2.04f + fly_y, fly_z - 30.44f};
    }
    const Vec3 from = car.position + rotate(car.state->orientation, eye_offset);
    const Vec3 target = car.position + rotate(car.state->orientation, target_offset);
    look_from(from, target, {0, 1, 0}, 2 * std::atan(kLensHeight / std::max(lens, 0.001f)));
    focus = length(target - from);
}

}  // namespace trov::race
