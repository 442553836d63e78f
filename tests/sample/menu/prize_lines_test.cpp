// The lines of the sample disc's prize pages, read back from the disc, against what the career
// gives them for.

#include <gmock/gmock.h>

#include "menu/career/races/career_results.h"
#include "tests/sample/menu/page_reading.h"

namespace trov::menu {
namespace {

/// The text of the element of a page that has this name, empty when there is none.
std::string text_of(const Page& page, const std::string& name) {
    for (const Layer& layer : page.layers) {
        for (const Element& element : layer.elements) {
            if (element.name == name && element.text) {
                return element.text->text;
            }
        }
    }
    return {};
}

TEST(SamplePrizeLines, APrizeCarForARaceWonSpeaksOfNoChampionship) {
    // The sample's repeatable prize is drawn for a race of the Sunday Cup, a series without a
    // championship; the car's page says why by the line the career picks for that race's code.
    const auto files = layouts();
    const Page* page = page_named(files, "car_get");
    ASSERT_NE(page, nullptr);
    const std::string line = text_of(*page, game::zv_menu::prize_reason_message("G_e_sun_0002"));
    EXPECT_FALSE(line.empty());
    EXPECT_THAT(line, testing::Not(testing::HasSubstr("championship")));
}

}  // namespace
}  // namespace trov::menu
