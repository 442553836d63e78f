#include "core/ee/maths.h"

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>

#include "core/ee/large_pages.h"
#include "core/memo/recent_results.h"

namespace trov::ee {
namespace {

constexpr F kInversePi = bits(0x3EA2F983);  // 0.318309873
constexpr F kTwoOverPi = bits(0x3F22F983);  // 0.636619747
constexpr F kLog2E = bits(0x3FB8AA3B);      // 1.44269502

/// Which function an entry of `AngleCaches` caches.
enum class Angle { sine = 0, cosine = 1 };

/// Recent sines and cosines. Input and result share one word, so a reader racing a writer sees a
/// whole entry or a miss. An angle's sine and cosine lie side by side, in one slot by its hash:
/// a race mostly asks for both of an angle, and a tick that comes with the caches emptied then
/// reads the pair from one line of memory.
class AngleCaches {
public:
    template <Angle kAngle, F (*Compute)(F)>
    F get(F x) {
        std::atomic<std::uint64_t>& entry =
            slots_[(x.bits * 0x9E3779B1) >> 26][static_cast<int>(kAngle)];
        const std::uint64_t cached = entry.load(std::memory_order_relaxed);
        if (cached >> 32 == x.bits) {
            return bits(static_cast<std::uint32_t>(cached));
        }
        return fill<Compute>(entry, x);
    }

private:
    /// Kept out of `get`, so that a hit saves no registers.
    template <F (*Compute)(F)>
    [[gnu::noinline]] static F fill(std::atomic<std::uint64_t>& entry, F x) {
        const F result = Compute(x);
        entry.store(std::uint64_t{x.bits} << 32 | result.bits, std::memory_order_relaxed);
        return result;
    }

    using Slot = std::array<std::atomic<std::uint64_t>, 2>;

    // An empty entry reads as input 0, which maps to slot 0: that one starts with a foreign key.
    // 64 slots on 16 lines: a race's repeats come close together, and a larger table spares too
    // few computations for the lines that a tick fetches of it after a frame.
    std::array<Slot, 64> slots_{Slot{std::uint64_t{1} << 32, std::uint64_t{1} << 32}};
};

constinit AngleCaches g_angles;

/// Recent arc tangents, by the patterns of both operands. A race asks for the same few a tick over
/// again. Input and result take three words, more than one atomic store, so each thread keeps its
/// own.
using Atan2Cache = RecentResults<std::uint64_t, F, 8>;

constinit thread_local Atan2Cache t_atan2;

bool is_odd(std::int32_t n) {
    return (n & 1) != 0;
}

F negate_if(bool negate, F x) {
    return negate ? -x : x;
}

/// The integer part of `quotient`, one less for a negative angle.
std::int32_t half_turns(F quotient, bool negative) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(to_int(quotient)) - negative);
}

F less_half_turns(F x, std::int32_t n) {
    return n == 0 ? x - kZero : msub(x, F(n), kPi);
}

/// Magnitudes below 1.5 need no count of half turns: the sine's angle shifted by pi/2 then lies
/// from 0.07 to 3.08 and the cosine's quotient by pi within 0.48 either way, short of a whole half
/// turn, so the count is 0, or -1 for the cosine of an angle with its sign bit set.
constexpr std::uint32_t kUncountedBelow = 0x3FC00000;  // 1.5

/// The multiplier's product of -1 and pi (one unit short of -pi), which the cosine of a negative
/// angle subtracts as it adds the half turn.
constexpr F kMinusOneTimesPi = bits(0xC0490FDA);

/// The lowest exponent field of a larger operand whose sum takes the adder's common way, where a
/// zero is shifted out whole.
constexpr std::uint32_t kPlainSumLowest = 26;

/// `sincos` counts its half turns by the angle over pi, truncated toward zero: below pi either way
/// the multiplier's quotient lies below one, so the count is 0.
constexpr std::uint32_t kPairUncountedBelow = kPi.bits;

/// `value` less the zero that a count of no half turns times pi makes: the value itself from an
/// exponent field of `kPlainSumLowest` up, where the adder shifts the zero out whole.
F less_zero(F value) {
    return exponent_of(value.bits) >= kPlainSumLowest ? value : value - kZero;
}

