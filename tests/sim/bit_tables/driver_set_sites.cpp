// A driver set's bytes turned into a computer's figures and aids, in each program: every byte is
// drawn over its whole range, so that each share and speed meets all 256 of its values.

#include <array>
#include <bit>
#include <string>

#include "sim/race/start/cars/driver_figures.h"
#include "tests/sim/bit_tables/bit_site.h"
#include "tests/sim/car/steps/bench_car.h"

namespace trov::test {

using sim::exact::Car;
using sim::exact::DriverFigures;

namespace {

// The set is handled as raw bytes, so its size alone fixes a row's length: a field added to
// DriverFigures is drawn without any change to operands or set_of, though its result shows only
// once run and describe list it.
constexpr std::size_t kSetBytes = sizeof(DriverFigures);

/// The operands of a row: the program, then each byte of the set.
enum Operand : std::size_t {
    program,
    first_byte,
    // One operand for the program and one for each byte, so byte i of the set sits at first_byte +
    // i.
    kOperands = first_byte + kSetBytes,
};

Patterns operands(Operands& draw) {
    Patterns row(kOperands);
    // The row holds an index into kCarPrograms, which run looks up, and not the program's own
    // value.
    row[program] = draw.choice(kCarPrograms.size());
    for (std::size_t i = 0; i < kSetBytes; ++i) {
        row[first_byte + i] = draw.choice(256);
    }
    return row;
}

DriverFigures set_of(std::span<const std::uint32_t> row) {
    std::array<std::uint8_t, kSetBytes> bytes{};
    for (std::size_t i = 0; i < kSetBytes; ++i) {
        bytes[i] = static_cast<std::uint8_t>(row[first_byte + i]);
    }
    // The cast needs a trivially copyable type of exactly kSetBytes bytes, and puts the row's byte
    // i at offset i of the set.
    return std::bit_cast<DriverFigures>(bytes);
}

Patterns run(std::span<const std::uint32_t> row) {
    // Each row starts from a newly made bench car, so no figure set by an earlier row carries
    // over.
    Car car = sim::exact::bench_car(kCarPrograms[row[program]]);
    sim::exact::apply_driver_set(car, set_of(row));
    const sim::exact::Driver& ai = car.ai;
    const sim::exact::Aids& aids = ai.aids;
    // Floats go out as their bit patterns, so that a change in the last place shows. The order
    // here must match the names in describe.
    Patterns out{ai.brake_factor.bits, ai.speed_scale.bits,
                 ai.speed_offset.bits, ai.yaw_gain.bits,
                 ai.sat_throttle.bits, ai.sat_brake.bits,
                 ai.look_speed.bits,   ai.look_min.bits,
                 ai.look_max.bits,     ai.throttle_scale.bits,
                 ai.front_weight.bits, ai.corner_bonus.bits,
                 ai.steer_rate.bits,   static_cast<std::uint32_t>(ai.bonus_ticks),
                 ai.pit_speed.bits,    aids.a_gain.bits,
                 aids.a_thr.bits,      aids.d_gain.bits,
                 aids.c_gain.bits,     aids.c_thr.bits,
                 aids.e_gain.bits,     aids.tcs_gain.bits,
                 aids.tcs_lat_a.bits,  aids.tcs_lat_b.bits,
                 aids.tcs_scale.bits};
    for (const auto& wheels : {aids.a_wheels, aids.d_wheels, aids.c_wheels, aids.e_wheels}) {
        // The shift binds before the or: flags of 0 and 1 give 2, and 1 and 1 give 3.
        out.push_back(wheels[0] | wheels[1] << 1);
    }
    for (const std::uint8_t on : aids.on) {
        out.push_back(on);
    }
    return out;
}

std::string describe(std::size_t output) {
    // These are 25 single figures, four wheel pairs and four switches, 33 in all, in the order run
    // pushes them.
    constexpr std::array<std::string_view, 33> kOutputs{
        "brake_factor",  "speed_scale",   "speed_offset",   "yaw_gain",       "sat_throttle",
        "sat_brake",     "look_speed",    "look_min",       "look_max",       "throttle_scale",
        "front_weight",  "corner_bonus",  "steer_rate",     "bonus_ticks",    "pit_speed",
        "aids.a_gain",   "aids.a_thr",    "aids.d_gain",    "aids.c_gain",    "aids.c_thr",
        "aids.e_gain",   "aids.tcs_gain", "aids.tcs_lat_a", "aids.tcs_lat_b", "aids.tcs_scale",
        "aids.a_wheels", "aids.d_wheels", "aids.c_wheels",  "aids.e_wheels",  "aids.on[0]",
        "aids.on[1]",    "aids.on[2]",    "aids.on[3]"};
    return describe_output(kOutputs, output);
}

}  // namespace

const BitSite kDriverSets{"driver_sets", describe, operands, run, 8192};

}  // namespace trov::test
