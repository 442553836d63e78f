/*
 * Checks edits that change a running career directly: license medals, arcade unlocks, race wins
 * and odometer readings. They run on a new game over the sample disc's data, and the expected
 * limits come from that data where it holds them. The edits must also keep dependent state, such
 * as the trophy flags, in step.
 */
#include "game/saves/career_edits.h"

#include <gtest/gtest.h>

#include "disc/release/units.h"
#include "game/career/zv_mode.h"
#include "tests/game/sample_career_data.h"

namespace trov::game {
namespace {

class CareerEdits : public testing::Test {
protected:
    CareerEdits() : mode(test::sample_career_data()) { mode.new_game(); }
    // The speed unit is set outside the fixture's own objects, so it is cleared here to keep one
    // test's choice out of the next.
    ~CareerEdits() override { set_speed_unit(std::nullopt); }

    ZvMode mode;
};

TEST_F(CareerEdits, LicenceMedalsTakeATimeThatEarnsThem) {
    const std::string code = license_test_code(mode, 0, 0);
    EXPECT_EQ(code.substr(0, 3), "L0B");
    EXPECT_EQ(license_test_code(mode, 6, 0), "");
    const std::optional<EventRules> rules = mode.entry.rules(code);
    ASSERT_TRUE(rules) << code;
    set_license_medal(mode, 0, 0, 0);
    EXPECT_EQ(mode.state.licenses[0].medal, 0);
    // A gold gets exactly the gold limit as its time, so the time and the medal agree.
    EXPECT_DOUBLE_EQ(mode.state.licenses[0].time, rules->gold_ms / 1000.0);
    EXPECT_NE(mode.state.trophy_set & 0x20000, 0u);

    set_every_license_medal(mode, 1);
    EXPECT_EQ(mode.state.trophy_flags & 0x3F, 0x3Fu);
    set_license_medal(mode, 2, 3, -1);
    // A license has eight tests, so license 2, test 3 is entry 2 * 8 + 3 = 19.
    EXPECT_EQ(mode.state.licenses[19], (LicenseResult{-1, -1.0}));
    // Losing one test clears the flag of its whole license: 0x3F without bit 2 is 0x3B.
    EXPECT_EQ(mode.state.trophy_flags & 0x3F, 0x3Bu);
}

TEST_F(CareerEdits, ArcadeAndRaces) {
    open_arcade(mode);
    EXPECT_EQ(mode.state.arcade_level, arcade_course_level_max(*mode.data));
    EXPECT_TRUE(mode.state.arcade_car_levels[11]);
    win_every_race(mode);
    ASSERT_FALSE(mode.state.race_best.empty());
    for (const auto& [code, place] : mode.state.race_best) {
        EXPECT_EQ(place, 0) << code;
    }
    for (const std::string& code : mode.data->result_codes) {
        EXPECT_TRUE(mode.state.race_best.contains(code)) << code;
    }
}

TEST_F(CareerEdits, OdometerUnits) {
    set_speed_unit(true);
    EXPECT_EQ(odometer_units(*mode.data, 1609.344), 1u);
    // Part units are dropped: 4970969 miles leave about 686 m of this distance over.
    EXPECT_EQ(odometer_units(*mode.data, 7999999820.0), 4970969u);
    EXPECT_EQ(odometer_units(*mode.data, -5.0), 0u);
    EXPECT_LT(odometer_metres(*mode.data, 4970969), 7999999820.0 + 1);
    set_speed_unit(false);
    EXPECT_EQ(odometer_units_max(*mode.data), 7999999u);
    EXPECT_EQ(odometer_units(*mode.data, 2500.0), 2u);
    EXPECT_LE(odometer_metres(*mode.data, 7999999), 7999999820.0);
    EXPECT_EQ(oil_state(-300000.0f), OilState::fresh);
    EXPECT_EQ(oil_state(300000.0f), OilState::used);
}

}  // namespace
}  // namespace trov::game
