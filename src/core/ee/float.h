// The console's single-precision arithmetic.
//
// There are no denormals, infinities or NaNs; results are cut toward zero and saturate instead of
// overflowing. The multiplier, divider and root unit each have last-bit habits of their own, so
// `a * b` and `b * a` can differ and `1 * x` is usually not `x`: operand order is part of a result.
//
// Everything here is a pure function, never throws, and may be called from any thread.
#pragma once

#include <array>
#include <bit>
#include <cstdint>
#include <type_traits>

namespace trov::ee {

inline constexpr std::uint32_t kSignBit = 0x80000000;
inline constexpr std::uint32_t kMagnitudeMask = 0x7FFFFFFF;  // also the largest magnitude
inline constexpr std::uint32_t kFractionMask = 0x007FFFFF;
inline constexpr std::uint32_t kHiddenBit = 0x00800000;
inline constexpr std::uint32_t kExponentMask = 0x7F800000;

/// Sticky exception flags: operations set members and never clear them.
struct Flags {
    bool overflow = false;
    bool underflow = false;
    bool divide = false;   ///< a non-zero value divided by zero
    bool invalid = false;  ///< 0 / 0, the root of a negative value, or a host NaN
};

enum class Round { chop = 0, nearest = 1 };

// Operations on bare patterns, with flags. `flags` may be null.

double to_double(std::uint32_t a);
std::uint32_t from_double(double x, Round round = Round::chop, Flags* flags = nullptr);
std::uint32_t add(std::uint32_t a, std::uint32_t b, Round round = Round::chop,
                  Flags* flags = nullptr);
std::uint32_t sub(std::uint32_t a, std::uint32_t b, Round round = Round::chop,
                  Flags* flags = nullptr);
std::uint32_t mul(std::uint32_t a, std::uint32_t b, Flags* flags = nullptr);
std::uint32_t div(std::uint32_t a, std::uint32_t b, Flags* flags);
/// The same quotient, for the `/` operator, which asks for no flags.
std::uint32_t div(std::uint32_t a, std::uint32_t b);
/// The root of the magnitude.
std::uint32_t sqrt(std::uint32_t a, Flags* flags = nullptr);
/// a / sqrt(b).
std::uint32_t rsqrt(std::uint32_t a, std::uint32_t b, Flags* flags = nullptr);
/// acc + a * b, except that an overflowing product is the result by itself.
std::uint32_t madd(std::uint32_t acc, std::uint32_t a, std::uint32_t b);
std::uint32_t msub(std::uint32_t acc, std::uint32_t a, std::uint32_t b);
std::uint32_t from_int(std::int32_t i, Round round = Round::chop);
/// a * 2^power, cut toward zero and saturated.
std::int32_t to_fixed(std::uint32_t a, int power);
/// i * 2^-power, chopped.
std::uint32_t from_fixed(std::int32_t i, int power);

constexpr std::uint32_t exponent_of(std::uint32_t a) {
    return (a >> 23) & 0xFF;
}

/// The 24-bit mantissa, hidden bit included.
constexpr std::uint32_t mantissa_of(std::uint32_t a) {
    return (a & kFractionMask) | kHiddenBit;
}

namespace detail {

constexpr std::uint32_t mask_if(bool condition) {
    return 0u - static_cast<std::uint32_t>(condition);
}

/// The mantissa with a guard bit below it, from a pattern shifted up one place (which drops its
/// sign): the low 24 bits of that are the fraction and a clear guard bit.
constexpr std::uint32_t with_guard_bit(std::uint32_t doubled) {
    return (doubled & 0xFFFFFF) | 2 * kHiddenBit;
}

/// A positive integer, below 2^31 or 2^53 by its type, normalised by the host's conversion to
/// double, which is exact there: shifted down 29 places, the double's pattern holds the 23 bits
/// below the leading one, chopped, and above them, modulo 2^32, an exponent field biased by 1023
/// that counts from the integer's lowest place. One conversion takes the place of finding the
/// leading one and shifting by it.
template <typename Unsigned>
std::uint32_t normalised(Unsigned exact) {
    const double value = static_cast<double>(static_cast<std::make_signed_t<Unsigned>>(exact));
    return static_cast<std::uint32_t>(std::bit_cast<std::uint64_t>(value) >> 29);
}

/// The pattern of the product of two mantissas, given `head`: the sign, and the operands'
/// exponent fields added where they stand less the bias and the one that the product's leading
/// one adds to them. A product lies from 2^46 up, and one of 2 or more adds one more.
inline std::uint32_t with_product(std::uint32_t head, std::uint64_t product) {
    return head + normalised(product) - ((1023u + 46u - 1u) << 23);
}

/// An integer that orders patterns by value; every zero maps to 0. A negative value is its
/// magnitude's complement rather than its negation, which orders the same for a step less.
///
/// This, the comparisons, `max`, `min`, the conversions to integers and host floats and `-` are
/// always inline: a call to one costs more than its body, and code built for size would call them.
[[gnu::always_inline]] constexpr std::int32_t order_key(std::uint32_t a) {
    const std::uint32_t value = (a & kExponentMask) == 0 ? 0 : a;
    const auto negative = static_cast<std::uint32_t>(static_cast<std::int32_t>(value) >> 31);
    return static_cast<std::int32_t>(value ^ (negative >> 1));
}

/// What the multiplier loses of the exact product of a first mantissa whose low 16 bits are zero
/// and the mantissa `b`, in units of 2^16. Its low rows are then zero, or all ones from their place
/// up where `b`'s Booth digit is negative, so the digits' signs decide: one unit when a digit 0 to
/// 4 is negative, whose row's negation bit the tree never adds, and otherwise one when just one of
/// digits 5 and 7 is, where the final adder drops the carry out of its words' low 16 bits.
[[gnu::always_inline]] constexpr std::uint64_t round_shortfall(std::uint32_t b) {
    // Bit 2i is set where digit i, which reads bits 2i - 1 to 2i + 1 of `b`, is negative.
    const std::uint32_t negative = (b >> 1) & ~(b & (b << 1));
    constexpr std::uint32_t kUnaddedNegations = 0x155;  // digits 0 to 4
    const bool missing = (negative & kUnaddedNegations) != 0;
    const bool lost = (((negative >> 10) ^ (negative >> 14)) & 1) != 0;
    return std::uint64_t{missing || lost} << 16;
}

}  // namespace detail

/// -1, 0 or 1 by value.
constexpr int compare(std::uint32_t a, std::uint32_t b) {
    const std::int32_t x = detail::order_key(a);
    const std::int32_t y = detail::order_key(b);
    return (x > y) - (x < y);
}

/// One of the two patterns, unchanged; `a` when they are equal in value.
[[gnu::always_inline]] constexpr std::uint32_t max(std::uint32_t a, std::uint32_t b) {
    return detail::order_key(a) < detail::order_key(b) ? b : a;
}

[[gnu::always_inline]] constexpr std::uint32_t min(std::uint32_t a, std::uint32_t b) {
    return detail::order_key(a) > detail::order_key(b) ? b : a;
}

/// Cut toward zero and saturated.
[[gnu::always_inline]] constexpr std::int32_t to_int(std::uint32_t a) {
    if (exponent_of(a) >= 158) [[unlikely]] {
        return (a & kSignBit) ? INT32_MIN : INT32_MAX;
    }
    return static_cast<std::int32_t>(std::bit_cast<float>(a));
}

/// The nearest finite host float.
[[gnu::always_inline]] constexpr float to_host(std::uint32_t a) {
    if (exponent_of(a) == 255) [[unlikely]] {
        return std::bit_cast<float>((a & kSignBit) | 0x7F7FFFFF);
    }
    return std::bit_cast<float>(exponent_of(a) == 0 ? a & kSignBit : a);
}

/// A console float, held as its bit pattern. Starts as +0.
struct F {
    std::uint32_t bits = 0;

