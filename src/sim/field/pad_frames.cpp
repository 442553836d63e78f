/*
 * Makes the frame that drives a car from either finished control inputs or the state of a pad.
 * Finished inputs are scaled directly into the frame's channels. A pad's state is arranged as a
 * raw reading and passed to the game's reader; unless the original response is wanted, the
 * steering and pedals of the resulting frame are then replaced. The pedal values are found by
 * searching the car's response backwards for the pressure on the button.
 */
#include "sim/field/pad_frames.h"

#include <algorithm>
#include <cmath>

#include "sim/car/control/response.h"

namespace trov::race {
namespace {

using sim::exact::PadConstants;
using sim::exact::PadFrame;
using sim::exact::PadReading;
using sim::exact::PedalCurve;

// A float, so that dividing a channel value by it keeps the fraction.
constexpr float kFullScale = PadFrame::kFullScale;
constexpr int kFullPressure = 255;
constexpr std::uint8_t kAnalogPedals = PadFrame::kAnalogThrottle | PadFrame::kAnalogBrake |
                                       PadFrame::kAnalogThird | PadFrame::kAnalogFourth;

constexpr std::pair<PadButton, std::uint16_t> kButtonBits[] = {
    {PadButton::Left, PadReading::kLeft},      {PadButton::Right, PadReading::kRight},
    {PadButton::Cross, PadReading::kThrottle}, {PadButton::Square, PadReading::kBrake},
    {PadButton::Circle, PadReading::kThird},   {PadButton::Triangle, PadReading::kFourth},
    {PadButton::R2, PadReading::kShiftUp},     {PadButton::L2, PadReading::kShiftDown},
};

// The order of a controller's report.
constexpr PadAxis kReportAxes[] = {PadAxis::RX, PadAxis::RY, PadAxis::LX, PadAxis::LY};
// These follow the four axes in the report, so a button's place is its position here plus 4:
// Cross, at 6 from 0, lands at 10.
constexpr PadButton kReportPressures[] = {
    PadButton::Right,    PadButton::Left,   PadButton::Up,    PadButton::Down,
    PadButton::Triangle, PadButton::Circle, PadButton::Cross, PadButton::Square,
    PadButton::L1,       PadButton::R1,     PadButton::L2,    PadButton::R2,
};

// NaN becomes 0, because clamping would let it through and rounding it gives no defined number.
// Steering passes -1 as `lowest`, pedals 0.
std::int16_t channel(float value, float lowest) {
    const float held = std::isnan(value) ? 0 : std::clamp(value, lowest, 1.0f);
    return static_cast<std::int16_t>(std::lround(held * kFullScale));
}

/// A button that is held without a pressure reading is held fully.
int pressure(const PadState& pad, PadButton button) {
    if (!pad.held(button)) {
        return 0;
    }
    return pad.pressure_of(button) != 0 ? pad.pressure_of(button) : kFullPressure;
}

PadReading pad_reading(const PadState& pad) {
    constexpr std::uint16_t kNone = PadReading::kUnassigned;
    PadReading reading;
    reading.type = PadReading::kPressurePad;
    reading.channels = {kNone, kNone, kNone, kNone, kNone, kNone, kNone};
    // Copied while all channels are still unassigned; after the next call it would pick up that
    // call's assignments.
    reading.pressure_channels = reading.channels;
    type_a_channels(reading);
    for (const auto& [button, bit] : kButtonBits) {
        reading.buttons |= pad.held(button) ? bit : 0;
    }
    auto analog = reading.analog.begin();
    for (const PadAxis axis : kReportAxes) {
        *analog++ = pad.axis(axis);
    }
    for (const PadButton button : kReportPressures) {
        *analog++ = pressure(pad, button);
    }
    return reading;
}

// Must run before the reader sees the reading. The stick's -1, 0 and 1 become 0, 512 and 1024, the
// last cut to 1023. The pedals run backwards: 255 is released and 0 fully pressed.
void read_as_wheel(const PadState& pad, PadReading& reading) {
    const long position = std::lround((pad.axis_fine(PadAxis::LX) + 1) * 512);
    reading.type = 0;
    reading.wheel_kind = 1;
    reading.wheel_position = std::clamp(position, 0L, 1023L);
    reading.wheel_throttle = kFullPressure - pressure(pad, PadButton::Cross);
    reading.wheel_brake = kFullPressure - pressure(pad, PadButton::Square);
}

// Depends on the source that the reader chose; any other source keeps the reader's steering. Left
// is positive, hence the negated stick. With buttons the difference counts: left at 100 and right
// at 40 give 60/255 of full scale.
void steer_in_proportion(const PadState& pad, PadFrame& frame) {
    if (frame.source == PadFrame::kStick || frame.source == PadFrame::kWheel) {
        frame.steer = channel(-pad.axis_fine(PadAxis::LX), -1);
    } else if (frame.source == PadFrame::kPressure) {
        const int left = pressure(pad, PadButton::Left) - pressure(pad, PadButton::Right);
        frame.steer = std::lround(left * kFullScale / kFullPressure);
    }
}

/// What the car makes of a pedal's channel. Only a wheel's pedals go through a curve.
struct PedalResponse {
    ee::F floor;
    const PedalCurve* curve = nullptr;

