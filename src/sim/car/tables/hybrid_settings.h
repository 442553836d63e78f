#pragma once

#include <cstdint>
#include <span>

#include "sim/car/constants.h"
#include "sim/program/behaviour.h"

namespace trov::sim::exact {

struct ProgramData;

/// The hybrid drive's settings; all zero when the table is short or the program has no hybrid.
Hybrid hybrid_settings(std::span<const std::uint8_t> table, const Behaviour& behaviour);

/// The same from a program's own table, if it has one.
Hybrid hybrid_settings(const ProgramData& program);

}  // namespace trov::sim::exact