/// The series with every test of range: for a zero, a tiny or a huge angle.
F sine_kernel_any(F r, bool negate) {
    const F r2 = r * r;
    const F r4 = r2 * r2;
    const F y = negate_if(negate, flush(r));
    const F t3 = r2 * y;
    const F t5 = r4 * y;
    const F t7 = r4 * t3;
    const F t9 = t5 * r4;
    F acc = is_zero(r) ? kZero : y;
    acc = madd(acc, kSine3, t3);
    acc = madd(acc, kSine5, t5);
    acc = madd(acc, kSine7, t7);
    return madd(acc, kSine9, t9);
}

/// A series' product, inline even where this file calls the operators.
[[gnu::always_inline]] inline F times(F a, F b) {
    return detail::ranged_product(a, b);
}

/// The adder's sum of a series so far and its next term, where the sum's exponent field lies from
/// 26 to 254 and the term lies below it in magnitude, with the same sign or (`kOpposite`) the
/// other: the adder's common way without finding the larger operand, the operation or a sum that
/// cancels, which the series' order answers.
template <bool kOpposite>
[[gnu::always_inline]] inline F plus_smaller(F sum, F term) {
    const std::uint32_t large = 2 * sum.bits;
    const std::uint32_t small = 2 * term.bits;
    const std::uint32_t distance = (large >> 24) - (small >> 24);
    if (distance > 24) {
        return sum;
    }
    const std::uint32_t aligned = detail::with_guard_bit(small) >> distance;
    const std::uint32_t guarded = detail::with_guard_bit(large);
    const std::uint32_t exact = kOpposite ? guarded - aligned : guarded + aligned;
    const std::uint32_t head = (sum.bits & ~kFractionMask) - ((1023u + 24u) << 23);
    return bits(head + detail::normalised(exact));
}

/// The exponent fields of the angles whose series stays in range throughout. The smallest term
/// taken, the ninth power from an angle's 126 up or the third below that, has an exponent field of
/// at least 91 (the squares lose 127 a product), and kSine9's 108 or kSine3's 124 more keep its
/// product above the multiplier's floor of 128; from below 4 no power reaches a tenth of the
/// ceiling, nor any sum of them. Below 2, the highest field taken, each term lies below the sum
/// so far (the third power's is r^2 / 6 of the angle, under two thirds of it), which keeps the
/// angle's sign, so the sums take `plus_smaller`; no reduced angle reaches 2.
///
/// Where each power starts to change the sum: below these fields of the angle, its term lies more
/// than 24 places below the sum so far, or underflows, and the adder shifts it out whole, so the
/// series stops before it. An angle below `kThirdPowerFrom` is its own sine. `trov_ee_proof series`
/// and `series-small` prove each bound on every angle of its fields.
constexpr std::uint32_t kThirdPowerFrom = 115;
constexpr std::uint32_t kFifthPowerFrom = 122;
constexpr std::uint32_t kSeventhPowerFrom = 124;
constexpr std::uint32_t kNinthPowerFrom = 126;
constexpr std::uint32_t kSeriesHighest = 127;

/// The series for an angle whose exponent field lies from `kThirdPowerFrom` to `kSeriesHighest`:
/// the same operations as `sine_kernel_any`, less the tests that the range answers and the terms
/// that the sum shifts out whole. A non-zero angle is its own flush. One copy, called by the sine,
/// the cosine and both halves of `sincos`: inlined in each, a tick that the game steps after the
/// frame's drawing fetched four copies of it from memory.
[[gnu::noinline]] F sine_kernel_in_range(F r, bool negate) {
    const std::uint32_t field = exponent_of(r.bits);
    const F r2 = times(r, r);
    const F y = negate_if(negate, r);
    const F t3 = times(r2, y);
    F acc = plus_smaller<true>(y, times(kSine3, t3));
    if (field < kFifthPowerFrom) {
        return acc;
    }
    const F r4 = times(r2, r2);
    const F t5 = times(r4, y);
    acc = plus_smaller<false>(acc, times(kSine5, t5));
    if (field < kSeventhPowerFrom) {
        return acc;
    }
    const F t7 = times(r4, t3);
    acc = plus_smaller<true>(acc, times(kSine7, t7));
    if (field < kNinthPowerFrom) {
        return acc;
    }
    const F t9 = times(t5, r4);
    return plus_smaller<false>(acc, times(kSine9, t9));
}

