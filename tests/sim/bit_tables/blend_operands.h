// The operands of a computer's car blending from the line it left to its new one, which the aim's
// site and the blend's site both draw.
#pragma once

#include <cstddef>

#include "tests/sim/bit_tables/bit_site.h"

namespace trov::test {

enum BlendOperand : std::size_t {
    blend_program,
    old_line,
    across,
    along,
    blend_heading,
    blend_speed,
    blend,
    kBlendOperands,
};

/// A car of one of `kCarPrograms`, on its way from line 1 or 2, some way across and along.
Patterns blend_operands(Operands& draw);

}  // namespace trov::test
