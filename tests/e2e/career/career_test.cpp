// A whole career played through the career rules on the built sample discs: the career data as
// the game loads it, then buying, tuning, racing, licences, prizes and wear, to completion.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "disc/disc.h"
#include "disc/disc_facts.h"
#include "disc/vfs.h"
#include "game/career/awards/career_arcade.h"
#include "game/career/zv_mode.h"
#include "game/ps2save/files/ps2_career_save.h"
#include "game/ps2save/payload.h"
#include "game/shop/goods.h"
#include "game/vexlin/vexlin_cars.h"
#include "game/vexlin/vexlin_presents.h"
#include "game/vexlin/vexlin_progress.h"
#include "sim/spec/engine_condition.h"
#include "tests/game/sample_career_data.h"
#include "tests/support/log_capture.h"
#include "tests/support/project_paths.h"

namespace trov::game {
namespace {

/// A career on the NTSC disc.
class CareerOnTheSampleDisc : public ::testing::Test {
protected:
    CareerOnTheSampleDisc() : mode(test::disc_career_data("sample.iso")) {}

    GarageCar& ridden() { return mode.state.garage.at(static_cast<std::size_t>(mode.state.ride)); }

    bool has_car_from(const std::string& origin) const {
        return std::ranges::any_of(mode.state.garage,
                                   [&](const GarageCar& car) { return car.origin == origin; });
    }

    void win_licence(const std::string& prefix, Award* last = nullptr) {
        for (int test = 1; test <= 8; ++test) {
            const Award award =
                mode.licenses.record_license(prefix + "000" + std::to_string(test), true, 60.0);
            EXPECT_EQ(award.medal, 0);
            if (last) {
                *last = award;
            }
        }
    }

