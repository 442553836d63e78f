// The divider's table of digits, made by the compiler from the selection rule.
#include <array>
#include <cstdint>

#include "core/ee/digit_selection.h"
#include "core/ee/divider.h"

namespace trov::ee::units::counted {
namespace {

/// The sum at `place` (21 to 25) of an index: the count one place down before the step plus the
/// addend's bit.
constexpr unsigned sum_at(unsigned index, unsigned place) {
    return (index >> (2 * (place - 21))) & 3;
}

/// What selection reads at `place` (22 to 25) after the step: the doubled count as it stands
/// after a zero digit, else the compressed count, the sum's low bit and the bit carried from the
/// sum one place down.
constexpr unsigned seen_at(unsigned index, unsigned place) {
    if ((index & kAfterZero) != 0) {
        return sum_at(index, place);
    }
    return (sum_at(index, place) & 1) + (sum_at(index, place - 1) >> 1);
}

constexpr std::uint8_t digit_of(unsigned index) {
    const unsigned estimate =
        (seen_at(index, 23) + 2 * seen_at(index, 24) + 4 * seen_at(index, 25)) & 7;
    const Digit digit = select(estimate, seen_at(index, 22) != 0);
    return digit == Digit::zero ? 1 : digit == Digit::plus ? 2 : 0;
}

constexpr DigitTable table_of_digits() {
    DigitTable table{};
    for (unsigned index = 0; index < kDigitEntries; ++index) {
        table.digits[index] = digit_of(index);
    }
    return table;
}

}  // namespace

constexpr DigitTable kNextDigits = table_of_digits();

}  // namespace trov::ee::units::counted
