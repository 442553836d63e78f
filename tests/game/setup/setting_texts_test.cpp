/*
 * Checks the texts, locks and enabled items that the setting pages show for a car. The fixture
 * builds a stock car from the first entry of the sample database; the tests then swap parts or set
 * values and compare the answers with group_enabled, which tells whether a slider group is open
 * for the fitted parts. A value that cannot be adjusted shows as four dashes, while an unknown
 * name gives no text at all.
 */
#include "game/setup/setting_texts.h"

#include <gtest/gtest.h>

#include "data/database/car_database.h"
#include "game/setup/garage_setup.h"
#include "game/sliders/slider_groups.h"
#include "sample/cars/database.h"

namespace trov::game {
namespace {

using data::TableId;

TEST(SettingTexts, FixedPoint) {
    // The integer counts units of the last decimal, so 3500 with 3 decimals is 3.500. The delicate
    // case is -5 with 2 decimals: -5 / 100 is 0 in integer division, which loses the sign, so the
    // minus has to be handled apart from the whole part.
    const std::tuple<std::int64_t, int, const char*> kCases[] = {
        {5, 1, "0.5"},   {-12, 1, "-1.2"}, {3500, 3, "3.500"},
        {0, 3, "0.000"}, {-5, 2, "-0.05"}, {7, 0, "7"},
    };
    for (const auto& [value, decimals, text] : kCases) {
        EXPECT_EQ(fixed_point(value, decimals), text) << value << " " << decimals;
    }
}

class SettingPages : public testing::Test {
protected:
    // Members are initialised before this body runs, so the database is already loaded when the
    // car is filled from it.
    SettingPages() {
        const data::Car& stock = database.cars.front();
        car.code = stock.label;
        car.parts = stock.parts;
        car.settings = sim::stock_settings(database, stock.label, stock.parts);
    }

    const data::CarDatabase database = sample::sample_database().load();
    GarageCar car;
};

TEST_F(SettingPages, TextsFollowTheirSlidersGroups) {
    EXPECT_FALSE(setting_text(database, car, car, "not_a_setting"));
    // The stock suspension allows no camber: the lock shows and the text is blank.
    const bool camber = group_enabled(database, car.parts, SliderGroup::camber);
    EXPECT_EQ(setting_locked(database, car, "disable_camber"), !camber);
    if (!camber) {
        EXPECT_EQ(setting_text(database, car, car, "spring_camber_f"), "----");
    }
    // With the best suspension the car can wear, the camber shows in degrees.
    const std::size_t slot = data::slot_of(TableId::suspension);
    GarageCar tuned = car;
    tuned.parts[slot] = fittable_parts(database, car.code, slot).back();
    ASSERT_TRUE(group_enabled(database, tuned.parts, SliderGroup::camber));
    // Camber is stored in tenths of a degree, so 15 shows as 1.5.
    tuned.settings.camber_f = 15;
    EXPECT_EQ(setting_text(database, tuned, tuned, "spring_camber_f"), "1.5\xA1\xEB");
    // Toe is stored with an offset: 128 is the value that shows as 0.0.
    tuned.settings.toe_r = 128;
    if (group_enabled(database, tuned.parts, SliderGroup::toe)) {
        EXPECT_EQ(setting_text(database, tuned, tuned, "spring_toe_r"), "0.0\xA1\xEB");
    }
    EXPECT_FALSE(setting_locked(database, tuned, "disable_camber"));
    EXPECT_FALSE(setting_locked(database, tuned, "not_a_lock"));
}

TEST_F(SettingPages, GearTextsStopAtTheGearCount) {
    // There is no break, so the last car with gear sliders is the one used. The settings remain
    // those of the first car, which is why the ratio is set by hand below.
    for (const data::Car& each : database.cars) {
        if (group_enabled(database, each.parts, SliderGroup::gear)) {
            car.code = each.label;
            car.parts = each.parts;
        }
    }
    ASSERT_TRUE(group_enabled(database, car.parts, SliderGroup::gear));
    car.settings.gear_ratio[0] = 3250;
    EXPECT_EQ(setting_text(database, car, car, "gear_ratio_0"), "3.250");
    EXPECT_EQ(setting_text(database, car, car, "gear_ratio_8"), "----");
}

TEST_F(SettingPages, PageItemsOutsideTheListsAreEnabled) {
    // An unknown page, or an index for which the page lists no group, counts as enabled. Item 5 of
    // the suspension page does have a group and follows camber.
    EXPECT_TRUE(setting_page_item_enabled(database, car, "set/other", 0));
    EXPECT_TRUE(setting_page_item_enabled(database, car, "set/adjast_brk", 1));
    EXPECT_TRUE(setting_page_item_enabled(database, car, "set/adjast_brk", -1));
    EXPECT_EQ(setting_page_item_enabled(database, car, "set/adjast_sus", 5),
              group_enabled(database, car.parts, SliderGroup::camber));
}

}  // namespace
}  // namespace trov::game
