// Which ordered pairs of bodies a pass over every pair must look at: those that the host's own
// test before the pair's exact one (pair_bounds.h) does not rule out. The test is made once for
// each pair of bodies, both ways round, as the two orders share their terms. In a large field the
// bodies, sorted by a host coordinate, are swept first, and two bodies farther apart along it than
// the test could let through are never tested at all; a pair the sweep leaves out is one the test
// rules out both ways. The pass then visits the pairs kept in its own order.
#pragma once

#include <array>
#include <bit>
#include <cstdint>
#include <vector>

#include "sim/collide/body.h"
#include "sim/collide/pair_bounds.h"

namespace trov::sim::collide::exact {

using HostBoxes = std::array<HostBox, kMaxBodies>;

/// For each body, the set of the others it is paired with, one bit a body by index. Made on the
/// stack of the pass that reads it.
class NearPairs {
public:
    /// The ordered pairs (i, j) for which `boxes_plainly_apart(boxes[i], boxes[j])` is false.
    static NearPairs of_boxes(const HostBoxes& boxes, int count);

    /// The ordered pairs (i, j) for which `centres.plainly_apart(bodies[i], i, j)` is false.
    static NearPairs of_centres(const HostCentres& centres, const std::vector<Body>& bodies);

    /// The bodies paired with body `i`, never `i` itself.
    std::uint32_t row(int i) const { return rows_[i]; }

    /// Those of them with an index above `j`.
    std::uint32_t row_after(int i, int j) const {
        return j + 1 >= kMaxBodies ? 0 : rows_[i] & (~std::uint32_t{0} << (j + 1));
    }

    /// The lowest index of a row that is not empty.
    static int first_of(std::uint32_t row) { return std::countr_zero(row); }

private:
    /// From this many bodies on, a field is swept before its pairs are tested. In a smaller one
    /// most pairs are near, and the sweep would cost more than the tests it spares.
    static constexpr int kSweptFrom = 9;

    void keep_if(bool kept, int i, int j) { rows_[i] |= std::uint32_t{kept} << j; }

    std::array<std::uint32_t, kMaxBodies> rows_{};
};

}  // namespace trov::sim::collide::exact