/// The series of every reduced angle whose magnitude lies less than 2^-4 below a quarter turn:
/// what the cosine of every angle within 2^-4 of zero reduces to, and the sine of one near a
/// quarter turn. The cosine's reduction takes the angle from pi/2, whose last unit is 2^-23, so
/// the small angles of a race (a steer, a slip's direction, pitch and roll) come back to the same
/// reduced angles tick after tick. The series of a magnitude is cached by its pattern, and filled
/// on first use a block at a time; the angle's sign and the negation only negate it, since the
/// adder and the multiplier give negated operands the negated result.
///
/// Every series cached lies from 0x3F7F800B to 0x3F800001, just either side of one, so a half
/// word holds each as its pattern less `kSeriesBase`: 1 MiB rather than 2, and 32 places to a line
/// of the cache rather than 16, for one add more a read. `EeMaths.EverySeriesCachedFitsItsHalfWord`
/// checks every place.
class QuarterTurnSeries {
public:
    /// How far below the quarter turn's pattern the magnitude's pattern lies.
    static std::uint32_t place(F r) { return kQuarterTurn - (r.bits & ~kSignBit); }

    static constexpr bool holds(std::uint32_t place) { return place < kPlaces; }

    /// Only for a place that the table holds.
    F series(std::uint32_t place) {
        const std::uint32_t cached = load(place);
        if (cached != 0) {
            return bits(kSeriesBase + cached);
        }
        return fill(place);
    }

    /// What the cached patterns lie above.
    static constexpr std::uint32_t kSeriesBase = 0x3F7F8000;

private:
    static constexpr std::uint32_t kQuarterTurn = kHalfPi.bits;
    static constexpr std::uint32_t kPlaces = 1u << 19;
    static constexpr std::uint32_t kBlock = 1024;

    /// Fills the block that holds `place`; threads that race here store the same values. A block
    /// costs about 0.3 million instructions, once. Kept out of `series`, so that a cached value
    /// saves no registers.
    [[gnu::noinline]] F fill(std::uint32_t place) {
        const std::uint32_t first = place - place % kBlock;
        for (std::uint32_t at = first; at < first + kBlock; ++at) {
            const F value = sine_kernel_in_range(bits(kQuarterTurn - at), false);
            store(at, static_cast<std::uint16_t>(value.bits - kSeriesBase));
        }
        return sine_kernel_in_range(bits(kQuarterTurn - place), false);
    }

    // Threads may fill a block at once, so each place is read and written as an atomic, relaxed:
    // with the compilers' own operations, since libc++ 16 has no std::atomic_ref.
    std::uint16_t load(std::uint32_t place) const {
        return __atomic_load_n(&values_[place], __ATOMIC_RELAXED);
    }

    void store(std::uint32_t place, std::uint16_t value) {
        __atomic_store_n(&values_[place], value, __ATOMIC_RELAXED);
    }

    // A zero is a place not yet filled: every series here lies above `kSeriesBase`. A tick reads
    // the table at random places, so it moves onto large pages as the program starts (with
    // `on_large_pages`' reason), 2 MiB resident from the first sine; until then, or where large
    // pages cannot be had, it lies in the program's zeroed pages, resident only where a block has
    // been filled. A sine taken before the move fills a place that the table fills again.
    std::uint16_t* values_ = built_in_;
    std::uint16_t built_in_[kPlaces] = {};

public:
    constexpr QuarterTurnSeries() = default;

    void move_to_large_pages() {
        if (std::uint8_t* const block = zeroed_on_large_pages(sizeof built_in_)) {
            values_ = reinterpret_cast<std::uint16_t*>(block);
        }
    }
};

constinit QuarterTurnSeries g_quarter_turns;

/// Moves the series before the program's threads start, so that every thread reads one table.
[[maybe_unused]] const bool g_series_moved = (g_quarter_turns.move_to_large_pages(), true);

[[gnu::always_inline]] inline F sine_kernel(F r, bool negate) {
    const std::uint32_t place = QuarterTurnSeries::place(r);
    if (QuarterTurnSeries::holds(place)) {
        return negate_if(negate != sign_bit(r), g_quarter_turns.series(place));
    }
    const std::uint32_t field = exponent_of(r.bits);
    if (field - kThirdPowerFrom <= kSeriesHighest - kThirdPowerFrom) {
        return sine_kernel_in_range(r, negate);
    }
    if (field - 1 < kThirdPowerFrom - 1) {
        return negate_if(negate, r);
    }
    return sine_kernel_any(r, negate);
}

