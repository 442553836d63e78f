/*
 * Rebuilds a spring and damper from raw float bits, telling the figures apart by position alone.
 */
#include "tests/sim/bit_tables/suspension_figures.h"

#include "core/ee/float.h"

namespace trov::test {

sim::exact::Suspension suspension_from(std::span<const std::uint32_t> figures) {
    const auto at = [&](std::size_t figure) { return ee::bits(figures[figure]); };
    sim::exact::Suspension s;
    // Indices follow the order of AxleOperand from knee onward, so reorder both together.
    s.knee = at(0);
    s.bump_limit = at(1);
    s.droop = at(2);
    s.x_static = at(3);
    s.k = at(4);
    s.k2 = at(5);
    s.preload = at(6);
    s.bump_damping = at(7);
    s.bump_t = at(8);
    s.bump_o = at(9);
    s.bump_g = at(10);
    s.reb_t = at(11);
    s.reb_o = at(12);
    s.reb_g = at(13);
    // No pattern carries anti_roll; suspension_of sets it afterwards.
    return s;
}

}  // namespace trov::test
