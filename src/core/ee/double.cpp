/*
 * Adds, subtracts, multiplies and converts doubles held as bit patterns, by integer operations.
 * The arithmetic unpacks its operands into `Parts`, settles NaNs, infinities and zeros by kind,
 * works on the significands of what remains, and leaves rounding and range checks to `pack`.
 * `narrow` unpacks the same way but assembles a single itself, while `widen` works on the pattern
 * directly. One variant has to be passed through a whole operation, because `unpack` prepares
 * infinities and NaNs for that variant's narrowing. No state is kept between calls.
 */
#include "core/ee/double.h"

#include <algorithm>
#include <bit>

namespace trov::ee {
namespace {

using Word = std::uint64_t;
__extension__ using DoubleWord = unsigned __int128;

constexpr Word kFraction = (Word{1} << 52) - 1;
constexpr Word kQuietBit = Word{1} << 51;
constexpr Word kInfinity = 0x7FF0000000000000;
constexpr Word kLeadingOne = Word{1} << 60;  // of an unpacked significand, above 8 guard bits
constexpr int kSpecialExponent = 2047;
constexpr int kBias = 1023;
constexpr std::uint32_t kSingleInfinity = 0x7F800000;

enum class Kind { signalling_nan, quiet_nan, zero, number, infinity };

/// An unpacked double. The default value is what invalid operations give.
struct Parts {
    Kind kind = Kind::signalling_nan;
    bool sign = false;
    int exp = 0;
    // For a number, the leading one is at bit 60; for a NaN, this is the raw 52-bit fraction,
    // unshifted.
    Word frac = 0;

