/*
 * Builds, adjusts and serves the tables and rules taken from one disc's program. Table reads and
 * `poke` are checked by `at`, so a missing table or an offset past the end throws before any byte
 * is touched. `set_behaviour` changes what the simulation follows, while `fingerprint` hashes the
 * rules found on the disc and the current table bytes: switching rules leaves it as it was, but a
 * poked byte enters it.
 */
#include "sim/program/program_data.h"

#include <algorithm>
#include <stdexcept>

#include "core/bytes/fnv.h"
#include "core/text/strings.h"
#include "sim/program/builtin_tables.h"
#include "sim/program/table_defs.h"

namespace trov::sim::exact {
namespace {

/// Rules from here on, like the later tables, enter the fingerprint only where they are set.
constexpr std::size_t kFirstLaterRule = static_cast<std::size_t>(Rule::atan2f);

// Each value is cut to its low byte. Rule numbers (below 70) and table numbers (below 29) fit, but
// a larger number would lose its upper bits.
template <typename... Values>
std::uint64_t mix(std::uint64_t hash, Values... values) {
    return fnv1a64(std::array{static_cast<std::uint8_t>(values)...}, hash);
}

}  // namespace

ProgramData ProgramData::synthetic(Program program) {
    ProgramData data;
    data.program = program;
    data.known = true;
    data.behaviour = data.disc_behaviour = data.found_rules = Behaviour::of(program);
    data.rule_found.fill(true);
    // Only the common tables get bytes. The later ones stay empty even for a Vexlin program, so
    // `has` is false for them and `at` throws.
    for (std::size_t t = 0; t < kCommonTableCount; ++t) {
        data.tables[t].bytes.resize(kTableDefs[t].size);
        data.equal[t] = true;
        data.reference[t] = is_vexlin(program) ? Program::ntsc_u : program;
    }
    return data;
}

ProgramData ProgramData::zv3_tables() const {
    ProgramData data = *this;
    // Loading marks only common tables as changed, so the loop can stop there. Clearing the flag
    // makes `changed` false on the copy.
    for (std::size_t t = 0; t < kCommonTableCount; ++t) {
        if (changed_on_disc[t]) {
            data.tables[t].bytes = to_bytes(zv3_table(static_cast<Table>(t), reference[t]));
            data.changed_on_disc[t] = false;
        }
    }
    return data;
}

bool ProgramData::changed() const {
    return std::ranges::count(changed_on_disc, true) != 0;
}

bool ProgramData::can_behave(const Behaviour& wanted) const {
    if (wanted.program != Program::ntsc_u && wanted.program != program) {
        return false;
    }
    return wanted.steps == 60 || (wanted.steps == 50 && is_50_hz(wanted.program));
}

void ProgramData::set_behaviour(const Behaviour& wanted) {
    if (!can_behave(wanted)) {
        throw std::invalid_argument(strprintf(
            "ProgramData: %s rules at %u steps a second on the %s program (the rules of NTSC-U or "
            "the disc's release; 50 only with a 50 Hz release's)",
            program_name(wanted.program), wanted.steps, program_name(program)));
    }
    behaviour = wanted;
    // The disc's own release may have been found with single rules of another release. Copying the
    // found rules keeps those.
    if (behaviour.program == program && behaviour.follows_rules()) {
        behaviour.rules = found_rules.rules;
    }
}

ByteSpan ProgramData::at(Table table, std::uint32_t offset, std::uint32_t length) const {
    const Bytes& bytes = tables[table].bytes;
    // The test for an empty table comes first, so that even a read of length 0 from a missing
    // table throws.
    if (bytes.empty() || !fits(bytes, offset, length)) {
        const char* fault = bytes.empty() ? "not found" : "past its end";
        throw std::out_of_range(strprintf("ProgramData: %s: %s", what(table), fault));
    }
    return slice(bytes, offset, length);
}

std::uint8_t ProgramData::b(Table table, std::uint32_t offset) const {
    return at(table, offset, 1)[0];
}

std::uint16_t ProgramData::h(Table table, std::uint32_t offset) const {
    return read_u16(at(table, offset, 2), 0);
}

std::uint32_t ProgramData::w(Table table, std::uint32_t offset) const {
    return read_u32(at(table, offset, 4), 0);
}

std::uint32_t ProgramData::address(Table table, std::uint32_t offset) const {
    // Called for its bounds check alone; the bytes are not used.
    at(table, offset, 1);
    return tables[table].address + offset;
}

void ProgramData::poke(Table table, std::uint32_t offset, std::uint8_t value) {
    at(table, offset, 1);
    tables[table].bytes[offset] = value;
}

std::uint64_t ProgramData::fingerprint() const {
    std::uint64_t hash = mix(kProgramHashStart, program);
    hash = fnv1a64(std::span(found_rules.rules).first(kFirstLaterRule), hash);
    // The rule's number is mixed in with its value, so the same value set for two different rules
    // gives different input to the hash.
    for (std::size_t rule = kFirstLaterRule; rule < kRuleCount; ++rule) {
        if (found_rules.rules[rule] != Behaviour::kNoOverride) {
            hash = mix(hash, rule, found_rules.rules[rule]);
        }
    }
    if (is_vexlin(program) && program == disc_behaviour.program) {
        hash = mix(hash, 0xC0, 0x5E);
    }
    if (disc_behaviour.vexlin(Rule::pad_recorder_store)) {
        hash = mix(hash, 0x1B, 0x04);
    }
    for (std::size_t t = 0; t < kTableCount; ++t) {
        // A common table's number is hashed even if the table is empty. An absent later table adds
        // nothing, so it leaves the hash of a program without it unchanged.
        if (t < kCommonTableCount || !tables[t].bytes.empty()) {
            hash = fnv1a64(tables[t].bytes, mix(hash, t));
        }
    }
    return hash;
}

const char* ProgramData::what(Table table) {
    return static_cast<std::size_t>(table) < kTableCount ? kTableDefs[table].text : "?";
}

}  // namespace trov::sim::exact
