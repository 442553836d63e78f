#include "core/ee/units.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <random>

#include "tool/ee_tables/reference_units.h"

namespace trov::ee {
namespace {

constexpr std::uint32_t kLeadingOne = 0x800000;

// The divider's last bit follows the split of its carry-save remainder, not only its value: a
// remainder right in value but split otherwise changes about one quotient in 20,000, so the test
// takes a million pairs.
TEST(EeUnits, TheDividerGivesItsPlainStatementsQuotient) {
    std::mt19937 random(11);
    for (int i = 0; i < 1'000'000; ++i) {
        const std::uint32_t dividend = kLeadingOne | (random() & 0x7FFFFF);
        const std::uint32_t divisor = kLeadingOne | (random() & 0x7FFFFF);
        ASSERT_EQ(units::divide(dividend, divisor), reference::divide(dividend, divisor))
            << std::hex << dividend << " / " << divisor;
    }
}

// The divider's rows lie over each other, and a slot holds its row's digit only where that row's
// divisions read it: every entry they read must hold its own row's digit.
TEST(EeUnits, EveryEntryADivisionReadsHoldsItsRowsDigit) {
    using namespace units::counted;
    for (unsigned bits = 0; bits < 8; ++bits) {
        const std::array<bool, kRowEntries> reached = reachable_entries(bits);
        const unsigned start = kDigitRows.start[bits];
        ASSERT_LE(start + kRowEntries, kDigitSlots);
        for (unsigned entry = 0; entry < kRowEntries; ++entry) {
            if (reached[entry]) {
                ASSERT_EQ(kDigitRows.digits[start + entry], digit_after_step(bits, entry))
                    << "row " << bits << ", entry " << entry;
            }
        }
    }
}

/// A remainder with an entry's counts at places 20 to 24 and `c18`, `c19` at places 18 and 19.
units::counted::Word remainder_of(unsigned entry, unsigned c18, unsigned c19) {
    using namespace units::counted;
    Word remainder = Word{c18} << (kLowestField + 2 * 18) | Word{c19} << (kLowestField + 2 * 19);
    return remainder | Word{entry >> 2} << kIndexShift;
}

// And the entries a division reads must hold every division: each dividend's first entry is among
// them, and so is every entry that the divider's own step leads to from one of them, whatever the
// counts at places 18 and 19 and the divisor's bits 18 and 19. Nothing lower reaches place 20 in
// one step: a step moves each count one place up and carries at most one bit a place further.
TEST(EeUnits, NoStepLeadsADivisionOutOfTheEntriesItsRowReads) {
    using namespace units::counted;
    for (unsigned bits = 0; bits < 8; ++bits) {
        const std::array<bool, kRowEntries> reached = reachable_entries(bits);
        for (std::uint32_t low = 0; low < 8; ++low) {
            const Word remainder = spread(kLeadingOne | low << 20);
            ASSERT_TRUE(reached[(remainder >> kIndexShift) << 2 | 2]) << "dividend " << low;
        }
        for (unsigned entry = 0; entry < kRowEntries; ++entry) {
            if (!reached[entry]) {
                continue;
            }
            const unsigned next = digit_after_step(bits, entry);
            for (std::uint32_t below = 0; below < 4; ++below) {
                const Word down = spread(kLeadingOne | bits << 20 | below << 18) << 2;
                const Word up = kFieldOnes - down + (Word{1} << kLowestField);
                const std::array<Word, 3> addend = {down, 0, up};
                for (unsigned lower = 0; lower < 9; ++lower) {
                    const Word remainder = remainder_of(entry, lower % 3, lower / 3);
                    const Word after = step(remainder, addend[entry & 3]);
                    ASSERT_TRUE(reached[(after >> kIndexShift) << 2 | next])
                        << "row " << bits << ", entry " << entry << ", below " << below
                        << ", places 18 and 19 " << lower;
                }
            }
        }
    }
}

}  // namespace
}  // namespace trov::ee
