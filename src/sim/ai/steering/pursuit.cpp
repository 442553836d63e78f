#include "sim/ai/steering/pursuit.h"

#include <bit>
#include <cmath>

#include "sim/ai/steering/aim_error.h"
#include "sim/car/arithmetic.h"
#include "sim/car/units.h"
#include "sim/program/maths/rule_maths.h"

namespace trov::sim::exact {
namespace {

// Why the bounds hold the console's rate. In exact arithmetic the course's cosine and sine are the
// velocity over the speed, so the rate, -2 speed (x cos + sin y) / (x^2 + y^2), is
// -2 (x vy - y vx) / (x^2 + y^2), with no arc tangent, root or sine. The console's arc tangent
// lies within 2^-21 of the exact angle (see `plain_aim_error`) and its sine and cosine within
// 2^-21 of those of its angle, so each within 2^-20 of the exact one; the sideways distance, two
// products and a sum each chopped within 2^-23, then lies within 2^-19 of |x| + |y| of the exact
// one. The speed's squares, sum and root lie within 2^-21 of the exact speed, and the four
// products, sum and divide after it within 2^-20 of their exact result: together the console's
// rate lies within 2^-18 of 2 |v| (|x| + |y|) / (x^2 + y^2) of the exact one, where |v| is at most
// |vx| + |vy|. The bounds keep 2^-16 of that, four times what the rounding can take, and 2^-100
// of the speed for the products a flush to zero moves by less than 2^-126 (with x^2 + y^2 at
// least 1). Below 2^60 for every operand nothing nears the console's largest values.
constexpr double kMargin = 0x1p-16;
constexpr double kSmallest = 0x1p-100;
/// The speed's square beyond that of 5 km/h by 2^-15, past which the console's speed lies beyond
/// 5 km/h too and the course is the velocity's own.
constexpr double kPlainlyFaster = 1 + 0x1p-15;

bool moderate(F value) {
    return ee::exponent_of(value.bits) <= 186;
}

/// The pattern's value as it stands, a denormal's too; the console's largest exponent gives an
/// infinity or a NaN, which fails the sift below.
double raw(F value) {
    return std::bit_cast<float>(value.bits);
}

/// A first sift, with no margins: whether the rate, times x^2 + y^2, lies between zero and the
/// yaw rate (negated backing up) at all. Most cars lag behind their pursuit and end here.
bool may_turn_fast_enough(const Car& car, F x, F y) {
    const double ax = raw(x);
    const double ay = raw(y);
    const double asked = -2 * (ax * raw(car.vel.y) - ay * raw(car.vel.x));
    const double yaw = raw(car.yaw_rate);
    const double turned = (std::signbit(raw(car.speed)) ? -yaw : yaw) * (ax * ax + ay * ay);
    return asked * turned > 0 && std::fabs(asked) < std::fabs(turned);
}

}  // namespace

F fresh_atan2(const Behaviour& behaviour, F y, F x) {
    return behaviour.vexlin(Rule::atan2f) ? atan2(behaviour, y, x) : ee::atan2_uncached(y, x);
}

F pursuit_yaw_rate(const Car& car, F x, F y) {
    const F speed = planar_length(car.vel.x, car.vel.y);
    const F course = speed >= kFiveKmh(car.behaviour)
                         ? fresh_atan2(car.behaviour, -car.vel.x, car.vel.y)
                         : car.heading;
    // The course is new nearly every tick, so its cosine and sine skip the angle caches.
    const F sideways = x * ee::cos_uncached(course) + ee::sin_uncached(course) * y;
    const F rate = ((speed * F(-2)) * sideways) / (x * x + y * y);
    return negated_if(negative(car.speed), rate);
}

bool turns_fast_enough(const Car& car, F x, F y) {
    if (!may_turn_fast_enough(car, x, y)) {
        return false;
    }
    if (!moderate(car.vel.x) || !moderate(car.vel.y) || !moderate(x) || !moderate(y) ||
        !plain_for_arc_tangent(-car.vel.x, car.vel.y)) {
        return false;
    }
    const double vx = ee::to_host(car.vel.x);
    const double vy = ee::to_host(car.vel.y);
    const double slowest = ee::to_host(kFiveKmh(car.behaviour));
    if (!(vx * vx + vy * vy > (slowest * slowest) * kPlainlyFaster)) {
        return false;
    }
    const double ax = ee::to_host(x);
    const double ay = ee::to_host(y);
    const double reach = ax * ax + ay * ay;
    if (!(reach >= 1)) {
        return false;
    }
    // Everything below is times x^2 + y^2, which spares the divide. Backing up, the rate is
    // negated: it must then lie between zero and the negated yaw rate.
    const double asked = -2 * (ax * vy - ay * vx);
    const double yaw = ee::to_host(car.yaw_rate);
    const double turned = (negative(car.speed) ? -yaw : yaw) * reach;
    const double speeds = std::fabs(vx) + std::fabs(vy);
    const double margin = ((2 * speeds) * (std::fabs(ax) + std::fabs(ay))) * kMargin +
                          ((speeds + 1) * kSmallest) * reach;
    return (asked - margin > 0 && asked + margin < turned) ||
           (asked + margin < 0 && asked - margin > turned);
}

}  // namespace trov::sim::exact
