/*
 * Decides, once per AI step, whether a car must start braking for the next corner or for its stop
 * in the zone, and gives back a throttle factor. `ai_braking` clears the status, tracks the line,
 * then lets `decide_braking` pick a point and `approach` weigh the braking distance against the
 * metres left. The outcome is left in the driver's mode, status and stop fields, which the pedal
 * code reads later in the same step, so this has to run before it. Once a braking mode is set, no
 * new point is sought until that mode has changed.
 */
#include "sim/ai/pedals/braking.h"

#include <array>
#include <bit>
#include <cstdint>
#include <optional>

#include "sim/ai/driver_state.h"
#include "sim/ai/pedals/braking_distance.h"
#include "sim/ai/steering/line_tracking.h"
#include "sim/car/arithmetic.h"
#include "sim/car/units.h"
#include "sim/course/course_query.h"
#include "sim/program/maths/rule_maths.h"

namespace trov::sim::exact {
namespace {

constexpr F kWarningDistance{50};
/// Cars stop in pairs, the leaders furthest into the zone.
constexpr std::array kStopShares{kThreeQuarters, kHalf, kQuarter, kZero};

/// What a car must slow down for.
struct BrakingPoint {
    F x, y;
    F speed;
    bool is_stop = false;
};

/// The point that ends the car's stretch.
const AiPoint& point_ahead(const Car& car, std::span<const AiPoint> points) {
    // Past the last point, the stretch ends at the line's first point, as the line is a loop.
    return points[car.ai.next < points.size() ? car.ai.next : 0];
}

// A car in lap 3 with two stops made owes one; with three it does not. The test for `kStopNone`
// keeps a stop that is under way from being started again.
bool owes_stop(const Car& car, const StopZone& zone) {
    return car.behaviour.vexlin(Rule::ai_braking) && zone.in_use() && car.ai.stop == kStopNone &&
           ai_drives(car) && zone.stops_made(car.index) < car.laps;
}

bool in_stretch_ahead(const Car& car, std::span<const AiPoint> points, F distance) {
    const std::size_t next = car.ai.next;
    if (next >= points.size()) {
        // This stretch runs over the start of the lap. With the last point at 4900, the first at
        // 100 and the car at 4950, a stop at 4980 or at 60 lies ahead, but one at 4920 is already
        // behind.
        return (distance > points.back().distance && car.f3e4 < distance) ||
               distance < points.front().distance;
    }
    return car.f3e4 < distance && distance < points[next].distance &&
           (next == 0 || distance > points[next - 1].distance);
}

std::optional<BrakingPoint> stop_point(const Car& car, const AiCourse& course, StopZone& zone,
                                       const CourseQuery& query) {
    const std::span<const AiPoint> points = course.points(car.ai.line);
    // Ranks 1 and 2 get three quarters of the spacing, 3 and 4 a half, 7 and 8 none. The mask
    // starts over at rank 9, which shares the place of rank 1.
    const F distance = zone.base + zone.spacing * kStopShares[((car.rank - 1) / 2) & 3];
    if (!in_stretch_ahead(car, points, distance)) {
        return std::nullopt;
    }
    // Without a stored point for this car, it brakes for the end of the stretch instead, still
    // down to zero.
    if (!zone.keeps_point_of(car.index)) {
        const AiPoint& ahead = point_ahead(car, points);
        return BrakingPoint{ahead.x, ahead.z, kZero, true};
    }
    F x, y, height;
    course.evaluate(car.ai.line, car.ai.next, distance, x, y, height);
    // The stored progress is what the pedal code later measures the remaining distance against.
    // The course query takes the height second and the planar y negated.
    zone.stop_x[car.index] = x;
    zone.stop_y[car.index] = y;
    zone.stop_progress[car.index] = query.progress(x, height, -y, car.road_seg);
    return BrakingPoint{x, y, kZero, true};
}

}  // namespace

F ai_braking_factor(const Behaviour& behaviour, int percent) {
    constexpr ee::D kPercent{std::bit_cast<std::uint64_t>(0.01)};
    constexpr ee::D kWhole{std::bit_cast<std::uint64_t>(1.0)};
    // 20 percent gives 1.2. With -95 the sum is 0.05, which the floor lifts to 0.1, so the
    // distance can't vanish or turn negative.
    const ee::D change = mul(behaviour, widen(behaviour, F(percent)), kPercent);
    return ee::max(narrow(behaviour, add(behaviour, change, kWhole)), kTenth(behaviour));
}

namespace {

/// Brakes from here on, or notes that the point is near.
void take_need(Car& car, const BrakingPoint& point, BrakingNeed need) {
    if (need == BrakingNeed::brake) {
        // Braking that starts in a turn gets its own mode, for which the pedals use a gentler gain
        // and go on counting the ticks of the arc.
        car.ai.mode = car.ai.mode == kModeStraight ? kModeBraking : kModeBrakingInTurn;
        car.ai.status = kStatusBraking;
        if (point.is_stop) {
            car.ai.stop = kStopApproaching;
        }
    } else if (need == BrakingNeed::near) {
        car.ai.status = kStatusAboutToBrake;
    }
}

/// A cautious driver, with a brake factor above 1, lifts off before the braking point. Until then
/// the distance it needs is only compared with the distance left, which the host's bounds settle
/// but near the edges of each comparison.
F approach(Car& car, const BrakingPoint& point, const AiPoint& ahead) {
    // A settled need means that the throttle isn't eased, so the factor is 1 and the exact
    // distance can be skipped.
    const std::optional<BrakingNeed> need =
        plain_braking_need(car, ahead, point.speed, point.x, point.y);
    if (need) {
        take_need(car, point, *need);
        return kOne;
    }
    const F needed = ai_braking_distance(car, ahead, point.speed);
    const F left = planar_length(point.x - car.pos.x, point.y - car.pos.y);
    if (needed >= left) {
        take_need(car, point, BrakingNeed::brake);
        return kOne;
    }
    // With 100 m needed and a brake factor of 1.2, the lift is 20 m. At 10 m to spare the throttle
    // factor is 0.5; at 60 m it is 1, but the point still counts as near, being within 20 + 50 m.
    const F lift = car.ai.brake_factor > kOne ? needed * (car.ai.brake_factor - kOne) : kZero;
    const F spare = left - needed;
    if (spare < lift + kWarningDistance) {
        take_need(car, point, BrakingNeed::near);
    }
    // The test for a positive lift also guards the division, since a brake factor of 1 or less
    // gives a lift of zero.
    return positive(lift) && spare < lift ? spare / lift : kOne;
}

F decide_braking(Car& car, const AiCourse& course, StopZone* zone, const CourseQuery* query) {
    if (is_braking(car.ai.mode)) {
        car.ai.status = kStatusBraking;
        return kOne;
    }
    const AiPoint& ahead = point_ahead(car, course.points(car.ai.line));
    std::optional<BrakingPoint> point;
    // A stop in this stretch takes precedence over the corner at its end.
    if (zone && query && owes_stop(car, *zone)) {
        point = stop_point(car, course, *zone, *query);
    }
    if (!point && car.ai.next_kind != AiPoint::kStraight) {
        point = BrakingPoint{ahead.x, ahead.z, car.ai.v_next};
    }
    // A point no slower than the car needs no braking. Beyond this test the speed to lose is
    // positive, which the braking distance relies on.
    if (!point || point->speed >= car.speed) {
        return kOne;
    }
    return approach(car, *point, ahead);
}

/// The later programs scale the engine's net torque rather than the pedal.
F throttle_share(const Car& car) {
    const F scale = car.ai.throttle_scale;
    const F full = car.torque_wot + car.torque_friction;
    if (!car.behaviour.vexlin(Rule::ai_braking) || scale >= kOne || ee::is_zero(full)) {
        return scale;
    }
    // Only the wide-open torque is scaled, while the friction term stays whole. With 400, -40 and
    // a scale of 0.9 this gives 320 / 360, about 0.89.
    return (scale * car.torque_wot + car.torque_friction) / full;
}

}  // namespace

F ai_braking(Car& car, const AiCourse& course, const WearParams& wear, StopZone* zone,
             const CourseQuery* query) {
    car.ai.status = kStatusFree;
    // The test for an empty line must come first, as `point_ahead` falls back on element 0.
    if (car.ai.line == line::stops || course.points(car.ai.line).empty()) {
        return kOne;
    }
    ai_track_line(car, course, wear);
    const F factor = decide_braking(car, course, zone, query);
    return car.ai.line == line::pit_lane ? factor : factor * throttle_share(car);
}

}  // namespace trov::sim::exact
