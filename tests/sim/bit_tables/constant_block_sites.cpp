// The blocks of constants a race reads once from the program's tables, which the pinned races
// read from the one sample program of each release: the static physics, the tyres' noise and
// smoke, and the controllers' settings, every byte drawn, small ones most of all so that two of
// them often meet, and the rolling curve's count of points about its limits.

#include <array>
#include <stdexcept>
#include <string>

#include "sim/build/constant_blocks.h"
#include "sim/program/program_data.h"
#include "tests/sim/bit_tables/bit_site.h"

namespace trov::test {

using ee::F;
using ProgramTable = sim::exact::ProgramData::Table;

namespace {

// The order matters: kTableBytes pairs with this list by index, and program_of lays the operand
// bytes out in the same sequence.
constexpr std::array kTables{ProgramTable::static_physics, ProgramTable::tyre_effect_block,
                             ProgramTable::controller_settings};
/// Each table's bytes, four to an operand.
constexpr std::array<std::size_t, kTables.size()> kTableBytes{288, 528, 72};
// Byte offset of the rolling curve's point count within the first table, which is why
// block_operands can turn it into a row position without adding any earlier table's size.
constexpr std::uint32_t kRollingPoints = 11;

// One operand picks the program and 888 / 4 = 222 carry table bytes, 223 in all. The sizes repeat
// kTableBytes and must change with it, or program_of would read past the row.
constexpr std::size_t kBlockOperands = 1 + (288 + 528 + 72) / 4;

// The second draw shifts the first right by 0 to 7 bits, which crowds results toward zero: 200
// shifted by 5 gives 6.
std::uint32_t table_byte(Operands& draw) {
    return draw.choice(256) >> draw.choice(8);
}

Patterns block_operands(Operands& draw) {
    Patterns row(kBlockOperands);
    row[0] = draw.choice(kCarPrograms.size());
    for (std::size_t word = 1; word < row.size(); ++word) {
        for (int byte = 0; byte < 4; ++byte) {
            row[word] |= table_byte(draw) << (8 * byte);
        }
    }
    // The rolling curve's count: within its limits, on them, or a point beyond either.
    const std::uint32_t points = draw.choice(8) == 0 ? 9 * draw.choice(2) : 1 + draw.choice(8);
    // Byte 11 sits in row[1 + 2], its top byte, so the shift is 24. This has to follow the loop
    // above, which fills the same byte with an unrestricted draw.
    const std::size_t word = 1 + kRollingPoints / 4;
    const std::uint32_t shift = 8 * (kRollingPoints % 4);
    // The drawn byte is cleared first, since or-ing the count onto it would mix the two values.
    row[word] = (row[word] & ~(0xFFu << shift)) | points << shift;
    return row;
}

// Starts from a synthetic program and overwrites its tables with the row's bytes, lowest byte of
// each word first, matching how block_operands packed them. The byte counter runs on across
// tables, so the second table begins at byte 288, which is row[73].
sim::exact::ProgramData program_of(std::span<const std::uint32_t> row) {
    sim::exact::ProgramData program = sim::exact::ProgramData::synthetic(kCarPrograms[row[0]]);
    std::size_t byte = 0;
    for (std::size_t table = 0; table < kTables.size(); ++table) {
        const std::size_t held = program.tables[kTables[table]].bytes.size();
        for (std::uint32_t offset = 0; offset < kTableBytes[table]; ++offset, ++byte) {
            const std::uint32_t word = row[1 + byte / 4];
            // A program's table may hold fewer bytes than the row supplies. The surplus is skipped
            // but still counted, so the next table's bytes come from the same operands for every
            // program.
            if (offset < held) {
                program.poke(kTables[table], offset,
                             static_cast<std::uint8_t>(word >> 8 * (byte % 4)));
            }
        }
    }
    return program;
}

// Writes all eight points whatever the count says, so a curve always takes 17 outputs and entries
// beyond n are compared too.
void put_curve(Patterns& out, const sim::exact::Table<8>& curve) {
    out.push_back(static_cast<std::uint32_t>(curve.n));
    for (int point = 0; point < 8; ++point) {
        out.push_back(curve.x[point].bits);
        out.push_back(curve.y[point].bits);
    }
}

void put_pedal(Patterns& out, const sim::exact::PedalCurve& curve) {
    out.insert(out.end(), {curve.kind, curve.offset.bits, curve.base.bits, curve.scale.bits});
}

void put_statics(Patterns& out, const sim::exact::ProgramData& program) {
    try {
        // The block is complete before anything is pushed, so a throw here leaves no partial
        // output behind.
        const sim::exact::Statics block = sim::exact::statics(program);
        out.push_back(static_cast<std::uint32_t>(block.roll_count));
        for (int point = 0; point < 8; ++point) {
            out.push_back(block.roll_speed[point].bits);
            out.push_back(block.roll_coef[point].bits);
        }
    } catch (const std::runtime_error&) {
        // A single marker stands in for the 17 words of a successful read, so every later output
        // then comes 16 places earlier.
        out.push_back(0xFFFFFFFF);
    }
    const sim::exact::BrakeHeatConsts heat = sim::exact::brake_heat_consts(program);
    out.insert(out.end(), {heat.heat_gain.bits, heat.cool_gain.bits, heat.cool_speed.bits,
                           heat.cool_offset.bits});
}

void put_controls(Patterns& out, const sim::exact::ProgramData& program) {
    const sim::exact::PadConstants pad = sim::exact::pad_constants(program);
    for (const F value : {pad.throttle_up, pad.throttle_down, pad.brake_up, pad.brake_down,
                          pad.handbrake_up, pad.handbrake_down, pad.steer_spring, pad.steer_damping,
                          pad.return_spring, pad.lock_rate, pad.pedal_floor}) {
        out.push_back(value.bits);
    }
    // Viewing the arrays as spans gives them one type, so arrays of different lengths can share
    // this list.
    for (const auto& values :
         {std::span<const F>(pad.min_lock), std::span<const F>(pad.follow_in),
          std::span<const F>(pad.follow_out), std::span<const F>(pad.follow_slow)}) {
        for (const F value : values) {
            out.push_back(value.bits);
        }
    }
    put_pedal(out, pad.throttle_curve);
    put_pedal(out, pad.brake_curve);
    const sim::exact::SteerFeel feel = sim::exact::steer_feel(program);
    for (const F value : {feel.align_gain, feel.force_gain, feel.rate_gain, feel.steer_gain,
                          feel.steer_limit, feel.slip_gain, feel.slip_limit}) {
        out.push_back(value.bits);
    }
    out.insert(out.end(), {feel.scale_by_x420, feel.filter_mode});
    put_pedal(out, feel.curve);
}

// Takes the program by mutable reference because the effect block is clamped in place, and that
// must happen before effect_tables reads it.
void put_effects(Patterns& out, sim::exact::ProgramData& program) {
    sim::exact::clamp_effect_block(program);
    const sim::exact::EffectTables effects = sim::exact::effect_tables(program);
    for (const sim::exact::EffectRecord& record : effects.records) {
        put_curve(out, record.curve_a);
        put_curve(out, record.curve_b);
        out.insert(out.end(),
                   {record.base_level.bits, record.ramp_start.bits, record.ramp_gain.bits});
    }
    // The length of input_a bounds all four arrays, so the others need at least as many entries.
    for (std::size_t i = 0; i < effects.input_a.size(); ++i) {
        out.insert(out.end(), {effects.input_a[i], effects.input_b[i], effects.shares_a[i],
                               effects.shares_b[i]});
    }
    out.insert(out.end(),
               {effects.rim_intensity.bits, effects.rim_speed_lo.bits, effects.rim_pitch_lo.bits,
                effects.rim_speed_hi.bits, effects.rim_pitch_hi.bits});
    for (const F scale : sim::exact::sound_scales(program)) {
        out.push_back(scale.bits);
    }
}

// The order of these calls fixes the output numbering. put_effects alone may modify the program,
// so running it last lets the other two read the bytes as drawn.
Patterns block_run(std::span<const std::uint32_t> row) {
    sim::exact::ProgramData program = program_of(row);
    Patterns out;
    put_statics(out, program);
    put_controls(out, program);
    put_effects(out, program);
    return out;
}

std::string describe_block(std::size_t output) {
    return "constant " + std::to_string(output);
}

}  // namespace

const BitSite kConstantBlocks{"constant_blocks", describe_block, block_operands, block_run, 4096};

}  // namespace trov::test
