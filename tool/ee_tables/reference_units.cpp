/*
 * Computes sums, products, quotients and roots of 32-bit float patterns. `multiply`, `divide` and
 * `root` work on bare mantissas and hold running values as a sum word and a carry word. `mul`,
 * `div` and `sqrt` deal with sign and exponent, and call those units only where exact integer
 * arithmetic does not settle the fraction. `add` goes through doubles instead. A zero exponent
 * counts as zero, and exponent 255 is an ordinary number, not infinity or NaN. Nothing is kept
 * between calls.
 */
#include "tool/ee_tables/reference_units.h"

#include <array>
#include <cmath>

namespace trov::ee::reference {
namespace {

using Word = std::uint64_t;

constexpr Word kWords48 = (Word{1} << 48) - 1;
constexpr std::uint32_t kFraction = 0x7FFFFF;
constexpr std::uint32_t kHidden = 0x800000;
constexpr std::uint32_t kZeroDigits = 0xC001;  // bit j set: selection index j gives digit 0

struct CarrySave {
    Word sum;
    Word carry;
};

// Turns three addends into two with the same total modulo 2^48, without passing carries along: 1,
// 1 and 1 give sum 1 and carry 2.
CarrySave compress(Word x, Word y, Word z) {
    return {(x ^ y ^ z) & kWords48, (((x & y) | (x & z) | (y & z)) << 1) & kWords48};
}

unsigned bit(Word word, unsigned place) {
    return static_cast<unsigned>(word >> place) & 1;
}

std::uint32_t exponent(std::uint32_t a) {
    return (a >> 23) & 0xFF;
}

std::uint32_t mantissa(std::uint32_t a) {
    return (a & kFraction) | kHidden;
}

/// -1, 0 or +1 from the seen words, reading three bits from `place` up and the bit below.
int select(Word seen_carry, Word seen_sum, unsigned place) {
    // Carries from below `place` are not seen, so this is an estimate, read as a signed three-bit
    // number. 1 gives +1 and 5 gives -1, while 7 stands for -1 and is close enough to zero to give
    // 0. `place` must be at least 1.
    const Word c = (seen_carry >> place) + (seen_sum >> place);
    const unsigned j = static_cast<unsigned>((c & 7) << 1) | bit(seen_carry | seen_sum, place - 1);
    if (bit(kZeroDigits, j)) {
        return 0;
    }
    return bit(c, 2) == 0 ? 1 : -1;
}

/// The exact value of a pattern; every zero exponent is a zero with the pattern's sign.
double value_of(std::uint32_t a) {
    const double sign = (a & 0x8000'0000) != 0 ? -1.0 : 1.0;
    if (exponent(a) == 0) {
        return sign * 0.0;
    }
    // 150 is the bias of 127 plus the 23 places of the integer mantissa: 0x3F800000 gives 2^23
    // times 2^-23, which is 1.
    return sign * std::ldexp(mantissa(a), static_cast<int>(exponent(a)) - 150);
}

/// What the adder keeps of an operand that lies `distance` binary places below the other: one
/// guard bit below the other's last place.
std::uint32_t kept_of(std::uint32_t a, int distance) {
    if (distance > 24) {
        return a & 0x8000'0000;
    }
    // At distance 4 the low three bits go. A distance below 2, which includes the negative one of
    // the larger operand, leaves the pattern whole.
    return distance >= 2 ? a & (~0u << (distance - 1)) : a;
}

/// The value cut toward zero to 24 significant bits, flushed below 2^-126 and saturated from 2^129.
std::uint32_t chopped(double x) {
    const std::uint32_t sign = std::signbit(x) ? 0x8000'0000 : 0;
    if (x == 0) {
        return sign;
    }
    int power = 0;
    const double fraction = std::frexp(std::fabs(x), &power);
    // `frexp` returns a fraction from 0.5 up to 1, so its power is one above the pattern's
    // exponent: 1.0 is 0.5 times 2^1, and 1 + 126 gives 127.
    const int biased = power + 126;
    if (biased <= 0) {
        return sign;
    }
    if (biased >= 256) {
        return sign | 0x7FFF'FFFF;
    }
    const auto bits = static_cast<std::uint32_t>(std::ldexp(fraction, 24));
    return sign | static_cast<std::uint32_t>(biased) << 23 | (bits & kFraction);
}

}  // namespace

// Recodes `b` into twelve digits from -2 to +2, makes a row of `a` for each, and compresses the
// rows to two words. The grouping of the rows matters: it decides how the total splits between
// those words, and so which low carries are lost at the end.
std::uint64_t multiply(std::uint32_t a, std::uint32_t b) {
    std::array<Word, 13> pp{};
    std::array<Word, 12> negation{};
    for (unsigned i = 0; i < 12; ++i) {
        // Each digit reads two bits and the one below them. For b = 3 the first digit is -1 and
        // the second +1, which is 4 - 1.
        const int below = i == 0 ? 0 : static_cast<int>(bit(b, 2 * i - 1));
        const int digit =
            below + static_cast<int>(bit(b, 2 * i)) - 2 * static_cast<int>(bit(b, 2 * i + 1));
        const Word magnitude = static_cast<Word>(digit < 0 ? -digit : digit) * a;
        // Inverting gives the negative less one; the one that completes it is held apart in
        // `negation`.
        const Word row = digit < 0 ? ~magnitude : magnitude;
        pp[i] = (row << (2 * i)) & kWords48;
        negation[i] = digit < 0 ? Word{1} << (2 * i) : 0;
    }
    // The last digit counts bit 23 of `b` as negative. This row makes it positive again, which is
    // right only if that bit is set, as it is in a mantissa.
    pp[12] = (Word{a} << 24) & kWords48;
    const CarrySave t1 = compress(pp[1], pp[2], pp[3]);
    const CarrySave t2 = compress(pp[0], t1.sum, t1.carry);
    // A row's completing one fits into the next row by a plain OR, because that row is shifted two
    // places further and has zeros there.
    const CarrySave t3 = compress(pp[5], pp[6] | negation[5], pp[7] | negation[6]);
    const CarrySave t4 = compress(t3.sum, pp[4], t3.carry);
    const CarrySave t5 = compress(pp[9] | negation[8], pp[10] | negation[9], pp[11] | negation[10]);
    const CarrySave t6 = compress(t5.sum, pp[8] | negation[7], t5.carry);
    const CarrySave t7 = compress(t4.sum, t2.carry, t4.carry);
    const CarrySave t8 = compress(t6.sum, pp[12] | negation[11], t6.carry);
    const CarrySave t9 = compress(t2.sum, t7.sum, t7.carry);
    const CarrySave t10 = compress(t8.sum, t8.carry, t9.carry);
    const CarrySave t11 = compress(t9.sum, t10.sum, t10.carry);
    constexpr Word kKept = kWords48 & ~Word{0xFFFF};
    // The low 16 bits are cleared in both words before the addition. If both had bit 15 set, an
    // exact sum would carry into bit 16; this one does not.
    return ((t11.sum & kKept) + (t11.carry & kKept)) & kWords48;
}

// Finds one signed digit a step while the remainder stays split between `s` and `k`. Both
// arguments need their leading one at bit 23.
std::uint32_t divide(std::uint32_t dividend, std::uint32_t divisor) {
    Word s = dividend;
    Word k = 0;
    Word ks = 0;
    Word ss = dividend;
    std::int64_t q = 0;
    const Word dv = Word{divisor} << 1;
    for (int i = 0; i < 25; ++i) {
        s <<= 1;
        const Word t = k << 1;
        const Word x = s ^ t;
        const Word y = s & t;
        const int digit = select(ks, ss, 23);
        if (digit == 0) {
            // For digit 0 the next selection sees the shifted words as they were before
            // compression, so these copies must be taken before `s` and `k` change.
            ks = t & 0xFFFF'FFFF;
            ss = s & 0xFFFF'FFFF;
            s = x;
            k = y << 1;
        } else if (digit > 0) {
            // Subtracts `dv` by adding its complement; the 1 set in `k` completes the negative.
            s = ~(dv ^ x);
            k = (((y | (~dv & x)) & ~Word{1}) << 1) | 1;
            ks = k & 0xFFFF'FFFF;
            ss = s & 0xFFFF'FFFF;
        } else {
            s = dv ^ x;
            k = (y | (dv & x)) << 1;
            ks = k & 0xFFFF'FFFF;
            ss = s & 0xFFFF'FFFF;
        }
        // Digits may be negative: 1, 0, -1 reads as 4 - 1 = 3.
        q = 2 * q + digit;
    }
    // A dividend not below the divisor yields 25 bits, so one is dropped. Equal mantissas give
    // 2^24, which becomes 2^23 with fraction 0.
    if (q > 0xFFFFFF) {
        q >>= 1;
    }
    return static_cast<std::uint32_t>(q) & kFraction;
}

std::uint32_t root(std::uint32_t radicand) {
    Word s = radicand;
    Word k = 0;
    Word ks = 0;
    Word ss = s;
    Word r = 0;
    for (int n = 24; n >= 0; --n) {
        // Selection sits one place higher than in `divide`, since a shifted radicand fills 25
        // bits.
        const int digit = select(ks, ss, 24);
        const Word t = k << 1;
        s <<= 1;
        const Word x = s ^ t;
        const Word y = s & t;
        const Word place = Word{1} << n;
        // `p` and `m` must be formed from `r` before this step's digit is added to it.
        const Word p = ~(r + place);
        const Word m = r - place;
        r += static_cast<Word>(static_cast<std::int64_t>(digit)) * (place << 1);
        // The last digit only goes into the root; no later step needs the remainder.
        if (n == 0) {
            break;
        }
        if (digit == 0) {
            ks = t & 0xFFFF'FFFF;
            ss = s & 0xFFFF'FFFF;
            s = x;
            k = y << 1;
        } else if (digit > 0) {
            // `r + place` is even here, so `p` ends in 1. That 1 is cleared from `p` and added
            // with the completing one, together the 2.
            k = (((y | (x & p)) & ~Word{1}) << 1) | 2;
            s = x ^ (p & ~Word{1});
            ks = k & 0xFFFF'FFFF;
            ss = s & 0xFFFF'FFFF;
        } else {
            k = (y | (x & m)) << 1;
            s = x ^ (m & ~Word{1});
            ks = k & 0xFFFF'FFFF;
            ss = s & 0xFFFF'FFFF;
        }
    }
    return static_cast<std::uint32_t>(r >> 2) & kFraction;
}

std::uint32_t add(std::uint32_t a, std::uint32_t b) {
    const int distance = static_cast<int>(exponent(a)) - static_cast<int>(exponent(b));
    const std::uint32_t x = kept_of(a, -distance);
    const std::uint32_t y = kept_of(b, distance);
    // After trimming, the operands span at most 49 bits, so the sum in doubles is exact and only
    // `chopped` loses bits.
    const double sum = value_of(x) + value_of(y);
    if (sum == 0) {
        // A zero sum is negative only if both operands are: 1 + -1 gives +0.
        return x & y & 0x8000'0000;
    }
    return chopped(sum);
}

std::uint32_t mul(std::uint32_t a, std::uint32_t b) {
    const std::uint32_t sign = (a ^ b) & 0x8000'0000;
    if (exponent(a) == 0 || exponent(b) == 0) {
        return sign;
    }
    Word product = Word{mantissa(a)} * mantissa(b);
    const unsigned top = bit(product, 47);
    const Word low = product & ((Word{1} << (23 + top)) - 1);
    // A carry lost from the low 16 bits is worth 0x10000. A low part at least that large can give
    // it up without changing the fraction, so the exact product stands.
    if (low < 0x10000) {
        product = multiply(mantissa(a), mantissa(b));
    }
    // The product may have been replaced, so its top bit is read again.
    const unsigned top_now = bit(product, 47);
    const int e = static_cast<int>(exponent(a) + exponent(b) + top_now) - 127;
    if (e <= 0) {
        return sign;
    }
    if (e > 255) {
        return sign | 0x7FFF'FFFF;
    }
    return sign | static_cast<std::uint32_t>(e) << 23 |
           (static_cast<std::uint32_t>(product >> (23 + top_now)) & kFraction);
}

std::uint32_t div(std::uint32_t a, std::uint32_t b) {
    const std::uint32_t sign = (a ^ b) & 0x8000'0000;
    // Tested before the dividend, so zero over zero saturates as well.
    if (exponent(b) == 0) {
        return sign | 0x7FFF'FFFF;
    }
    if (exponent(a) == 0) {
        return sign;
    }
    const bool at_least = (a & kFraction) >= (b & kFraction);
    // Equal exponents give 127 when the dividend's mantissa is at least the divisor's, and 126
    // when the quotient is below one.
    const int e = static_cast<int>(exponent(a)) - static_cast<int>(exponent(b)) + 126 + at_least;
    if (e <= 0) {
        return sign;
    }
    if (e >= 256) {
        return sign | 0x7FFF'FFFF;
    }
    const Word n = Word{mantissa(a)} << (at_least ? 23 : 24);
    const Word q0 = n / mantissa(b);
    const Word r = n % mantissa(b);
    // With `at_least` the unit drops its last digit. If the remainder is under half the divisor,
    // that digit's place is 0 and can absorb an excess of one, so the exact quotient serves.
    const std::uint32_t q = r == 0 || (at_least && 2 * r < mantissa(b))
                                ? static_cast<std::uint32_t>(q0) & kFraction
                                : divide(mantissa(a), mantissa(b));
    return sign | static_cast<std::uint32_t>(e) << 23 | q;
}

// The sign is ignored: a negative pattern gives the root of its magnitude.
std::uint32_t sqrt(std::uint32_t a) {
    if (exponent(a) == 0) {
        return 0;
    }
    // An even biased exponent is an odd power of two, so the mantissa is doubled: 2.0 has exponent
    // 128 and gets (128 + 127) >> 1 = 127.
    const unsigned p = bit(a, 23) == 0 ? 1 : 0;
    const Word shifted = Word{mantissa(a)} << (27 + p);
    auto h = static_cast<Word>(std::sqrt(static_cast<long double>(shifted)));
    while (h * h > shifted) {
        --h;
    }
    while ((h + 1) * (h + 1) <= shifted) {
        ++h;
    }
    // Two bits of `h` lie below the fraction. When the upper one is 0, an excess of one there
    // cannot reach the fraction, and the unit need not run.
    const std::uint32_t fraction =
        bit(h, 1) == 0 ? static_cast<std::uint32_t>(h >> 2) & kFraction : root(mantissa(a) << p);
    return ((exponent(a) + 127) >> 1) << 23 | fraction;
}

std::int32_t order_key(std::uint32_t a) {
    if (exponent(a) == 0) {
        return 0;
    }
    // Without its sign bit the pattern already sorts by magnitude, and negating it cannot
    // overflow.
    const auto magnitude = static_cast<std::int32_t>(a & 0x7FFF'FFFF);
    return (a & 0x8000'0000) != 0 ? -magnitude : magnitude;
}

}  // namespace trov::ee::reference
