#include "sim/car/tables/table.h"

#include <cstdint>

#include "core/ee/add_quotient.h"
#include "core/memo/recent_results.h"

namespace trov::sim::exact {
namespace {

/// The run and rise of one interval of a curve.
struct Interval {
    ee::F run;   ///< x1 - x0
    ee::F rise;  ///< y1 - y0
};

/// The patterns of an interval's end points, the abscissas' two in one word and the ordinates' in
/// the other.
struct IntervalKey {
    std::uint64_t xs = 0;
    std::uint64_t ys = 0;
    bool operator==(const IntervalKey&) const = default;
};

/// The intervals met lately, by their end points. A race reads the same few intervals of its
/// curves tick after tick, and their differences never change, so an entry cannot go stale.
using RecentIntervals = RecentResults<IntervalKey, Interval, 8>;

constinit thread_local RecentIntervals t_intervals;

std::uint64_t pair_of(ee::F low, ee::F high) {
    return std::uint64_t{high.bits} << 32 | low.bits;
}

/// The interval from point `e - 1` to point `e`. Called out of line, as the compiler would have it,
/// a lookup costs about 16 instructions more.
[[gnu::always_inline]] inline const Interval& interval_at(const ee::F* x, const ee::F* y, int e) {
    const ee::F x0 = x[e - 1];
    const ee::F x1 = x[e];
    const ee::F y0 = y[e - 1];
    const ee::F y1 = y[e];
    const std::uint64_t xs = pair_of(x0, x1);
    const std::uint64_t ys = pair_of(y0, y1);
    // The four points by value fill two registers, so nothing of the caller's is in memory.
    return t_intervals.get({xs, ys}, xs ^ ys, [x0, x1, y0, y1] {
        return Interval{x1 - x0, y1 - y0};
    });
}

/// Whether a value lies at or below `v`, with what that asks of `v` worked out once, so that a
/// search tests each abscissa with one comparison. Read as a signed integer, a pattern orders as
/// its value against a `v` above zero; against a negative `v` it does with all but its sign bit
/// flipped, as `order_key` reads a negative value. Every pattern of a zero exponent and every
/// negative value lies at or below a zero.
class AtMost {
public:
    explicit AtMost(ee::F v) {
        const bool zero = ee::is_zero(v);
        flip_ = ee::sign_bit(v) && !zero ? 0x7FFF'FFFF : 0;
        top_ = zero ? 0x007F'FFFF : static_cast<std::int32_t>(v.bits ^ flip_);
    }

    bool holds(ee::F x) const { return static_cast<std::int32_t>(x.bits ^ flip_) <= top_; }

private:
    std::uint32_t flip_;
    std::int32_t top_;
};

/// The first index from `from` whose abscissa lies above the value of `at_most`. Every caller has
/// found that value below the abscissa of a later point, which ends the search there at the
/// latest.
[[gnu::always_inline]] inline int first_above(const ee::F* x, int from, AtMost at_most) {
    int index = from;
    while (at_most.holds(x[index])) {
        ++index;
    }
    return index;
}

/// The value `into` the interval that ends at point `e`, from its start. Over a flat interval,
/// whose rise is a zero, the product is the zero of the two signs, and so is its quotient by a
/// width that is not a zero: that zero is added without the multiply and the divide.
[[gnu::always_inline]] inline ee::F along(const ee::F* y, int e, ee::F into,
                                          const Interval& interval) {
    if (ee::is_zero(interval.rise) && !ee::is_zero(interval.run)) {
        const std::uint32_t signs = into.bits ^ interval.rise.bits ^ interval.run.bits;
        return y[e - 1] + ee::bits(signs & ee::kSignBit);
    }
    return ee::add_quotient(y[e - 1], into * interval.rise, interval.run);
}

}  // namespace

CurvePlace place_among(std::int16_t n, const ee::F* x, ee::F v) {
    if (AtMost(x[0]).holds(v)) {
        return {0, false, {}};
    }
    const int last = n - 1;
    const AtMost at_most(v);
    if (at_most.holds(x[last])) {
        return {last, false, {}};
    }
    const int e = first_above(x, 1, at_most);
    return {e, true, v - x[e - 1]};
}

ee::F value_at(const CurvePlace& place, const ee::F* x, const ee::F* y) {
    if (!place.inside) {
        return y[place.point];
    }
    return along(y, place.point, place.into, interval_at(x, y, place.point));
}

// The same as a place and the value there, in one: the busiest of the curves' readers.
ee::F lookup(std::int16_t n, const ee::F* x, const ee::F* y, ee::F v) {
    if (AtMost(x[0]).holds(v)) {
        return y[0];
    }
    const int last = n - 1;
    const AtMost at_most(v);
    if (at_most.holds(x[last])) {
        return y[last];
    }
    const int e = first_above(x, 1, at_most);
    return along(y, e, v - x[e - 1], interval_at(x, y, e));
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
    const int e = first_above(x, lo, AtMost(v));
    const Interval& interval = interval_at(x, y, e);
    return ee::add_quotient(y[e - 1], interval.rise * (v - x[e - 1]), interval.run);
}

}  // namespace trov::sim::exact
