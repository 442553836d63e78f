// Windows of code by which a program's tables and rules are recognised.
#pragma once

#include <cstdint>
#include <span>

#include "sim/program/program_data.h"

namespace trov::sim::exact {

/// Bit p stands for program p.
using ReleaseMask = std::uint8_t;

constexpr ReleaseMask release_bit(Program program) {
    return static_cast<ReleaseMask>(1u << static_cast<unsigned>(program));
}

/// Code that forms the address of a table.
struct TableSite {
    ProgramData::Table table;
    std::uint64_t hash;  ///< as CodeIndex::hash gives it
    std::uint16_t words;
    std::uint16_t lui_index;  ///< loads the upper half; equals `use_index` for an access through gp
    std::uint16_t use_index;  ///< completes the address
    ReleaseMask releases;
    std::uint16_t displacement;  ///< of the addressed element within the table
};

/// Code that shows which variant of a rule a program has; without words, a default for `releases`.
struct RuleSite {
    static constexpr std::uint8_t kOwnVariant = 255;

    Rule rule;
    std::uint64_t hash;
    std::uint16_t words;
    ReleaseMask releases;
    std::uint8_t program;  ///< whose variant those releases have
};

/// The built-in rows. They describe the programs of this project's sample discs and no others.
extern const std::span<const TableSite> kTableSites;
extern const std::span<const RuleSite> kRuleSites;

}  // namespace trov::sim::exact
