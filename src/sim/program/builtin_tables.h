// The engine's own copy of the tables that every program has. It stands in for whatever a disc does
// not supply, and tells an edited table from an unchanged one. Read-only, for any thread.
//
// The values are this project's own, tuned for the sample disc, whose program carries them too.
// They are not those of any retail release.
#pragma once

#include <cstdint>
#include <string_view>

#include "core/bytes/bytes.h"
#include "sim/program/program_data.h"

namespace trov::sim::exact {

/// How the car database names the differential types, in their order: none, spool, open, two kinds
/// of torque-sensing, viscous and two kinds of vectoring.
inline constexpr std::string_view kDiffTypeLetters = "nsotmvya";

/// Where the program data's 64-bit hashes start.
inline constexpr std::uint64_t kProgramHashStart = 0x14650FB0739D0383;

/// For the tables that every program has.
ByteSpan zv3_table(ProgramData::Table table, Program program);

/// Whether that release has a copy of its own.
bool zv3_table_differs(ProgramData::Table table, Program program);

/// Changes with any built-in value.
std::uint64_t zv3_tables_hash();

}  // namespace trov::sim::exact
