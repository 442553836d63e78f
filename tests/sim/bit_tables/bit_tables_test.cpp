#include <gtest/gtest.h>

#include <cstdio>

#include "tests/sim/bit_tables/bit_site.h"
#include "tests/sim/bit_tables/bit_table.h"

namespace trov::test {
namespace {

std::string hex(std::uint32_t pattern) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%08X", pattern);
    return text;
}

class BitTable : public testing::TestWithParam<BitSite> {};

// Every row gives back every bit it was made with: an operand swapped, a constant's last bit or a
// threshold moved by a place shows here on the first row that meets it.
TEST_P(BitTable, GivesTheBitsItWasMadeWith) {
    const BitSite& site = GetParam();
    const std::span<const BitRow> rows = bit_table(site.name);
    ASSERT_EQ(rows.size(), static_cast<std::size_t>(kRowsPerTable));
    int differing = 0;
    for (std::size_t r = 0; r < rows.size() && differing < 8; ++r) {
        const Patterns bits = site.run(rows[r].operands);
        const std::size_t common = std::min(bits.size(), rows[r].bits.size());
        for (std::size_t i = 0; i < common && differing < 8; ++i) {
            if (bits[i] != rows[r].bits[i]) {
                ADD_FAILURE() << site.name << " row " << r << ": " << site.describe(i) << " is "
                              << hex(bits[i]) << ", the table holds " << hex(rows[r].bits[i]);
                ++differing;
            }
        }
        if (bits.size() != rows[r].bits.size()) {
            ADD_FAILURE() << site.name << " row " << r << " gives " << bits.size()
                          << " patterns, the table holds " << rows[r].bits.size();
            ++differing;
        }
    }
}

// The table's operands are those the generator draws, so that it can be made again alike.
TEST_P(BitTable, HoldsTheOperandsItsGeneratorDraws) {
    const BitSite& site = GetParam();
    Operands draw(operand_seed(site.name));
    for (const BitRow& row : bit_table(site.name)) {
        ASSERT_EQ(site.operands(draw), row.operands) << site.name;
    }
}

INSTANTIATE_TEST_SUITE_P(Sites, BitTable, testing::ValuesIn(bit_sites().begin(), bit_sites().end()),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace trov::test
