#pragma once

#include <memory>
#include <optional>

#include "sim/program/program_data.h"

// Which tables and rules a race runs on when they are not simply the disc's.

namespace trov::race {

enum class RaceCore { zv3 };

/// None when the disc's own rules have not been identified.
std::optional<RaceCore> race_physics(const sim::exact::ProgramData& data);
const char* race_core_name(RaceCore core);

/// The data that a record was driven on: the disc's, or the disc's with its changed tables put
/// back. Null when it is neither.
std::shared_ptr<const sim::exact::ProgramData> record_program_data(
    std::shared_ptr<const sim::exact::ProgramData> data, std::uint64_t fingerprint);

/// The three main releases meet online on NTSC-U's rules; the others keep their own.
std::optional<sim::Program> online_rules(const sim::exact::ProgramData& data);
sim::exact::ProgramData online_program_data(const sim::exact::ProgramData& data);

/// The built-in tables under one release's rules. Throws what `set_behaviour` throws.
sim::exact::ProgramData forced_program_data(const sim::exact::ProgramData& data,
                                            sim::Program rules);

}  // namespace trov::race
