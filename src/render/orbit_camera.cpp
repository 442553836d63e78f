/*
 * Turns pad state and SDL events into a yaw, pitch, distance and target, from which the eye and
 * the projection are worked out on request. `update` polls the pad and `handle_event` takes mouse
 * and touch; both reset the idle time that `update` checks before it spins the camera. `frame`
 * sets the radius that bounds the zoom and the depth range.
 */
#include "render/orbit_camera.h"

#include <SDL3/SDL_events.h>

#include <algorithm>
#include <cmath>

#include "pad/pad_state.h"

namespace trov::render {
namespace {

// Just short of a quarter turn, about 1.571, where the line of sight would be parallel to the up
// vector and `look_at` would have no right axis.
constexpr float kSteepestPitch = 1.5f;
constexpr double kSecondsBeforeSpin = 3;

float stick(const PadState& pad, PadAxis axis) {
    // 128 is the centre and 255 gives 1. Offsets up to 19 fall in the dead zone; the first that
    // counts, 20, gives about 0.157.
    const float value = static_cast<float>(pad.axis(axis) - 128) / 127;
    return std::abs(value) < 0.15f ? 0 : value;
}

float stick_or_buttons(const PadState& pad, PadAxis axis, PadButton less, PadButton more) {
    // Buttons override the stick, and `more` wins when both are held.
    if (pad.held(more)) {
        return 1;
    }
    return pad.held(less) ? -1 : stick(pad, axis);
}

float zoom_rate(const PadState& pad) {
    const bool closer = pad.held(PadButton::L1) || pad.held(PadButton::L2);
    const bool farther = pad.held(PadButton::R1) || pad.held(PadButton::R2);
    return stick(pad, PadAxis::RY) - static_cast<float>(closer) + static_cast<float>(farther);
}

}  // namespace

void OrbitCamera::frame(const std::array<float, 3>& low, const std::array<float, 3>& high) {
    target = (to_vec(low) + to_vec(high)) * 0.5f;
    // Half the box's diagonal. The floor keeps a box of a single point from making the distance
    // and both zoom limits zero.
    radius = std::max(length(to_vec(high) - to_vec(low)) * 0.5f, 0.001f);
    // A sphere touches the edges of the view cone at radius / sin(fov / 2), nearer than tan would
    // suggest. With radius 1 and fov 0.8 that is 2.57, or 2.70 with the margin.
    distance = radius / std::sin(fov / 2) * 1.05f;
}

void OrbitCamera::zoom(float factor) {
    distance = std::clamp(distance * factor, 0.2f * radius, 50 * radius);
}

void OrbitCamera::turn(Vec2 angles) {
    yaw += angles.x;
    pitch = std::clamp(pitch + angles.y, -kSteepestPitch, kSteepestPitch);
}

void OrbitCamera::update(const PadState& pad, double dt) {
    const auto step = static_cast<float>(dt);
    const float across = stick_or_buttons(pad, PadAxis::LX, PadButton::Left, PadButton::Right);
    const float down = stick_or_buttons(pad, PadAxis::LY, PadButton::Up, PadButton::Down);
    const float away = zoom_rate(pad);
    idle_ = across != 0 || down != 0 || away != 0 ? 0 : idle_ + dt;

    turn({2 * across * step, -1.5f * down * step});
    // The exponential makes two half steps equal one whole step, whatever the frame rate. Skipping
    // a zero rate also leaves a distance set from outside unclamped.
    if (away != 0) {
        zoom(std::exp(1.5f * away * step));
    }
    // A held left button or a resting finger sends no input while still, so the idle time alone
    // would not stop the spin.
    if (auto_spin && idle_ > kSecondsBeforeSpin && !rotating_ && touches_ == 0) {
        yaw += spin_speed * step;
    }
}

bool OrbitCamera::handle_event(const SDL_Event& event) {
    // Releases are handled first and leave the idle time as it is.
    if (event.type == SDL_EVENT_MOUSE_BUTTON_UP) {
        set_button(event.button.button, false);
        return true;
    }
    if (event.type == SDL_EVENT_FINGER_UP || event.type == SDL_EVENT_FINGER_CANCELED) {
        lift_finger(event.tfinger.fingerID);
        return true;
    }
    if (!use_event(event)) {
        return false;
    }
    idle_ = 0;
    return true;
}

// The mouse events that SDL makes from touches are left alone; the touches themselves are used.
bool OrbitCamera::use_event(const SDL_Event& event) {
    const SDL_TouchFingerEvent& touch = event.tfinger;
    switch (event.type) {
    case SDL_EVENT_MOUSE_MOTION:
        return event.motion.which != SDL_TOUCH_MOUSEID &&
               drag({event.motion.xrel, event.motion.yrel});
    case SDL_EVENT_MOUSE_BUTTON_DOWN:
        if (event.button.which == SDL_TOUCH_MOUSEID) {
            return false;
        }
        set_button(event.button.button, true);
        return true;
    case SDL_EVENT_MOUSE_WHEEL:
        zoom(std::exp(-0.1f * event.wheel.y));
        return true;
    case SDL_EVENT_FINGER_DOWN:
        // A third finger gets no slot, so its later motion is not found and goes unused.
        if (touches_ < std::ssize(fingers_)) {
            fingers_[touches_++] = {touch.fingerID, {touch.x, touch.y}};
        }
        return true;
    case SDL_EVENT_FINGER_MOTION:
        return move_finger(touch.fingerID, {touch.x, touch.y}, {touch.dx, touch.dy});
    default:
        return false;
    }
}

void OrbitCamera::set_button(int button, bool down) {
    (button == SDL_BUTTON_LEFT ? rotating_ : panning_) = down;
}

bool OrbitCamera::drag(Vec2 motion) {
    if (rotating_) {
        turn(motion * 0.01f);
    } else if (panning_) {
        pan(motion);
    }
    return rotating_ || panning_;
}

void OrbitCamera::pan(Vec2 motion) {
    const Vec3 forward = normalize(target - eye());
    // This is cross(forward, up) for an up of (0, 1, 0), so panning sideways stays level.
    const Vec3 right = normalize(Vec3{-forward.z, 0, forward.x});
    // Scaled by the distance, so a drag moves the picture about equally at any zoom: 0.01 units
    // per pixel at distance 5.
    const Vec2 shift = motion * (0.002f * distance);
    target += cross(right, forward) * shift.y - right * shift.x;
}

OrbitCamera::Finger* OrbitCamera::find_finger(std::uint64_t id) {
    for (int slot = 0; slot < touches_; ++slot) {
        if (fingers_[slot].id == id) {
            return &fingers_[slot];
        }
    }
    return nullptr;
}

void OrbitCamera::lift_finger(std::uint64_t id) {
    // The last live finger fills the gap, keeping the live ones in the first `touches_` slots.
    if (Finger* finger = find_finger(id)) {
        *finger = fingers_[--touches_];
    }
}

bool OrbitCamera::move_finger(std::uint64_t id, Vec2 position, Vec2 motion) {
    Finger* finger = find_finger(id);
    if (!finger) {
        return false;
    }
    const auto spread = [&] { return length(fingers_[0].position - fingers_[1].position); };
    // Measured before the position is overwritten; `spread` reads the slots afresh at each call.
    // Fingers going from 0.2 to 0.4 apart give a factor of 0.5, which halves the distance.
    const float before = spread();
    finger->position = position;
    if (touches_ == 1) {
        turn(motion * 0.012f);
    } else if (before > 0.0001f && spread() > 0.0001f) {
        zoom(before / spread());
    }
    return true;
}

Vec3 OrbitCamera::eye() const {
    const float level = std::cos(pitch);
    return target + Vec3{level * std::sin(yaw), std::sin(pitch), level * std::cos(yaw)} * distance;
}

Mat4 OrbitCamera::projection(float aspect) const {
    // Starts in front of the framed sphere. Closer than two radii the first term is negative, and
    // the others keep the near distance above zero: radius 1 gives 3 at distance 5, and 0.01 at
    // distance 0.2.
    const float near = std::max({distance - 2 * radius, 0.01f * distance, 0.01f * radius});
    return perspective(fov, aspect, near, distance + 4 * radius);
}

}  // namespace trov::render
