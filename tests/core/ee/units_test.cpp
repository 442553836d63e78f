#include "core/ee/units.h"

#include <gtest/gtest.h>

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

}  // namespace
}  // namespace trov::ee
