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

constexpr CarrySave compress(Word x, Word y, Word z) {
    return {x ^ y ^ z, ((x & y) | (x & z) | (y & z)) << 1};
}

/// Bit 2i is set where the Booth digit i of `b` is negative.
Word negative_digits(std::uint32_t b) {
    const Word bits = Word{b} << 1;  // digit i reads bits 2i to 2i + 2 of this
    return (bits >> 2) & ~((bits >> 1) & bits) & 0x555555;
}

/// The multiplier's rows 0 to 7 cut to the low 16 bits, where the adder drops its carries. Rows 8
/// and up begin above them. A negative row is only inverted; its missing one is a negation bit.
std::array<Word, 8> low_rows(std::uint32_t a, std::uint32_t b, Word negative) {
    constexpr std::array<Word, 8> kMagnitude = {0, 1, 1, 2, 2, 1, 1, 0};  // by 3 bits of b
    std::array<Word, 8> rows;
    for (unsigned i = 0; i < 8; ++i) {
        const unsigned digit = ((b << 1) >> (2 * i)) & 7;
        const Word inverted = 0 - ((negative >> (2 * i)) & 1);
        rows[i] = (((kMagnitude[digit] * a) ^ inverted) << (2 * i)) & 0xFFFF;
    }
    return rows;
}

/// 1 when the sum and carry words of the reduction tree carry out of their low 16 bits, the carry
/// the multiplier loses. Rows 8 and up are zero there, so only the steps they do not empty remain.
constexpr Word lost_carry(const std::array<Word, 8>& pp, Word negative) {
    const Word n5 = negative & (Word{1} << 10);
    const Word n6 = negative & (Word{1} << 12);
    const Word n7 = negative & (Word{1} << 14);
    const CarrySave t1 = compress(pp[1], pp[2], pp[3]);
    const CarrySave t2 = compress(pp[0], t1.sum, t1.carry);
    const CarrySave t3 = compress(pp[5], pp[6] | n5, pp[7] | n6);
    const CarrySave t4 = compress(t3.sum, pp[4], t3.carry);
    const CarrySave t7 = compress(t4.sum, t2.carry, t4.carry);
    const CarrySave t9 = compress(t2.sum, t7.sum, t7.carry);
    const CarrySave t10 = compress(n7, 0, t9.carry);
    const CarrySave t11 = compress(t9.sum, t10.sum, t10.carry);
    return ((t11.sum & 0xFFFF) + (t11.carry & 0xFFFF)) >> 16;
}

/// Digits 0 to 7's negative bits, packed into one byte.
constexpr unsigned negative_byte(Word negative) {
    Word packed = negative & 0x5555;
    packed = (packed | (packed >> 1)) & 0x3333;
    packed = (packed | (packed >> 2)) & 0x0F0F;
    return static_cast<unsigned>((packed | (packed >> 4)) & 0xFF);
}

/// The lost carry for an `a` whose low 16 bits are zero, as most are that reach the multiplier.
/// Its low rows are then zero, or all ones from their place up when negative, so that only the
/// signs of digits 0 to 7 decide the carry.
constexpr std::array<std::uint8_t, 256> kLostCarryOfRoundA = [] {
    std::array<std::uint8_t, 256> table{};
    for (unsigned signs = 0; signs < 256; ++signs) {
        Word negative = 0;
        std::array<Word, 8> rows{};
        for (unsigned i = 0; i < 8; ++i) {
            const Word bit = (signs >> i) & 1;
            negative |= bit << (2 * i);
            rows[i] = ((0 - bit) << (2 * i)) & 0xFFFF;
        }
        table[signs] = static_cast<std::uint8_t>(lost_carry(rows, negative));
    }
    return table;
}();

Word lost_carry(std::uint32_t a, std::uint32_t b, Word negative) {
    if ((a & 0xFFFF) == 0) {
        return kLostCarryOfRoundA[negative_byte(negative)];
    }
    return lost_carry(low_rows(a, b, negative), negative);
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
    // The tree adds every row exactly but for the negation bits of rows 0 to 4, and the final adder
    // drops the low 16 bits of its two words. What those bits held is the low 16 bits of the tree's
    // total, plus 2^16 when they carried out.
    const Word negative = negative_digits(b);
    const Word unused_negations = negative & 0x155;
    const Word total = Word{a} * b - unused_negations;
    const Word lost = lost_carry(a, b, negative);
    constexpr Word kAddedBits = 0xFFFF'FFFF'0000;
    return ((total & kAddedBits) - (lost << 16)) & kAddedBits;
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