constexpr F kAtanA1 = bits(0x3F8E38E4);  // 1.11111116
constexpr F kAtanA2 = bits(0x3E73CF3D);  // 0.238095239
constexpr F kAtanB1 = bits(0x3F471C72);  // 0.777777791
constexpr F kAtanB2 = bits(0x3D8AB356);  // 0.0677248687

/// The arctangent of a value up to tan(pi/8), with every test of range: for a zero or a tiny value.
F atan_kernel_any(F o) {
    const F o2 = o * o;
    const F o4 = o2 * o2;
    const F o3 = o2 * o;
    const F o5 = o3 * o2;
    const F denominator = madd(madd(kOne, kAtanA1, o2), kAtanA2, o4);
    const F numerator = madd(madd(flush(o), kAtanB1, o3), kAtanB2, o5);
    return numerator * (kOne / denominator);
}

/// The exponent fields of the values whose series stays in range throughout. The smallest term
/// taken, the third power from a value's 115 up or the fifth from 121, has an exponent field of at
/// least 91 (each product loses 127), and kAtanB1's 126 or kAtanB2's 123 more keep its product
/// above the multiplier's floor of 128; below 2 no power or sum comes near the ceiling. Below 0.5,
/// the highest field taken, each term lies below its sum so far, of the same sign (a1 o^2 and b1
/// o^2 are under 0.28), so the sums take `plus_smaller`; the values that the arctangent hands the
/// series lie within 0.42 of zero.
///
/// As in the sine's series, a power whose terms lie more than 24 places below the sums so far, or
/// underflow, leaves both sums as they were: below `kAtanThirdPowerFrom` the series is the value
/// itself, and the fourth and fifth powers count from `kAtanFifthPowerFrom`. `trov_ee_proof
/// atan-series` and `atan-series-small` prove both bounds on every value of their fields.
constexpr std::uint32_t kAtanThirdPowerFrom = 115;
constexpr std::uint32_t kAtanFifthPowerFrom = 121;
constexpr std::uint32_t kAtanHighest = 125;

/// The same operations for a value whose exponent field lies from `kAtanThirdPowerFrom` to
/// `kAtanHighest`, less the tests that the range answers and the powers that cannot change the
/// sums. A non-zero value is its own flush.
F atan_kernel_in_range(F o) {
    const F o2 = times(o, o);
    const F o3 = times(o2, o);
    F denominator = plus_smaller<false>(kOne, times(kAtanA1, o2));
    F numerator = plus_smaller<false>(o, times(kAtanB1, o3));
    if (exponent_of(o.bits) >= kAtanFifthPowerFrom) {
        const F o4 = times(o2, o2);
        const F o5 = times(o3, o2);
        denominator = plus_smaller<false>(denominator, times(kAtanA2, o4));
        numerator = plus_smaller<false>(numerator, times(kAtanB2, o5));
    }
    return times(numerator, kOne / denominator);
}

F atan_kernel(F o) {
    const std::uint32_t field = exponent_of(o.bits);
    if (field - kAtanThirdPowerFrom <= kAtanHighest - kAtanThirdPowerFrom) {
        return atan_kernel_in_range(o);
    }
    if (field < kAtanThirdPowerFrom) {
        return flush(o);
    }
    return atan_kernel_any(o);
}

F atan_of_magnitude(F x) {
    constexpr F kTanEighthPi = bits(0x3ED413CE);       // 0.414213598
    constexpr F kTanThreeEighthPi = bits(0x401A827B);  // 2.4142139
    if (x < kTanEighthPi) {
        return atan_kernel(x);
    }
    if (x < kTanThreeEighthPi) {
        return kQuarterPi - atan_kernel((kOne - x) / (x + kOne));
    }
    return kHalfPi - atan_kernel(kOne / x);
}

/// Twice the value, by its exponent field alone.
F doubled(F x) {
    if (is_zero(x)) {
        return kZero;
    }
    return bits(exponent_of(x.bits) == 255 ? x.bits | kMagnitudeMask : x.bits + kHiddenBit);
}

}  // namespace

