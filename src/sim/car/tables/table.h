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

/// Where a value lies among a curve's points: held at point `point` outside them, or inside the
/// interval that ends at `point`. Curves over the same points share it.
struct CurvePlace {
    int point = 0;
    bool inside = false;
    ee::F into;  ///< Inside, the value less the abscissa of point `point - 1`.
};

/// The place of `v` among the points `x`. `n` is at least 1.
CurvePlace place_among(std::int16_t n, const ee::F* x, ee::F v);

/// The value at `place` of the curve whose points are `x` and `y`, as `lookup` gives it.
ee::F value_at(const CurvePlace& place, const ee::F* x, const ee::F* y);

/// The curve's value at `v`, held flat outside its points. `n` is at least 1.
ee::F lookup(std::int16_t n, const ee::F* x, const ee::F* y, ee::F v);

/// The same by bisection, as the game reads its longer curves. The last bit can differ.
ee::F lookup_bisect(std::int16_t n, const ee::F* x, const ee::F* y, ee::F v);

template <int N>
ee::F lookup(const Table<N>& table, ee::F v) {
    return lookup(table.points(), table.x.data(), table.y.data(), v);
}

template <int N>
CurvePlace place_among(const Table<N>& table, ee::F v) {
    return place_among(table.points(), table.x.data(), v);
}

template <int N>
ee::F value_at(const CurvePlace& place, const Table<N>& table) {
    return value_at(place, table.x.data(), table.y.data());
}

/// Whether two curves use as many points with the same abscissas, bit for bit, so that a place
/// among the one is the same place among the other.
template <int N>
bool same_abscissas(const Table<N>& a, const Table<N>& b) {
    const int n = a.points();
    return n == b.points() && std::equal(a.x.begin(), a.x.begin() + n, b.x.begin(),
                                         [](ee::F p, ee::F q) { return p.bits == q.bits; });
}

template <int N>
ee::F lookup_bisect(const Table<N>& table, ee::F v) {
    return lookup_bisect(table.points(), table.x.data(), table.y.data(), v);
}

}  // namespace trov::sim::exact
