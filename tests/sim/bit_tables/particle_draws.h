// Draws shared by the tables of sparks and leaves.
#pragma once

#include <cstdint>

#include "sim/program/maths/vec3.h"
#include "tests/sim/bit_tables/bit_site.h"

namespace trov::test {

/// A state of the vector unit's generator: a float in [1, 2) with any fraction.
std::uint32_t random_state(Operands& draw);

/// The state whose next draw is `value`, which must be a multiple of 2^-23 in [0, 1).
std::uint32_t state_drawing(ee::F value);

/// A plane's normal a little off the vertical, as a road's is; not quite of unit length.
sim::exact::Vec3 tilted_normal(Operands& draw);

/// The normal of a steep bank or a kerb's face.
sim::exact::Vec3 steep_normal(Operands& draw);

}  // namespace trov::test
