#pragma once

#include <cstdint>

#include "sim/car/params.h"

namespace trov::sim::exact {

/// One turbo stage's boost at an engine speed.
ee::F turbo_stage(const Engine& e, std::int16_t rpm, int stage);

/// 1 plus the boost of both stages, each at the speed to which it has spooled.
ee::F boost_raw(const Engine& e, std::int16_t rpm0, std::int16_t rpm1);

/// The same, within the engine's boost limit.
ee::F boost(const Engine& e, std::int16_t rpm0, std::int16_t rpm1);

/// Lowers a torque so that its power at `omega` stays under the engine's cap.
ee::F power_cap(const Engine& e, ee::F torque, ee::F omega);

}  // namespace trov::sim::exact
