#include "sim/ai/steering/aim_error.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

#include "sim/ai/driver_state.h"
#include "sim/car/arithmetic.h"
#include "sim/car/units.h"

namespace trov::sim::exact {
namespace {

/// 43 degrees, below the least limit that a car driving on compares its error with.
constexpr double kPlainError = 0.75;
/// The console's arc tangent lies within 2^-21 of the exact one, and its wrap of the heading and
/// difference within a few units of the last place of values below 4 pi; this is 2^9 times that.
constexpr double kMargin = 0x1p-12;
/// A heading within three half turns either way, which the console's wrap takes one turn from.
constexpr double kPlainHeading = 9;
constexpr double kTurn = 2 * std::numbers::pi;

/// An aim whose components the host's doubles give the console's arc tangent of: the larger of
/// them in the range where the console's sums cancel only for opposite values (fields 27 and up),
/// and far below its largest values, and the two not opposite, for which the main releases give
/// +0.
bool plain_for_arc_tangent(F rise, F run) {
    const std::uint32_t field = std::max(ee::exponent_of(rise.bits), ee::exponent_of(run.bits));
    return field >= 27 && field <= 227 && rise.bits != (run.bits ^ 0x80000000u);
}

double wrapped(double angle) {
    while (angle >= std::numbers::pi) {
        angle -= kTurn;
    }
    while (angle < -std::numbers::pi) {
        angle += kTurn;
    }
    return angle;
}

}  // namespace

std::optional<F> plain_aim_error(const Car& car, F x, F y) {
    const F rise = -x;
    const double heading = ee::to_double(car.heading);
    if (car.ai.state != kAiDriving || !(car.speed > -kTwoKmh(car.behaviour)) ||
        !(std::fabs(heading) < kPlainHeading) || !plain_for_arc_tangent(rise, y)) {
        return std::nullopt;
    }
    const double error = wrapped(std::atan2(ee::to_double(rise), ee::to_double(y)) - heading);
    if (!(std::fabs(error) < kPlainError - kMargin)) {
        return std::nullopt;
    }
    return ee::bits(ee::from_double(error));
}

}  // namespace trov::sim::exact
