#include "sim/ai/steering/aim_error.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <numbers>

#include "sim/ai/driver_state.h"
#include "sim/car/arithmetic.h"
#include "sim/car/units.h"

namespace trov::sim::exact {
namespace {

/// 43 degrees, below the least limit that a car driving on compares its error with.
constexpr float kPlainError = 0.75F;
/// The console's arc tangent lies within 2^-21 of the exact one and the host's (`plain_atan2`)
/// within 2^-22, and the console's wrap of the heading and the difference, like the host's float
/// arithmetic here, within a unit of the last place of values below 4 pi each (2^-20): together
/// they move the angle by less than 2^-17, 32 times less than this.
constexpr float kMargin = 0x1p-12F;
/// A heading within three half turns either way, which the console's wrap takes one turn from.
constexpr float kPlainHeading = 9;
constexpr float kTurn = 2 * std::numbers::pi_v<float>;

/// The value a pattern stands for on the host. Beside a larger value, a denormal's angle differs
/// from the console's zero by far less than the margin.
float host(F value) {
    return std::bit_cast<float>(value.bits);
}

/// The arc tangent of `u`, at most tan(pi / 8) either way, by its series to the power 19: the
/// first term left out, below 2^-31 there, bounds what it leaves out, as the terms alternate.
double series_atan(double u) {
    const double u2 = u * u;
    double sum = 0;
    for (int k = 19; k >= 3; k -= 2) {
        const double sign = k % 4 == 3 ? -1.0 : 1.0;  // -1/3, +1/5, -1/7, ...
        sum = sign / k + u2 * sum;
    }
    return u * (1 + u2 * sum);
}

float wrapped(float angle) {
    while (angle >= std::numbers::pi_v<float>) {
        angle -= kTurn;
    }
    while (angle < -std::numbers::pi_v<float>) {
        angle += kTurn;
    }
    return angle;
}

}  // namespace

float plain_atan2(float rise, float run) {
    constexpr double kPi = std::numbers::pi;
    const double across = std::fabs(static_cast<double>(rise));
    const double along = std::fabs(static_cast<double>(run));
    const bool steep = across > along;
    const double t = steep ? along / across : across / along;
    // Beyond tan(pi / 8) the angle is a quarter turn's half and that of (t - 1) / (t + 1).
    const double turned =
        t > std::numbers::sqrt2 - 1 ? kPi / 4 + series_atan((t - 1) / (t + 1)) : series_atan(t);
    double angle = steep ? kPi / 2 - turned : turned;
    if (run < 0) {
        angle = kPi - angle;
    }
    return static_cast<float>(std::signbit(rise) ? -angle : angle);
}

bool plain_for_arc_tangent(F rise, F run) {
    const std::uint32_t field = std::max(ee::exponent_of(rise.bits), ee::exponent_of(run.bits));
    return field >= 27 && field <= 227 && rise.bits != (run.bits ^ 0x80000000u);
}

std::optional<F> plain_aim_error(const Car& car, F x, F y) {
    const F rise = -x;
    const float heading = host(car.heading);
    if (car.ai.state != kAiDriving || !(car.speed > -kTwoKmh(car.behaviour)) ||
        !(std::fabs(heading) < kPlainHeading) || !plain_for_arc_tangent(rise, y)) {
        return std::nullopt;
    }
    const float error = wrapped(plain_atan2(host(rise), host(y)) - heading);
    if (!(std::fabs(error) < kPlainError - kMargin)) {
        return std::nullopt;
    }
    return ee::bits(std::bit_cast<std::uint32_t>(error));
}

}  // namespace trov::sim::exact
