// The lines of the sample disc's prize pages, read back from the disc, against what the career
// gives them for.

#include <gmock/gmock.h>

#include <string>
#include <string_view>
#include <utility>

#include "game/state/license_names.h"
#include "menu/career/races/career_results.h"
#include "tests/sample/menu/page_reading.h"

namespace trov::menu {
namespace {

TEST(SamplePrizeLines, APrizeCarForARaceWonSpeaksOfNoChampionship) {
    // The sample's repeatable prize is drawn for a race of the Sunday Cup, a series without a
    // championship; the car's page says why by the line the career picks for that race's code.
    const auto files = layouts();
    const Page* page = page_named(files, "car_get");
    ASSERT_NE(page, nullptr);
    const std::string line = text_of(*page, game::zv_menu::prize_reason_message("G_e_sun_0002"));
    EXPECT_FALSE(line.empty());
    EXPECT_THAT(line, testing::Not(testing::HasSubstr("championship")));
    EXPECT_THAT(line, testing::Not(testing::HasSubstr("series")));
}

TEST(SamplePrizeLines, ASeriesPrizeCarSpeaksOfTheSeries) {
    // The Sunday Cup gives a car of its own once all its races are won.
    const auto files = layouts();
    const Page* page = page_named(files, "car_get");
    ASSERT_NE(page, nullptr);
    const std::string line = text_of(*page, game::zv_menu::prize_reason_message("G_e_sun_0000"));
    EXPECT_THAT(line, testing::HasSubstr("series"));
}

TEST(SamplePrizeLines, TheArcadesTrophyNamesThePlaceAndNoMoney) {
    // A career's race pays, and its page counts the prize into the credits; an arcade race pays
    // nothing, and the credits on its page would be those of whatever career was loaded.
    const auto files = layouts();
    for (const auto& [name, pays] :
         {std::pair{"arcade_mini", false}, std::pair{"zvmode_mini", true}}) {
        const Page* page = page_named(files, name);
        ASSERT_NE(page, nullptr) << name;
        EXPECT_FALSE(text_of(*page, "rank_disp").empty()) << name;
        EXPECT_EQ(!text_of(*page, "get_money_disp").empty(), pays) << name;
        EXPECT_EQ(!text_of(*page, "count").empty(), pays) << name;
    }
}

/// The element of a page that has this name, or null.
const Element* element_named(const Page& page, std::string_view name) {
    for (const Layer& layer : page.layers) {
        for (const Element& element : layer.elements) {
            if (element.name == name) {
                return &element;
            }
        }
    }
    return nullptr;
}

/// Whether a text of the page that names the credits stands right under the box.
bool credits_named_under(const Page& page, const Box& box) {
    for (const Layer& layer : page.layers) {
        for (const Element& element : layer.elements) {
            const Box band = element.text ? text_area(element) : Box{};
            const bool under = band.y + band.h <= box.y && band.y + band.h >= box.y - 12;
            const bool beside = band.x < box.x + box.w && box.x < band.x + band.w;
            if (under && beside && element.text->text.find("credits") != std::string::npos) {
                return true;
            }
        }
    }
    return false;
}

TEST(SamplePrizeLines, TheCreditsOnAPrizePageAreNamedAsTheBalance) {
    // The credits figure is the player's whole balance, which a newcomer would read as the prize.
    const auto files = layouts();
    for (const char* name : {"zvmode_mini", "consolation_prize", "trophy_get"}) {
        SCOPED_TRACE(name);
        const Page* page = page_named(files, name);
        ASSERT_NE(page, nullptr);
        const Element* count = element_named(*page, "count");
        ASSERT_NE(count, nullptr);
        EXPECT_TRUE(credits_named_under(*page, text_area(*count, "Cr. 15,500")));
    }
}

TEST(SamplePrizeLines, TheLicenceAwardNamesTheLicenceWon) {
    // The card turns without a word of which licence it is; the lines the career switches on
    // for a licence, before and after it turns, say it.
    const auto files = layouts();
    const Page* page = page_named(files, "license_get");
    ASSERT_NE(page, nullptr);
    for (int index = 0; index < game::kLicenses; ++index) {
        const auto licence = static_cast<game::License>(index);
        const std::string named = std::string("Licence ") + game::license_name(licence);
        for (const char* line : {"_mess0", "_mess1"}) {
            const std::string layer = game::license_menu_id(licence) + std::string(line);
            SCOPED_TRACE(layer);
            const Layer* shown = find_layer(page->layers, layer);
            ASSERT_NE(shown, nullptr);
            ASSERT_EQ(shown->elements.size(), 1u);
            ASSERT_TRUE(shown->elements.front().text);
            EXPECT_THAT(shown->elements.front().text->text, testing::HasSubstr(named));
        }
    }
}

}  // namespace
}  // namespace trov::menu
