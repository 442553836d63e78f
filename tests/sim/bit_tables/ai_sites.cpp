// Steps of the computer's drivers that the pinned races meet with few distinct inputs: the steer
// of a car that backs up, halts or shunts as well as one that drives on; whether it backs up,
// halts or drives on, at the very limits of that choice; the point a car aims for while it blends
// from one line to another; and its throttle in the later programs when its driver is told to
// hold back.

#include <array>
#include <string>

#include "sim/ai/driver.h"
#include "sim/ai/driver_state.h"
#include "sim/ai/pedals/braking.h"
#include "sim/ai/plan/course_plan.h"
#include "sim/ai/steering/steering.h"
#include "sim/car/units.h"
#include "tests/sim/bit_tables/bit_site.h"
#include "tests/sim/bit_tables/blend_operands.h"
#include "tests/sim/car/steps/bench_car.h"

namespace trov::test {

using ee::F;
using sim::exact::AiAim;
using sim::exact::AiMotion;
using sim::exact::Car;

namespace {

constexpr std::array kStates{sim::exact::kAiDriving, sim::exact::kAiBackingUp,
                             sim::exact::kAiRecovering};
constexpr std::array kMotions{AiMotion::forward, AiMotion::reverse, AiMotion::halt};
constexpr std::uint8_t kRoad = 0;

Car driver_car(std::uint32_t program) {
    Car car = sim::exact::bench_car(kCarPrograms[program]);
    car.control = sim::exact::kControlAi;
    car.ai.brake_factor = car.ai.speed_scale = car.ai.throttle_scale = ee::kOne;
    car.ai.yaw_gain = ee::kOne;
    car.ai.look_min = F(10);
    car.ai.look_max = F(30);
    car.ai.look_speed = ee::bits(0x3C23D70A);  // 0.01 s/m
    return car;
}

/// A lap of 1000 m whose first 300 run along +y into a left turn: the racing line, and a lane to
/// each side that starts 1.37 m from it and spreads to 4.81 m, so that a car blending between two
/// lines meets offsets of every fraction.
const sim::exact::AiCourse& lanes() {
    static const sim::exact::AiCourse kLanes = [] {
        sim::exact::AiCourse course;
        course.length = F(1000);
        course.ready = 1;
        for (const auto& [line, side] : {std::pair{6, 0.0f}, {1, 1.0f}, {2, -1.0f}}) {
            const F start = ee::from_host(1.37f * side);
            const F spread = ee::from_host(4.81f * side);
            course.candidates[line] = {static_cast<std::uint8_t>(line), 255};
            course.lines[line] = {
                {.x = start, .z = F(2), .distance = F(2)},
                {.kind = 1, .x = spread, .z = F(300), .distance = F(300), .radius = F(50)},
                {.x = F(-50), .z = F(350), .distance = ee::from_host(378.5f)},
                {.x = spread, .z = F(-200), .distance = F(800)},
            };
        }
        return course;
    }();
    return kLanes;
}

const sim::exact::WearParams kNoWear{};

// The steer: every motion, every driving state, either kind of course.
enum SteerOperand : std::size_t {
    steer_program,
    motion,
    state,
    on_dirt,
    steer_speed,
    heading,
    vel_x,
    vel_y,
    yaw_rate,
    aim_x,
    aim_y,
    aim_error,
    peak_slip,
    left_slip,
    right_slip,
    yaw_gain,
    kSteerOperands,
};

constexpr double kDegree = 0.017453292519943295;
constexpr double kKmh = 1 / 3.6;

/// A speed either way, a fifth of them at the walking pace below which a car does not steer.
F steering_speed(Operands& draw) {
    if (draw.choice(5) == 0) {
        return draw.choice(2) == 0 ? draw.near(2 * kKmh) : -draw.near(2 * kKmh);
    }
    return draw.either_sign(0.3, 60);
}

/// A car that shunts meets mostly errors below the angle past which it steers its fullest, and
/// that angle itself; one that drives on, any error, and the turn past which it steers for the
/// peak slip alone.
F steering_error(Operands& draw, AiMotion motion) {
    const bool left = draw.choice(2) == 0;
    const std::uint32_t kind = draw.choice(4);
    F error;
    if (kind == 0) {
        error = draw.near((motion == AiMotion::forward ? 80 : 20) * kDegree);
    } else if (kind == 1 && motion != AiMotion::forward) {
        error = draw.between(0.001, 20 * kDegree);
    } else {
        error = draw.between(0.001, 2.5);
    }
    return left ? error : -error;
}

Patterns steer_operands(Operands& draw) {
    Patterns row(kSteerOperands);
    row[steer_program] = draw.choice(kCarPrograms.size());
    // Half of the cars drive on; the others back up or halt.
    const std::uint32_t moving = draw.choice(4);
    row[motion] = moving < 2 ? 0 : moving - 1;
    row[state] = draw.choice(kStates.size());
    row[on_dirt] = draw.choice(2);
    row[steer_speed] = steering_speed(draw).bits;
    row[heading] = draw.either_sign(0.01, 3).bits;
    row[vel_x] = draw.either_sign(0.1, 50).bits;
    row[vel_y] = draw.either_sign(0.1, 50).bits;
    row[yaw_rate] = draw.either_sign(0.01, 1.5).bits;
    row[aim_x] = draw.either_sign(0.5, 60).bits;
    row[aim_y] = draw.either_sign(0.5, 60).bits;
    row[aim_error] = steering_error(draw, kMotions[row[motion]]).bits;
    row[peak_slip] = draw.between(0.05, 0.25).bits;
    row[left_slip] = draw.either_sign(0.001, 0.3).bits;
    row[right_slip] = draw.either_sign(0.001, 0.3).bits;
    row[yaw_gain] = draw.between(0.8, 1.3).bits;
    return row;
}

Patterns steer_run(std::span<const std::uint32_t> row) {
    const auto at = [&](std::size_t operand) { return ee::bits(row[operand]); };
    Car car = driver_car(row[steer_program]);
    car.ai.state = kStates[row[state]];
    car.speed = at(steer_speed);
    car.heading = at(heading);
    car.vel = {at(vel_x), at(vel_y), ee::kZero};
    car.yaw_rate = at(yaw_rate);
    car.ai.yaw_gain = at(yaw_gain);
    car.p.tire[0].peak_slip = at(peak_slip);
    car.w[0].slip_dir = at(left_slip);
    car.w[1].slip_dir = at(right_slip);
    sim::exact::AiInputs inputs;
    inputs.course_category = row[on_dirt] != 0 ? sim::exact::kDirtCourse : kRoad;
    const AiAim aim{at(aim_x), at(aim_y), at(aim_error)};
    const sim::exact::AiSteering steer =
        sim::exact::ai_steering(car, inputs, aim, kMotions[row[motion]]);
    return {steer.angle.bits, steer.saturation.bits};
}

std::string describe_steer(std::size_t output) {
    return output == 0 ? "angle" : "saturation";
}

// Whether a car drives on, backs up or halts, and the state it moves to: errors and speeds at
// each limit the choice compares them with, and at the limit up to which a car backing up at
// speed still drives forward, which moves with its speed.
enum ManoeuvreOperand : std::size_t {
    manoeuvre_program,
    manoeuvre_state,
    reserved,
    front_wall,
    rear_wall,
    manoeuvre_speed,
    manoeuvre_heading,
    manoeuvre_error,
    kManoeuvreOperands,
};

/// The limits of a car's driving state, in degrees.
constexpr std::array kStateLimits{10.0, 40.0, 45.0, 60.0, 80.0};
/// The speeds at which a car's state and motion turn over, in km/h.
constexpr std::array kStateSpeeds{2.0, 3.0, 30.0};

/// The heading error up to which a car backing up at `speed` drives forward: ten degrees, and
/// fifty more for each thirty km/h it backs up, with the early programs' patterns of those, so
/// that a row meets the limit to its last place. A product or quotient that moves by a place
/// there then turns the row's choice over.
F backing_limit(F speed) {
    const F ten_degrees = ee::bits(0x3E32B8C2);
    const F fifty_degrees = ee::bits(0x3F5F66F3);
    const F thirty_kmh = ee::bits(0x41055556);
    return ten_degrees - (speed * fifty_degrees) / thirty_kmh;
}

/// The limit itself or the pattern a place below it, between which a limit that moved by a place
/// lies.
F at_limit(Operands& draw, F limit) {
    return draw.choice(2) == 0 ? limit : ee::bits(limit.bits - 1);
}

F manoeuvre_speed_of(Operands& draw) {
    if (draw.choice(2) == 0) {
        const F at = draw.near(kStateSpeeds[draw.choice(kStateSpeeds.size())] * kKmh);
        return draw.choice(2) == 0 ? at : -at;
    }
    return draw.either_sign(0.01, 15);
}

F manoeuvre_error_of(Operands& draw) {
    const F error = draw.choice(2) == 0
                        ? draw.near(kStateLimits[draw.choice(kStateLimits.size())] * kDegree)
                        : draw.between(0.001, 2.5);
    return draw.choice(2) == 0 ? error : -error;
}

Patterns manoeuvre_operands(Operands& draw) {
    Patterns row(kManoeuvreOperands);
    row[manoeuvre_program] = draw.choice(kCarPrograms.size());
    // Half of the rows back up slower than thirty km/h with an error at the limit or a place
    // below it, where the limit moves with the speed.
    const bool at_backing_limit = draw.choice(2) == 0;
    row[manoeuvre_state] = at_backing_limit ? 1 : draw.choice(kStates.size());
    row[reserved] = draw.choice(8) == 0;
    row[front_wall] = draw.choice(2);
    row[rear_wall] = draw.choice(2);
    const F speed = at_backing_limit ? -draw.between(0.01, 30 * kKmh) : manoeuvre_speed_of(draw);
    row[manoeuvre_speed] = speed.bits;
    // Across the racing line, which runs along +y here, by about the angle past which a car on a
    // wall backs off it in the later programs.
    const F across = draw.choice(2) == 0 ? draw.near(60 * kDegree, 8) : draw.between(0.01, 3);
    row[manoeuvre_heading] = (draw.choice(2) == 0 ? across : -across).bits;
    row[manoeuvre_error] = at_backing_limit ? at_limit(draw, backing_limit(speed)).bits
                                            : manoeuvre_error_of(draw).bits;
    return row;
}

Patterns manoeuvre_run(std::span<const std::uint32_t> row) {
    const auto at = [&](std::size_t operand) { return ee::bits(row[operand]); };
    Car car = driver_car(row[manoeuvre_program]);
    car.ai.state = kStates[row[manoeuvre_state]];
    car.ai.line = sim::exact::line::racing;
    car.ai.next = 1;
    car.pos.y = car.f3e4 = F(100);
    car.speed = at(manoeuvre_speed);
    car.heading = at(manoeuvre_heading);
    sim::exact::AiInputs inputs;
    inputs.ai_reserved = row[reserved];
    inputs.front_wall = row[front_wall];
    inputs.rear_wall = row[rear_wall];
    const sim::exact::CoursePlan plan(lanes(), kNoWear);
    const AiAim aim{F(1), F(10), at(manoeuvre_error)};
    const AiMotion motion = sim::exact::ai_manoeuvre(car, inputs, plan, aim);
    return {car.ai.state, static_cast<std::uint32_t>(motion)};
}

std::string describe_manoeuvre(std::size_t output) {
    return output == 0 ? "the driving state" : "the motion";
}

// The aim while a car blends from the line it left to its new one.
Patterns aim_run(std::span<const std::uint32_t> row) {
    const auto at = [&](std::size_t operand) { return ee::bits(row[operand]); };
    Car car = driver_car(row[blend_program]);
    car.pos.x = at(across);
    car.pos.y = car.f3e4 = at(along);
    car.heading = at(blend_heading);
    car.speed = at(blend_speed);
    car.vel = {ee::kZero, car.speed, ee::kZero};
    car.ai.line = sim::exact::line::racing;
    car.ai.prev_line = static_cast<std::uint8_t>(row[old_line]);
    car.ai.next = 1;
    car.ai.blend = at(blend);
    sim::exact::AiInputs inputs;
    inputs.race_clock = 60000;
    const sim::exact::CoursePlan plan(lanes(), kNoWear);
    const AiAim aim = sim::exact::ai_aim(car, inputs, plan);
    return {aim.x.bits, aim.y.bits, aim.error.bits};
}

std::string describe_aim(std::size_t output) {
    constexpr std::array<std::string_view, 3> kOutputs{"aim x", "aim y", "aim error"};
    return describe_output(kOutputs, output);
}

// The throttle of a braking car whose driver is told to hold back.
enum ThrottleOperand : std::size_t {
    throttle_program,
    throttle_scale,
    full_torque,
    friction_torque,
    kThrottleOperands,
};

Patterns throttle_operands(Operands& draw) {
    Patterns row(kThrottleOperands);
    row[throttle_program] = draw.choice(kCarPrograms.size());
    // Mostly below one, where the later programs scale the engine's net torque.
    row[throttle_scale] =
        (draw.choice(8) == 0 ? draw.between(1, 1.2) : draw.between(0.3, 0.99)).bits;
    row[full_torque] = draw.between(40, 700).bits;
    row[friction_torque] = draw.either_sign(0.5, 20).bits;
    return row;
}

Patterns throttle_run(std::span<const std::uint32_t> row) {
    const auto at = [&](std::size_t operand) { return ee::bits(row[operand]); };
    Car car = driver_car(row[throttle_program]);
    car.ai.line = sim::exact::line::racing;
    car.ai.next = 1;
    car.ai.mode = sim::exact::kModeBraking;
    car.pos.y = car.f3e4 = F(100);
    car.ai.throttle_scale = at(throttle_scale);
    car.torque_wot = at(full_torque);
    car.torque_friction = at(friction_torque);
    return {sim::exact::ai_braking(car, lanes(), kNoWear, nullptr, nullptr).bits};
}

std::string describe_throttle(std::size_t) {
    return "the throttle factor";
}

// A whole decision of a car on the lanes, driving on or turning back to its line, with tyres
// whose peak it may steer beyond, which eases the throttle and adds brake.
enum DecideOperand : std::size_t {
    decide_program,
    decide_state,
    decide_across,
    decide_along,
    decide_heading,
    decide_speed,
    decide_yaw_rate,
    decide_peak_slip,
    sat_throttle,
    sat_brake,
    decide_brake_factor,
    decide_clock,
    decide_rank,
    decide_gear,
    decide_steer,
    steer_rate,
    kDecideOperands,
};

Patterns decide_operands(Operands& draw) {
    Patterns row(kDecideOperands);
    row[decide_program] = draw.choice(kCarPrograms.size());
    row[decide_state] = draw.choice(4) == 0 ? draw.choice(kStates.size()) : 0;
    row[decide_across] = draw.either_sign(0.01, 5).bits;
    row[decide_along] = draw.between(10, 280).bits;
    row[decide_heading] = draw.either_sign(0.001, 0.8).bits;
    row[decide_speed] = draw.between(1, 60).bits;
    row[decide_yaw_rate] = draw.either_sign(0.001, 1).bits;
    // Narrow peaks too, which a car turning hard steers beyond.
    row[decide_peak_slip] = draw.between(0.005, 0.2).bits;
    row[sat_throttle] = draw.between(0.01, 0.6).bits;
    row[sat_brake] = draw.between(0.01, 0.6).bits;
    row[decide_brake_factor] = draw.between(0.8, 1.25).bits;
    row[decide_clock] = draw.choice(60000);
    row[decide_rank] = 1 + draw.choice(12);
    row[decide_gear] = 1 + draw.choice(5);
    row[decide_steer] = draw.either_sign(0.001, 0.5).bits;
    row[steer_rate] = draw.between(0.3, 6).bits;
    return row;
}

Patterns decide_run(std::span<const std::uint32_t> row) {
    const auto at = [&](std::size_t operand) { return ee::bits(row[operand]); };
    Car car = driver_car(row[decide_program]);
    car.ai.state = kStates[row[decide_state]];
    car.ai.line = sim::exact::line::racing;
    car.ai.next = 1;
    car.pos.x = at(decide_across);
    car.pos.y = car.f3e4 = at(decide_along);
    car.heading = at(decide_heading);
    car.speed = at(decide_speed);
    car.vel = {ee::kZero, car.speed, ee::kZero};
    car.yaw_rate = at(decide_yaw_rate);
    car.p.tire[0].peak_slip = at(decide_peak_slip);
    car.ai.sat_throttle = at(sat_throttle);
    car.ai.sat_brake = at(sat_brake);
    car.ai.brake_factor = at(decide_brake_factor);
    car.rank = static_cast<std::int8_t>(row[decide_rank]);
    car.gear = static_cast<std::int8_t>(row[decide_gear]);
    car.ai.steer = at(decide_steer);
    car.ai.steer_rate = at(steer_rate);
    sim::exact::AiInputs inputs;
    inputs.race_clock = row[decide_clock];
    const sim::exact::CoursePlan plan(lanes(), kNoWear);
    sim::exact::ai_decide(car, inputs, plan);
    const sim::exact::Driver& ai = car.ai;
    return {ai.steer.bits, ai.throttle.bits, ai.brake.bits, ai.reverse,
            ai.state,      ai.mode,          ai.line,       static_cast<std::uint8_t>(ai.status)};
}

std::string describe_decide(std::size_t output) {
    constexpr std::array<std::string_view, 8> kOutputs{"steer", "throttle", "brake", "reverse",
                                                       "state", "mode",     "line",  "status"};
    return describe_output(kOutputs, output);
}

}  // namespace

const BitSite kAiSteer{"ai_steer", describe_steer, steer_operands, steer_run, 16384};
const BitSite kAiManoeuvre{"ai_manoeuvre", describe_manoeuvre, manoeuvre_operands, manoeuvre_run,
                           65536};
const BitSite kAiDecide{"ai_decide", describe_decide, decide_operands, decide_run, 32768};
const BitSite kAiAim{"ai_aim", describe_aim, blend_operands, aim_run, 65536};
const BitSite kAiThrottle{"ai_throttle", describe_throttle, throttle_operands, throttle_run, 65536};

}  // namespace trov::test
