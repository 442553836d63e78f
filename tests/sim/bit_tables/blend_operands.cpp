/*
 * Draws one row, each operand stored as a pattern at its enum index; the order of the draws
 * decides which values a seed gives.
 */
#include "tests/sim/bit_tables/blend_operands.h"

namespace trov::test {

Patterns blend_operands(Operands& draw) {
    Patterns row(kBlendOperands);
    row[blend_program] = draw.choice(kCarPrograms.size());
    row[old_line] = 1 + draw.choice(2);
    row[across] = draw.either_sign(0.01, 4).bits;
    row[along] = draw.between(10, 250).bits;
    row[blend_heading] = draw.either_sign(0.001, 0.4).bits;
    row[blend_speed] = draw.between(1, 60).bits;
    row[blend] = draw.between(0.01, 0.99).bits;
    return row;
}

}  // namespace trov::test
