/*
 * Replays each site's rows from its seed and compares the results with the checked-in table, bit
 * for bit. One generator runs through the whole test: the shown rows come first and are compared
 * field by field, then the rows after them a block at a time by digest. A block's operands depend
 * on all the draws before it, so no row can be skipped or drawn out of order.
 */
#include <gtest/gtest.h>

#include <cstdio>

#include "tests/sim/bit_tables/bit_site.h"
#include "tests/sim/bit_tables/bit_table.h"

namespace trov::test {
namespace {

std::string hex(std::uint64_t pattern) {
    char text[24];
    std::snprintf(text, sizeof text, "0x%llX", static_cast<unsigned long long>(pattern));
    return text;
}

/// Fails on each field of a shown row that differs, and returns how many did.
int compare_shown(const BitSite& site, int row, const Patterns& bits, const Patterns& held) {
    int differing = 0;
    // Stops at the shorter list so that neither is read past its end; a difference in length is
    // counted once, below.
    for (std::size_t i = 0; i < std::min(bits.size(), held.size()); ++i) {
        if (bits[i] != held[i]) {
            ADD_FAILURE() << site.name << " row " << row << ": " << site.describe(i) << " is "
                          << hex(bits[i]) << ", the table holds " << hex(held[i]);
            ++differing;
        }
    }
    if (bits.size() != held.size()) {
        ADD_FAILURE() << site.name << " row " << row << " gives " << bits.size()
                      << " patterns, the table holds " << held.size();
        ++differing;
    }
    return differing;
}

class BitTables : public testing::TestWithParam<BitSite> {};

// Every row gives back every bit it was made with: two operands swapped, a constant's last bit or
// a threshold moved by a place shows on the first row that meets it.
TEST_P(BitTables, GiveTheBitsTheyWereMadeWith) {
    const BitSite& site = GetParam();
    const BitTable& table = bit_table(site.name);
    ASSERT_EQ(table.shown.size(), static_cast<std::size_t>(kRowsShown)) << site.name;
    ASSERT_EQ(table.digests.size(),
              static_cast<std::size_t>(site.rows - kRowsShown) / kRowsPerBlock)
        << site.name;

    Operands draw(operand_seed(site.name));
    int differing = 0;
    for (int row = 0; row < kRowsShown; ++row) {
        const BitRow& held = table.shown[row];
        // Ends the test at the first row whose operands differ, since bits held for other operands
        // would say nothing about the site.
        ASSERT_EQ(site.operands(draw), held.operands)
            << site.name << " row " << row << ": the generator draws other operands now";
        differing += compare_shown(site, row, site.run(held.operands), held.bits);
    }
    // With 8 differences counted, from shown fields and blocks together, no further block is run.
    for (std::size_t block = 0; block < table.digests.size() && differing < 8; ++block) {
        // Each block's digest starts afresh, so a difference in one doesn't carry into the next.
        std::uint64_t running = kDigestStart;
        for (int row = 0; row < kRowsPerBlock; ++row) {
            running = digest(running, site.run(site.operands(draw)));
        }
        if (running != table.digests[block]) {
            const std::size_t first = kRowsShown + block * kRowsPerBlock;
            ADD_FAILURE() << site.name << " rows " << first << " to " << first + kRowsPerBlock - 1
                          << " give other bits (digest " << hex(running) << ", the table holds "
                          << hex(table.digests[block]) << "); make_bit_tables --print " << site.name
                          << " before and after the change shows which";
            ++differing;
        }
    }
}

// The site's name becomes part of the test's name, so gtest needs it unique and made of letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Sites, BitTables,
                         testing::ValuesIn(bit_sites().begin(), bit_sites().end()),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace trov::test