F detail::sine_series(F r, bool negate) {
    return sine_kernel(r, negate);
}

F detail::sine_series_tested(F r, bool negate) {
    return sine_kernel_any(r, negate);
}

F detail::atan_series(F o) {
    return atan_kernel(o);
}

F detail::atan_series_tested(F o) {
    return atan_kernel_any(o);
}

detail::Reduced detail::sine_reduction_counted(F x) {
    const F shifted = x + kHalfPi;
    const std::int32_t n = half_turns(shifted * kInversePi, sign_bit(shifted));
    return {less_half_turns(x, n), is_odd(n)};
}

detail::Reduced detail::sine_reduction(F x) {
    if (abs(x).bits < kUncountedBelow) {
        // From an exponent field of 26 up the adder returns the angle less zero unchanged.
        return {exponent_of(x.bits) >= kPlainSumLowest ? x : x - kZero, false};
    }
    return sine_reduction_counted(x);
}

detail::Reduced detail::cosine_reduction_counted(F x) {
    const std::int32_t n = half_turns(x * kInversePi, sign_bit(x));
    return {less_half_turns(x - kHalfPi, n), !is_odd(n)};
}

detail::Reduced detail::cosine_reduction(F x) {
    if (abs(x).bits < kUncountedBelow) {
        // Less pi/2, the angle lies 0.07 or more from zero, far above a zero's 24 places, so
        // taking away no half turn leaves it as it is. The angle is the smaller operand of that
        // sum, and the half turn of the one after it, which lies from 1.57 to 3.08 below zero.
        if (!sign_bit(x)) {
            return {plus_smaller<true>(-kHalfPi, x), true};
        }
        const F rising = plus_smaller<false>(-kHalfPi, x);
        return {plus_smaller<true>(-kMinusOneTimesPi, rising), false};
    }
    return cosine_reduction_counted(x);
}

F sin_uncached(F x) {
    const detail::Reduced reduced = detail::sine_reduction(x);
    return sine_kernel(reduced.angle, reduced.negate);
}

F cos_uncached(F x) {
    const detail::Reduced reduced = detail::cosine_reduction(x);
    return sine_kernel(reduced.angle, reduced.negate);
}

F sin(F x) {
    return g_angles.get<Angle::sine, sin_uncached>(x);
}

F cos(F x) {
    return g_angles.get<Angle::cosine, cos_uncached>(x);
}

detail::ReducedPair detail::sincos_reduction_counted(F x) {
    const std::int32_t n = to_int(x * kInversePi);
    const bool odd = is_odd(n) != sign_bit(x);
    const F shifted = x + (sign_bit(x) ? kPi : kZero);
    const F rising = msub(shifted, F(n), kPi);
    const F falling = madd(kPi - shifted, F(n), kPi);
    return {falling < rising ? falling : rising, msub(shifted - kHalfPi, F(n), kPi), odd};
}

detail::ReducedPair detail::sincos_reduction(F x) {
    if (abs(x).bits >= kPairUncountedBelow) {
        return sincos_reduction_counted(x);
    }
    // With no half turns each product of the count and pi is +0, and a sum with it changes only
    // a value below the adder's common range. Of the values here only the sine's angle rising
    // from zero, the angle itself, can lie there, so it alone takes the zero away.
    const bool negative = sign_bit(x);
    const F shifted = negative ? x + kPi : x;
    const F rising = less_zero(shifted);
    const F falling = kPi - shifted;
    return {falling < rising ? falling : rising, shifted - kHalfPi, negative};
}

F sincos(F x, F& s, F& c) {
    const detail::ReducedPair reduced = detail::sincos_reduction(x);
    c = sine_kernel(reduced.cosine, !reduced.odd);
    s = sine_kernel(reduced.sine, reduced.odd);
    return s;
}

