#pragma once

#include <algorithm>
#include <array>
#include <cstdint>

#include "core/ee/float.h"

namespace trov::sim::exact {

/// A piecewise-linear curve of up to N points with rising x.
template <int N>
struct Table {
    std::int16_t n = 0;
    std::array<ee::F, N> x{};
    std::array<ee::F, N> y{};

    /// The points in use. A count that came from a damaged record never leaves the arrays.
    std::int16_t points() const { return std::clamp<std::int16_t>(n, 1, N); }
};

/// The curve's value at `v`, held flat outside its points. `n` is at least 1.
ee::F lookup(std::int16_t n, const ee::F* x, const ee::F* y, ee::F v);

/// The same by bisection, as the game reads its longer curves. The last bit can differ.
ee::F lookup_bisect(std::int16_t n, const ee::F* x, const ee::F* y, ee::F v);

template <int N>
ee::F lookup(const Table<N>& table, ee::F v) {
    return lookup(table.points(), table.x.data(), table.y.data(), v);
}

template <int N>
ee::F lookup_bisect(const Table<N>& table, ee::F v) {
    return lookup_bisect(table.points(), table.x.data(), table.y.data(), v);
}

}  // namespace trov::sim::exact
