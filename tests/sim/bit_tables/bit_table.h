// A site's table as checked in: the rows that make_bit_tables wrote into tables/NAME.inc.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "tests/sim/bit_tables/bit_site.h"

namespace trov::test {

struct BitRow {
    Patterns operands;
    Patterns bits;  ///< what the site gave for them when the table was made
};

/// The checked-in rows of the site of that name; empty for a site that has no table.
std::span<const BitRow> bit_table(std::string_view site);

}  // namespace trov::test
