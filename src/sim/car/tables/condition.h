#pragma once

#include <array>
#include <cstdint>

#include "sim/car/constants.h"
#include "sim/program/behaviour.h"

namespace trov::sim::exact {

/// Converts the program's nine-byte record. `truncated` selects the last releases' 0.001.
Condition condition_params(const std::array<std::uint8_t, 9>& record, bool truncated);

/// The factor on an engine's torque for its mileage and the age of its oil.
ee::F condition_factor(const Condition& condition, ee::F wear, ee::F oil);

/// The same, or 1 in the programs whose engines do not age.
ee::F condition_factor(const Behaviour& behaviour, const Condition& condition, ee::F wear,
                       ee::F oil);

}  // namespace trov::sim::exact
