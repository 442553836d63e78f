#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

#include "course/road.h"
#include "sim/course/road_cells.h"

namespace trov::sim::exact {
namespace {

using ee::F;

// The lookups as the console makes them, comparing values one breakpoint at a time.

bool covers(const std::vector<F>& breakpoints, F value) {
    return value >= breakpoints.front() && value < breakpoints.back();
}

int bisect(const std::vector<F>& breakpoints, F value) {
    std::size_t low = 0;
    std::size_t high = breakpoints.size() - 1;
    while (low < high) {
        const std::size_t middle = (low + high) / 2;
        if (value < breakpoints[middle]) {
            high = middle;
        } else {
            low = middle + 1;
        }
    }
    return static_cast<int>(low) - 1;
}

int nearest(const std::vector<F>& breakpoints, F value) {
    if (covers(breakpoints, value)) {
        return bisect(breakpoints, value);
    }
    return value < breakpoints.front() ? 0 : static_cast<int>(breakpoints.size()) - 2;
}

std::vector<F> values_of(const std::vector<float>& breakpoints) {
    std::vector<F> values;
    for (const float b : breakpoints) {
        values.push_back(ee::from_host(b));
    }
    return values;
}

/// Each breakpoint, the patterns next to it, both zeros, values beyond both ends and random ones.
std::vector<F> probes(const std::vector<F>& breakpoints, std::mt19937& random) {
    std::vector<F> probes{ee::kZero, -ee::kZero, ee::kLargest, -ee::kLargest};
    for (const F b : breakpoints) {
        probes.insert(probes.end(), {b, ee::bits(b.bits + 1), ee::bits(b.bits - 1), -b});
    }
    std::uniform_real_distribution<float> spread(-700, 700);
    for (int i = 0; i < 400; ++i) {
        probes.push_back(ee::from_host(spread(random)));
    }
    return probes;
}

// The cells compare a value's order with the breakpoints' orders: the same cells as the console's
// comparisons give, on grids across zero, with a breakpoint at -0, one that does not ascend, the
// smallest one and one whose first and last breakpoints are alike.
TEST(RoadCells, FindTheCellsOfTheConsolesComparisons) {
    const std::vector<std::vector<float>> grids = {
        {-300, -20.5f, -0.0f, 12, 12.25f, 400},
        {5, -3, 40, 2, 60},
        {0.0f, 1e-30f},
        {5, 9, 2, 5},  // the first and the last alike
    };
    std::mt19937 random(37);
    for (const auto& across : grids) {
        for (const auto& along : grids) {
            course::RoadGrid grid;
            grid.xs = across;
            grid.zs = along;
            const RoadCells cells(grid);
            const std::vector<F> xs = values_of(across);
            const std::vector<F> zs = values_of(along);
            const std::vector<F> xp = probes(xs, random);
            const std::vector<F> zp = probes(zs, random);
            for (std::size_t i = 0; i < xp.size(); ++i) {
                const F x = xp[i];
                const F z = zp[i % zp.size()];
                const int expected = covers(xs, x) && covers(zs, z)
                                         ? cells.cell_at(bisect(xs, x), bisect(zs, z))
                                         : -1;
                ASSERT_EQ(cells.cell(x, z), expected) << x.bits << " " << z.bits;
                ASSERT_EQ(cells.nearest_column(x), nearest(xs, x)) << x.bits;
                ASSERT_EQ(cells.nearest_row(z), nearest(zs, z)) << z.bits;
            }
        }
    }
}

}  // namespace
}  // namespace trov::sim::exact
