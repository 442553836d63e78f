// The yaw rate with which a computer's car pursues the point it aims for, from its course over
// the ground or, slower than 5 km/h, its heading; and the aim of a car that blends from one line
// to another that lies off it both across and along. The races pursue with few distinct
// velocities, and their lanes lie beside one another only across.

#include <string>

#include "sim/ai/driver.h"
#include "sim/ai/plan/course_plan.h"
#include "sim/ai/steering/pursuit.h"
#include "sim/ai/steering/steering.h"
#include "sim/course/ai_course.h"
#include "tests/sim/bit_tables/bit_site.h"
#include "tests/sim/bit_tables/blend_operands.h"
#include "tests/sim/car/steps/bench_car.h"

namespace trov::test {

using ee::F;

namespace {

enum PursuitOperand : std::size_t {
    pursuit_program,
    vel_x,
    vel_y,
    backing,
    heading,
    aim_x,
    aim_y,
    kPursuitOperands,
};

constexpr double kKmh = 1 / 3.6;

Patterns pursuit_operands(Operands& draw) {
    Patterns row(kPursuitOperands);
    row[pursuit_program] = draw.choice(kCarPrograms.size());
    // One in eight about 5 km/h, where the course turns over from the heading.
    const double most = draw.choice(8) == 0 ? 6 * kKmh : 70;
    row[vel_x] = draw.either_sign(0.01, most).bits;
    row[vel_y] = draw.either_sign(0.01, most).bits;
    row[backing] = draw.choice(4) == 0;
    row[heading] = draw.either_sign(0.001, 3.1).bits;
    row[aim_x] = draw.either_sign(0.5, 80).bits;
    row[aim_y] = draw.either_sign(0.5, 80).bits;
    return row;
}

Patterns pursuit_run(std::span<const std::uint32_t> row) {
    const auto at = [&](std::size_t operand) { return ee::bits(row[operand]); };
    sim::exact::Car car = sim::exact::bench_car(kCarPrograms[row[pursuit_program]]);
    car.vel = {at(vel_x), at(vel_y), ee::kZero};
    const F speed = sim::exact::planar_length(car.vel.x, car.vel.y);
    car.speed = row[backing] != 0 ? -speed : speed;
    car.heading = at(heading);
    return {sim::exact::pursuit_yaw_rate(car, at(aim_x), at(aim_y)).bits};
}

std::string describe_pursuit(std::size_t) {
    return "the yaw rate";
}

/// A lap of 1000 m whose racing line runs along +y, and two lanes that start off it across and
/// along and lie further off both ways by the end of the first stretch.
const sim::exact::AiCourse& slanted_lanes() {
    static const sim::exact::AiCourse kLanes = [] {
        sim::exact::AiCourse course;
        course.length = F(1000);
        course.ready = 1;
        for (const auto& [line, side] : {std::pair{6, 0.0f}, {1, 1.0f}, {2, -1.0f}}) {
            course.candidates[line] = {static_cast<std::uint8_t>(line), 255};
            course.lines[line] = {
                {.x = ee::from_host(1.37f * side),
                 .z = ee::from_host(2 + 0.71f * side),
                 .distance = F(2)},
                {.x = ee::from_host(4.81f * side),
                 .z = ee::from_host(300 - 3.17f * side),
                 .distance = F(300)},
                {.x = ee::from_host(-2.3f * side), .z = F(800), .distance = F(800)},
            };
        }
        return course;
    }();
    return kLanes;
}

Patterns blend_run(std::span<const std::uint32_t> row) {
    const auto at = [&](std::size_t operand) { return ee::bits(row[operand]); };
    sim::exact::Car car = sim::exact::bench_car(kCarPrograms[row[blend_program]]);
    car.control = sim::exact::kControlAi;
    car.ai.look_min = F(10);
    car.ai.look_max = F(30);
    car.ai.look_speed = ee::bits(0x3C23D70A);  // 0.01 s/m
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
    const sim::exact::CoursePlan plan(slanted_lanes(), sim::exact::WearParams{});
    const sim::exact::AiAim aim = sim::exact::ai_aim(car, inputs, plan);
    return {aim.x.bits, aim.y.bits, aim.error.bits};
}

std::string describe_blend(std::size_t output) {
    return output == 0 ? "aim x" : output == 1 ? "aim y" : "aim error";
}

}  // namespace

const BitSite kAiPursuit{"ai_pursuit", describe_pursuit, pursuit_operands, pursuit_run, 65536};
const BitSite kAiBlend{"ai_blend", describe_blend, blend_operands, blend_run, 32768};

}  // namespace trov::test