    bool is_nan() const { return kind == Kind::signalling_nan || kind == Kind::quiet_nan; }
};

int exponent_field(D a) {
    return static_cast<int>(a.bits >> 52) & kSpecialExponent;
}

/// Shifts right and remembers in bit 0 whether anything was lost.
Word shift_sticky(Word value, int places) {
    // `places` must lie in 0 to 63, since a wider shift is undefined; 0 returns the value
    // unchanged.
    return (value >> places) | ((value & ((Word{1} << places) - 1)) != 0);
}

/// Prepares rounding to nearest, ties to even, of a value with `guard_bits` bits to drop.
Word add_rounding(Word value, int guard_bits) {
    // With 8 guard bits, a tie (low byte 0x80) gains 0x7F if the kept part is even, reaching 0xFF
    // without a carry, and 0x80 if it is odd, which carries.
    return value + ((Word{1} << (guard_bits - 1)) - 1) + ((value >> guard_bits) & 1);
}

Parts unpack(D a, Fp variant) {
    const int exponent = exponent_field(a);
    const Word fraction = a.bits & kFraction;
    const bool sign = a.bits >> 63;
    // Denormal operands land here too: their fraction is dropped and only the sign survives.
    if (exponent == 0) {
        return {Kind::zero, sign, 0, 0};
    }
    if (exponent != kSpecialExponent) {
        return {Kind::number, sign, exponent - kBias, fraction << 8 | kLeadingOne};
    }
    // `narrow_flushing` looks at the exponent alone, so infinities and NaNs need one large enough
    // to saturate there. `narrow_with_denormals` goes by kind instead.
    const bool later = variant != Fp::denormals;
    const int exp = later ? kBias : 0;
    if (fraction == 0) {
        return {Kind::infinity, sign, exp, later ? kLeadingOne : 0};
    }
    return {(fraction & kQuietBit) ? Kind::quiet_nan : Kind::signalling_nan, sign, exp, fraction};
}

Word pack_magnitude(Parts p, Fp variant) {
    if (p.is_nan()) {
        return kInfinity | kQuietBit | (p.frac & kFraction);
    }
    if (p.kind == Kind::infinity) {
        return kInfinity;
    }
    // Full cancellation in `add_numbers` leaves a number with a zero significand, which has no
    // leading one to pack.
    if (p.kind == Kind::zero || p.frac == 0) {
        return 0;
    }
    if (p.exp < -1022) {
        // The cut-off also bounds the shift below at 56 places. Denormal results are chopped:
        // exponent -1023 puts the leading one at bit 51, -1074 at bit 0, and anything lower gives
        // zero.
        const bool flushed = variant != Fp::denormals || p.exp <= -1079;
        return flushed ? 0 : ((p.frac >> (-1022 - p.exp)) >> 8) & kFraction;
    }
    if (p.exp >= 1024) {
        return kInfinity;
    }
    if (variant != Fp::chopping) {
        p.frac = add_rounding(p.frac, 8);
        // A significand of all ones rounds up to 2.0 and is halved again. At exponent 1023 this
        // yields field 2047 with a zero fraction, which is infinity.
        if (p.frac >= 2 * kLeadingOne) {
            p.frac >>= 1;
            ++p.exp;
        }
    }
    return static_cast<Word>(p.exp + kBias) << 52 | ((p.frac >> 8) & kFraction);
}

D pack(const Parts& p, Fp variant) {
    return {Word{p.sign} << 63 | pack_magnitude(p, variant)};
}

/// The signed significand of `p` at the larger exponent `exp`.
std::int64_t signed_frac_at(const Parts& p, int exp) {
    const int places = exp - p.exp;
    const auto frac = static_cast<std::int64_t>(places > 63 ? 0 : shift_sticky(p.frac, places));
    return p.sign ? -frac : frac;
}

Parts add_numbers(const Parts& a, const Parts& b) {
    const int exp = std::max(a.exp, b.exp);
    // Each term is below 2^61 in magnitude, so the sum fits in 64 signed bits.
    const std::int64_t total = signed_frac_at(a, exp) + signed_frac_at(b, exp);
    Parts sum{Kind::number, total < 0, exp, static_cast<Word>(total < 0 ? -total : total)};
    if (sum.frac >= 2 * kLeadingOne) {
        sum.frac = shift_sticky(sum.frac, 1);
        ++sum.exp;
    } else if (sum.frac != 0) {
        // Cancelling more than one place needs exponents at most one apart, where the guard bits
        // still hold everything shifted out, so no sticky bit is moved up into the result.
        const int places = std::countl_zero(sum.frac) - std::countl_zero(kLeadingOne);
        sum.frac <<= places;
        sum.exp -= places;
    }
    return sum;
}

Parts add_parts(Parts a, const Parts& b) {
    if (a.is_nan()) {
        return a;
    }
    if (b.is_nan()) {
        return b;
    }
    if (a.kind == Kind::infinity) {
        return b.kind == Kind::infinity && a.sign != b.sign ? Parts{} : a;
    }
    if (b.kind == Kind::infinity) {
        return b;
    }
    if (b.kind == Kind::zero) {
        if (a.kind == Kind::zero) {
            // The sum of two zeros is negative only when both are.
            a.sign = a.sign && b.sign;
        }
        return a;
    }
    return a.kind == Kind::zero ? b : add_numbers(a, b);
}

Parts mul_numbers(const Parts& a, const Parts& b, Fp variant) {
    const DoubleWord product = DoubleWord{a.frac} * b.frac;
    // Both significands lie in [2^60, 2^61), so the product has its leading one at bit 120 or 121;
    // `top` is 1 for the latter.
    const int top = static_cast<int>(product >> 121);
    Word high = static_cast<Word>(product >> (60 + top));
    const bool inexact = (product & ((DoubleWord{1} << (60 + top)) - 1)) != 0;
    // Packing sees no sticky bit, so an apparent tie is settled here.
    if (variant != Fp::chopping && (high & 0xFF) == 0x80 && (inexact || (high & 0x100))) {
        // This carries into the kept bits and clears the low byte, so `pack` cannot round up a
        // second time. An exact tie with an even kept part is left for `pack` to round down.
        high += 0x80;
    }
    return {Kind::number, a.sign, a.exp + b.exp + top, high};
}

Parts mul_parts(Parts a, Parts b, Fp variant) {
    // Both operands take the product's sign, so whichever one is returned below, even a NaN,
    // already carries it.
    a.sign = b.sign = a.sign != b.sign;
    if (a.is_nan()) {
        return a;
    }
    if (b.is_nan()) {
        return b;
    }
    if (a.kind == Kind::infinity) {
        return b.kind == Kind::zero ? Parts{} : a;
    }
    if (b.kind == Kind::infinity) {
        return a.kind == Kind::zero ? Parts{} : b;
    }
    if (a.kind == Kind::zero) {
        return a;
    }
    return b.kind == Kind::zero ? b : mul_numbers(a, b, variant);
}

/// A single's magnitude from a significand with 7 guard bits and its leading one at bit 30.
std::uint32_t round_single(Word significand, int exponent) {
    const Word rounded = add_rounding(significand, 7);
    const int carry = static_cast<int>(rounded >> 31);
    const auto fraction = static_cast<std::uint32_t>((rounded >> carry) >> 7) & kFractionMask;
    return fraction | static_cast<std::uint32_t>((exponent + carry) & 0xFF) << 23;
}

std::uint32_t narrow_with_denormals(const Parts& p) {
    if (p.kind == Kind::infinity) {
        return kSingleInfinity;
    }
    const Word significand = shift_sticky(p.frac, 30);
    if (p.is_nan()) {
        return kSingleInfinity | 0x100000 | static_cast<std::uint32_t>(significand);
    }
    if (p.exp < -151) {
        return 0;
    }
    // The result is denormal and chopped; the check above keeps this shift to 25 places at most.
    if (p.exp < -126) {
        return static_cast<std::uint32_t>((significand >> (-126 - p.exp)) >> 7) & kFractionMask;
    }
    return p.exp > 127 ? kSingleInfinity : round_single(significand, p.exp + 127);
}

std::uint32_t narrow_flushing(const Parts& p, Fp variant) {
    if (p.exp < -126) {
        return 0;
    }
    // Exponent 128 passes and gives field 255, which the console's arithmetic treats as an
    // ordinary exponent. Infinities and NaNs arrive with 1023 and both become infinity.
    if (p.exp > 128) {
        return kSingleInfinity;
    }
    if (variant == Fp::chopping) {
        const auto fraction = static_cast<std::uint32_t>(p.frac >> 37) & kFractionMask;
        return fraction | static_cast<std::uint32_t>(p.exp + 127) << 23;
    }
    return round_single(shift_sticky(p.frac, 30), p.exp + 127);
}

}  // namespace

D add(D a, D b, Fp variant) {
    return pack(add_parts(unpack(a, variant), unpack(b, variant)), variant);
}

D sub(D a, D b, Fp variant) {
    // The flip applies to every pattern, so a NaN taken from `b` comes out with its sign inverted.
    return add(a, D{b.bits ^ (Word{1} << 63)}, variant);
}

D mul(D a, D b, Fp variant) {
    return pack(mul_parts(unpack(a, variant), unpack(b, variant), variant), variant);
}

D widen(F a) {
    if (exponent_of(a.bits) != 255) {
        return {std::bit_cast<Word>(to_double(a))};
    }
    const std::uint32_t fraction = a.bits & kFractionMask;
    // The forced top bit keeps a NaN a NaN: 0x7F800001 has payload 0x400002 and widens to
    // 0x7FF8000040000000.
    const Word payload = fraction == 0 ? 0 : ((fraction << 1) | 0x400000) & kFractionMask;
    return {Word{a.bits & kSignBit} << 32 | kInfinity | payload << 29};
}

F narrow(D a, Fp variant) {
    const Parts p = unpack(a, variant);
    const std::uint32_t sign = p.sign ? kSignBit : 0;
    // A zero unpacks with exponent 0, which the helpers below would turn into the pattern of 1.0.
    if (p.kind == Kind::zero) {
        return bits(sign);
    }
    const bool denormals = variant == Fp::denormals;
    return bits(sign | (denormals ? narrow_with_denormals(p) : narrow_flushing(p, variant)));
}

}  // namespace trov::ee
