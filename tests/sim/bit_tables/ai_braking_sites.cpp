// The distance a computer's car needs to slow for the stretch ahead, which a race works out from a
// car's few fixed figures (its weight, its tyres' grip under that load, its brakes) and meets with
// few distinct ones: over tyres, slopes, the stretch's own percent, a cautious or a bold driver and
// the margin for traffic; and the need to brake that the host's bounds of it tell, where the point
// lies about that far away. And a stop owed in the zone where the later programs' cars stop in
// pairs, the leaders furthest in: where each pair's point lies, as the car reaches it.

#include <array>
#include <string>

#include "sim/ai/driver_state.h"
#include "sim/ai/pedals/braking.h"
#include "sim/ai/pedals/braking_distance.h"
#include "sim/ai/plan/stop_zone.h"
#include "sim/car/car.h"
#include "sim/course/course_query.h"
#include "tests/sim/bit_tables/bit_site.h"
#include "tests/sim/car/steps/bench_car.h"

namespace trov::test {

using ee::F;
using sim::Program;

namespace {

constexpr std::uint32_t kSurfaces = 4;
constexpr int kLoadPoints = 3;
/// The loads per tyre width of the grip curve's points, in N/m.
constexpr std::array<double, kLoadPoints> kLoads{5000, 20000, 60000};

enum BrakingOperand : std::size_t {
    program,
    surface,
    weight,
    width,
    mu,
    first_grip,
    brake_peak = first_grip + kLoadPoints,
    cam_offset,
    front_wear,
    other_wear,
    in_pit_lane,
    brake_coef,
    speed,
    to_speed,
    slope,
    brake_adjust,
    brake_factor,
    cooldown,
    contact,
    apart,  ///< the point's distance over the distance needed, less one
    kBrakingOperands,
};

Patterns braking_operands(Operands& draw) {
    Patterns row(kBrakingOperands);
    row[program] = draw.choice(kCarPrograms.size());
    row[surface] = draw.choice(kSurfaces);
    row[weight] = draw.between(6000, 20000).bits;
    row[width] = draw.between(0.15, 0.35).bits;
    row[mu] = draw.between(0.6, 1.6).bits;
    for (int point = 0; point < kLoadPoints; ++point) {
        row[first_grip + point] = draw.between(0.6, 1.4).bits;
    }
    row[brake_peak] = draw.between(0.8, 1.4).bits;
    row[cam_offset] = draw.between(0.9, 1.1).bits;
    row[front_wear] = draw.between(0.6, 1).bits;
    row[other_wear] = draw.between(0.6, 1).bits;
    row[in_pit_lane] = draw.choice(8) == 0;
    // Mostly below what the tyres ask, sometimes above it.
    row[brake_coef] = draw.between(0.005, draw.choice(4) == 0 ? 0.08 : 0.03).bits;
    const F from = draw.between(5, 80);
    row[speed] = from.bits;
    row[to_speed] = draw.choice(6) == 0 ? 0 : draw.between(0.01, ee::to_host(from)).bits;
    row[slope] = draw.choice(4) == 0 ? 0 : draw.either_sign(0.001, 0.2).bits;
    row[brake_adjust] = static_cast<std::uint8_t>(static_cast<int>(draw.choice(61)) - 30);
    row[brake_factor] = draw.between(0.7, 1.3).bits;
    row[cooldown] = draw.choice(3) == 0;
    // A contact of few places too, whose product with a round margin the multiplier takes its
    // short way for.
    const F touch = draw.between(0.01, 1);
    const std::uint32_t kind = draw.choice(3);
    row[contact] = kind == 0 ? 0 : kind == 1 ? touch.bits : touch.bits & ~0xFFFu;
    // Within a few thousandths either way, where the host's bounds leave it to the console, or
    // plainly nearer or further.
    row[apart] =
        (draw.choice(2) == 0 ? draw.either_sign(1e-6, 3e-3) : draw.either_sign(0.01, 3)).bits;
    return row;
}

sim::exact::Car braking_car(std::span<const std::uint32_t> row) {
    const auto at = [&](std::size_t operand) { return ee::bits(row[operand]); };
    sim::exact::Car car = sim::exact::bench_car(kCarPrograms[row[program]]);
    sim::exact::Params& p = car.p;
    p.weight = at(weight);
    p.width[0] = at(width);
    p.brake_coef = at(brake_coef);
    p.cam_offset[0] = at(cam_offset);
    sim::exact::TireRecord& tyre = p.tire[0];
    tyre.mu[row[surface]] = at(mu);
    tyre.brake_peak = at(brake_peak);
    tyre.load_curve.n = kLoadPoints;
    for (int point = 0; point < kLoadPoints; ++point) {
        tyre.load_curve.x[point] = ee::from_host(static_cast<float>(kLoads[point]));
        tyre.load_curve.y[point] = at(first_grip + point);
    }
    car.w[0].wear_grip = at(front_wear);
    car.w[1].wear_grip = at(other_wear);
    if (row[in_pit_lane] != 0) {
        car.x535 |= sim::exact::kCarInPitLane;
    }
    car.speed = at(speed);
    car.ai.brake_factor = at(brake_factor);
    car.ai.cooldown = static_cast<decltype(car.ai.cooldown)>(row[cooldown]);
    car.ai.contact = at(contact);
    return car;
}

Patterns braking_run(std::span<const std::uint32_t> row) {
    const auto at = [&](std::size_t operand) { return ee::bits(row[operand]); };
    const sim::exact::Car car = braking_car(row);
    sim::exact::AiPoint ahead;
    ahead.surface = static_cast<std::uint8_t>(row[surface]);
    ahead.slope = at(slope);
    ahead.flags[0] = static_cast<std::uint8_t>(row[brake_adjust]);
    const F needed = sim::exact::ai_braking_distance(car, ahead, at(to_speed));
    // The point lies ahead along y, about as far as the distance needed.
    const F left = needed + needed * at(apart);
    const std::optional<sim::exact::BrakingNeed> need =
        sim::exact::plain_braking_need(car, ahead, at(to_speed), ee::kZero, car.pos.y + left);
    constexpr std::uint32_t kConsoleTells = 3;
    return {needed.bits, need ? static_cast<std::uint32_t>(*need) : kConsoleTells};
}

std::string describe_braking(std::size_t output) {
    return output == 0 ? "the braking distance" : "the need the host's bounds tell";
}

enum StopOperand : std::size_t {
    stop_program,
    rank,
    stops_made,
    zone_base,
    zone_spacing,
    stop_speed,
    stop_progress,
    kStopOperands,
};

constexpr std::array kStopPrograms{Program::vexlin1, Program::vexlin4, Program::vexlin5};
constexpr int kStopLine = 1;

/// One straight line of a lap, on which the zone lies.
const sim::exact::AiCourse& stop_lap() {
    static const sim::exact::AiCourse kLap = [] {
        sim::exact::AiCourse course;
        course.length = F(1000);
        course.ready = 1;
        course.lines[kStopLine] = {{.z = F(0), .distance = F(0)},
                                   {.z = F(900), .distance = F(900)}};
        return course;
    }();
    return kLap;
}

Patterns stop_operands(Operands& draw) {
    Patterns row(kStopOperands);
    row[stop_program] = draw.choice(kStopPrograms.size());
    row[rank] = 1 + draw.choice(12);
    row[stops_made] = draw.choice(3);
    const F base = draw.between(50, 600);
    const F spacing = draw.between(20, 200);
    row[zone_base] = base.bits;
    row[zone_spacing] = spacing.bits;
    row[stop_speed] = draw.between(1, 50).bits;
    // The car within the zone, where each pair's point lies ahead of it or behind.
    row[stop_progress] =
        draw.between(ee::to_host(base) - 5, ee::to_host(base) + ee::to_host(spacing)).bits;
    return row;
}

Patterns stop_run(std::span<const std::uint32_t> row) {
    const auto at = [&](std::size_t operand) { return ee::bits(row[operand]); };
    sim::exact::Car car = sim::exact::bench_car(kStopPrograms[row[stop_program]]);
    car.control = sim::exact::kControlAi;
    car.rank = static_cast<std::int8_t>(row[rank]);
    car.laps = 2;
    car.speed = at(stop_speed);
    car.ai.line = kStopLine;
    car.ai.next = 1;
    car.ai.brake_factor = ee::kOne;
    car.ai.throttle_scale = ee::kOne;
    car.pos.y = car.f3e4 = at(stop_progress);
    sim::exact::StopZone zone;
    zone.active = 1;
    zone.base = at(zone_base);
    zone.spacing = at(zone_spacing);
    zone.laps[car.index] = static_cast<std::uint8_t>(row[stops_made]);
    const sim::exact::CourseQuery query{trov::course::Road()};
    const F factor =
        sim::exact::ai_braking(car, stop_lap(), sim::exact::WearParams{}, &zone, &query);
    return {factor.bits, car.ai.mode, static_cast<std::uint8_t>(car.ai.status),
            static_cast<std::uint8_t>(car.ai.stop)};
}

std::string describe_stop(std::size_t output) {
    constexpr std::array<std::string_view, 4> kOutputs{"the throttle factor", "mode", "status",
                                                       "stop"};
    return describe_output(kOutputs, output);
}

}  // namespace

const BitSite kAiStopZone{"ai_stop_zone", describe_stop, stop_operands, stop_run, 16384};
const BitSite kAiBrakingDistance{"ai_braking_distance", describe_braking, braking_operands,
                                 braking_run, 65536};

}  // namespace trov::test
