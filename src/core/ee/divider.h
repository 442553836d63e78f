// The console's divider: a radix-2 digit recurrence on a carry-save remainder, kept as counts in
// one word. Inline, so that a divide whose quotient lies near a boundary takes it without a call;
// its table of digits is made once, by the compiler, in divider_digits.cpp.
#pragma once

#include <array>
#include <cstdint>

#include "core/ee/float.h"

namespace trov::ee::units {

/// The divider's remainder as one word: for each of its places 0 to 24, how many of the carry-save
/// sum and carry words' bits there are set (0, 1 or 2), in a field of two bits from bit 15 up.
///
/// Selection adds the two words' top bits and reads the or of the bits below them, and a 3:2
/// compression's sum and majority of three bits count the bits it takes, so neither asks which
/// word holds a bit: the counts are all that the recurrence reads. A step multiplies the word by
/// four, which moves each count one place up, and adds the digit's addend as fields, a bit to each,
/// which stays within its field; the compression then keeps each field's low bit in place and
/// carries its high bit one place up, which leaves no field above 2. Place 25 is left out: it moves
/// only upward, and selection reads the counts from before the step that made the last digit
/// (below), no higher than place 24. Of place 24 the word keeps only the low bit, in bit 63: that
/// count is read only by the next selection, which weighs it by four modulo eight, or adds one to
/// it and keeps the low bit, and the step after moves it out; a count's high bit carried into
/// place 24 drops out in the same way.
namespace counted {

using Word = std::uint64_t;

inline constexpr unsigned kLowestField = 15;
inline constexpr Word kFieldOnes = 0xAAAA'AAAA'AAAA'8000;  // a count of one in every place

/// The high bits that a step carries one place up: every field's but the lowest's, which holds the
/// +1 digit's carried-in one beside its addend's bit, and place 24's, which has none in the word.
inline constexpr Word kCarriedUp = (kFieldOnes & ~(Word{1} << kLowestField)) << 1;

/// Each bit of a byte spread to the low bit of a field.
inline constexpr std::array<std::uint16_t, 256> kSpreadByte = [] {
    std::array<std::uint16_t, 256> table{};
    for (unsigned byte = 0; byte < 256; ++byte) {
        unsigned fields = 0;
        for (unsigned bit = 0; bit < 8; ++bit) {
            fields |= ((byte >> bit) & 1) << (2 * bit);
        }
        table[byte] = static_cast<std::uint16_t>(fields);
    }
    return table;
}();

/// A mantissa as counts: one in each place where it has a bit.
inline Word spread(std::uint32_t mantissa) {
    const Word low = kSpreadByte[static_cast<std::uint8_t>(mantissa)];
    const Word middle = kSpreadByte[static_cast<std::uint8_t>(mantissa >> 8)];
    const Word high = kSpreadByte[mantissa >> 16];
    return (low | middle << 16 | high << 32) << kLowestField;
}

/// Doubles the remainder, adds the addend and compresses. Adding each high bit once more to its
/// field carries it one place up and leaves the low bit.
inline Word step(Word remainder, Word addend) {
    const Word added = 4 * remainder + addend;
    return added + (added & kCarriedUp);
}

/// The remainder's counts at places 20 to 24 as the low nine bits of the table's index: the
/// places 21 to 25 that the step of the last digit moves them to, before its addend.
inline constexpr unsigned kIndexShift = kLowestField + 2 * 20;

/// The index's bit that says the last digit was zero.
inline constexpr unsigned kAfterZero = 1u << 10;

/// The table's entries: every index of the sums at places 21 to 25, and `kAfterZero`.
inline constexpr unsigned kDigitEntries = 1u << 11;

/// The next quotient digit plus one (0, 1 or 2 for -1, 0 and +1), by what the step of the last
/// digit leaves at places 21 to 25 before it compresses them: for each place, from bit 0 up in
/// fields of two bits, the count one place down before the step plus the addend's bit there, with
/// `kAfterZero` for a zero digit, whose addend is none.
///
/// After a non-zero digit, selection reads the compressed counts at places 22 to 25: each sum's
/// low bit and the high bit that the sum one place down carries. After a zero digit it reads the
/// doubled counts as they stand, which the compression would no longer tell. Either way the digit
/// follows from these sums alone, whichever divisor's bits made them: so one table serves every
/// divisor, where a table by the counts before the step and the last digit needs one row for each
/// divisor's three bits below its leading one. A division's digits come from 655 of the entries,
/// on 13 lines of the cache; the rows by divisor took 101.
struct alignas(64) DigitTable {
    std::array<std::uint8_t, kDigitEntries> digits;
};

extern const DigitTable kNextDigits;

/// Where the addend's places 21 to 24 lie in the word, and place 25's bit in the index (none in the
/// word: set in the inverse alone).
inline constexpr unsigned kFirstPlace = kLowestField + 2 * 21;
inline constexpr Word kPlace25 = Word{1} << 8;

// Whatever the counts, an index stays within the table: nine bits of them, and the larger of what
// an addend and a zero digit add.
static_assert((~Word{0} >> kIndexShift) + (~Word{0} >> kFirstPlace) + kPlace25 < kAfterZero);
static_assert((~Word{0} >> kIndexShift) + kAfterZero < kDigitEntries);

/// Where each digit plus one's entries begin: the index's part that its addend gives, the
/// addend's bits at places 21 to 24 and place 25's above them, or `kAfterZero` for no addend.
inline std::array<const std::uint8_t*, 3> digits_after(Word down, Word up) {
    const std::uint8_t* digits = kNextDigits.digits.data();
    return {digits + (down >> kFirstPlace), digits + kAfterZero,
            digits + (up >> kFirstPlace) + kPlace25};
}

/// The next digit plus one, from the remainder before the step of the last digit and where that
/// digit's entries begin.
inline unsigned next_digit(Word remainder, const std::uint8_t* digits) {
    return digits[remainder >> kIndexShift];
}

}  // namespace counted

/// The last of the 25 quotient digits plus one (0, 1 or 2 for -1, 0 and +1) that the recurrence
/// gives for two 24-bit mantissas. Inline, so that a divide whose quotient lies near a boundary
/// takes it without a call.
inline unsigned last_digit(std::uint32_t dividend, std::uint32_t divisor) {
    using namespace counted;
    constexpr int kDigits = 25;
    const Word down = spread(divisor) << 2;                         // the doubled divisor
    const Word up = kFieldOnes - down + (Word{1} << kLowestField);  // its inverse, and one
    const std::array<Word, 3> addend = {down, 0, up};               // by the digit plus one
    const std::array<const std::uint8_t*, 3> after = digits_after(down, up);
    Word remainder = spread(dividend);
    // A mantissa's leading one puts 001 in the bits that selection first reads: always +1.
    unsigned digit = 2;
    // Each digit from the counts before the last digit's step, and the step after. Unrolled, since
    // counting and branching would add a tenth to each step.
#pragma GCC unroll 24
    for (int i = 1; i < kDigits - 1; ++i) {
        const unsigned next = next_digit(remainder, after[digit]);
        remainder = step(remainder, addend[digit]);
        digit = next;
    }
    // Nothing reads the remainder after the last digit.
    return next_digit(remainder, after[digit]);
}

/// The 23-bit fraction of the quotient of two 24-bit mantissas.
///
/// Each digit keeps the remainder within the doubled divisor, so the digits make the integer below
/// the exact quotient of `dividend * 2^24 / divisor` or the one above it; an exact quotient leaves
/// no remainder and is the digits' own. The host's division gives the integer below, and the sum's
/// lowest bit, set where the last digit is not zero, tells the two apart: the recurrence need not
/// sum its digits.
inline std::uint32_t divide(std::uint32_t dividend, std::uint32_t divisor) {
    const std::uint64_t below = (std::uint64_t{dividend} << 24) / divisor;
    // The last digit plus one is odd for a zero digit, which leaves the sum's lowest bit clear.
    const unsigned last = last_digit(dividend, divisor);
    std::uint64_t quotient = below + ((below + last + 1) & 1);
    if (quotient > 0xFFFFFF) {
        quotient >>= 1;
    }
    return static_cast<std::uint32_t>(quotient) & kFractionMask;
}

}  // namespace trov::ee::units
