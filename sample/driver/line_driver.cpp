/*
 * Turns a point on the racing line and a speed error into stick input, leaving the race untouched.
 */
#include "sample/driver/line_driver.h"

#include <algorithm>
#include <cmath>

namespace trov::sample {
namespace {

using namespace sim::exact;

/// A channel of the stick in the pad's 64 steps, from `lowest` to full.
std::int16_t channel(float value, float lowest) {
    // Truncates to a whole step, then scales: 0.5 becomes step 32 and is stored as 2048, full as
    // 4096.
    return static_cast<std::int16_t>(static_cast<int>(std::clamp(value, lowest, 1.0f) * 64) * 64);
}

}  // namespace

std::pair<float, float> to_line(const ExactRace& race, const Car& car, int choice, float ahead) {
    const AiCourse& lines = race.course->ai_course;
    // Wraps past the lap's end: 30 m ahead of 4990 on a 5000 m lap is 20.
    const float distance = std::fmod(ee::to_host(car.f3e4) + ahead, ee::to_host(lines.length));
    ee::F x, y, height;
    lines.evaluate(choice, 0, ee::from_host(distance), x, y, height);
    return {ee::to_host(x - car.pos.x), ee::to_host(y - car.pos.y)};
}

void steer_for(PadFrame& pad, const Car& car, std::pair<float, float> to_point, float too_slow) {
    const auto [dx, dy] = to_point;
    const float heading = ee::to_host(car.heading);
    const float left = -dx * std::cos(heading) - dy * std::sin(heading);
    pad.flags = PadFrame::kAnalogSteer | PadFrame::kAnalogThrottle | PadFrame::kAnalogBrake;
    pad.source = PadFrame::kStick;
    pad.steer = channel(left / 4, -1);
    // Full throttle comes at 2 m/s too slow, full brake at 4 too fast; clamping at 0 keeps the two
    // from being pressed together.
    pad.throttle = channel(too_slow / 2, 0);
    pad.brake = channel(-too_slow / 4, 0);
}

}  // namespace trov::sample
