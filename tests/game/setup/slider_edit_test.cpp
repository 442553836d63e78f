/*
 * Checks how a slider's name and position become car settings, and how settings turn back into
 * slider ranges and part names. The editing tests pass the fixture's car along with work, a copy
 * that takes the change. For a name it does not know, slider_set returns false, while slider_range
 * and setting_parts_text return an empty optional.
 */
#include "game/setup/slider_edit.h"

#include <gtest/gtest.h>

#include "game/career/zv_mode.h"
#include "game/sliders/slider_ranges.h"
#include "tests/game/sample_career_data.h"

namespace trov::game {
namespace {

class SliderEdit : public testing::Test {
protected:
    // The mode is built first because the stock car is read from mode.data.
    SliderEdit() : mode(test::sample_career_data()) {
        const data::Car& stock = mode.data->cars.front();
        car.code = stock.label;
        car.parts = stock.parts;
        car.settings = sim::stock_settings(*mode.data, stock.label, stock.parts);
    }

    ZvMode mode;
    GarageCar car;
};

TEST_F(SliderEdit, StoresTheMembersOfASlider) {
    GarageCar work = car;
    // This one slider writes two members, bound_f and rebound_f_2, so both have to follow the same
    // position.
    EXPECT_TRUE(slider_set(mode, car, work, "slider_damper_f", 4, ""));
    EXPECT_EQ(work.settings.bound_f, 4);
    EXPECT_EQ(work.settings.rebound_f_2, 4);
    EXPECT_TRUE(slider_set(mode, car, work, "slider_elec_aycc", 9, ""));
    EXPECT_EQ(work.settings.lsd_init_r, 9);
    // Gear numbers 1 to 7 are stored even past the gear count; others are refused.
    EXPECT_TRUE(slider_set(mode, car, work, "slider_gear_ratio_7", 1234, ""));
    EXPECT_EQ(work.settings.gear_ratio[7], 1234);
    EXPECT_FALSE(slider_set(mode, car, work, "slider_gear_ratio_8", 1, ""));
    EXPECT_FALSE(slider_set(mode, car, work, "slider_gear_ratio_0", 1, ""));
    EXPECT_FALSE(slider_set(mode, car, work, "not_a_slider", 1, ""));
}

TEST_F(SliderEdit, TheTcsSliderCountsTheOtherWay) {
    GarageCar work = car;
    const std::int32_t levels = tcs_levels(*mode.data, car.parts);
    ASSERT_TRUE(slider_set(mode, car, work, "slider_elec_tcsc", 1, ""));
    // Position 1 stands for the highest level: with 5 levels it would store 5, and reading the
    // range back turns 5 into 1. Both directions have to reverse alike, or the slider would jump
    // after an edit.
    EXPECT_EQ(work.settings.tcsc, levels);
    const auto range = part_slider_range(*mode.data, car.parts, work.settings, "slider_elec_tcsc");
    ASSERT_TRUE(range);
    EXPECT_EQ(range->value, 1);
}

TEST_F(SliderEdit, TheAutoLevelSetsTheReferenceEvenWithoutAGenerator) {
    GarageCar work = car;
    work.ref_final = 4000;
    ASSERT_TRUE(slider_set(mode, car, work, "slider_gear_auto_level", 3, ""));
    EXPECT_EQ(work.settings.auto_level, 3);
    // The old reference moves to gear_final before ref_final takes final_ratio; in the other order
    // the 4000 would be lost.
    EXPECT_EQ(work.gear_final, 4000);
    EXPECT_EQ(work.ref_final, work.settings.final_ratio);
}

TEST_F(SliderEdit, TyreSlidersHaveThreeCompounds) {
    const std::optional<SliderRange> range = slider_range(mode, car, car, "slider_tire_r");
    ASSERT_TRUE(range);
    EXPECT_EQ(range->min, 0);
    // The end is exclusive, so the positions are 0, 1 and 2.
    EXPECT_EQ(range->end, 3);
    EXPECT_EQ(slider_range(mode, car, car, "slider_rate_f"),
              part_slider_range(*mode.data, car.parts, car.settings, "slider_rate_f"));
    EXPECT_FALSE(slider_range(mode, car, car, "not_a_slider"));
}

TEST_F(SliderEdit, PartsRows) {
    EXPECT_FALSE(setting_parts_text(mode, &car, "not_a_row", false));
    // Having no car shows dashes, whereas an unknown row has no text.
    EXPECT_EQ(setting_parts_text(mode, nullptr, "parts_sus_s_kit", false), "----");
    const std::optional<std::string> suspension =
        setting_parts_text(mode, &car, "parts_sus_s_kit", false);
    ASSERT_TRUE(suspension);
    EXPECT_FALSE(suspension->empty());
    GarageCar no_dirt = car;
    // Goods 66 are the front dirt tyres. With the last argument true, the front tyre row shows
    // dashes for a car that does not own them.
    no_dirt.owned.reset(66);
    EXPECT_EQ(setting_parts_text(mode, &no_dirt, "parts_tir_f", true), "----");
}

}  // namespace
}  // namespace trov::game
