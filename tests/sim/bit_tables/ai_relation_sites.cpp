// Two cars of any builds, each seeing the other in its axes: the distance and the four products of
// the view, the pair's shape, the first car's position code and zone cells for the second, and the
// wake each takes from the other, by the console's own view and as a field of the two sees them,
// where the host's bounds settle most; and the rubber band's scale for a car at any gap from
// another. A race's pairs are mostly cars of one build on one grid, each an exact number of car
// lengths apart, and its bands a few configured ones, so each row draws builds, places and bands of
// its own: most pairs in line, heading nearly the same way, and half the bands' gaps exactly on one
// of their ends.

#include <array>
#include <cmath>
#include <cstdint>
#include <string>

#include "sim/ai/relations/proximity.h"
#include "sim/ai/relations/rubber_band.h"
#include "tests/sim/bit_tables/bit_site.h"
#include "tests/sim/car/steps/bench_car.h"

namespace trov::test {

using ee::F;
using sim::exact::Car;

namespace {

/// The operands of a pair's row, in this order: each car's place, axes and build.
enum PairOperand : std::size_t {
    program,
    x,
    y,
    z,
    forward_x,
    forward_y,
    forward_z,
    lateral_x,
    lateral_y,
    lateral_z,
    front,
    rear,
    width,
    height,
    speed,
    time_scale,
    vel_x,
    vel_y,
    vel_z,
};

/// The operands of each car, from `x` on; the second car's follow the first's.
constexpr std::size_t kPerCar = vel_z - x + 1;
constexpr std::size_t kPairOperands = 1 + 2 * kPerCar;

/// The operand of the second car for the first car's `operand`.
constexpr std::size_t second(std::size_t operand) {
    return operand + kPerCar;
}

/// `value` with its low fraction bits drawn: a value of a unit axis that no round angle gives.
F drawn_bits(Operands& draw, double value) {
    const F magnitude = draw.between(std::fabs(value), std::fabs(value));
    return value < 0 ? -magnitude : magnitude;
}

/// The car whose operands start at `first`, `x` or `second(x)`, at a heading of its own, its axes
/// nearly of unit length and nearly level.
void draw_car(Patterns& row, std::size_t first, Operands& draw) {
    const auto put = [&](std::size_t operand, F value) { row[first + operand - x] = value.bits; };
    put(x, draw.between(-3000, 3000));
    put(y, draw.between(-3000, 3000));
    put(z, draw.either_sign(0.01, 40));
    const double heading = ee::to_host(draw.either_sign(0.001, 3.14159));
    put(forward_x, drawn_bits(draw, -std::sin(heading)));
    put(forward_y, drawn_bits(draw, std::cos(heading)));
    put(lateral_x, drawn_bits(draw, std::cos(heading)));
    put(lateral_y, drawn_bits(draw, std::sin(heading)));
    put(forward_z, draw.either_sign(0.001, 0.15));
    put(lateral_z, draw.either_sign(0.001, 0.15));
    put(front, draw.between(1.4, 2.8));
    put(rear, draw.between(1.4, 2.8));
    put(width, draw.between(0.7, 1.1));
    put(height, draw.between(0.9, 1.6));
    const F speed_drawn = draw.between(15, 90);
    put(speed, speed_drawn);
    put(time_scale, draw.time_scale());
    // Moving nearly along its heading at its speed.
    const double along = ee::to_host(speed_drawn);
    put(vel_x,
        drawn_bits(draw, -std::sin(heading) * along + ee::to_host(draw.either_sign(0.01, 3))));
    put(vel_y,
        drawn_bits(draw, std::cos(heading) * along + ee::to_host(draw.either_sign(0.01, 3))));
    put(vel_z, draw.either_sign(0.001, 1));
}

/// The host's value of a pattern.
double host(std::uint32_t pattern) {
    return ee::to_host(ee::bits(pattern));
}

/// The second car `ahead` and `side` of the first along the first's drawn axes, and `up` above it,
/// as host floats.
void place_second(Patterns& row, double ahead, double side, double up) {
    const auto at = [&](std::size_t operand) { return host(row[operand]); };
    for (const auto& [coord, fwd, lat] :
         {std::array{x, forward_x, lateral_x}, std::array{y, forward_y, lateral_y},
          std::array{z, forward_z, lateral_z}}) {
        const double offset = ahead * at(fwd) + side * at(lat) + (coord == z ? up : 0);
        row[second(coord)] = ee::from_host(static_cast<float>(at(coord) + offset)).bits;
    }
}

/// The second car heading nearly as the first: each value of its axes a little off the first's.
void follow_heading(Patterns& row, Operands& draw) {
    for (std::size_t axis = forward_x; axis <= lateral_z; ++axis) {
        const double off = host(draw.either_sign(0.0001, 0.02).bits);
        row[second(axis)] = drawn_bits(draw, host(row[axis]) + off).bits;
    }
}

Patterns pair_operands(Operands& draw) {
    Patterns row(kPairOperands);
    row[program] = draw.choice(kCarPrograms.size());
    draw_car(row, x, draw);
    draw_car(row, second(x), draw);
    const double up = host(draw.either_sign(0.01, 2).bits);
    const double ahead = host(draw.either_sign(0.5, 70).bits);
    // Most pairs in line, where one may be in the other's wake, heading the same way.
    if (draw.choice(4) != 0) {
        follow_heading(row, draw);
        place_second(row, ahead, host(draw.either_sign(0.01, 1).bits), up);
    } else {
        place_second(row, ahead, host(draw.either_sign(0.01, 12).bits), up);
    }
    return row;
}

void take_car(Car& car, std::span<const std::uint32_t> row, std::size_t first) {
    const auto at = [&](std::size_t operand) { return ee::bits(row[first + operand - x]); };
    car.control = sim::exact::kControlAi;
    car.pos = {at(x), at(y), at(z)};
    car.fwd = {at(forward_x), at(forward_y), at(forward_z)};
    car.lat = {at(lateral_x), at(lateral_y), at(lateral_z)};
    car.p.body_front = at(front);
    car.p.body_rear = at(rear);
    car.p.body_width = at(width);
    car.p.body_height = at(height);
    car.speed = at(speed);
    car.time_scale = at(time_scale);
    car.vel = {at(vel_x), at(vel_y), at(vel_z)};
}

/// The eight zone cells, four bytes to a pattern.
std::array<std::uint32_t, 2> zone_words(const Car& car) {
    std::array<std::uint32_t, 2> words{};
    for (std::size_t cell = 0; cell < car.ai.zone.size(); ++cell) {
        words[cell / 4] |= static_cast<std::uint32_t>(car.ai.zone[cell]) << (8 * (cell % 4));
    }
    return words;
}

Patterns pair_run(std::span<const std::uint32_t> row) {
    const sim::Program game = kCarPrograms[row[program]];
    Car a = sim::exact::bench_car(game);
    Car b = sim::exact::bench_car(game);
    take_car(a, row, x);
    take_car(b, row, second(x));
    sim::exact::PairView view;
    const bool seen = sim::exact::pair_view(a, b, view);
    const sim::exact::PairShape shape = sim::exact::pair_shape(a, b);
    sim::exact::zone_cells(a, view.ahead, view.side, shape);
    const std::array<std::uint32_t, 2> zone = zone_words(a);
    std::array pair{a, b};
    sim::exact::Proximity seen_by_field(2);
    sim::exact::proximity(pair, seen_by_field);
    return {static_cast<std::uint32_t>(seen),
            view.dist.bits,
            view.ahead.bits,
            view.side.bits,
            view.back_ahead.bits,
            view.back_side.bits,
            shape.front_gap.bits,
            shape.far_ahead.bits,
            shape.behind.bits,
            shape.far_behind.bits,
            shape.half_width.bits,
            shape.far_left.bits,
            shape.left.bits,
            shape.near_left.bits,
            shape.near_right.bits,
            shape.far_right.bits,
            sim::exact::position_code(view.ahead, view.side, shape),
            zone[0],
            zone[1],
            sim::exact::slipstream_factor(b, view.back_ahead, view.back_side).bits,
            sim::exact::slipstream_factor(a, view.ahead, view.side).bits,
            seen_by_field.code[0][1],
            seen_by_field.code[1][0],
            seen_by_field.slip[0][1].bits,
            seen_by_field.slip[1][0].bits,
            zone_words(pair[0])[0],
            zone_words(pair[0])[1],
            zone_words(pair[1])[0],
            zone_words(pair[1])[1],
            pair[0].ai.contact.bits,
            pair[1].ai.contact.bits};
}

std::string pair_describe(std::size_t output) {
    constexpr std::array<std::string_view, 31> kOutputs{"seen",
                                                        "dist",
                                                        "ahead",
                                                        "side",
                                                        "back ahead",
                                                        "back side",
                                                        "front gap",
                                                        "far ahead",
                                                        "behind",
                                                        "far behind",
                                                        "half width",
                                                        "far left",
                                                        "left",
                                                        "near left",
                                                        "near right",
                                                        "far right",
                                                        "code",
                                                        "zone 0-3",
                                                        "zone 4-7",
                                                        "slip from the second",
                                                        "slip from the first",
                                                        "field's code of the second",
                                                        "field's code of the first",
                                                        "field's slip from the second",
                                                        "field's slip from the first",
                                                        "field's zone 0-3 of the first",
                                                        "field's zone 4-7 of the first",
                                                        "field's zone 0-3 of the second",
                                                        "field's zone 4-7 of the second",
                                                        "contact of the first",
                                                        "contact of the second"};
    return describe_output(kOutputs, output);
}

/// The operands of a band's row, in this order.
enum BandOperand : std::size_t {
    band_program,
    down,
    down_near,
    down_far,
    up,
    up_near,
    up_far,
    base,
    ref_place,
    car_place,
    ref_laps,
    car_laps,
    factor,
    cap,
    gap,
    kBandOperands,
};

Patterns band_operands(Operands& draw) {
    Patterns row(kBandOperands);
    row[band_program] = draw.choice(kCarPrograms.size());
    row[down] = draw.between(0.01, 0.6).bits;
    row[down_near] = draw.between(0, 80).bits;
    row[down_far] = draw.between(host(row[down_near]) + 1, 600).bits;
    row[up] = draw.between(0.01, 0.6).bits;
    row[up_near] = draw.between(0, 80).bits;
    row[up_far] = draw.between(host(row[up_near]) + 1, 600).bits;
    row[base] = draw.choice(2) == 0 ? ee::kOne.bits : draw.between(0.6, 1.4).bits;
    row[ref_place] = draw.between(0, 2400).bits;
    row[car_place] = draw.between(0, 2400).bits;
    row[ref_laps] = draw.choice(4);
    row[car_laps] = draw.choice(4);
    row[factor] = draw.choice(2) == 0 ? ee::kOne.bits : draw.between(0.5, 1.5).bits;
    row[cap] = draw.choice(2);
    const std::uint32_t edge = draw.choice(8);
    const std::array edges{row[up_near], row[up_far], row[down_near], row[down_far]};
    row[gap] = edge < edges.size() ? edges[edge] : draw.between(0, 700).bits;
    return row;
}

Patterns band_run(std::span<const std::uint32_t> row) {
    const auto at = [&](std::size_t operand) { return ee::bits(row[operand]); };
    const sim::Program game = kCarPrograms[row[band_program]];
    const sim::exact::RubberBand band{at(down),    at(down_near), at(down_far), at(up),
                                      at(up_near), at(up_far),    at(base)};
    Car ref = sim::exact::bench_car(game);
    Car car = sim::exact::bench_car(game);
    ref.f3e4 = at(ref_place);
    car.f3e4 = at(car_place);
    ref.laps = static_cast<std::int16_t>(row[ref_laps]);
    car.laps = static_cast<std::int16_t>(row[car_laps]);
    const F scale = sim::exact::band_scale(band, ref, car, F(2500), at(factor), row[cap] != 0);
    return {sim::exact::speed_up(band, car, 0, at(gap)).bits,
            sim::exact::slow_down(band, 0, at(gap)).bits, scale.bits, car.time_scale.bits};
}

std::string band_describe(std::size_t output) {
    constexpr std::array<std::string_view, 4> kOutputs{"speed up", "slow down", "scale",
                                                       "time scale"};
    return describe_output(kOutputs, output);
}

}  // namespace

const BitSite kAiPairView{"ai_pair_view", pair_describe, pair_operands, pair_run, 16384};
const BitSite kAiRubberBand{"ai_rubber_band", band_describe, band_operands, band_run, 16384};

}  // namespace trov::test