    ZvMode mode;
};

TEST_F(CareerOnTheSampleDisc, BothDiscsLoadTheirCareerWithoutAWarning) {
    for (const char* image : {"sample.iso", "sample-pal.iso"}) {
        const test::LogCapture log;
        const std::shared_ptr<const ZvData> data = test::disc_career_data(image);
        EXPECT_EQ(log.warnings().find("vi vedu: "), std::string::npos) << log.warnings();
        EXPECT_EQ(data->initial_credits, 20000) << image;
        EXPECT_EQ(data->car_wash_price, 50);
        EXPECT_EQ(data->oil_change_price, 250);
        EXPECT_EQ(data->wheel_price, 1500);
        EXPECT_EQ(data->record_names.size(), 30u);
        EXPECT_EQ(data->catalog.dealer_cars.size(), 5u);  // no dealer sells the works car
        EXPECT_EQ(data->catalog.series.size(), 5u);
        EXPECT_EQ(data->catalog.licenses.size(), 6u);
        EXPECT_FALSE(data->prize_sets.empty());
    }
}

TEST_F(CareerOnTheSampleDisc, FromTheFirstCarToACompleteCareer) {
    ASSERT_EQ(mode.state.credits, 20000);
    ASSERT_EQ(mode.state.ride, -1);

    // The first car is ridden at once and costs its price.
    ASSERT_EQ(mode.garage.buy_car("arden_lark_00", 0), 0);
    EXPECT_EQ(mode.state.ride, 0);
    EXPECT_EQ(mode.state.credits, 20000 - 9600);
    // A rally car owns its dirt tyres.
    EXPECT_TRUE(ridden().owned.test(kDirtFrontTires));

    // Too few credits: refused, nothing changes.
    const GameState before = mode.state;
    EXPECT_EQ(mode.garage.can_buy_car("arden_coupe_99"), Check::no_money);
    EXPECT_EQ(mode.garage.buy_car("arden_coupe_99", 0), -1);
    EXPECT_EQ(mode.state, before);
    EXPECT_EQ(mode.garage.can_buy_car("halvik_stilett_01"), Check::not_for_sale);

    // The Sunday Cup: the second race draws one of two cars, the third completes the series.
    EXPECT_EQ(mode.results.record_race("G_e_sun_0001", 0).money, 2000);
    const Award second = mode.results.record_race("G_e_sun_0002", 0);
    ASSERT_EQ(mode.prizes.prize_rolls.size(), 1u);
    EXPECT_EQ(mode.prizes.prize_rolls[0].cars.size(), 2u);
    EXPECT_EQ(second.prize_cars, std::vector<std::int32_t>{0});
    EXPECT_EQ(mode.state.ride, 1);  // still the car we bought
    mode.results.record_race("G_e_sun_0003", 0);
    EXPECT_TRUE(has_car_from("G_e_sun_0000"));

    // The Spring Championship, won in three rounds: a bonus, a trophy and the title's car.
    ASSERT_TRUE(mode.results.start_championship("G_e_spr_0501"));
    EXPECT_EQ(mode.state.championship.series, "G_e_spr_0500");
    mode.results.record_round(0, {});
    mode.results.record_round(0, {});
    const Award title = mode.results.record_round(0, {});
    EXPECT_TRUE(title.season_over);
    EXPECT_TRUE(title.champion);
    EXPECT_EQ(title.bonus, 10000);
    EXPECT_EQ(title.money, 3000 + 10000);
    EXPECT_GE(title.trophy, 0);
    EXPECT_NE(mode.state.trophy_flags & (1u << (6 + title.trophy)), 0u);
    EXPECT_TRUE(has_car_from("G_e_spr_0500"));
    EXPECT_TRUE(has_car_from("zvmode_beginner_complete"));
    EXPECT_FALSE(mode.state.championship.in_progress());

    // Licence B: eight golds.
    Award eighth;
    win_licence("L0B", &eighth);
    EXPECT_TRUE(eighth.license_obtained);
    EXPECT_EQ(eighth.notices, std::vector<std::string>{"License B obtained"});
    EXPECT_TRUE(has_car_from("L0B0000"));

    // A coupe with racing tyres: the front set brings its rear set.
    ASSERT_EQ(mode.garage.buy_car("arden_coupe_99", 1), 0);
    mode.garage.ride(0);
    EXPECT_EQ(ridden().color, 1);
    ASSERT_EQ(mode.workshop.can_buy_part(61), Check::ok);
    ASSERT_TRUE(mode.workshop.buy_part(61));
    EXPECT_TRUE(mode.workshop.owns(61) && mode.workshop.owns(72));
    ASSERT_TRUE(mode.workshop.fit_part(61));

    // A stock car enters the stock cup, also on racing tyres, but not once it is tuned.
    EXPECT_EQ(mode.entry.can_enter("G_n_cup_0001"), Check::ok);
    mode.results.record_race("G_n_cup_0001", 0);
    ASSERT_TRUE(mode.workshop.buy_part(9));
    ASSERT_TRUE(mode.workshop.fit_part(9));
    EXPECT_TRUE(mode.entry.tuned(ridden()));
    EXPECT_EQ(mode.entry.can_enter("G_n_cup_0002"), Check::regulation_violation);

    // 300 km: the engine has run in and the oil is worn.
    const sim::EngineCondition run =
        game::driven(game::run_condition(ridden().condition), 300000.0f);
    mode.workshop.end_run(mode.state.ride, run, run.odometer);
    EXPECT_EQ(game::engine_factor(ridden().condition), 1.0f);
    EXPECT_TRUE(sim::oil_worn(ridden().condition.oil));
    EXPECT_DOUBLE_EQ(ridden().condition.distance, 300000.0);
    ASSERT_TRUE(mode.workshop.change_oil());
    EXPECT_GT(game::engine_factor(ridden().condition), 1.0f);

    // Everything else: every licence, every race, every arcade course at hard.
    for (const char* prefix : {"L0A", "LIB", "LIA", "L0S", "L0R"}) {
        win_licence(prefix);
    }
    EXPECT_TRUE(mode.entry.series_unlocked("G_h_pro_0001"));
    for (const char* course : {"crestpark", "harbour", "islanddirt"}) {
        EXPECT_TRUE(mode.arcade.arcade_single_race("AHST0001", course, 0).recorded) << course;
    }
    EXPECT_EQ(mode.state.arcade_level, 2);
    EXPECT_LT(mode.records.completion(), 1.0f);
    for (const char* code : {"G_n_cup_0002", "D_isl_0001", "G_h_pro_0001", "G_x_opn_0001"}) {
        mode.results.record_race(code, 0);
    }
    EXPECT_EQ(mode.records.completion(), 1.0f);
    EXPECT_EQ(mode.records.completion_text(), "100.0 %");
    EXPECT_TRUE(has_car_from("achieve_complete"));
    EXPECT_TRUE(has_car_from("zvmode_complete"));
}

TEST(CareerOnTheVexlinSampleDisc, EverySingleRaceCourseIsOnTheDisc) {
    const std::unique_ptr<Disc> disc = Disc::open(test::sample_disc_path("sample-vexlin.iso"));
    const Vfs files(&disc->volume());
    ZvData data;
    ASSERT_TRUE(data.load(files.reader())) << data.error;
    int dirt = 0;
    for (const std::string& course : data.vexlin_rules.courses) {
        EXPECT_FALSE(course_file_path(files, course).empty()) << course;
        const auto listed = std::ranges::find(data.courses, course, &data::Course::label);
        EXPECT_NE(listed, data.courses.end()) << course;
        dirt += arcade_course_dirt(data, course);
    }
    EXPECT_EQ(dirt, 1);
}

TEST(CareerOnTheVexlinSampleDisc, ItsRulesPresentsAndSaves) {
    const test::LogCapture log;
    const std::shared_ptr<const ZvData> data = test::disc_career_data("sample-vexlin.iso");
    EXPECT_EQ(log.warnings().find("vi vedu: "), std::string::npos) << log.warnings();
    ASSERT_EQ(data->game_kind, 1);
    const VexlinRules& rules = data->vexlin_rules;
    ASSERT_EQ(rules.courses.size(), 10u);
    ASSERT_EQ(rules.licenses.size(), 10u);
    EXPECT_EQ(rules.licenses[9], "LC09");
    ASSERT_EQ(rules.keys.size(), 5u);
    EXPECT_EQ(rules.key("C00N1")->car_class, "CLASS_B");
    EXPECT_EQ(rules.key("C00N1")->car_index, 2);
    EXPECT_TRUE(rules.key("C00N1_S")->second);
    EXPECT_EQ(data->vexlin_save_title, "Vexlin game data");

    // Winning the first course opens its keys' cars; winning every course brings the movie.
    ZvMode mode(data);
    VexlinState& state = mode.state.vexlin;
    EXPECT_EQ(vexlin_open_cars(*data, rules, state, "CLASS_B", false).size(), 2u);
    state.record_place(0, 0, 0);
    std::vector<VexlinGrant> grants = vexlin_prize_pass(rules, state, {1, 0});
    ASSERT_EQ(grants.size(), 2u);
    EXPECT_EQ(grants[0].name, "C00N1");
    vexlin_set_presents(state, grants);
    EXPECT_EQ(vexlin_open_cars(*data, rules, state, "CLASS_B", false).size(), 3u);
    for (int course = 1; course < 10; ++course) {
        state.record_place(0, course, 0);
    }
    grants = vexlin_prize_pass(rules, state, {1, 9});
    EXPECT_EQ(grants.back().name, "MOVIE0");
    ASSERT_NE(vexlin_garage_car(mode, "zvcmd_lark", true), nullptr);

    // Every course won at a pro level and every licence gold complete the game.
    for (int course = 0; course < 10; ++course) {
        EXPECT_LT(vexlin_completion(rules, state), 1.0f) << course;
        state.record_place(2, course, 0);
        state.record_license(course, 0, 60.0);
    }
    EXPECT_EQ(vexlin_completion(rules, state), 1.0f);

    // A fresh career goes out with the whole stock lineup and comes back with an empty garage.
    const GameState fresh;
    const std::size_t cars = vexlin_garage_entries(mode).size();
    const Bytes file = export_ps2_save(fresh, *data);
    EXPECT_EQ(ps2save::open_payload(file, 100, "GAMEDATA").size(), 42636 + 516 * cars);
    // Stilett's six gears: the record marks the seventh, which is no setting of the car's.
    EXPECT_TRUE(import_ps2_save(file, *data).garage.empty());
}

}  // namespace
}  // namespace trov::game