F tan(F x) {
    constexpr F kT1 = bits(0xBEE38E39);  // -0.444444448
    constexpr F kT2 = bits(0x3C820821);  // 0.0158730168
    constexpr F kU1 = bits(0xBDE38E39);  // -0.111111112
    constexpr F kU2 = bits(0x3A8AB356);  // 0.00105820107
    F a = x;
    std::int32_t quarter_turns = 0;
    if (abs(x) > kQuarterPi) {
        quarter_turns = to_int(x * kTwoOverPi + negate_if(sign_bit(x), kHalf));
        a = x - F(quarter_turns) * kHalfPi;
    }
    const F a2 = a * a;
    const F a4 = a2 * a2;
    const F a3 = a2 * a;
    const F a5 = a4 * a;
    const F denominator = madd(madd(kOne, kT1, a2), kT2, a4);
    const F numerator = madd(madd(flush(a), kU1, a3), kU2, a5);
    return is_odd(quarter_turns) ? -denominator / numerator : numerator / denominator;
}

F atan(F x) {
    return negate_if(sign_bit(x), atan_of_magnitude(abs(x)));
}

bool detail::cancels(F y, F x) {
    if ((y.bits ^ x.bits) == kSignBit) {
        return true;
    }
    const std::uint32_t below = kPlainSumLowest << 24;
    return 2 * y.bits < below && 2 * x.bits < below && is_zero(y + x);
}

F atan2_uncached(F y, F x) {
    if (detail::cancels(y, x)) {
        return kZero;
    }
    const F rise = negate_if(y < kZero, y);
    const F run = negate_if(x < kZero, x);
    const F angle = rise >= run ? kHalfPi - atan(run / rise) : atan(rise / run);
    return negate_if(y < kZero, x < kZero ? kPi - angle : angle);
}

F atan2(F y, F x) {
    const std::uint64_t key = std::uint64_t{y.bits} << 32 | x.bits;
    return t_atan2.get(key, key, [&] { return atan2_uncached(y, x); });
}

F exp(F x) {
    constexpr F kLn2 = bits(0x3F317218);  // 0.693147182
    constexpr F kO3 = bits(0x3C834835);   // 0.0160256419
    constexpr F kO5 = bits(0x38B75147);   // 8.74125908e-05
    constexpr F kO7 = bits(0x33784D94);   // 5.78125565e-08
    constexpr F kE2 = bits(0x3DEC4EC5);   // 0.115384616
    constexpr F kE4 = bits(0x3ABEF4A9);   // 0.0014568764
    constexpr F kE6 = bits(0x365943E2);   // 3.23750328e-06
    const std::int32_t n = to_int(kLog2E * abs(x));
    const F r = abs(x) - F(n) * kLn2;
    const F r2 = r * r;
    const F r3 = r2 * r;
    const F r4 = r2 * r2;
    const F r5 = r3 * r2;
    const F r7 = r4 * r3;
    const F r6 = r3 * r3;

    const F odd = madd(madd(madd(kHalf * r, kO3, r3), kO5, r5), kO7, r7);
    const F series = madd(madd(madd(odd, kE2, r2), kE4, r4), kE6, r6);
    const F numerator = madd(series, kOne, kOne);
    const F denominator = numerator - doubled(odd);

    // 2^n; from n = 129 on the exponent wraps, as it does on the console.
    const F power = bits((static_cast<std::uint32_t>(n) << 23) + kOne.bits);
    const F scaled = numerator * power;
    return sign_bit(x) ? denominator / scaled : scaled / denominator;
}

F exp_later(F x, bool chopped_constants) {
    const auto constant = [=](std::uint32_t chopped) { return bits(chopped + !chopped_constants); };
    const std::int32_t n = to_int(x * kLog2E);
    const F r = x - F(n) * constant(0x3F317217);  // ln 2
    const F r2 = r * r;
    const F r3 = r * r2;
    const F r4 = r2 * r2;

    F sum = (r + kOne) + r2 * kHalf;
    sum += r3 * constant(0x3E2AAAAA);         // 1/6
    sum += r4 * constant(0x3D2AAAAA);         // 1/24
    sum += (r2 * r3) * constant(0x3C088888);  // 1/120
    sum += (r3 * r3) * constant(0x3AB60B60);  // 1/720
    sum += (r3 * r4) * constant(0x39500D00);  // 1/5040
    sum += (r4 * r4) * constant(0x37D00D00);  // 1/40320

    const auto exponent = static_cast<std::int32_t>(static_cast<std::uint32_t>(n) + 127);
    if (exponent < 0) {
        return kZero;
    }
    if (exponent > 255) {
        return kLargest;
    }
    return sum * bits(static_cast<std::uint32_t>(exponent) << 23);
}

}  // namespace trov::ee
