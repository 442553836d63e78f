// The divider's table of digits, made by the compiler: every row's digits from the selection rule,
// and the rows laid over each other where the entries that divisions read allow it.
#include <array>
#include <cstdint>

#include "core/ee/digit_selection.h"
#include "core/ee/divider.h"

namespace trov::ee::units::counted {
namespace {

/// Where each row starts among the slots: each laid, in a search over the orders of the rows, where
/// its reached entries met the fewest lines not yet taken, and agreed with every reached entry
/// already there.
constexpr std::array<std::uint16_t, 8> kRowStart = {0, 781, 1730, 2825, 3662, 6724, 4675, 6209};

/// The count at `place` (20 to 24) of an entry; place 24 by its low bit alone, which is all that
/// selection reads of it.
constexpr unsigned count_at(unsigned entry, unsigned place) {
    return (entry >> (2 + 2 * (place - 20))) & (place == 24 ? 1 : 3);
}

/// The addend's bit at `place` (21 to 25) for the last digit, -1, 0 or +1: the doubled divisor's,
/// its leading one at place 24 and `bits` below it, or their inverse.
constexpr unsigned addend_bit(unsigned bits, int last, unsigned place) {
    const unsigned doubled_divisor = 1u << 3 | bits;  // places 21 to 25, from the lowest
    const unsigned bit = (doubled_divisor >> (place - 21)) & 1;
    return last == 0 ? 0 : last > 0 ? 1 - bit : bit;
}

constexpr std::uint8_t digit_of(unsigned bits, unsigned entry) {
    const int last = static_cast<int>(entry & 3) - 1;
    if (last > 1) {
        return 1;  // no digit is read as 3
    }
    std::array<unsigned, 4> seen{};  // places 22 to 25
    for (unsigned place = 22; place < 26; ++place) {
        if (last == 0) {
            seen[place - 22] = count_at(entry, place - 1);
            continue;
        }
        const auto added = [&](unsigned at) {
            return count_at(entry, at - 1) + addend_bit(bits, last, at);
        };
        seen[place - 22] = (added(place) & 1) + (added(place - 1) >> 1);
    }
    const unsigned estimate = (seen[1] + 2 * seen[2] + 4 * seen[3]) & 7;
    const Digit digit = select(estimate, seen[0] != 0);
    return digit == Digit::zero ? 1 : digit == Digit::plus ? 2 : 0;
}

/// The counts at places 20 to 24 that the step of the entry's last digit leaves, as an entry's
/// bits without the digit. Below place 20 the step's sums are not known: `added20` is the count
/// at place 19 plus the addend's bit at 20 (0 to 3), `carried19` the high bit that place 19's
/// sum carries up to place 20.
constexpr unsigned counts_after(unsigned bits, unsigned entry, unsigned added20,
                                unsigned carried19) {
    const int last = static_cast<int>(entry & 3) - 1;
    std::array<unsigned, 6> added{};  // places 19 to 24, from the counts one place down
    added[1] = added20;
    for (unsigned place = 21; place < 25; ++place) {
        added[place - 19] = count_at(entry, place - 1) + addend_bit(bits, last, place);
    }
    unsigned counts = 0;
    for (unsigned place = 20; place < 25; ++place) {
        const unsigned carried = place == 20 ? carried19 : added[place - 20] >> 1;
        const unsigned count = (added[place - 19] & 1) + carried;
        counts |= (place == 24 ? count & 1 : count) << (2 * (place - 20));
    }
    return counts;
}

constexpr std::array<std::uint8_t, kRowEntries> row_of(unsigned bits) {
    std::array<std::uint8_t, kRowEntries> row{};
    for (unsigned entry = 0; entry < kRowEntries; ++entry) {
        row[entry] = digit_of(bits, entry);
    }
    return row;
}

constexpr std::array<bool, kRowEntries> reachable_in(
    unsigned bits, const std::array<std::uint8_t, kRowEntries>& row) {
    std::array<bool, kRowEntries> reached{};
    std::array<std::uint16_t, kRowEntries> queue{};
    unsigned queued = 0;
    const auto reach = [&](unsigned entry) {
        if (!reached[entry]) {
            reached[entry] = true;
            queue[queued++] = static_cast<std::uint16_t>(entry);
        }
    };
    // A dividend's counts are 0 or 1 at places 20 to 22, its leading one at 23 and none at 24,
    // and its first digit is +1.
    for (unsigned low = 0; low < 8; ++low) {
        const unsigned counts = (low & 1) | (low & 2) << 1 | (low & 4) << 2 | 1u << 6;
        reach(counts << 2 | 2);
    }
    for (unsigned taken = 0; taken < queued; ++taken) {
        const unsigned entry = queue[taken];
        const unsigned next = row[entry];
        for (unsigned added20 = 0; added20 < 4; ++added20) {
            for (unsigned carried19 = 0; carried19 < 2; ++carried19) {
                reach(counts_after(bits, entry, added20, carried19) << 2 | next);
            }
        }
    }
    return reached;
}

/// The rows in their slots, and whether every slot that divisions read agrees with each row that
/// reads it.
struct LaidRows {
    DigitRows rows{};
    bool agree = true;
};

/// Every row's reached entries in its slots; a slot that no division reads keeps some row's digit.
constexpr LaidRows lay_rows() {
    LaidRows laid;
    laid.rows.start = kRowStart;
    std::array<bool, kDigitSlots> taken{};
    for (unsigned bits = 0; bits < 8; ++bits) {
        const std::array<std::uint8_t, kRowEntries> row = row_of(bits);
        const std::array<bool, kRowEntries> reached = reachable_in(bits, row);
        for (unsigned entry = 0; entry < kRowEntries; ++entry) {
            const unsigned slot = kRowStart[bits] + entry;
            const std::uint8_t digit = row[entry];
            if (reached[entry]) {
                laid.agree = laid.agree && (!taken[slot] || laid.rows.digits[slot] == digit);
                laid.rows.digits[slot] = digit;
                taken[slot] = true;
            } else if (!taken[slot]) {
                laid.rows.digits[slot] = digit;
            }
        }
    }
    return laid;
}

constexpr bool rows_fit() {
    for (const std::uint16_t start : kRowStart) {
        if (start + kRowEntries > kDigitSlots) {
            return false;
        }
    }
    return true;
}
static_assert(rows_fit());

constexpr LaidRows kLaidRows = lay_rows();
static_assert(kLaidRows.agree, "two rows meet in a slot that both read, with different digits");

}  // namespace

constexpr DigitRows kDigitRows = kLaidRows.rows;

std::uint8_t digit_after_step(unsigned bits, unsigned entry) {
    return digit_of(bits, entry);
}

std::array<bool, kRowEntries> reachable_entries(unsigned bits) {
    return reachable_in(bits, row_of(bits));
}

}  // namespace trov::ee::units::counted
