// The static physics' blocks that the constant blocks' site leaves out, which a race reads once
// from the program's tables: the surfaces' bumps and rolling resistance, the slipstream, the
// stepless gearboxes' rates, the four-wheel drive's fade and the kind-7 ride. Every byte is drawn,
// small ones most of all.

#include <array>
#include <string>

#include "sim/build/constant_blocks.h"
#include "sim/program/program_data.h"
#include "tests/sim/bit_tables/bit_site.h"

namespace trov::test {

using ee::F;
using ProgramTable = sim::exact::ProgramData::Table;

namespace {

constexpr std::array kTables{ProgramTable::static_physics, ProgramTable::stepless_settings,
                             ProgramTable::awd3_settings, ProgramTable::kind7_ride};
/// The bytes drawn of each table, four to an operand: enough for every field read.
constexpr std::array<std::size_t, kTables.size()> kTableBytes{128, 16, 20, 8};
constexpr std::size_t kBlockOperands = 1 + (128 + 16 + 20 + 8) / 4;

std::uint32_t table_byte(Operands& draw) {
    return draw.choice(256) >> draw.choice(8);
}

Patterns physics_operands(Operands& draw) {
    Patterns row(kBlockOperands);
    row[0] = draw.choice(kCarPrograms.size());
    for (std::size_t word = 1; word < row.size(); ++word) {
        for (int byte = 0; byte < 4; ++byte) {
            row[word] |= table_byte(draw) << (8 * byte);
        }
    }
    return row;
}

/// The programs' data with the tables of the later programs in those that have them.
sim::exact::ProgramData program_of(std::span<const std::uint32_t> row) {
    sim::exact::ProgramData program = sim::exact::ProgramData::synthetic(kCarPrograms[row[0]]);
    if (sim::is_vexlin(program.program)) {
        for (std::size_t table = 1; table < kTables.size(); ++table) {
            program.tables[kTables[table]].bytes.resize(kTableBytes[table]);
        }
    }
    std::size_t byte = 0;
    for (std::size_t table = 0; table < kTables.size(); ++table) {
        const std::size_t held = program.tables[kTables[table]].bytes.size();
        for (std::uint32_t offset = 0; offset < kTableBytes[table]; ++offset, ++byte) {
            const std::uint32_t word = row[1 + byte / 4];
            if (offset < held) {
                program.poke(kTables[table], offset,
                             static_cast<std::uint8_t>(word >> 8 * (byte % 4)));
            }
        }
    }
    return program;
}

void put_bumps(Patterns& out, const sim::exact::ProgramData& program) {
    const sim::exact::SurfaceBumps bumps = sim::exact::surface_bumps(program);
    for (std::size_t surface = 0; surface < bumps.amplitude.size(); ++surface) {
        out.insert(out.end(), {bumps.amplitude[surface].bits, bumps.frequency[surface].bits,
                               bumps.speed_scaled[surface],
                               static_cast<std::uint32_t>(bumps.wave_kind[surface])});
    }
}

void put_slipstream(Patterns& out, const sim::exact::ProgramData& program) {
    const sim::exact::Slipstream slip = sim::exact::slipstream(program);
    out.insert(out.end(), {slip.drag_factor.bits, slip.downforce_factor.bits, slip.rise_rate.bits,
                           slip.fall_rate.bits});
}

/// The surfaces' rolling resistance, the stepless rates and the coupling's fade, with the rolling
/// curve's count left valid.
void put_statics(Patterns& out, sim::exact::ProgramData& program) {
    program.poke(ProgramTable::static_physics, 11, 1);
    const sim::exact::Statics block = sim::exact::statics(program);
    for (const F share : block.surface_roll) {
        out.push_back(share.bits);
    }
    const sim::exact::Stepless& stepless = block.stepless;
    out.insert(out.end(), {stepless.rate_open.bits, stepless.rate_closed.bits,
                           stepless.rate_falling.bits, stepless.rate_rising.bits});
    out.insert(out.end(),
               {block.awd.fade_start.bits, block.awd.fade_floor.bits, block.awd.overrun_free});
}

void put_ride(Patterns& out, const sim::exact::ProgramData& program) {
    const sim::exact::Kind7Ride ride = sim::exact::kind7_ride(program);
    out.insert(out.end(),
               {ride.present, ride.engage_span.bits, ride.engage_force.bits, ride.axle_div[0].bits,
                ride.axle_div[1].bits, ride.drop.bits, ride.drop_start.bits, ride.drop_full.bits});
}

Patterns physics_run(std::span<const std::uint32_t> row) {
    sim::exact::ProgramData program = program_of(row);
    Patterns out;
    put_bumps(out, program);
    put_slipstream(out, program);
    put_ride(out, program);
    put_statics(out, program);
    return out;
}

std::string describe_physics(std::size_t output) {
    return "figure " + std::to_string(output);
}

}  // namespace

const BitSite kPhysicsBlocks{"physics_blocks", describe_physics, physics_operands, physics_run,
                             4096};

}  // namespace trov::test
