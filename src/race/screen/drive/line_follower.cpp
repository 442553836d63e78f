#include "race/screen/drive/line_follower.h"

#include <algorithm>
#include <cmath>

#include "core/ee/maths.h"
#include "sim/ai/steering/line_tracking.h"
#include "sim/race/exact_race.h"

namespace trov::race_screen {
namespace {

using ee::F;

constexpr F kNearReach = ee::bits(0x41400000);  // 12 m
constexpr F kNearPerMs = ee::bits(0x3F19999A);  // 0.6 s
constexpr F kFarReach = ee::bits(0x41A00000);   // 20 m
constexpr F kFarPerMs = ee::bits(0x3FC00000);   // 1.5 s
constexpr int kPlayerLine = 6;                  // what a car without a line of its own follows
constexpr float kSteerGain = 2.5f;
constexpr float kCornerSlowing = 200;  // km/h for each radian of the sharper target
constexpr float kLeastSpeed = 15;      // km/h
constexpr float kBrakeMargin = 8;      // km/h
constexpr float kPodApproach = 80;     // metres before the zone
constexpr float kStopInto = 10;        // metres into the zone
constexpr float kStopReach = 1;        // metres
constexpr float kStopped = 0.5f;       // m/s
constexpr float kStopCrawl = 1.5f;     // m/s
constexpr float kKmh = 3.6f;

/// The angle of the line's point `distance` ahead off the car's nose, positive to the left, as
/// the game's AI measures its aim.
float target_angle(const sim::exact::Car& car, const sim::exact::AiCourse& course, F distance) {
    const int line = car.ai.line != 0 ? car.ai.line : kPlayerLine;
    F dx, dy;
    sim::exact::ai_target(car, course, line, car.ai.next, distance, dx, dy, nullptr);
    const F ahead = dx * car.fwd.x + dy * car.fwd.y;
    const F left = dy * car.fwd.x - dx * car.fwd.y;
    return ee::to_host(ee::atan2(left, ahead));
}

/// Whether a pod stop is owed on this lap and the car is near enough to the zone to make it.
bool stop_owed(const sim::exact::ExactRace& race, int index, const LineDrive& drive,
               float position) {
    const sim::exact::StopZone& zone = race.flow.stop_zone;
    if (drive.pod_stops <= 0 || !zone.in_use()) {
        return false;
    }
    const sim::exact::Car& car = race.cars[static_cast<std::size_t>(index)];
    const bool this_lap = drive.pod_stops == 1 || car.laps % 2 != 0;
    const float start = ee::to_host(zone.base);
    const float end = start + ee::to_host(zone.spacing);
    return car.laps > zone.stops_made(index) && this_lap && position >= start - kPodApproach &&
           position <= end;
}

}  // namespace

sim::ControlInputs line_inputs(const sim::exact::ExactRace* race, int car_index,
                               const LineDrive& drive) {
    sim::ControlInputs inputs;
    inputs.steer_kind = sim::kSteerStick;
    inputs.automatic = drive.automatic;
    if (!race || car_index < 0 || static_cast<std::size_t>(car_index) >= race->cars.size()) {
        return inputs;
    }
    const sim::exact::Car& car = race->cars[static_cast<std::size_t>(car_index)];
    const sim::exact::AiCourse& course = race->course->ai_course;
    const F near = kNearReach + kNearPerMs * car.speed;
    const F far = kFarReach + kFarPerMs * car.speed;
    const float a1 = target_angle(car, course, near);
    const float a2 = target_angle(car, course, far);
    inputs.steer = -std::clamp(kSteerGain * a1, -1.0f, 1.0f);

    const float limit = drive.speed;
    float target = std::max(limit - kCornerSlowing * std::max(std::abs(a1), std::abs(a2)),
                            std::min(limit, kLeastSpeed));
    const float speed_ms = ee::to_host(car.speed);
    const float position = ee::to_host(car.f3e4);
    if (stop_owed(*race, car_index, drive, position)) {
        const float stop = ee::to_host(race->flow.stop_zone.base) + kStopInto;
        if (position >= stop - kStopReach) {
            inputs.brake = 1;
            inputs.handbrake = speed_ms < kStopped;
            return inputs;
        }
        target = std::min(target, std::max((stop - position) * 0.5f, kStopCrawl) * kKmh);
    }
    const float speed_kmh = speed_ms * kKmh;
    inputs.throttle = target > speed_kmh ? 1.0f : 0.0f;
    inputs.brake = target + kBrakeMargin < speed_kmh ? 1.0f : 0.0f;
    return inputs;
}

}  // namespace trov::race_screen
