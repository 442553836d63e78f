/*
 * Blends the states of two ticks into the one to draw. A record starts as a copy of the newer one
 * and only the listed members are mixed, so a member left off the list jumps at the tick.
 * Orientation, wheel spin and the face have steps of their own.
 */
#include "race/clock/interpolate.h"

#include "core/maths/numeric.h"
#include "race/clock/quaternion.h"

namespace trov::race {
namespace {

using sim::VehicleState;
using sim::WheelState;
using sim::exact::SpecialLook;

constexpr float kFullTurn = 2 * kPi;

/// The newer record with the given members blended.
template <typename Record, typename... Members>
Record blend(const Record& older, const Record& newer, float f, Members... members) {
    Record result = newer;
    ((result.*members = mix(older.*members, newer.*members, f)), ...);
    return result;
}

WheelState blend_wheel(const WheelState& older, const WheelState& newer, float f) {
    WheelState wheel =
        blend(older, newer, f, &WheelState::contact, &WheelState::steer, &WheelState::rate,
              &WheelState::susp, &WheelState::flap, &WheelState::camber, &WheelState::brake_heat);
    // Spin advances by the turn made, not by mixing the angles, which would run the wheel
    // backwards wherever the angle wraps.
    wheel.spin = older.spin + f * spin_change(older, newer);
    return wheel;
}

SpecialLook blend_look(const SpecialLook& older, const SpecialLook& newer, float f) {
    SpecialLook look =
        blend(older, newer, f, &SpecialLook::wing_pos, &SpecialLook::lift, &SpecialLook::wobble);
    // The blend values are comparable only while the same face is shown; across a change the newer
    // value stands.
    if (older.face_shown == newer.face_shown) {
        look.face_blend = mix(older.face_blend, newer.face_blend, f);
    }
    return look;
}

}  // namespace

float spin_change(const WheelState& older, const WheelState& newer) {
    const float difference = newer.spin - older.spin;
    // If the record agrees with the angles, only whole turns separate them. Angles 0.717 apart
    // with a recorded turn of 7 leave nearly 0, so about 7 is returned and the full turn is not
    // lost.
    const float unexplained = std::remainder(difference - newer.spin_delta, kFullTurn);
    if (std::abs(unexplained) < 0.01f) {
        return newer.spin_delta + unexplained;
    }
    // Without agreement the shorter way round is taken: a difference of 6 becomes about -0.28.
    return std::remainder(difference, kFullTurn);
}

VehicleState interpolate(const VehicleState& older, const VehicleState& newer, float fraction) {
    const float f = std::clamp(fraction, 0.0f, 1.0f);
    VehicleState state =
        blend(older, newer, f, &VehicleState::position, &VehicleState::velocity,
              &VehicleState::angular_velocity, &VehicleState::rpm, &VehicleState::throttle,
              &VehicleState::speed_kmh, &VehicleState::steer);
    state.orientation = slerp(older.orientation, newer.orientation, f);
    for (std::size_t i = 0; i < state.wheels.size(); ++i) {
        state.wheels[i] = blend_wheel(older.wheels[i], newer.wheels[i], f);
    }
    state.look = blend_look(older.look, newer.look, f);
    return state;
}

}  // namespace trov::race