    // Follows the car's own steps in order, floor first and then the curve, if there is one.
    float at(int value) const {
        const ee::F raised = sim::exact::analog(floor, ee::from_host(value / kFullScale));
        return ee::to_host(curve ? pedal_curve(*curve, raised) : raised);
    }
};

/// The channel value whose response comes nearest the button's pressure.
std::int16_t pedal_channel(const PadState& pad, PadButton button, const PedalResponse& response) {
    if (!pad.held(button)) {
        return 0;
    }
    const float wanted = static_cast<float>(pressure(pad, button)) / kFullPressure;
    // Halves the range to find the first value whose response reaches the wanted one, which relies
    // on the response not falling as the value rises. Starting at 1 keeps a held button from
    // giving 0.
    int low = 1;
    int high = PadFrame::kFullScale;
    while (low < high) {
        const int middle = (low + high) / 2;
        if (response.at(middle) < wanted) {
            low = middle + 1;
        } else {
            high = middle;
        }
    }
    // The value just below may be nearer. For a wanted 0.2, with responses of 0.195 at 10 and 0.21
    // at 11, the search stops at 11 and this picks 10. A tie keeps the higher value.
    const bool lower = low > 1 && wanted - response.at(low - 1) < response.at(low) - wanted;
    return lower ? low - 1 : low;
}

// The curves apply only to a wheel. The fourth pedal shares the throttle's curve, while the third
// has none in either case.
void press_in_proportion(const PadState& pad, bool wheel, const PadConstants& constants,
                         PadFrame& frame) {
    const PedalResponse plain = {constants.pedal_floor};
    const PedalResponse throttle = {plain.floor, wheel ? &constants.throttle_curve : nullptr};
    const PedalResponse brake = {plain.floor, wheel ? &constants.brake_curve : nullptr};
    frame.flags |= kAnalogPedals;
    frame.throttle = pedal_channel(pad, PadButton::Cross, throttle);
    frame.brake = pedal_channel(pad, PadButton::Square, brake);
    frame.third = pedal_channel(pad, PadButton::Circle, plain);
    frame.fourth = pedal_channel(pad, PadButton::Triangle, throttle);
}

}  // namespace

PadFrame exact_inputs_frame(const sim::ControlInputs& inputs, bool reverse) {
    PadFrame frame;
    frame.flags = PadFrame::kAnalogSteer | kAnalogPedals;
    frame.source = inputs.steer_kind == sim::kSteerButtons ? PadFrame::kPressure : PadFrame::kStick;
    // Shifting up wins if both are set.
    frame.shift = inputs.shift_up ? 1 : -static_cast<int>(inputs.shift_down);
    frame.steer = channel(-inputs.steer, -1);
    frame.throttle = channel(inputs.throttle, 0);
    frame.brake = channel(inputs.brake, 0);
    frame.fourth = reverse ? PadFrame::kFullScale : 0;
    frame.third = inputs.handbrake ? PadFrame::kFullScale : 0;
    return frame;
}

PadFrame pad_frame(const PadState& pad, const ExactHuman& human,
                   const sim::exact::ProgramData& program, const PadConstants& constants) {
    PadReading reading = pad_reading(pad);
    if (human.wheel_steering) {
        read_as_wheel(pad, reading);
    }
    // The adjustments below need the source in this frame, and they leave its other fields, such
    // as the shift, as the reader set them.
    PadFrame frame = pad_read(reading, program);
    if (!human.analog_original) {
        steer_in_proportion(pad, frame);
        press_in_proportion(pad, human.wheel_steering != 0, constants, frame);
    }
    return frame;
}

}  // namespace trov::race
