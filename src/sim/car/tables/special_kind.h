#pragma once

#include <cstdint>

namespace trov::sim::exact {

struct ProgramData;

/// The `SpecialKind` that a program gives the car with this label id.
int special_kind(const ProgramData& program, std::uint64_t label_hash);

}  // namespace trov::sim::exact
