/*
 * Builds a MIPS image: a code area of fixed size, then the release's tables. The tables are laid
 * out first, because the stubs embed the addresses recorded in that step. The assembler then emits
 * a routine that sets gp, a marker tagged by release and the stubs that load table addresses.
 * Closing a routine yields its window, which is kept beside the image for code that has to locate
 * it.
 */
#include "sample/program/program.h"

#include "core/bytes/byte_writer.h"
#include "sample/program/later_tables.h"
#include "sim/program/builtin_tables.h"
#include "sim/program/search/mips.h"
#include "sim/program/table_defs.h"

namespace trov::sample {
namespace {

namespace mips = sim::exact::mips;
using sim::exact::kTableDefs;
using sim::exact::ProgramData;
using Table = ProgramData::Table;

constexpr std::uint32_t kCodeSize = 0x400;
// Offsets from gp are signed 16-bit values, so pointing it 0x8000 into the data lets them reach
// the data's first 64 KiB.
constexpr std::uint32_t kGpOffset = 0x8000;

constexpr std::uint32_t kZero = 0;
constexpr std::uint32_t kV0 = 2;
constexpr std::uint32_t kA0 = 4;
constexpr std::uint32_t kT0 = 8;

class Assembler {
public:
    explicit Assembler(std::uint32_t base) : base_(base) {}

    /// The index removes addresses from the code, so a tag is all that tells routines apart.
    void tag(std::uint32_t value) { immediate(mips::kOri, kT0, kZero, value); }

    void load_address(std::uint32_t reg, std::uint32_t address) {
        // ADDIU extends the sign of the low half, which the upper half has to make up for.
        immediate(mips::kLui, reg, kZero, (address + 0x8000) >> 16);
        // For 0x00108400 the upper half becomes 0x11 and the low 0x8400 counts as -0x7C00:
        // 0x110000 - 0x7C00 = 0x108400.
        immediate(mips::kAddiu, reg, reg, address & 0xFFFF);
    }

    void move(std::uint32_t to, std::uint32_t from) {
        // The rt field stays 0, the zero register, so the addition is a plain copy.
        code_.u32(from << 21 | to << 11 | mips::kDaddu);
    }

    /// Returns from the routine, and gives its extent without the delay slot.
    CodeWindow end_routine() {
        code_.u32(mips::kReturn);
        // Measured after the return but before the nop: a table stub counts 4 words, though it
        // takes up 5.
        const CodeWindow routine{base_ + static_cast<std::uint32_t>(routine_start_),
                                 static_cast<std::uint16_t>((code_.size() - routine_start_) / 4)};
        code_.u32(0);
        routine_start_ = code_.size();
        return routine;
    }

    Bytes with_data(ByteSpan data) {
        // Table addresses already assume this size, so the code must fit. The gp routine and
        // marker take 32 bytes and a stub 20, which leaves room for 49 stubs.
        code_.pad_to(kCodeSize);
        code_.bytes(data);
        return code_.take();
    }

private:
    void immediate(std::uint32_t opcode, std::uint32_t rt, std::uint32_t rs, std::uint32_t value) {
        // Nothing is masked here: a value above 0xFFFF would spill into the register fields.
        code_.u32(opcode << 26 | rs << 21 | rt << 16 | value);
    }

    std::uint32_t base_;
    ByteWriter code_;
    std::size_t routine_start_ = 0;
};

bool has_table(sim::Program release, Table table) {
    return (kTableDefs[table].releases & sim::exact::release_bit(release)) != 0;
}

Bytes table_bytes(sim::Program release, Table table) {
    if (static_cast<std::size_t>(table) < ProgramData::kCommonTableCount) {
        return to_bytes(sim::exact::zv3_table(table, release));
    }
    return later_table(table);
}

/// Appends the release's tables to the data area and notes their addresses.
Bytes lay_out_tables(sim::Program release, SampleProgram& program) {
    ByteWriter data;
    const auto place = [&](Table table) {
        if (has_table(release, table)) {
            data.align(4);
            program.addresses[table] =
                program.base + kCodeSize + static_cast<std::uint32_t>(data.size());
            data.bytes(table_bytes(release, table));
        }
    };
    for (std::size_t t = 0; t < ProgramData::kTableCount; ++t) {
        const auto table = static_cast<Table>(t);
        if (table == Table::spec_tyre_curve_b) {
            // It is the second half of the table before it.
            program.addresses[t] = program.addresses[t - 1] + kTableDefs[t].offset;
        } else if (table != Table::pod_messages) {
            // The pod's messages are skipped at their own index, as they are placed right behind
            // the HUD's below.
            place(table);
        }
        if (table == Table::hud_messages) {
            place(Table::pod_messages);
        }
    }
    return data.take();
}

}  // namespace

SampleProgram make_program(sim::Program release, std::uint32_t base) {
    SampleProgram program;
    program.base = base;
    const Bytes data = lay_out_tables(release, program);

    Assembler code(base);
    code.load_address(kA0, base + kCodeSize + kGpOffset);
    code.move(mips::kGp, kA0);
    code.end_routine();

    code.tag(0x5200 + static_cast<std::uint32_t>(release));
    program.marker = code.end_routine();

    // The pod's messages are found only by their place behind the others.
    for (std::uint32_t t = 0; t < static_cast<std::uint32_t>(Table::pod_messages); ++t) {
        if (program.addresses[t] != 0) {
            // The tag has to come first: it puts LUI and ADDIU at words 1 and 2, matching
            // kLuiIndex and kUseIndex.
            code.tag(0x5400 + t);
            code.load_address(kV0, program.addresses[t]);
            program.stubs[t] = code.end_routine();
        }
    }
    program.image = code.with_data(data);
    return program;
}

sim::exact::ProgramData load_sample_program(sim::Program release) {
    const SampleProgram program = make_program(release);
    sim::exact::ProgramData data =
        sim::exact::ProgramData::load(program.image, program.base, program.base);
    data.set_behaviour(data.disc_behaviour);
    return data;
}

}  // namespace trov::sample
