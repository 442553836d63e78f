// The throttle and brake a computer's car works for the pace of its stretch: on a straight, in a
// corner it has held long enough to take it faster, braking, or turning back to its line, at
// speeds about its targets. And the speed at which a computer's car takes a corner, which a race
// works out for a course's few corners and a field's few cars: the tyres' grip on the corner's
// surface, worn or fresh, a bank that leans into the corner or away, the downforce that lets the
// car go faster, and its driver's own scale, trim and offsets, up to its top speed.

#include <array>
#include <string>

#include "sim/ai/driver_state.h"
#include "sim/ai/pedals/pedals.h"
#include "sim/ai/pedals/speed.h"
#include "sim/ai/plan/course_plan.h"
#include "sim/car/car.h"
#include "tests/sim/bit_tables/bit_site.h"
#include "tests/sim/car/steps/bench_car.h"

namespace trov::test {

using ee::F;

namespace {

/// The rear axle reads this tyre record, the front the first.
constexpr std::uint8_t kRearTyre = 1;
constexpr std::uint32_t kSurfaces = 4;

enum CornerOperand : std::size_t {
    program,
    surface,
    front_weight,
    front_mu,
    rear_mu,
    front_grip,
    rear_grip,
    worn,
    in_pit_lane,
    first_wear_grip,
    radius = first_wear_grip + sim::exact::kWheels,
    bank,
    downforce,
    speed_scale,
    trim,
    speed_offset,
    speed_adjust,
    top_speed,
    kCornerOperands,
};

Patterns corner_operands(Operands& draw) {
    Patterns row(kCornerOperands);
    row[program] = draw.choice(kCarPrograms.size());
    row[surface] = draw.choice(kSurfaces);
    row[front_weight] = draw.between(0.35, 0.65).bits;
    row[front_mu] = draw.between(0.6, 1.6).bits;
    row[rear_mu] = draw.between(0.6, 1.6).bits;
    row[front_grip] = draw.between(0.8, 2.4).bits;
    row[rear_grip] = draw.between(0.8, 2.4).bits;
    row[worn] = draw.choice(3) != 0;
    row[in_pit_lane] = draw.choice(8) == 0;
    for (int wheel = 0; wheel < sim::exact::kWheels; ++wheel) {
        row[first_wear_grip + wheel] = draw.between(0.6, 1).bits;
    }
    row[radius] = draw.either_sign(15, 600).bits;
    row[bank] = draw.choice(3) == 0 ? 0 : draw.either_sign(0.001, 0.3).bits;
    row[downforce] = draw.choice(4) == 0 ? 0 : draw.between(1e-5, 2e-3).bits;
    row[speed_scale] = draw.between(0.8, 1.2).bits;
    row[trim] = static_cast<std::uint32_t>(static_cast<int>(draw.choice(11)) - 5);
    row[speed_offset] = draw.either_sign(0.01, 6).bits;
    row[speed_adjust] = static_cast<std::uint8_t>(static_cast<int>(draw.choice(41)) - 20);
    row[top_speed] = draw.between(35, 95).bits;
    return row;
}

sim::exact::Car cornering_car(std::span<const std::uint32_t> row) {
    const auto at = [&](std::size_t operand) { return ee::bits(row[operand]); };
    sim::exact::Car car = sim::exact::bench_car(kCarPrograms[row[program]]);
    sim::exact::Params& p = car.p;
    const auto slot = static_cast<std::size_t>(row[surface]);
    p.tire_index[sim::exact::kSurfaceClasses + slot] = kRearTyre;
    p.tire[0].mu[slot] = at(front_mu);
    p.tire[kRearTyre].mu[slot] = at(rear_mu);
    p.tire[0].grip = at(front_grip);
    p.tire[kRearTyre].grip = at(rear_grip);
    p.top_speed = at(top_speed);
    car.ai.front_weight = at(front_weight);
    car.ai.downforce = at(downforce);
    car.ai.speed_scale = at(speed_scale);
    car.ai.speed_offset = at(speed_offset);
    car.ai.trim = static_cast<std::int8_t>(row[trim]);
    car.ai.line = 1;
    if (row[in_pit_lane] != 0) {
        car.x535 |= sim::exact::kCarInPitLane;
    }
    for (int wheel = 0; wheel < sim::exact::kWheels; ++wheel) {
        car.w[wheel].wear_grip = at(first_wear_grip + wheel);
    }
    return car;
}

Patterns corner_run(std::span<const std::uint32_t> row) {
    const auto at = [&](std::size_t operand) { return ee::bits(row[operand]); };
    const sim::exact::Car car = cornering_car(row);
    sim::exact::AiCourse course;
    sim::exact::AiPoint& point = course.lines[1].emplace_back();
    point.kind = sim::exact::AiPoint::kLeft;
    point.surface = static_cast<std::uint8_t>(row[surface]);
    point.radius = at(radius);
    point.bank = at(bank);
    point.flags[1] = static_cast<std::uint8_t>(row[speed_adjust]);
    sim::exact::WearParams wear;
    if (row[worn] != 0) {
        wear.wear_limit = F(1);
    }
    return {sim::exact::ai_corner_speed(car, course, wear, 0).bits};
}

std::string describe_corner(std::size_t) {
    return "the corner speed";
}

enum PaceOperand : std::size_t {
    pace_program,
    pace_mode,
    pace_state,
    in_pits,
    pace_speed,
    current_speed,
    next_speed,
    arc_ticks,
    bonus_ticks,
    corner_bonus,
    pace_throttle,
    pace_brake,
    kPaceOperands,
};

constexpr std::uint32_t kModes = 5;

Patterns pace_operands(Operands& draw) {
    Patterns row(kPaceOperands);
    row[pace_program] = draw.choice(kCarPrograms.size());
    row[pace_mode] = draw.choice(kModes);
    row[pace_state] = draw.choice(4) == 0 ? sim::exact::kAiRecovering : sim::exact::kAiDriving;
    row[in_pits] = draw.choice(8) == 0;
    const F target = draw.between(6, 70);
    row[current_speed] = target.bits;
    row[next_speed] = draw.between(6, 70).bits;
    // About the target, within the band over which the throttle follows it.
    row[pace_speed] = (target + draw.either_sign(0.001, 4)).bits;
    // Corners held about as long as it takes to trust them.
    const std::uint32_t trust = 10 + draw.choice(200);
    row[bonus_ticks] = trust;
    row[arc_ticks] = draw.choice(2) == 0 ? trust + draw.choice(3) - 1 : draw.choice(400);
    row[corner_bonus] = draw.between(0.1, 4).bits;
    row[pace_throttle] = draw.between(0.001, 1).bits;
    row[pace_brake] = draw.choice(2) == 0 ? 0 : draw.between(0.001, 1).bits;
    return row;
}

/// A straight line of a lap, which the pace of a car on it needs no more of.
const sim::exact::AiCourse& straight_lap() {
    static const sim::exact::AiCourse kLap = [] {
        sim::exact::AiCourse course;
        course.length = F(1000);
        course.ready = 1;
        course.lines[1] = {{.z = F(0), .distance = F(0)}, {.z = F(900), .distance = F(900)}};
        return course;
    }();
    return kLap;
}

Patterns pace_run(std::span<const std::uint32_t> row) {
    const auto at = [&](std::size_t operand) { return ee::bits(row[operand]); };
    sim::exact::Car car = sim::exact::bench_car(kCarPrograms[row[pace_program]]);
    sim::exact::Driver& ai = car.ai;
    ai.line = 1;
    ai.next = 1;
    ai.mode = static_cast<std::uint8_t>(row[pace_mode]);
    ai.state = static_cast<std::uint8_t>(row[pace_state]);
    ai.v_cur = at(current_speed);
    ai.v_next = at(next_speed);
    ai.arc_ticks = static_cast<std::uint16_t>(row[arc_ticks]);
    ai.bonus_ticks = static_cast<std::int32_t>(row[bonus_ticks]);
    ai.corner_bonus = at(corner_bonus);
    ai.throttle = at(pace_throttle);
    ai.brake = at(pace_brake);
    if (row[in_pits] != 0) {
        car.x535 |= sim::exact::kCarInPitLane;
    }
    car.speed = at(pace_speed);
    car.pos.y = car.f3e4 = F(100);
    const sim::exact::WearParams wear;
    const sim::exact::CoursePlan plan(straight_lap(), wear);
    sim::exact::ai_pace(car, plan, {F(0), F(20), F(0)});
    return {ai.throttle.bits, ai.brake.bits, static_cast<std::uint8_t>(ai.status), ai.arc_ticks,
            static_cast<std::uint16_t>(ai.shift_lock)};
}

std::string describe_pace(std::size_t output) {
    constexpr std::array<std::string_view, 5> kOutputs{"throttle", "brake", "status", "arc_ticks",
                                                       "shift_lock"};
    return describe_output(kOutputs, output);
}

}  // namespace

const BitSite kAiPace{"ai_pace", describe_pace, pace_operands, pace_run, 32768};
const BitSite kAiCornerSpeed{"ai_corner_speed", describe_corner, corner_operands, corner_run,
                             65536};

}  // namespace trov::test
