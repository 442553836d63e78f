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
/// The console's arc tangent lies within 2^-21 of the exact one, and its wrap of the heading and
/// the difference, like the host's float arithmetic here, within a unit of the last place of
/// values below 4 pi each (2^-20): together they move the angle by less than 2^-17, 32 times less
/// than this.
constexpr float kMargin = 0x1p-12F;
/// A heading within three half turns either way, which the console's wrap takes one turn from.
constexpr float kPlainHeading = 9;
constexpr float kTurn = 2 * std::numbers::pi_v<float>;

/// The value a pattern stands for on the host. Beside a larger value, a denormal's angle differs
/// from the console's zero by far less than the margin.
float host(F value) {
    return std::bit_cast<float>(value.bits);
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
    const float error = wrapped(std::atan2(host(rise), host(y)) - heading);
    if (!(std::fabs(error) < kPlainError - kMargin)) {
        return std::nullopt;
    }
    return ee::bits(std::bit_cast<std::uint32_t>(error));
}

}  // namespace trov::sim::exact
