#include "tests/sim/bit_tables/bit_table.h"

#include <array>
#include <utility>

namespace trov::test {
namespace {

const std::vector<BitRow> kWallStrikeRows{
#include "tests/sim/bit_tables/tables/wall_strike.inc"
};

const std::vector<BitRow> kWallSlideRows{
#include "tests/sim/bit_tables/tables/wall_slide.inc"
};

const std::vector<BitRow> kCarContactRows{
#include "tests/sim/bit_tables/tables/car_contact.inc"
};

const std::vector<BitRow> kMovingStartRows{
#include "tests/sim/bit_tables/tables/moving_start.inc"
};

}  // namespace

std::span<const BitRow> bit_table(std::string_view site) {
    static const std::array<std::pair<std::string_view, const std::vector<BitRow>*>, 4> kTables{{
        {"wall_strike", &kWallStrikeRows},
        {"wall_slide", &kWallSlideRows},
        {"car_contact", &kCarContactRows},
        {"moving_start", &kMovingStartRows},
    }};
    for (const auto& [name, rows] : kTables) {
        if (name == site) {
            return *rows;
        }
    }
    return {};
}

}  // namespace trov::test