    constexpr F() = default;
    /// The integer's value, chopped to 24 significant bits. For a pattern use `ee::bits`.
    constexpr explicit F(std::int32_t value);
    F(std::uint32_t) = delete;
    F(double) = delete;
};

/// The value with this bit pattern.
constexpr F bits(std::uint32_t pattern) {
    F value;
    value.bits = pattern;
    return value;
}

[[gnu::always_inline]] constexpr F::F(std::int32_t value) {
    // Every 32-bit integer is exact as a double; dropping its low fraction bits chops it.
    const auto wide = std::bit_cast<std::uint64_t>(static_cast<double>(value));
    const auto sign = static_cast<std::uint32_t>(wide >> 32) & kSignBit;
    const auto magnitude = static_cast<std::uint32_t>(wide >> 29) - (896u << 23);
    bits = (sign | (magnitude & kMagnitudeMask)) & detail::mask_if(value != 0);
}

inline constexpr F kZero = bits(0x00000000);
inline constexpr F kHalf = bits(0x3F000000);
inline constexpr F kOne = bits(0x3F800000);
inline constexpr F kMinusOne = bits(0xBF800000);
inline constexpr F kTwo = bits(0x40000000);
inline constexpr F kLargest = bits(kMagnitudeMask);

/// Host NaNs and infinities become the largest magnitude, denormals a signed zero.
constexpr F from_host(float x) {
    const auto a = std::bit_cast<std::uint32_t>(x);
    if (exponent_of(a) == 255) {
        return bits((a & kFractionMask) != 0 ? kMagnitudeMask : a | kMagnitudeMask);
    }
    return bits(exponent_of(a) == 0 ? a & kSignBit : a);
}

[[gnu::always_inline]] constexpr float to_host(F a) {
    return to_host(a.bits);
}

inline double to_double(F a) {
    return to_double(a.bits);
}

[[gnu::always_inline]] constexpr std::int32_t to_int(F a) {
    return to_int(a.bits);
}

/// True for every pattern with a zero exponent field.
constexpr bool is_zero(F a) {
    return exponent_of(a.bits) == 0;
}

/// The sign bit itself: true for -0 too, unlike `a < kZero`.
constexpr bool sign_bit(F a) {
    return (a.bits & kSignBit) != 0;
}

/// A zero loses its fraction bits and keeps its sign; other values are unchanged.
constexpr F flush(F a) {
    return is_zero(a) ? bits(a.bits & kSignBit) : a;
}

/// Clears the sign bit.
constexpr F abs(F a) {
    return bits(a.bits & kMagnitudeMask);
}

/// Flips the sign bit.
constexpr F operator-(F a) {
    return bits(a.bits ^ kSignBit);
}

/// Comparisons go by value, so +0 == -0. Compare `bits` to tell patterns apart.
[[gnu::always_inline]] constexpr bool operator==(F a, F b) {
    return detail::order_key(a.bits) == detail::order_key(b.bits);
}

[[gnu::always_inline]] constexpr bool operator<(F a, F b) {
    return detail::order_key(a.bits) < detail::order_key(b.bits);
}

[[gnu::always_inline]] constexpr bool operator>(F a, F b) {
    return b < a;
}

[[gnu::always_inline]] constexpr bool operator<=(F a, F b) {
    return !(b < a);
}

[[gnu::always_inline]] constexpr bool operator>=(F a, F b) {
    return !(a < b);
}

[[gnu::always_inline]] constexpr F max(F a, F b) {
    return bits(max(a.bits, b.bits));
}

[[gnu::always_inline]] constexpr F min(F a, F b) {
    return bits(min(a.bits, b.bits));
}

namespace detail {

/// The product of two non-zero patterns whose exponents keep it in range and whose exact product
/// has bits 16 to 22 clear: for the inline operator, which leaves to it whether a carry that the
/// multiplier loses can reach the last bit.
F product_near_boundary(F a, F b);

/// `mul`'s product, for the inline operator's operands whose product leaves the range.
[[gnu::cold]] F product_beyond_range(F a, F b);

/// `add`'s sum, for the inline operator's operands of which the larger has an exponent field
/// below 26 or of 255. Cold, so that each sum's call to it lies with the other rare code rather
/// than among the lines a tick runs.
[[gnu::cold]] F sum_beyond_range(F a, F b);

// The inline operator returns what these two give as it stands, so that they are its last call
// and a copy of it out of line sets up no frame for its common way.

/// The adder's sum of two operands, of which `large` and `small` are the magnitudes shifted up
/// one place and `dominant` the pattern of the larger, where the larger's exponent field lies from
/// 26 to 254 and so no sum leaves the range.
inline std::uint32_t aligned_sum(std::uint32_t a, std::uint32_t b, std::uint32_t large,
                                 std::uint32_t small, std::uint32_t dominant) {
    // An operand more than 24 places below the other, a zero among them, is shifted out whole
    // even with the guard bit, and the larger one is the sum.
    const std::uint32_t distance = (large >> 24) - (small >> 24);
    if (distance > 24) {
        return dominant;
    }
    const std::uint32_t differing = a ^ b;
    const auto subtract = static_cast<std::uint32_t>(static_cast<std::int32_t>(differing) >> 31);
    const std::uint32_t aligned = with_guard_bit(small) >> distance;
    const std::uint32_t sum = (aligned ^ subtract) + (with_guard_bit(large) - subtract);
    // Only opposite values cancel, and their sum is +0.
    if (sum == 0) [[unlikely]] {
        return 0;
    }
    // The sum's lowest place lies 24 below the larger operand's leading one, which also gives the
    // sign; the normalised sum's exponent moves that operand's by where its leading one landed.
    const std::uint32_t head = (dominant & ~kFractionMask) - ((1023u + 24u) << 23);
    return head + normalised(sum);
}

/// The multiplier's result from the exact `product` of the mantissas and `exponent`, the
/// operands' exponent fields added less the bias and one, when that lies in range. The exact
/// product is right unless a carry lost in the multiplier's low 16 bits could reach the result.
/// None is lost when the low half of `b`, which supplies the digits, is zero. Always inline, as is
/// `ranged_product`: code that otherwise calls the operators keeps its series' products inline.
[[gnu::always_inline]] inline F product_in_range(F a, F b, std::uint32_t exponent,
                                                 std::uint64_t product) {
    // Tested one after the other, so that the common product costs one test. A first operand
    // whose low half is zero (a short constant such as 0.5, 4 or 60) takes the model's way for it
    // here: the shortfall is under 2^17, so where the exact product's bit 23 is the one below its
    // last, set, it leaves the bits kept as they are, as the model's product does there.
    if ((product & 0x7F0000) == 0) [[unlikely]] {
        if ((b.bits & 0xFFFF) != 0) {
            if ((a.bits & 0xFFFF) != 0) {
                return product_near_boundary(a, b);
            }
            product -= round_shortfall(b.bits);
        }
    }
    return bits(with_product(((a.bits ^ b.bits) & kSignBit) | exponent, product));
}

/// `a * b` for operands whose exponent fields are both non-zero and add up to 128 to 381, so that
/// the product can neither underflow nor saturate, without the tests that find that out: for a
/// series whose terms are known to stay in range.
[[gnu::always_inline]] inline F ranged_product(F a, F b) {
    const std::uint32_t exponent =
        (a.bits & kExponentMask) + (b.bits & kExponentMask) - (128u << 23);
    const std::uint64_t product = std::uint64_t{mantissa_of(a.bits)} * mantissa_of(b.bits);
    return product_in_range(a, b, exponent, product);
}

}  // namespace detail

/// The adder aligns the smaller operand with a single guard bit and chops the sum.
inline F operator+(F a, F b) {
    // The patterns shifted up one place, which drops the sign, order as the magnitudes do.
    const std::uint32_t x = 2 * a.bits;
    const std::uint32_t y = 2 * b.bits;
    const bool b_larger = x < y;
    const std::uint32_t large = b_larger ? y : x;
    const std::uint32_t small = b_larger ? x : y;
    const std::uint32_t dominant = b_larger ? b.bits : a.bits;
    // From exponent 26 to 254 no sum leaves the range. Zeros and extremes take the general
    // routine, but for two zeros, whose sum is negative only when both are.
    if (large - (26u << 24) >= (255u - 26) << 24) [[unlikely]] {
        if (large < 2 * kHiddenBit) {
            return bits(a.bits & b.bits & kSignBit);
        }
        return detail::sum_beyond_range(a, b);
    }
    return bits(detail::aligned_sum(a.bits, b.bits, large, small, dominant));
}

[[gnu::always_inline]] inline F operator-(F a, F b) {
    return a + -b;
}

/// The multiplier's product, with the second operand supplying the digits.
inline F operator*(F a, F b) {
    const std::uint32_t ea = a.bits & kExponentMask;
    const std::uint32_t eb = b.bits & kExponentMask;
    if (ea == 0 || eb == 0) [[unlikely]] {
        return bits((a.bits ^ b.bits) & kSignBit);
    }
    // The exponent fields added where they stand, less the bias and the one that the product's
    // leading one adds to them below.
    const std::uint32_t exponent = ea + eb - (128u << 23);
    const std::uint64_t product = std::uint64_t{mantissa_of(a.bits)} * mantissa_of(b.bits);
    if (exponent >= 254u << 23) [[unlikely]] {
        return detail::product_beyond_range(a, b);
    }
    return detail::product_in_range(a, b, exponent, product);
}

/// Dividing by zero gives the largest magnitude.
inline F operator/(F a, F b) {
    return bits(div(a.bits, b.bits));
}

/// `a op= b` is `a = a op b`, in that operand order.
inline F& operator+=(F& a, F b) {
    return a = a + b;
}

inline F& operator-=(F& a, F b) {
    return a = a - b;
}

inline F& operator*=(F& a, F b) {
    return a = a * b;
}

inline F& operator/=(F& a, F b) {
    return a = a / b;
}

inline F sqrt(F a) {
    return bits(sqrt(a.bits));
}

inline F rsqrt(F a, F b) {
    return bits(rsqrt(a.bits, b.bits));
}

inline F madd(F acc, F a, F b) {
    const F product = a * b;
    if (abs(product).bits == kMagnitudeMask) [[unlikely]] {
        return bits(madd(acc.bits, a.bits, b.bits));
    }
    return acc + product;
}

inline F msub(F acc, F a, F b) {
    const F product = a * b;
    if (abs(product).bits == kMagnitudeMask) [[unlikely]] {
        return bits(msub(acc.bits, a.bits, b.bits));
    }
    return acc - product;
}

}  // namespace trov::ee
