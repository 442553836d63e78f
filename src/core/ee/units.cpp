#include "core/ee/units.h"

#include <array>

#include "core/ee/float.h"

namespace trov::ee::units {
namespace {

using Word = std::uint64_t;

/// A number kept as two words whose sum it is.
struct CarrySave {
    Word sum;
    Word carry;
};

CarrySave compress(Word x, Word y, Word z) {
    return {x ^ y ^ z, ((x & y) | (x & z) | (y & z)) << 1};
}

/// The multiplier's rows. A negative row is only inverted; `negation` holds the one it lacks.
struct PartialProducts {
    std::array<Word, 13> row;
    std::array<Word, 12> negation;
};

PartialProducts booth_rows(std::uint32_t a, std::uint32_t b) {
    // Indexed by three neighbouring bits of b.
    constexpr std::array<Word, 8> kMagnitude = {0, 1, 1, 2, 2, 1, 1, 0};
    constexpr std::array<Word, 8> kNegative = {0, 0, 0, 0, 1, 1, 1, 0};

    PartialProducts rows;
    for (unsigned i = 0; i < 12; ++i) {
        const unsigned digit = ((b << 1) >> (2 * i)) & 7;
        rows.row[i] = ((kMagnitude[digit] * a) ^ (0 - kNegative[digit])) << (2 * i);
        rows.negation[i] = kNegative[digit] << (2 * i);
    }
    rows.row[12] = Word{a} << 24;
    return rows;
}

/// A quotient or root digit as masks, so that a step needs no branch. Neither set means 0.
struct Digit {
    Word plus;
    Word minus;

    Word non_zero() const { return plus | minus; }
    Word value() const { return (plus & 1) | minus; }
};

/// Estimates the remainder's sign from the bits of `seen` at `position` and above.
Digit select_digit(const CarrySave& seen, unsigned position) {
    constexpr unsigned kZeroDigits = 0xC001;
    const Word estimate = ((seen.carry >> position) + (seen.sum >> position)) & 7;
    const Word index = (estimate << 1) | (((seen.carry | seen.sum) >> (position - 1)) & 1);
    const Word non_zero = Word{(kZeroDigits >> index) & 1} - 1;
    const Word negative = 0 - (estimate >> 2);
    return {non_zero & ~negative, non_zero & negative};
}

/// The partial remainder of a digit recurrence, and the copy of it that digit selection looks at.
struct Remainder {
    CarrySave value;
    CarrySave seen;

    explicit Remainder(Word start) : value{start, 0}, seen{start, 0} {}

    /// Doubles the remainder and adds `addend`. After a zero digit the selection sees the doubled
    /// words before they are compressed.
    void step(Digit digit, Word addend, Word carry_in) {
        const CarrySave doubled{value.sum << 1, value.carry << 1};
        value = compress(doubled.sum, doubled.carry, addend);
        value.carry |= carry_in;
        const Word moved = digit.non_zero();
        seen.sum = (value.sum & moved) | (doubled.sum & ~moved);
        seen.carry = (value.carry & moved) | (doubled.carry & ~moved);
    }
};

}  // namespace

std::uint64_t multiply(std::uint32_t a, std::uint32_t b) {
    const auto [pp, n] = booth_rows(a, b);
    const CarrySave t1 = compress(pp[1], pp[2], pp[3]);
    const CarrySave t2 = compress(pp[0], t1.sum, t1.carry);
    const CarrySave t3 = compress(pp[5], pp[6] | n[5], pp[7] | n[6]);
    const CarrySave t4 = compress(t3.sum, pp[4], t3.carry);
    const CarrySave t5 = compress(pp[9] | n[8], pp[10] | n[9], pp[11] | n[10]);
    const CarrySave t6 = compress(t5.sum, pp[8] | n[7], t5.carry);
    const CarrySave t7 = compress(t4.sum, t2.carry, t4.carry);
    const CarrySave t8 = compress(t6.sum, pp[12] | n[11], t6.carry);
    const CarrySave t9 = compress(t2.sum, t7.sum, t7.carry);
    const CarrySave t10 = compress(t8.sum, t8.carry, t9.carry);
    const CarrySave t11 = compress(t9.sum, t10.sum, t10.carry);

    constexpr Word kAddedBits = 0xFFFF'FFFF'0000;
    return ((t11.sum & kAddedBits) + (t11.carry & kAddedBits)) & kAddedBits;
}

std::uint32_t divide(std::uint32_t dividend, std::uint32_t divisor) {
    const Word doubled = Word{divisor} << 1;
    Remainder remainder(dividend);
    Word quotient = 0;
    for (int i = 0; i < 25; ++i) {
        const Digit digit = select_digit(remainder.seen, 23);
        remainder.step(digit, (~doubled & digit.plus) | (doubled & digit.minus), digit.plus & 1);
        quotient = 2 * quotient + digit.value();
    }
    if (quotient > 0xFFFFFF) {
        quotient >>= 1;
    }
    return static_cast<std::uint32_t>(quotient) & kFractionMask;
}

std::uint32_t root(std::uint32_t radicand) {
    Remainder remainder(radicand);
    Word result = 0;
    for (int n = 24; n >= 0; --n) {
        const Digit digit = select_digit(remainder.seen, 24);
        const Word place = Word{1} << n;
        const Word addend = (~(result + place) & digit.plus) | ((result - place) & digit.minus);
        result += digit.value() * (place << 1);
        remainder.step(digit, addend & ~Word{1}, digit.plus & 2);
    }
    return static_cast<std::uint32_t>(result >> 2) & kFractionMask;
}

}  // namespace trov::ee::units
