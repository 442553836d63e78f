#include "sim/car/tables/table.h"

#include <array>
#include <cstddef>

namespace trov::sim::exact {
namespace {

/// The run and rise of one interval of a curve, with the patterns of its end points, two to a word.
struct Interval {
    std::uint64_t xs = 0;
    std::uint64_t ys = 0;
    ee::F run;   ///< x1 - x0
    ee::F rise;  ///< y1 - y0
};

/// The intervals met lately. A race reads the same few intervals of its curves tick after tick,
/// and their differences never change: kept by the points' own patterns, an entry cannot go
/// stale. An empty entry stands for four zero points, whose differences are indeed +0. Each
/// thread has its own.
class RecentIntervals {
public:
    /// The interval from point `e - 1` to point `e`.
    const Interval& at(const ee::F* x, const ee::F* y, int e) {
        const std::uint64_t xs = pair_of(x[e - 1], x[e]);
        const std::uint64_t ys = pair_of(y[e - 1], y[e]);
        Interval& entry = entries_[slot(xs ^ ys)];
        if (entry.xs != xs || entry.ys != ys) {
            entry = {xs, ys, x[e] - x[e - 1], y[e] - y[e - 1]};
        }
        return entry;
    }

private:
    static constexpr int kSlotBits = 8;

    static std::uint64_t pair_of(ee::F low, ee::F high) {
        return std::uint64_t{high.bits} << 32 | low.bits;
    }

    static std::uint64_t slot(std::uint64_t key) {
        return (key * 0x9E37'79B9'7F4A'7C15u) >> (64 - kSlotBits);
    }

    std::array<Interval, std::size_t{1} << kSlotBits> entries_{};
};

constinit thread_local RecentIntervals t_intervals;

/// The first index in [from, last) whose abscissa lies above `v`, else `last`.
int first_above(const ee::F* x, int from, int last, ee::F v) {
    int index = from;
    while (index < last && v >= x[index]) {
        ++index;
    }
    return index;
}

}  // namespace

ee::F lookup(std::int16_t n, const ee::F* x, const ee::F* y, ee::F v) {
    if (x[0] >= v) {
        return y[0];
    }
    const int last = n - 1;
    if (v >= x[last]) {
        return y[last];
    }
    const int e = first_above(x, 1, last, v);
    const Interval& interval = t_intervals.at(x, y, e);
    return y[e - 1] + ((v - x[e - 1]) * interval.rise) / interval.run;
}

ee::F lookup_bisect(std::int16_t n, const ee::F* x, const ee::F* y, ee::F v) {
    if (x[0] >= v) {
        return y[0];
    }
    int lo = 0;
    int hi = n - 1;
    if (v >= x[hi]) {
        return y[hi];
    }
    while (hi - lo > 3) {
        const int mid = (lo + hi) / 2;
        if (v < x[mid]) {
            hi = mid;
        } else if (v > x[mid]) {
            lo = mid;
        } else {
            return y[mid];
        }
    }
    const int e = first_above(x, lo, hi, v);
    const Interval& interval = t_intervals.at(x, y, e);
    return y[e - 1] + (interval.rise * (v - x[e - 1])) / interval.run;
}

}  // namespace trov::sim::exact
