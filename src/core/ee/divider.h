// The console's divider: a radix-2 digit recurrence on a carry-save remainder, kept as counts in
// one word. Inline, so that a divide whose quotient lies near a boundary takes it without a call;
// its table of digits is made once, by the compiler, in divider_rows.cpp.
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
/// place 24 drops out in the same way. So the table of digits is read by nine bits rather than
/// ten, and half as large: the fewer lines a division reads, the fewer it finds gone from the
/// first-level cache, where its chain of reads waits for each.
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

/// The counts of places 20 to 23, from the lowest, and place 24's low bit, in the index's low nine
/// bits.
inline constexpr unsigned kIndexShift = kLowestField + 2 * 20;

/// A row's entries: the nine bits of counts and the last digit plus one, at (counts << 2) + last
/// + 1.
inline constexpr unsigned kRowEntries = 1u << 11;

/// The next quotient digit plus one (0, 1 or 2 for -1, 0 and +1), by the three fraction bits below
/// the divisor's leading one (the row), the remainder's counts at places 20 to 23 and place 24's
/// low bit before the step of the last digit, and that digit plus one (the entry).
///
/// After a non-zero digit selection reads the counts that the step left at places 22 to 25. Those
/// come from the counts before it at places 20 to 24 and the addend's places 21 to 25, which are
/// the doubled divisor's 0, its leading one and those three bits, or their inverse. After a zero
/// digit it reads the doubled counts before their compression, which the compressed ones no
/// longer tell: places 21 to 24 before the step.
std::uint8_t digit_after_step(unsigned bits, unsigned entry);

/// Which entries of its row a division reads: from a dividend's counts, the first digit +1 and
/// every step after, whatever the places below 20 carry up: 327 to 351 of each row's 2,048.
std::array<bool, kRowEntries> reachable_entries(unsigned bits);

/// The rows laid over each other, each from `start[bits]`, so that a slot that one row's division
/// reaches can hold another row's entry where that row's divisions never look, or where both
/// give the same digit. Laid end to end, the entries that divisions reach lay on 144 lines of the
/// cache; laid so, on 101: the fewer lines the model reads, the fewer it finds gone from the
/// first-level cache, where its chain of reads waits for each. The starts lie after the digits,
/// so that one address serves both.
inline constexpr unsigned kDigitSlots = 8'772;

struct alignas(64) DigitRows {
    std::array<std::uint8_t, kDigitSlots> digits;
    std::array<std::uint16_t, 8> start;
};

extern const DigitRows kDigitRows;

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
    const std::uint8_t* digits = &kDigitRows.digits[kDigitRows.start[(divisor >> 20) & 7]];
    Word remainder = spread(dividend);
    // A mantissa's leading one puts 001 in the bits that selection first reads: always +1.
    unsigned digit = 2;
    // Each digit from the counts before the last digit's step, and the step after. Unrolled, since
    // counting and branching would add a tenth to each step.
#pragma GCC unroll 24
    for (int i = 1; i < kDigits - 1; ++i) {
        const unsigned next = digits[(remainder >> kIndexShift) * 4 + digit];
        remainder = step(remainder, addend[digit]);
        digit = next;
    }
    // Nothing reads the remainder after the last digit.
    return digits[(remainder >> kIndexShift) * 4 + digit];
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
