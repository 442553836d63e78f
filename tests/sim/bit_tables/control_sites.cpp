// The player's steering, which the pinned races drive from a script with a few stick positions and
// never from a steering wheel: every kind of pad and wheel at any travel and speed, the lock that
// narrows with speed and opens toward a slide, the spring and damper the command follows, and the
// wheel types that set a least lock or turn the road wheels directly.

#include <array>
#include <string>

#include "sim/car/control/steering.h"
#include "tests/sim/bit_tables/bit_site.h"
#include "tests/sim/car/steps/bench_car.h"

namespace trov::test {

using ee::F;
using sim::exact::PadFrame;

namespace {

constexpr std::array kSources{PadFrame::kDigital, PadFrame::kStick, PadFrame::kPressure,
                              PadFrame::kWheel};
/// Tarmac, an oval, and dirt.
constexpr std::array<std::uint8_t, 3> kCourses{0, 1, sim::exact::kDirtCourse};
constexpr int kWheelTypes = 5;
constexpr int kRateSets = 3;
constexpr int kLockPoints = 3;
/// The speeds of the lock curves' points, in m/s.
constexpr std::array<double, kLockPoints> kLockSpeeds{0, 20, 60};

enum SteerOperand : std::size_t {
    program,
    source,
    analog,
    travel,
    wheel_type,
    course,
    speed,
    max_lock,
    first_lock,  ///< three curves of three points: pads, steering wheels, and both on dirt
    first_slide = first_lock + 3 * kLockPoints,
    steer_cmd = first_slide + 2,
    steer_rate,
    lock_low,
    lock_high,
    spring,
    damping,
    return_spring,
    lock_rate,
    first_min_lock,
    first_follow = first_min_lock + 4,  ///< in, out and slow, by rate set
    kSteerOperands = first_follow + 3 * kRateSets,
};

/// A stick's travel, a wheel's position, or a digital pad's left, right or neither.
std::uint32_t travel_of(Operands& draw, std::uint32_t kind, bool is_analog) {
    if (!is_analog || kSources[kind] == PadFrame::kDigital) {
        constexpr std::array<std::int16_t, 3> kDigital{-2, 0, 2};
        return static_cast<std::uint16_t>(kDigital[draw.choice(3)]);
    }
    const auto position =
        static_cast<std::int32_t>(draw.choice(2 * PadFrame::kFullScale + 1)) - PadFrame::kFullScale;
    return static_cast<std::uint16_t>(position);
}

Patterns steer_operands(Operands& draw) {
    Patterns row(kSteerOperands);
    row[program] = draw.choice(kCarPrograms.size());
    row[source] = draw.choice(kSources.size());
    row[analog] = draw.choice(4) != 0;
    row[travel] = travel_of(draw, row[source], row[analog] != 0);
    row[wheel_type] = draw.choice(kWheelTypes);
    row[course] = draw.choice(kCourses.size());
    row[speed] = draw.between(0.1, 80).bits;
    row[max_lock] = draw.between(0.3, 0.7).bits;
    for (int point = 0; point < 3 * kLockPoints; ++point) {
        row[first_lock + point] = draw.between(0.05, 0.65).bits;
    }
    for (int wheel = 0; wheel < 2; ++wheel) {
        row[first_slide + wheel] = draw.either_sign(0.001, 0.8).bits;
    }
    row[steer_cmd] = draw.either_sign(0.001, 0.6).bits;
    row[steer_rate] = draw.either_sign(0.01, 8).bits;
    row[lock_low] = (-draw.between(0.05, 0.7)).bits;
    row[lock_high] = draw.between(0.05, 0.7).bits;
    row[spring] = draw.between(50, 900).bits;
    row[damping] = draw.between(2, 60).bits;
    row[return_spring] = draw.between(5, 300).bits;
    row[lock_rate] = draw.between(0.5, 6).bits;
    for (int lock = 0; lock < 4; ++lock) {
        row[first_min_lock + lock] = draw.between(0.05, 0.5).bits;
    }
    for (int follow = 0; follow < 3 * kRateSets; ++follow) {
        row[first_follow + follow] = draw.between(0.5, 12).bits;
    }
    return row;
}

sim::exact::PadConstants constants_of(std::span<const std::uint32_t> row) {
    const auto at = [&](std::size_t operand) { return ee::bits(row[operand]); };
    sim::exact::PadConstants constants;
    constants.steer_spring = at(spring);
    constants.steer_damping = at(damping);
    constants.return_spring = at(return_spring);
    constants.lock_rate = at(lock_rate);
    for (int lock = 0; lock < 4; ++lock) {
        constants.min_lock[lock] = at(first_min_lock + lock);
    }
    for (int set = 0; set < kRateSets; ++set) {
        constants.follow_in[set] = at(first_follow + set);
        constants.follow_out[set] = at(first_follow + kRateSets + set);
        constants.follow_slow[set] = at(first_follow + 2 * kRateSets + set);
    }
    return constants;
}

sim::exact::Car steering_car(std::span<const std::uint32_t> row) {
    const auto at = [&](std::size_t operand) { return ee::bits(row[operand]); };
    sim::exact::Car car = sim::exact::bench_car(kCarPrograms[row[program]]);
    car.wheel_type = static_cast<std::int8_t>(row[wheel_type]);
    car.speed = at(speed);
    car.p.max_lock = at(max_lock);
    for (auto [curve, table] :
         {std::pair{0, &car.p.steer_b}, {1, &car.p.steer_a}, {2, &car.p.steer_c}}) {
        table->n = kLockPoints;
        for (int point = 0; point < kLockPoints; ++point) {
            table->x[point] = ee::from_host(static_cast<float>(kLockSpeeds[point]));
            table->y[point] = at(first_lock + curve * kLockPoints + point);
        }
    }
    car.w[0].slip_dir = at(first_slide);
    car.w[1].slip_dir = at(first_slide + 1);
    car.steer_cmd = at(steer_cmd);
    car.steer_rate = at(steer_rate);
    car.lock_lo = at(lock_low);
    car.lock_hi = at(lock_high);
    return car;
}

Patterns steer_run(std::span<const std::uint32_t> row) {
    sim::exact::Car car = steering_car(row);
    PadFrame frame;
    frame.source = kSources[row[source]];
    frame.flags = row[analog] != 0 ? PadFrame::kAnalogSteer : 0;
    frame.steer = static_cast<std::int16_t>(row[travel]);
    sim::exact::pad_steering(car, constants_of(row), frame, kCourses[row[course]]);
    return {car.steer_cmd.bits,
            car.steer_rate.bits,
            car.lock_lo.bits,
            car.lock_hi.bits,
            car.countersteer.bits,
            car.steer_class,
            static_cast<std::uint8_t>(car.steer_pct)};
}

std::string describe_steer(std::size_t output) {
    constexpr std::array<std::string_view, 7> kOutputs{"steer_cmd", "steer_rate",   "lock_lo",
                                                       "lock_hi",   "countersteer", "steer_class",
                                                       "steer_pct"};
    return describe_output(kOutputs, output);
}

}  // namespace

const BitSite kPadSteering{"pad_steering", describe_steer, steer_operands, steer_run, 65536};

}  // namespace trov::test
