#pragma once

#include <cstddef>

#include "sim/car/car.h"
#include "sim/car/tick_records.h"

namespace trov::sim::exact {

/// The size, in bits, of a table of recent results (core/memo) with a slot for each car of a
/// field.
constexpr int kCarSlotBits = 5;
static_assert(kMaxCars <= 1 << kCarSlotBits);

/// A car's own slot in such a table. A result that changes seldom for a car, such as one of its
/// build's, hits there tick after tick, and the slots of a field's cars lie side by side, so that a
/// tick that comes to the table with its caches emptied reads them from a few lines rather than
/// from a line of their own each, wherever a hash would have put them.
inline std::size_t car_slot(const Car& car) {
    return car.index % kMaxCars;
}

}  // namespace trov::sim::exact
