#include "core/ee/float.h"

#include <cmath>

#include "core/ee/add_quotient.h"
#include "core/ee/last_bits.h"
#include "core/ee/quotient_use.h"
#include "core/ee/units.h"

namespace trov::ee {
namespace {

constexpr int kExponentGap = 896;  // between a double's bias and a single's

void raise_flag(Flags* flags, bool Flags::*flag) {
    if (flags) {
        flags->*flag = true;
    }
}

/// Assembles a result, flushing or saturating an exponent that is out of range.
std::uint32_t pack(std::uint32_t sign, int exponent, std::uint32_t fraction, Flags* flags) {
    if (exponent <= 0) {
        raise_flag(flags, &Flags::underflow);
        return sign;
    }
    if (exponent > 255) {
        raise_flag(flags, &Flags::overflow);
        return sign | kMagnitudeMask;
    }
    return sign | static_cast<std::uint32_t>(exponent) << 23 | (fraction & kFractionMask);
}

int signed_exponent(std::uint32_t a) {
    return static_cast<int>(exponent_of(a));
}

/// What the adder keeps of an operand that lies `distance` binary places below the other.
std::uint32_t aligned(std::uint32_t a, int distance) {
    if (distance > 24) {
        return a & kSignBit;
    }
    return distance < 2 ? a : a & (~0u << (distance - 1));
}

/// Whether the plain truncated quotient is the divider's, from its remainder alone: for a quotient
/// of one or more when the remainder lies under the divisor less 2^22, for a quotient below one
/// when it lies under 2^22 and under the divisor less 2^23. A remainder of zero always does. From
/// there up the recurrence may end one unit above, as the split of its carry-save remainder
/// decides.
bool plain_quotient_holds(bool below_one, std::uint32_t divisor, std::uint64_t remainder) {
    constexpr std::uint32_t kHalfOfLeadingOne = kHiddenBit >> 1;  // 2^22
    if (!below_one) {
        return remainder < divisor - kHalfOfLeadingOne;
    }
    return remainder < kHalfOfLeadingOne && remainder < divisor - kHiddenBit;
}

/// `with_divider_fraction` for a dividend whose mantissa is one, from the table of the last bits of
/// reciprocals. Apart, and called last, so that the recurrence's way calls nothing: with no call
/// to keep its values across, it saves no registers and sets up no frame.
[[gnu::noinline]] std::uint32_t with_reciprocal_fraction(std::uint32_t head, std::uint32_t quotient,
                                                         std::uint32_t b) {
    const std::uint32_t above = last_bits::reciprocal_ends_above(b & kFractionMask);
    return head | ((quotient + above) & kFractionMask);
}

/// Joins to `head` the fraction of a quotient that lies so near a boundary that the divider's own
/// may differ from the plain one, `quotient`. Kept out of `div`, so that its common way calls
/// nothing. Nothing keeps the model's fractions: a race meets few such pairs again soon, and a
/// cache of them, fetched again after a frame's work, costs more than it spares.
[[gnu::noinline]] std::uint32_t with_divider_fraction(std::uint32_t head, std::uint64_t quotient,
                                                      std::uint32_t a, std::uint32_t b) {
    if ((a & kFractionMask) == 0) {
        return with_reciprocal_fraction(head, static_cast<std::uint32_t>(quotient), b);
    }
    return head | units::divide(mantissa_of(a), mantissa_of(b));
}

/// The fraction of `root`, a root with two bits below its last unit, or the one above it.
constexpr std::uint32_t root_fraction(std::uint32_t root, bool above) {
    return ((root >> 2) + above) & kFractionMask;
}

/// Joins to `head` the fraction of a root that only the table of last bits tells. Kept out of
/// `sqrt`, and called last, so that its common way sets up no frame.
[[gnu::noinline]] std::uint32_t with_tabled_root(std::uint32_t head, std::uint32_t key,
                                                 std::uint32_t root) {
    return head | root_fraction(root, last_bits::root_ends_above(key));
}

/// Joins to `head`, the root's sign and exponent, the root unit's fraction for a root key. The root
/// of the radicand scaled by 2^27 has two bits below the fraction's last; the unit keeps the plain
/// fraction when the true root lies in the lower half of its last unit, and above that the split
/// of its carry-save remainder decides: the distance below the unit's top tells near either end,
/// and the table of its last bits between. Nothing keeps these fractions, for the same reason as
/// the divider's.
std::uint32_t with_root_fraction(std::uint32_t head, std::uint32_t key) {
    // Below 2^52 the host's correctly rounded root never rounds up to the next integer.
    const std::uint64_t scaled = std::uint64_t{last_bits::radicand_of(key)} << 27;
    const auto root = static_cast<std::uint32_t>(
        std::sqrt(static_cast<double>(static_cast<std::int64_t>(scaled))));
    if ((root & 2) == 0) {
        return head | root_fraction(root, false);
    }
    const std::uint64_t below_top = last_bits::below_unit_top(scaled, root);
    if (last_bits::root_needs_table(below_top)) {
        return with_tabled_root(head, key, root);
    }
    return head | root_fraction(root, below_top < last_bits::kRootAlwaysAboveUnder);
}

}  // namespace

double to_double(std::uint32_t a) {
    const std::uint64_t sign = std::uint64_t{a & kSignBit} << 32;
    if (exponent_of(a) == 0) {
        return std::bit_cast<double>(sign);
    }
    const std::uint64_t magnitude = (a & kMagnitudeMask) + (std::uint64_t{kExponentGap} << 23);
    return std::bit_cast<double>(sign | magnitude << 29);
}

std::uint32_t from_double(double x, Round round, Flags* flags) {
    const auto pattern = std::bit_cast<std::uint64_t>(x);
    const std::uint32_t sign = static_cast<std::uint32_t>(pattern >> 32) & kSignBit;
    if (x == 0) {
        return sign;
    }
    if (std::isnan(x)) {
        raise_flag(flags, &Flags::invalid);
        return kMagnitudeMask;
    }
    // Exponent and fraction stay joined, so that a rounding carry moves into the exponent.
    std::uint64_t kept = (pattern << 1) >> 30;
    if (round == Round::nearest) {
        constexpr std::uint64_t kHalfUnit = 1 << 28;
        const std::uint64_t dropped = pattern & (2 * kHalfUnit - 1);
        kept += dropped > kHalfUnit || (dropped == kHalfUnit && (kept & 1));
    }
    const int exponent = static_cast<int>(kept >> 23) - kExponentGap;
    return pack(sign, exponent, static_cast<std::uint32_t>(kept), flags);
}

std::uint32_t add(std::uint32_t a, std::uint32_t b, Round round, Flags* flags) {
    // Two zeros, which is what the inline adder nearly always sends here, sum to a zero that is
    // negative only when both are.
    if (exponent_of(a) == 0 && exponent_of(b) == 0) {
        return a & b & kSignBit;
    }
    const int distance = signed_exponent(a) - signed_exponent(b);
    const double sum = to_double(aligned(a, -distance)) + to_double(aligned(b, distance));
    return from_double(sum, round, flags);
}

std::uint32_t sub(std::uint32_t a, std::uint32_t b, Round round, Flags* flags) {
    return add(a, b ^ kSignBit, round, flags);
}

std::uint32_t mul(std::uint32_t a, std::uint32_t b, Flags* flags) {
    const std::uint32_t sign = (a ^ b) & kSignBit;
    if (exponent_of(a) == 0 || exponent_of(b) == 0) {
        return sign;
    }
    std::uint64_t product = std::uint64_t{mantissa_of(a)} * mantissa_of(b);
    const std::uint64_t dropped = product & ((std::uint64_t{kHiddenBit} << (product >> 47)) - 1);
    if (dropped < 0x10000) {
        product = units::multiply(mantissa_of(a), mantissa_of(b));
    }
    const int top = static_cast<int>(product >> 47);
    const int exponent = signed_exponent(a) + signed_exponent(b) + top - 127;
    return pack(sign, exponent, static_cast<std::uint32_t>(product >> (23 + top)), flags);
}

F detail::product_beyond_range(F a, F b) {
    return bits(mul(a.bits, b.bits));
}

F detail::sum_beyond_range(F a, F b) {
    return bits(add(a.bits, b.bits));
}

namespace {

/// Whether `base + q` is also the sum for the quotient one unit above `q`, the divider's fraction
/// where it is not the plain one `q`. The adder, inline or general, aligns the smaller operand with
/// one guard bit: below a `base` whose exponent field lies `distance` above `q`'s, it keeps the
/// quotient's mantissa from bit `distance - 1` up, all of it at a distance of one, and from 24 on
/// at most its leading one. The unit above changes none of the bits kept unless all those below
/// are ones; a fraction of all ones goes to none under the same exponent, whose leading one is the
/// same.
bool sum_hides_last_unit(std::uint32_t base, std::uint32_t q) {
    const std::uint32_t base_exponent = exponent_of(base);
    const std::uint32_t q_exponent = exponent_of(q);
    if (base_exponent <= q_exponent) {
        return false;
    }
    const std::uint32_t distance = base_exponent - q_exponent;
    if (distance >= 24) {
        return true;
    }
    const std::uint32_t below_kept = (1u << (distance - 1)) - 1;
    return (q & below_kept) != below_kept;
}

/// `a / b`, where `plain_serves(q)` may accept the plain truncated quotient `q` where its remainder
/// leaves the divider's last bit open. Inlined into each caller, so that `div` asks nothing.
template <typename PlainServes>
[[gnu::always_inline]] inline std::uint32_t divide(std::uint32_t a, std::uint32_t b, Flags* flags,
                                                   PlainServes plain_serves) {
    const std::uint32_t sign = (a ^ b) & kSignBit;
    const std::uint32_t ea = a & kExponentMask;
    const std::uint32_t eb = b & kExponentMask;
    if (eb == 0) {
        raise_flag(flags, ea == 0 ? &Flags::invalid : &Flags::divide);
        return sign | kMagnitudeMask;
    }
    if (ea == 0) {
        return sign;
    }
    const std::uint32_t dividend = mantissa_of(a);
    const std::uint32_t divisor = mantissa_of(b);
    const bool below_one = dividend < divisor;
    // The exponent fields subtracted where they stand, with the bias less one, and the one more
    // that a quotient of one or more takes. In range, that is the result's exponent field.
    const std::uint32_t exponent = ea - eb + (126u << 23) + (below_one ? 0 : kHiddenBit);
    if (exponent - kHiddenBit >= 255u << 23) [[unlikely]] {
        const int power = signed_exponent(a) - signed_exponent(b) + 126 + !below_one;
        return pack(sign, power, 0, flags);
    }
    const std::uint32_t head = sign | exponent;
    const std::uint64_t scaled = std::uint64_t{dividend} << (below_one ? 24 : 23);
    // Both from one host division.
    const std::uint64_t quotient = scaled / divisor;
    const std::uint64_t remainder = scaled % divisor;
    const std::uint32_t plain = head | (static_cast<std::uint32_t>(quotient) & kFractionMask);
    if (plain_quotient_holds(below_one, divisor, remainder) || plain_serves(plain)) {
        return plain;
    }
    return with_divider_fraction(head, quotient, a, b);
}

}  // namespace

std::uint32_t div(std::uint32_t a, std::uint32_t b, Flags* flags) {
    return divide(a, b, flags, [](std::uint32_t) { return false; });
}

std::uint32_t div(std::uint32_t a, std::uint32_t b) {
    return divide(a, b, nullptr, [](std::uint32_t) { return false; });
}

// Where the model runs, its fraction is the plain one or one unit above it. Each digit keeps the
// remainder within the doubled divisor either way, so the digits, with the remainder the last one
// would leave, make a quotient within one unit of the exact one: the integer below the exact one
// or the one above it, since an exact one with no fraction has no remainder and takes the plain
// way. A quotient of one or more drops one more bit, which leaves the plain fraction or the one
// above it too.
std::uint32_t add_quotient(std::uint32_t base, std::uint32_t a, std::uint32_t b) {
    const auto hides = [base](std::uint32_t plain) { return sum_hides_last_unit(base, plain); };
    return (bits(base) + bits(divide(a, b, nullptr, hides))).bits;
}

PlainQuotient plain_quotient(std::uint32_t a, std::uint32_t b) {
    bool open = false;
    const auto leave_open = [&open](std::uint32_t) {
        open = true;
        return true;
    };
    const std::uint32_t plain = divide(a, b, nullptr, leave_open);
    return {plain, open};
}

std::uint32_t sqrt(std::uint32_t a, Flags* flags) {
    if (exponent_of(a) == 0) {
        return 0;
    }
    if (a & kSignBit) {
        raise_flag(flags, &Flags::invalid);
    }
    const std::uint32_t head = ((exponent_of(a) + 127) >> 1) << 23;
    // The fraction and the lowest exponent bit decide the root's fraction.
    return with_root_fraction(head, last_bits::root_key(a));
}

std::uint32_t rsqrt(std::uint32_t a, std::uint32_t b, Flags* flags) {
    return div(a, sqrt(b, flags), flags);
}

std::uint32_t madd(std::uint32_t acc, std::uint32_t a, std::uint32_t b) {
    Flags flags;
    const std::uint32_t product = mul(a, b, &flags);
    return flags.overflow ? product : add(acc, product);
}

std::uint32_t msub(std::uint32_t acc, std::uint32_t a, std::uint32_t b) {
    Flags flags;
    const std::uint32_t product = mul(a, b, &flags);
    return flags.overflow ? product ^ kSignBit : sub(acc, product);
}

std::uint32_t from_int(std::int32_t i, Round round) {
    return from_double(i, round);
}

std::int32_t to_fixed(std::uint32_t a, int power) {
    return to_int(from_double(std::ldexp(to_double(a), power)));
}

std::uint32_t from_fixed(std::int32_t i, int power) {
    return from_double(std::ldexp(static_cast<double>(i), -power));
}

}  // namespace trov::ee
