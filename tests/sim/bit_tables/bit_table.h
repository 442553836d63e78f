// A site's table as checked in: what make_bit_tables wrote into tables/NAME.inc.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "tests/sim/bit_tables/bit_site.h"

namespace trov::test {

struct BitRow {
    Patterns operands;
    Patterns bits;  ///< what the site gave for them when the table was made
};

struct BitTable {
    std::vector<BitRow> shown;           ///< the first `kRowsShown` rows whole
    std::vector<std::uint64_t> digests;  ///< of each block of `kRowsPerBlock` rows after them
};

/// The checked-in table of the site of that name; empty for a site that has none.
const BitTable& bit_table(std::string_view site);

}  // namespace trov::test
