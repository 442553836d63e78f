// The career rules on the sample disc's career data: the cases the whole-career test does not
// reach.

#include "game/career/zv_mode.h"

#include <gtest/gtest.h>

#include <limits>

#include "data/mod_files/mod_event_def.h"
#include "game/career/awards/career_random.h"
#include "game/options/career_options.h"
#include "game/sliders/slider_ranges.h"
#include "tests/game/sample_career_data.h"

namespace trov::game {
namespace {

// Loaded on the first call and shared by the tests after that, hence const. A test that needs
// other prices or events calls test::sample_career_data() itself and changes that data.
std::shared_ptr<const ZvData> sample_data() {
    static const std::shared_ptr<const ZvData> data = test::sample_career_data();
    return data;
}

class Rules : public ::testing::Test {
protected:
    // Enough money that the purchases below are not refused for lack of it. The exact sum also
    // matters, as later checks subtract prices from 1000000.
    Rules() : mode(sample_data()) { mode.state.credits = 1000000; }

    ZvMode mode;
};

// The weights 0, 0 and 5 count as 1, 1 and 5, seven in all, so the last index should come up in 5
// of 7 draws. That is about 5000 of 7000, and the tolerance of 0.03 allows 210 draws either way.
// The start value is fixed, so the outcome does not vary between runs.
TEST(CareerRandom, AWeightBelowOneCountsAsOne) {
    std::uint32_t rng = 12345;
    int third = 0;
    for (int i = 0; i < 7000; ++i) {
        third += pick_weighted({0, 0, 5}, rng) == 2 ? 1 : 0;
    }
    EXPECT_NEAR(third / 7000.0, 5.0 / 7.0, 0.03);
    std::uint32_t before = rng;
    EXPECT_EQ(pick_weighted({}, rng), 0);
    EXPECT_NE(rng, before);  // the generator moves even for an empty list
}

TEST_F(Rules, EveryPartOfTheRulesReadsTheDataTheCareerIsHandedNow) {
    const std::shared_ptr<ZvData> scaled = test::sample_career_data();
    scaled->money_scale = 100;
    scaled->car_wash_price = 7;
    // The price is read while the mode still has the old data. After the swap, the dealer, the
    // garage and the workshop must all follow mode.data; a part that kept its own pointer to the
    // old data would still charge the old price or the old wash.
    const std::int32_t price = mode.dealer.car_price("arden_lark_00");
    ASSERT_GT(price, 0);
    mode.data = scaled;
    EXPECT_EQ(mode.dealer.car_price("arden_lark_00"), price * 100);
    ASSERT_EQ(mode.garage.buy_car("arden_lark_00", 0), 0);
    EXPECT_EQ(mode.state.credits, 1000000 - price * 100);
    ASSERT_TRUE(mode.workshop.wash());
    EXPECT_EQ(mode.state.credits, 1000000 - price * 100 - 7);
}

TEST_F(Rules, TheGarageKeepsTheRiddenCar) {
    // Buying limits the colour to the paints the car has: 99 becomes 2, the last of three. A prize
    // car's paint is kept as given, so the 99 further down stays 99.
    ASSERT_EQ(mode.garage.buy_car("arden_lark_00", 99), 0);
    EXPECT_EQ(mode.state.garage[0].color, 2);  // three paints
    ASSERT_EQ(mode.garage.buy_car("arden_wren_01", 0), 0);
    EXPECT_EQ(mode.state.ride, 1);
    // The prize car goes in at index 0, which pushes the ridden car from 1 to 2. The ride is an
    // index into the garage, so it has to be moved whenever a car is put in or taken out before
    // it.
    ASSERT_EQ(mode.garage.add_prize_car_paint("arden_coupe_99", 99, "G_e_sun_0002"), 0);
    EXPECT_EQ(mode.state.garage[0].color, 99);
    EXPECT_EQ(mode.state.prize_cars, 1u);
    EXPECT_EQ(mode.state.ride, 2);
    // Selling a car before the ridden one moves it; selling the ridden one leaves none.
    EXPECT_EQ(mode.garage.sell_car(0), 24500 / 4);
    EXPECT_EQ(mode.state.ride, 1);
    mode.garage.sell_car(1);
    EXPECT_EQ(mode.state.ride, -1);
    EXPECT_EQ(mode.garage.garage_order(0), std::vector<std::int32_t>{0});
}

TEST_F(Rules, MoneyWonOrMadeStopsAtTheMostASaveCanHold) {
    // A save may claim any sum; a prize or a sale on top of the most there is keeps it there,
    // where it would have turned into a debt.
    constexpr std::int64_t kMost = std::numeric_limits<std::int64_t>::max();
    mode.state.credits = kMost - 10;
    mode.state.prize_money = kMost - 10;
    // There is room for ten more credits, so the prize fills both sums to the limit. The money won
    // is counted apart from the credits and has to stop there as well.
    mode.results.record_race("D_isl_0001", 0);
    EXPECT_EQ(mode.state.credits, kMost);
    EXPECT_EQ(mode.state.prize_money, kMost);
    ASSERT_EQ(mode.garage.add_car("arden_coupe_99", 0), 0);
    // The sale still answers its price, although the credits are full and cannot take it.
    EXPECT_GT(mode.garage.sell_car(0), 0);
    EXPECT_EQ(mode.state.credits, kMost);
}

TEST_F(Rules, NewCarsComeWithTheAidsThePlayerSwitchedOff) {
    // The aids are a setting outside the fixture, so they would carry over into later tests. A
    // destructor puts them back even when a failed ASSERT leaves the test early.
    struct AidsBack {
        ~AidsBack() { set_new_car_aids({}); }
    } aids_back;
    const GarageCar stock = *mode.dealer.make_car("arden_coupe_99");
    const std::int32_t levels = tcs_levels(*sample_data(), stock.parts);
    // The stock values must differ from the switched-off ones, or the checks below would pass
    // without the option having done anything.
    ASSERT_NE(stock.settings.ascc, 1);
    ASSERT_NE(stock.settings.tcsc, levels);

    // The first flag sets ascc to 1, the second sets tcsc to the number of levels that tcs_levels
    // gives for the car's parts. They are tried one at a time, to show that neither touches the
    // other's setting.
    set_new_car_aids({true, false});
    ASSERT_EQ(mode.garage.buy_car("arden_coupe_99", 0), 0);
    EXPECT_EQ(mode.state.garage[0].settings.ascc, 1);
    EXPECT_EQ(mode.state.garage[0].settings.tcsc, stock.settings.tcsc);

    set_new_car_aids({false, true});
    ASSERT_EQ(mode.garage.add_prize_car_paint("arden_coupe_99", 0, "G_e_sun_0002"), 0);
    EXPECT_EQ(mode.state.garage[0].settings.ascc, stock.settings.ascc);
    EXPECT_EQ(mode.state.garage[0].settings.tcsc, levels);

    set_new_car_aids({});
    ASSERT_EQ(mode.garage.add_car("arden_coupe_99", 0), 0);
    // New cars go in at index 0, so this is the car just added and not one of the two before it.
    // With both flags off its settings are entirely those of stock.
    EXPECT_EQ(mode.state.garage[0].settings, stock.settings);
}

TEST_F(Rules, FlagsRefuseSalesAndWheels) {
    ASSERT_EQ(mode.garage.add_car("halvik_stilett_01", 0), 0);
    EXPECT_EQ(mode.garage.can_sell(0), Check::not_for_sell);
    // A refused sale answers 0 and leaves the car where it was.
    EXPECT_EQ(mode.garage.sell_car(0), 0);
    EXPECT_EQ(mode.state.garage.size(), 1u);
    EXPECT_EQ(mode.dealer.sort_value(mode.state.garage[0], 4), "-");
    ASSERT_EQ(mode.garage.buy_car("halvik_jarl_98", 0), 0);
    // can_buy_wheel takes a wheel and no car, so the car it judges is the ridden one, which is
    // chosen here.
    mode.garage.ride(0);
    EXPECT_EQ(mode.workshop.can_buy_wheel("spoke"), Check::wheel_locked);
    EXPECT_FALSE(mode.workshop.fit_wheel(0, ""));
}

TEST_F(Rules, A199thWheelIsTheLast) {
    ASSERT_EQ(mode.garage.buy_car("arden_coupe_99", 0), 0);
    // The wheels are put into the state directly, so they cost nothing. The 198 leave room for one
    // purchase, which makes 199.
    for (int i = 0; i < 198; ++i) {
        mode.state.wheels.push_back("wheel_" + std::to_string(i));
    }
    EXPECT_EQ(mode.workshop.can_buy_wheel("last"), Check::ok);
    EXPECT_TRUE(mode.workshop.buy_wheel("last"));
    EXPECT_EQ(mode.workshop.can_buy_wheel("one_more"), Check::not_for_sale);
    const std::int64_t credits = mode.state.credits;
    EXPECT_FALSE(mode.workshop.buy_wheel("one_more"));
    EXPECT_EQ(mode.state.credits, credits);
    // Owning a wheel is answered before the full store is: last gives already_owned here, while
    // one_more gave not_for_sale.
    EXPECT_EQ(mode.workshop.can_buy_wheel("last"), Check::already_owned);
    EXPECT_TRUE(mode.workshop.fit_wheel(0, "last"));
    // A wheel can be fitted when it is owned, and the purchase of this one was refused.
    EXPECT_FALSE(mode.workshop.fit_wheel(0, "one_more"));
}

TEST_F(Rules, AStockCarIsNotTunedUntilAPartAboveStockIsFitted) {
    // Goes through the whole car list, because a single car whose stock parts counted as tuned
    // would be kept out of races meant for stock cars.
    for (const data::Car& car : sample_data()->cars) {
        EXPECT_FALSE(mode.entry.tuned(*mode.dealer.make_car(car.label))) << car.label;
    }
    ASSERT_EQ(mode.garage.buy_car("arden_coupe_99", 0), 0);
    // Buying a part and fitting it are separate steps, and the car counts as tuned by what is
    // fitted. Parts 36 and 37 share a slot, so fitting 36 later replaces 37.
    ASSERT_TRUE(mode.workshop.buy_part(37));
    ASSERT_TRUE(mode.workshop.fit_part(37));
    EXPECT_TRUE(mode.entry.tuned(mode.state.garage[0]));
    // The normal part back in its slot makes it stock again.
    ASSERT_TRUE(mode.workshop.fit(mode.state.garage[0], 36));
    EXPECT_FALSE(mode.entry.tuned(mode.state.garage[0]));
    // A car that is not in the data has no stock build to compare with and is answered as tuned,
    // even with no parts given.
    EXPECT_TRUE(game::tuned_build(*sample_data(), "no_such_car", {}).first);
}

TEST_F(Rules, LicenceTimesAreRoundedToMilliseconds) {
    // The first test's gold is 74 s.
    EXPECT_EQ(mode.licenses.judge("L0B0001", true, 74.0004), 0);
    EXPECT_EQ(mode.licenses.judge("L0B0001", true, 74.0006), 1);
    EXPECT_EQ(mode.licenses.judge("L0B0001", false, 60.0), -1);
    EXPECT_EQ(mode.licenses.judge("L0B0001", true, 0.0), -1);
    EXPECT_EQ(mode.licenses.can_take_test("L0A0001"), Check::no_license);
    // The eighth test opens once the first seven have a medal. The time of 85.0 is worth medal 2
    // in the first test, the lowest of the three, and that is enough.
    for (int test = 1; test <= 7; ++test) {
        mode.licenses.record_license("L0B000" + std::to_string(test), true, 85.0);
    }
    EXPECT_EQ(mode.licenses.can_take_test("L0B0008"), Check::ok);
    EXPECT_EQ(mode.state.licenses[0].medal, 2);
    // A worse medal with a better time keeps the medal and takes the time.
    mode.licenses.record_license_medal("L0B0001", 0, 70.0);
    // Lower medal numbers are better, so medal 1 does not replace medal 0. Medal and time are kept
    // as separate bests and need not come from the same run.
    mode.licenses.record_license_medal("L0B0001", 1, 65.0);
    EXPECT_EQ(mode.state.licenses[0].medal, 0);
    EXPECT_EQ(mode.state.licenses[0].time, 65.0);
    EXPECT_EQ(mode.licenses.can_take_test("X"), Check::unknown);
}

TEST_F(Rules, ChampionshipPointsAndATie) {
    ASSERT_EQ(mode.garage.buy_car("arden_coupe_99", 0), 0);
    ASSERT_TRUE(mode.results.start_championship("G_e_spr_0501"));
    ASSERT_EQ(mode.state.championship.points.size(), 6u);
    // Position 3 is fourth place, worth 3 points. With no finishing order given, the opponents
    // fill the other places by their index: 10, 6 and 4 ahead of the player, 2 and 1 behind.
    mode.results.record_round(3, {});
    EXPECT_EQ(mode.state.championship.points, (std::vector<std::int32_t>{3, 10, 6, 4, 2, 1}));
    // The player and the first opponent end level: no title.
    mode.results.record_round(0, {0, 2, 3, 4, 5, 1});
    const Award last = mode.results.record_round(0, {1, 0, 2, 3, 4, 5});
    EXPECT_TRUE(last.season_over);
    EXPECT_FALSE(last.champion);
    // The end of the season clears the points, so what it decided has to be taken from the
    // returned award.
    EXPECT_EQ(mode.state.championship.points.size(), 0u);
    EXPECT_EQ(mode.state.trophy_flags, 0u);
    EXPECT_EQ(mode.state.best_position("G_e_spr_0500"), 8);
}

TEST_F(Rules, AModEventChampionshipScoresWithItsOwnTable) {
    const std::shared_ptr<ZvData> data = test::sample_career_data();
    data::ModEvent event;
    event.points = {20, 15, 10};
    // The race ids and the races are parallel lists, so three ids need three races.
    event.race_ids = {"XE_mod_0001", "XE_mod_0002", "XE_mod_0003"};
    event.races.resize(3);
    data->add_mod_event(event);
    mode.data = data;
    mode.state.championship.series = "mod";
    mode.state.championship.rounds = event.race_ids;
    mode.state.championship.points.assign(4, 0);

    // Second place takes 15 from the event's table, and the opponents take 20 and 10. The table
    // has three places, so the fourth car gets nothing.
    mode.results.record_round(1, {});
    EXPECT_EQ(mode.state.championship.points, (std::vector<std::int32_t>{15, 20, 10, 0}));
    // A disc event of the same championship keeps the usual points.
    mode.state.championship.rounds[1] = "G_e_sun_0001";
    // The code of the round picks the table. The order given counts over the position 0: car 3 is
    // first and the player last. The usual 10, 6, 4 and 3 turn 15, 20, 10, 0 into 18, 24, 16, 10.
    mode.results.record_round(0, {3, 2, 1, 0});
    EXPECT_EQ(mode.state.championship.points, (std::vector<std::int32_t>{18, 24, 16, 10}));
}

TEST_F(Rules, RankingsKeepTwelveAndNewTimesGoFirstAmongEquals) {
    // Fills the ranking with 60.0 to 71.0. A time of 99.0 then finds no place and gives -1, while
    // a second 60.0 goes in ahead of the first.
    for (int i = 0; i < 12; ++i) {
        mode.records.add_record("ct:crestpark", 60.0 + i, "car", true, 12);
    }
    EXPECT_EQ(mode.records.add_record("ct:crestpark", 99.0, "car", true, 12), -1);
    EXPECT_EQ(mode.records.add_record("ct:crestpark", 60.0, "new", true, 12), 0);
    EXPECT_EQ(mode.records.ranking_top("ct:crestpark", 3)[0].car, "new");
    // A time below a millisecond is refused, and so is an ordinary time on a course that keeps no
    // ranking.
    EXPECT_EQ(mode.records.record_course_time_trial("crestpark", 0.0004, "car"), -1);
    EXPECT_EQ(mode.records.record_course_time_trial("testcourse", 50.0, "car"), -1);
    EXPECT_EQ(mode.records.record_machine_test("MMAX", 210.5, "car"), 0);
    EXPECT_EQ(mode.state.machine_records.top_speed, 210.5);
    // The name is stored as one byte with its bits inverted: index 7 is written as 0xF8 and read
    // back by inverting again. Index 40 has no name and gives a dash.
    EXPECT_EQ(mode.records.record_name(std::string(1, static_cast<char>(0xFF ^ 7))),
              sample_data()->record_names[7]);
    EXPECT_EQ(mode.records.record_name(std::string(1, static_cast<char>(0xFF ^ 40))), "-");
}

TEST_F(Rules, ArcadeWinsOpenCourseAndCarLevels) {
    // Second place is recorded and improves on having no result, but brings no trophy.
    const ZvMode::ArcadeOutcome second = mode.arcade.arcade_single_race("AHST0001", "crestpark", 1);
    EXPECT_TRUE(second.recorded && second.improved);
    EXPECT_EQ(mode.state.trophies, 0u);
    mode.arcade.arcade_single_race("AHST0001", "crestpark", 0);
    // The level opens with this win, the second course won at the same difficulty; the win at
    // crestpark alone was not enough.
    const ZvMode::ArcadeOutcome both = mode.arcade.arcade_single_race("AHST0001", "harbour", 0);
    EXPECT_EQ(both.levels_opened, 1);
    EXPECT_EQ(both.car_levels_opened, (std::vector<std::int32_t>{7, 1}));
    EXPECT_TRUE(mode.arcade.arcade_course_open("islanddirt"));
    EXPECT_FALSE(mode.arcade.arcade_single_race("APST0001", "nowhere", 0).recorded);
    // A win at professional counts for no difficulty.
    mode.arcade.arcade_single_race("APST0001", "islanddirt", 0);
    EXPECT_FALSE(mode.arcade.arcade_won_at_least(2, 0));
    EXPECT_TRUE(mode.arcade.arcade_course_dirt("islanddirt"));
}

TEST_F(Rules, CompletionBelowEverythingStaysUnderOneHundred) {
    EXPECT_EQ(mode.records.completion_text(), "0.0 %");
    // Gives every race its best position but the licence tests just medal 2, so the career is
    // finished without being perfect and must not show as 100.
    for (const std::string& code : sample_data()->result_codes) {
        mode.state.race_best[code] = 0;
    }
    for (LicenseResult& test : mode.state.licenses) {
        test.medal = 2;
    }
    EXPECT_LT(mode.records.completion(), 1.0f);
    EXPECT_LE(mode.records.completion_percent(), 99.0f);
    // The text cuts off after one decimal: 45.67 becomes 45.6 and not 45.7, so a figure is never
    // shown higher than it is.
    EXPECT_EQ(game::completion_file_text(45.67f), "45.6%");
}

}  // namespace
}  // namespace trov::game
