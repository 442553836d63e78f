/*
 * Reads a curve given as points, with straight lines between them and the end values held outside.
 * lookup walks up from the first points, while lookup_bisect halves the range first; both need at
 * least one point and rising abscissas.
 */
#include "sim/car/table.h"

namespace trov::sim::exact {
namespace {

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
    // With x {0, 10, 20} and y {0, 1, 3}, a v of 15 gives e = 2 and 1 + 5 * 2 / 10 = 2.
    return y[e - 1] + ((v - x[e - 1]) * (y[e] - y[e - 1])) / (x[e] - x[e - 1]);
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
    // Here v lies above x[lo] and below x[hi], so e - 1 is a valid index and the divisor is not
    // zero.
    const int e = first_above(x, lo, hi, v);
    return y[e - 1] + ((y[e] - y[e - 1]) * (v - x[e - 1])) / (x[e] - x[e - 1]);
}

}  // namespace trov::sim::exact
