/*
 * Turns a pad frame into the car's steering, pedal levels and requests for reverse, shift and
 * clutch. Digital pedals ramp from the level the car kept from the last call, and throttle_state
 * remembers whether a button's ramp or an analog channel works the throttle. The clutch step comes
 * after the pedals and the shift request, because it can take over the brake pedal and cancel
 * requests. pad_input copies the pedals to the engine and the wheels only after that.
 */
#include "sim/car/control/pad.h"

#include "sim/car/arithmetic.h"
#include "sim/car/control/response.h"
#include "sim/car/control/steering.h"
#include "sim/car/units.h"

namespace trov::sim::exact {
namespace {

// Kept in the car between calls. The two button states mark a ramping throttle and remember its
// direction, so that a fading reverse throttle still asks for reverse.
enum ThrottleState : std::uint8_t {
    kThrottleAnalog = 0,
    kThrottleForward = 1,
    kThrottleReverse = 2
};

/// A throttle or reverse channel, scaled so that a pressed button reads as full travel.
struct Channel {
    std::uint16_t amount = 0;
    bool is_analog = false;
};

Channel channel_of(std::int16_t value, bool is_analog) {
    const auto raw = static_cast<std::uint16_t>(value);
    return {static_cast<std::uint16_t>(is_analog ? raw : raw * PadFrame::kFullScale), is_analog};
}

// Zero is handled apart because the floor would otherwise leave a released pedal pressed. With a
// floor of 0.2, half travel gives 0.5 + 0.2 * 0.5 = 0.6.
F analog_pedal(const PadConstants& constants, int amount) {
    return amount == 0 ? kZero : analog(constants.pedal_floor, F(amount) * kInv4096);
}

// The steps are added once per call and aren't scaled by the length of the tick; the limits keep
// the level from leaving 0 to 1.
F digital_pedal(F level, bool pressed, F up, F down) {
    return pressed ? at_most(level + up, kOne) : non_negative(level - down);
}

/// Sets the reverse request and picks the channel that works the throttle.
Channel throttle_channel(Car& car, const PadFrame& frame, std::uint8_t style) {
    const Channel forward = channel_of(frame.throttle, frame.flags & PadFrame::kAnalogThrottle);
    const Channel reverse =
        channel_of(car.hold != 0 ? 0 : frame.fourth, frame.flags & PadFrame::kAnalogFourth);
    if (style >= kStyleClutchPedal) {
        car.reverse_req = reverse.amount != 0 && style != kStyleSequentialReverse;
        return forward;
    }
    // Reverse wins a tie, so pressing both buttons drives the reverse channel. With both released
    // the reverse channel is returned too, but the request stays off.
    car.reverse_req = reverse.amount != 0 && reverse.amount >= forward.amount;
    return reverse.amount >= forward.amount ? reverse : forward;
}

/// A released button lets the throttle fall, and keeps asking for reverse until it has.
F release_throttle(Car& car, const PadConstants& constants, bool is_analog) {
    const F level = car.throttle_pedal - constants.throttle_down;
    if (negative(level) || (is_analog && is_zero(level))) {
        car.throttle_state = kThrottleAnalog;
        return kZero;
    }
    // throttle_channel may just have cleared the request because the button is up, so it is set
    // again while the level falls.
    if (car.throttle_state == kThrottleReverse) {
        car.reverse_req = 1;
    }
    return level;
}

F throttle_level(Car& car, const PadConstants& constants, Channel channel) {
    // An analog channel at rest doesn't cut a button's ramp short; it takes over once it moves or
    // the ramp has ended.
    if (channel.is_analog && (channel.amount != 0 || car.throttle_state == kThrottleAnalog)) {
        car.throttle_state = kThrottleAnalog;
        return analog_pedal(constants, channel.amount);
    }
    if (channel.amount == 0) {
        return release_throttle(car, constants, channel.is_analog);
    }
    car.throttle_state = car.reverse_req ? kThrottleReverse : kThrottleForward;
    return at_most(car.throttle_pedal + constants.throttle_up, kOne);
}

void pad_throttle(Car& car, const PadConstants& constants, const PadFrame& frame,
                  std::uint8_t style) {
    const F level = throttle_level(car, constants, throttle_channel(car, frame, style));
    // The ramps start from the stored pedal, so a curve applied to them would act again on its own
    // result in every call.
    const bool curved = car.throttle_state == kThrottleAnalog && frame.source == PadFrame::kWheel;
    car.throttle_pedal = curved ? pedal_curve(constants.throttle_curve, level) : level;
}

void pad_brakes(Car& car, const PadConstants& constants, const PadFrame& frame) {
    if (frame.flags & PadFrame::kAnalogBrake) {
        const F level = analog_pedal(constants, frame.brake);
        car.brake_pedal =
            frame.source == PadFrame::kWheel ? pedal_curve(constants.brake_curve, level) : level;
    } else {
        car.brake_pedal = digital_pedal(car.brake_pedal, frame.brake != 0, constants.brake_up,
                                        constants.brake_down);
    }
    if (frame.flags & PadFrame::kAnalogThird) {
        car.handbrake = analog_pedal(constants, frame.third);
    } else {
        car.handbrake = digital_pedal(car.handbrake, frame.third != 0, constants.handbrake_up,
                                      constants.handbrake_down);
    }
}

bool is_standing(const Car& car, bool late) {
    return planar_length(car.speed, car.lat_speed) < kOneKmh(late);
}

/// A stepless gearbox creeps: the throttle holds the engine just above idle.
void hold_idle(Car& car, const PadFrame& frame) {
    constexpr Paired kIdleGain{0x3A03126F, 0x3A03126E};  // 0.0005 per rpm
    const Program program = car.behaviour.follows(Rule::pad_control_frame);
    const bool late = is_late(program);
    if (!is_vexlin(program) || !car.p.d.follows_ratio()) {
        return;
    }
    if (program != Program::vexlin1 && car.handbrake >= kFourFifths(late) &&
        is_standing(car, late)) {
        return;
    }
    // The aim is 500 rpm above idle. With an idle of 800 and the engine at 1100, 200 rpm are
    // missing and give 0.1. Friction of 20 beside a torque_wot of 180 adds 20 / 200 = 0.1, so the
    // pedal is held at 0.2 or more.
    const F missing_rpm = (F(car.p.e.idle) + F(500)) - F(car.rpm);
    const F against_friction = car.torque_friction / (car.torque_wot + car.torque_friction);
    car.throttle_pedal =
        ee::max(car.throttle_pedal, clamp_unit(missing_rpm * kIdleGain(late) + against_friction));
    // With both channels released the request would lapse, so it is renewed to let the car go on
    // creeping backward.
    if (frame.throttle == 0 && frame.fourth == 0 && car.gear == kReverseGear) {
        car.reverse_req = 1;
    }
}

bool automatic_clutch_wanted(const Car& car) {
    const bool late = car.behaviour.late(Rule::pad_clutch_request);
    if (car.handbrake > kFourFifths(late)) {
        const bool parked_stepless = car.behaviour.vexlin(Rule::pad_clutch_request) &&
                                     car.p.d.follows_ratio() && is_standing(car, late);
        if (car.p.d.driven_axle == 1 || parked_stepless) {
            return false;
        }
    }
    // The test depends on the clutch's present state: one that isn't open stays requested down to
    // idle speed, while an open one waits until the brake pedal is at a quarter or less.
    return car.clutch != kClutchOpen ? car.rpm >= car.p.e.idle : car.brake_pedal <= kQuarter;
}

}  // namespace

void pad_clutch(Car& car, const PadFrame& frame, std::uint8_t pedal_style) {
    const bool held = car.race_hold || car.hold || car.driver_kind == kDriverParked;
    const bool shifting =
        pedal_style == kStyleClutchOnShift && (frame.shift != 0 || frame.fourth != 0);
    if (held || shifting) {
        car.clutch_req = kZero;
    } else if (pedal_style == kStyleClutchPedal) {
        // The pedal is read inverted, so 0.3 of travel requests 0.7. Reverse and shift requests
        // survive only with the pedal fully down, which is why they must be set before this runs.
        car.clutch_req = kOne - car.brake_pedal;
        car.brake_pedal = kZero;
        if (!is_zero(car.clutch_req)) {
            car.reverse_req = 0;
            car.shift_req = 0;
        }
    } else {
        car.clutch_req = automatic_clutch_wanted(car) ? kOne : kZero;
    }
}

void pad_controls(Car& car, const PadConstants& constants, const PadFrame& frame,
                  std::uint8_t course_category) {
    const std::uint8_t style = active_style(car);
    pad_steering(car, constants, frame, course_category);
    pad_throttle(car, constants, frame, style);
    pad_brakes(car, constants, frame);
    car.shift_req = car.hold != 0 ? 0 : frame.shift;
    pad_clutch(car, frame, style);
    hold_idle(car, frame);
}

void pad_hud(Car& car, const PadFrame& frame) {
    // pad_steering may replace this percentage with one taken from the steering angle, so
    // driver_input_pad calls pad_hud first.
    const int percent = (frame.flags & PadFrame::kAnalogSteer)
                            ? frame.steer * 100 / PadFrame::kFullScale
                            : 100 * ((frame.steer > 0) - (frame.steer < 0));
    car.steer_pct = static_cast<std::int8_t>(percent);
    const bool floored = (frame.flags & PadFrame::kAnalogThrottle)
                             ? frame.throttle == PadFrame::kFullScale
                             : frame.throttle != 0;
    if (!floored) {
        car.full_throttle = 0;
    }
}

void pad_input(Car& car, const PadConstants& constants, const PadFrame& frame,
               std::uint8_t course_category) {
    pad_controls(car, constants, frame, course_category);
    car.throttle = car.throttle_pedal;
    set_brake(car, car.brake_pedal);
}

void driver_input_pad(Car& car, const PadConstants& constants, const PadFrame& frame,
                      std::uint8_t course_category) {
    car.full_throttle = 1;
    pad_hud(car, frame);
    pad_input(car, constants, frame, course_category);
}

bool on_pad_path(const Car& car) {
    return car.control == kControlPad && (car.driver_kind == kDriverOwn || car.hold != 0);
}

void set_brake(Car& car, F level) {
    for (Wheel& w : car.w) {
        w.brake = level;
    }
}

void set_brake_pedal(Car& car, F level) {
    car.brake_pedal = level;
    set_brake(car, level);
}

}  // namespace trov::sim::exact
