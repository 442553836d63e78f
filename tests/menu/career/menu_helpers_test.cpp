/*
 * Pins the pure helpers behind the career menus: place ordinals, name checks on items and pages,
 * the frame-by-frame timelines of the oil change and the wash, and the arcade class of a car. No
 * career is started here; each helper gets plain values and its result is compared. The timelines
 * return the whole state for a given frame number, so frames can be asked for in any order.
 */
#include <gmock/gmock.h>

#include "menu/career/actions/upkeep_timelines.h"
#include "menu/career/pages/menu_texts.h"
#include "menu/career/races/arcade_cars.h"

namespace trov::game::zv_menu {
namespace {

// Places count from zero, so the text shows place + 1. The teens need their own rule in every
// hundred: place 10 gives 11th and 110 gives 111th, although 20 gives 21st and 121 gives 122nd.
TEST(MenuTexts, OrdinalsCountFromZeroAndKeepTheTeens) {
    const std::pair<int, const char*> kCases[] = {
        {0, "1st"},     {1, "2nd"},   {2, "3rd"},     {3, "4th"},   {10, "11th"},
        {11, "12th"},   {12, "13th"}, {20, "21st"},   {21, "22nd"}, {110, "111th"},
        {121, "122nd"}, {9, "10th"},  {111, "112th"},
    };
    for (const auto& [place, text] : kCases) {
        EXPECT_EQ(ordinal(place), text) << place;
    }
}

TEST(MenuTexts, WheelItemsAndSettingPages) {
    // A trailing "_link" is cut off to get the wheel. A name without it comes back whole, and the
    // bare suffix leaves an empty name.
    EXPECT_EQ(wheel_of_item("rays_te37_link"), "rays_te37");
    EXPECT_EQ(wheel_of_item("plain"), "plain");
    EXPECT_EQ(wheel_of_item("_link"), "");
    // The page must begin with the folder, slash included: "set/" alone passes, while "set" and
    // "hm/set/x" do not.
    for (const char* page : {"set/adjast_gear", "chg/tire", "set/"}) {
        EXPECT_TRUE(is_setting_page(page)) << page;
    }
    for (const char* page : {"set", "settings/a", "hm/set/x", "chg"}) {
        EXPECT_FALSE(is_setting_page(page)) << page;
    }
    EXPECT_TRUE(is_mini_prize("consolation_prize"));
    EXPECT_FALSE(is_mini_prize("trophy_get"));
    EXPECT_EQ(cr(1500), cr_num(1500) + " Cr.");
    EXPECT_EQ(goods_of_item("no such item"), -1);
}

TEST(UpkeepTimelines, TheOilIsHeldDrainedHeldAndRefilled) {
    EXPECT_EQ(oil_cylinder_at(0).level, 1.0f);
    const OilCylinder held = oil_cylinder_at(61);
    EXPECT_EQ(held.level, 1.0f);
    EXPECT_EQ(held.events, 0);
    // The first event falls on frame 62 with the level still full. The level drops from 63 and
    // reaches zero at 163, stays there until the second event at 224, and is back to full at 325.
    EXPECT_EQ(oil_cylinder_at(62).events, 1);
    EXPECT_EQ(oil_cylinder_at(62).level, 1.0f);
    EXPECT_LT(oil_cylinder_at(63).level, 1.0f);
    EXPECT_GT(oil_cylinder_at(162).level, 0.0f);
    EXPECT_EQ(oil_cylinder_at(163).level, 0.0f);
    EXPECT_FALSE(oil_cylinder_at(223).fresh);
    const OilCylinder fresh = oil_cylinder_at(224);
    EXPECT_TRUE(fresh.fresh);
    EXPECT_EQ(fresh.events, 2);
    EXPECT_EQ(fresh.level, 0.0f);
    EXPECT_FALSE(oil_cylinder_at(324).done);
    const OilCylinder done = oil_cylinder_at(325);
    EXPECT_TRUE(done.done);
    EXPECT_EQ(done.level, 1.0f);
    // Frames far past the end keep the final state.
    EXPECT_EQ(oil_cylinder_at(100000).level, 1.0f);
}

TEST(UpkeepTimelines, TheWashWaitsThenSpinsUntilDone) {
    const WashSpin none = wash_spin_at(0);
    EXPECT_FALSE(none.washing || none.done);
    EXPECT_FALSE(wash_spin_at(30).washing);
    EXPECT_TRUE(wash_spin_at(31).washing);
    EXPECT_EQ(wash_spin_at(31).spin, 0);
    // The spin is the frame less 31: 211 - 31 = 180. It stops at 181 from frame 212 on.
    EXPECT_EQ(wash_spin_at(211).spin, 180);
    EXPECT_FALSE(wash_spin_at(211).done);
    const WashSpin done = wash_spin_at(212);
    EXPECT_TRUE(done.done);
    EXPECT_EQ(done.spin, 181);
    EXPECT_EQ(wash_spin_at(5000).spin, 181);
}

TEST(ArcadeBands, PowerToWeightPicksTheClass) {
    struct Case {
        float mass;
        float ps;
        char letter;
        int step;
    };
    // With 120 taken off the mass, the rest divided by the power picks the band: 200 / 100 = 2.0
    // is S1 and 2.1 is already S2, while 8.99 is C1 and 9.0 is C2. A power of zero must land in
    // the last band, and a mass below 120 in the first.
    const Case kCases[] = {
        {120 + 200, 100, 'S', 1}, {120 + 210, 100, 'S', 2}, {120 + 340, 100, 'A', 1},
        {120 + 499, 100, 'A', 2}, {120 + 570, 100, 'B', 1}, {120 + 620, 100, 'B', 2},
        {120 + 899, 100, 'C', 1}, {120 + 900, 100, 'C', 2}, {120 + 1000, 0, 'C', 2},
        {50, 300, 'S', 1},
    };
    for (const Case& c : kCases) {
        const ArcadeBand band = arcade_band(c.mass, c.ps);
        EXPECT_EQ(band.letter, c.letter) << c.mass << " " << c.ps;
        EXPECT_EQ(band.step, c.step) << c.mass << " " << c.ps;
    }
}

}  // namespace
}  // namespace trov::game::zv_menu
