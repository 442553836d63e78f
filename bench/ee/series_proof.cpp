/*
 * Runs each shortcut of the trigonometric routines beside the routine that keeps every test or
 * count, and compares the results bit for bit. The inputs are not sampled: the loops build every
 * float pattern of a range from its sign, exponent field and fraction. Each proof gathers its
 * comparisons in one tally, whose report becomes the return value, 0 when all agreed. The series
 * proofs come in pairs that split the exponent fields between them, so both of a pair must be run
 * to cover the range from zero up.
 */
#include "bench/ee/series_proof.h"

#include <cstdint>

#include "bench/ee/tally.h"
#include "core/ee/float.h"
#include "core/ee/maths.h"

namespace trov::ee {
namespace {

constexpr std::uint32_t kFraction = 0x7FFFFF;

/// The sine series without its tests of range against the series with all of them, on every angle
/// whose exponent field lies from `first` to `last`, either sign, negated or not.
int sine_series_agrees(std::uint32_t first, std::uint32_t last, const char* what) {
    Tally tally;
    // Both ends are included. Each exponent field costs 2^23 fractions times two signs times two
    // values of `negate`, about 33.5 million comparisons.
    for (std::uint32_t exponent = first; exponent <= last; ++exponent) {
        for (std::uint32_t fraction = 0; fraction <= kFraction; ++fraction) {
            for (const std::uint32_t sign : {0u, 0x80000000u}) {
                const F r = bits(sign | exponent << 23 | fraction);
                for (const bool negate : {false, true}) {
                    tally.check("sine series", r.bits, negate, detail::sine_series(r, negate).bits,
                                detail::sine_series_tested(r, negate).bits);
                }
            }
        }
    }
    return tally.report(what);
}

/// The arctangent's series without its tests of range against the series with all of them, on
/// every value whose exponent field lies from `first` to `last`, either sign.
int atan_series_agrees(std::uint32_t first, std::uint32_t last, const char* what) {
    Tally tally;
    for (std::uint32_t exponent = first; exponent <= last; ++exponent) {
        for (std::uint32_t fraction = 0; fraction <= kFraction; ++fraction) {
            for (const std::uint32_t sign : {0u, 0x80000000u}) {
                const F o = bits(sign | exponent << 23 | fraction);
                // The arctangent has no second operand, so 0 fills its place in the tally.
                tally.check("atan series", o.bits, 0, detail::atan_series(o).bits,
                            detail::atan_series_tested(o).bits);
            }
        }
    }
    return tally.report(what);
}

}  // namespace

// Runs past the shortcut's fields at both ends, so that the changeovers are compared too; field
// 132 holds angles from 32 to just below 64.
int every_series_angle() {
    return sine_series_agrees(112, 132, "sine series, every angle of exponents 112 to 132");
}

// Ends at 111, right below the first field of `every_series_angle`, and starts at field 0, so
// zeros of both signs are included.
int every_small_series_angle() {
    return sine_series_agrees(0, 111, "sine series, every angle of exponents 0 to 111");
}

int every_small_angles_reduction() {
    Tally tally;
    const auto check = [&tally](const char* what, F x, detail::Reduced ours,
                                detail::Reduced theirs) {
        // The third argument tells the parts of one result apart in a printed mismatch: 0 for the
        // angle, 1 for the negation.
        tally.check(what, x.bits, 0, ours.angle.bits, theirs.angle.bits);
        tally.check(what, x.bits, 1, ours.negate, theirs.negate);
    };
    // Patterns of positive floats rise with their values, so counting up to 0x40000000, which is
    // 2.0, meets every magnitude below 2 and crosses the shortcut's limit of 1.5, 0x3FC00000.
    for (std::uint32_t magnitude = 0; magnitude < 0x40000000; ++magnitude) {
        for (const std::uint32_t sign : {0u, 0x80000000u}) {
            const F x = bits(sign | magnitude);
            check("sine reduction", x, detail::sine_reduction(x),
                  detail::sine_reduction_counted(x));
            check("cosine reduction", x, detail::cosine_reduction(x),
                  detail::cosine_reduction_counted(x));
        }
    }
    return tally.report("sine and cosine reductions, every angle below 2");
}

int every_small_angles_pair_reduction() {
    Tally tally;
    // 0x40800000 is 4.0, so the count passes pi, 0x40490FDB, where the shortcut gives way to
    // counting.
    for (std::uint32_t magnitude = 0; magnitude < 0x40800000; ++magnitude) {
        for (const std::uint32_t sign : {0u, 0x80000000u}) {
            const F x = bits(sign | magnitude);
            const detail::ReducedPair ours = detail::sincos_reduction(x);
            const detail::ReducedPair theirs = detail::sincos_reduction_counted(x);
            tally.check("sincos reduction", x.bits, 0, ours.sine.bits, theirs.sine.bits);
            tally.check("sincos reduction", x.bits, 1, ours.cosine.bits, theirs.cosine.bits);
            tally.check("sincos reduction", x.bits, 2, ours.odd, theirs.odd);
        }
    }
    return tally.report("sincos reductions, every angle below 4");
}

int every_atan_series_value() {
    return atan_series_agrees(99, 131, "arctangent series, every value of exponents 99 to 131");
}

// Meets `every_atan_series_value` at field 99 with no gap.
int every_small_atan_series_value() {
    return atan_series_agrees(0, 98, "arctangent series, every value of exponents 0 to 98");
}

}  // namespace trov::ee
