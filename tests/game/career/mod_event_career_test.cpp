// A mod event in the career rules, loaded from a mod folder as the game loads it: its races count
// among the career's results, its prize cars are handed out, and a listed grid lines up as listed.

#include <gmock/gmock.h>

#include <algorithm>
#include <memory>
#include <set>

#include "core/maths/random.h"
#include "data/database/mod_loaders.h"
#include "disc/vfs.h"
#include "game/career/zv_mode.h"
#include "mods/loading/file_loaders.h"
#include "tests/support/disc/sample_vfs.h"
#include "tests/support/temp_dir.h"

namespace trov::game {
namespace {

using testing::ElementsAre;

// The text ends in a newline, so a race section can be appended to it directly. It names five
// opponents, one more than the four cars of the listed race below, which shows where that grid is
// cut off.
constexpr const char* kLineup =
    "[field]\nopponents = arden_wren_01, halvik_fjell_00, arden_lark_00, halvik_jarl_98, "
    "halvik_stilett_01\n";

// Each test gets a new fixture from the framework and with it a new temporary folder, so the
// events written by one test are not loaded by the next.
class ModEventCareer : public testing::Test {
protected:
    // Runs once, ahead of the suite's first test. career_with loads event files from a mod folder,
    // so the loaders for them have to be registered before it is called.
    static void SetUpTestSuite() { data::install_mod_loaders(mods::file_loaders()); }

    /// The sample disc's career with the mod "tests" holding one event file of each given text.
    std::shared_ptr<const ZvData> career_with(
        const std::vector<std::pair<std::string, std::string>>& events) {
        // The folder name and the event id come back in the codes: the folder tests with the event
        // listed gives Xtests_listed_0001 for its first race.
        mods.write("tests/mod.ini", "[mod]\nname = Tests\n");
        for (const auto& [id, text] : events) {
            mods.write("tests/events/" + id + ".ini", text);
        }
        // The files must be written before this scan. The Vfs ends with this function while the
        // returned data lives on, so load has to read what it needs here.
        Vfs files(test::sample_vfs().volume());
        files.scan_mods(mods.path(), nullptr);
        auto data = std::make_shared<ZvData>();
        // An EXPECT, because an ASSERT cannot be used in a function that returns a value. After a
        // failed load the test goes on with whatever data there is.
        EXPECT_TRUE(data->load(files.reader())) << data->error;
        return data;
    }

    // The origin is the code of the prize set, not the car's label. Several events here give the
    // same car, and the origin tells which of them handed it out.
    bool has_car_from(const ZvMode& mode, const std::string& origin) const {
        return std::ranges::any_of(mode.state.garage,
                                   [&](const GarageCar& car) { return car.origin == origin; });
    }

    test::TempDir mods;
};

TEST_F(ModEventCareer, AListedRaceGivesItsLineupInOrderAndItsPrizeCarOnce) {
    const auto data =
        career_with({{"listed", std::string("[event]\nprize_cars = arden_coupe_99\n") + kLineup +
                                    "[race1]\ncourse = harbour\ngrid = listed\n"
                                    "cars = 4\n"}});
    // The number at the end is the race's section: 0001 is race1. The prize set for winning the
    // event's single races ends in 0000 and is no race itself.
    const std::string code = "Xtests_listed_0001";
    ASSERT_NE(data->event(code), nullptr);
    EXPECT_TRUE(data->result_code(code));
    const PrizeSet* set = data->prize_set("Xtests_listed_0000");
    ASSERT_NE(set, nullptr);
    ASSERT_EQ(set->cars.size(), 1u);
    EXPECT_EQ(set->cars[0].label, "arden_coupe_99");
    // The event file names a car and no paint, which is held as -1.
    EXPECT_EQ(set->cars[0].color, -1);

    ZvMode mode(data);
    // Three different seeds must give one answer, since a listed grid leaves nothing to chance.
    // With cars = 4, the first four of the five opponents are taken and halvik_stilett_01 stays
    // out.
    for (const std::uint32_t seed : {1u, 77u, 4242u}) {
        GameRandom random{seed};
        EXPECT_THAT(
            mode.entry.pick_opponents(code, "go_race", random, nullptr),
            ElementsAre("arden_wren_01", "halvik_fjell_00", "arden_lark_00", "halvik_jarl_98"))
            << seed;
    }

    // Positions count from 0, so this is a win. The event has one race, so winning it completes
    // the series and earns the car at once.
    EXPECT_EQ(mode.results.record_race(code, 0).prize_cars, std::vector<std::int32_t>{0});
    EXPECT_TRUE(has_car_from(mode, "Xtests_listed_0000"));
    EXPECT_TRUE(mode.results.record_race(code, 0).prize_cars.empty());  // given once
    EXPECT_EQ(mode.state.garage.size(), 1u);
}

TEST_F(ModEventCareer, ADrawnRaceDrawsItsField) {
    const auto data = career_with(
        {{"drawn", std::string("[event]\n") + kLineup + "[race1]\ncourse = harbour\n"}});
    ZvMode mode(data);
    std::set<std::vector<std::string>> fields;
    // Without the line grid = listed the field depends on the generator. Two seeds may happen to
    // draw alike, so the test asks for more than one distinct field among five. The set holds
    // ordered lists, so the same cars in another order count as another field.
    for (const std::uint32_t seed : {1u, 77u, 4242u, 9u, 123456u}) {
        GameRandom random{seed};
        fields.insert(mode.entry.pick_opponents("Xtests_drawn_0001", "go_race", random, nullptr));
    }
    EXPECT_GT(fields.size(), 1u);
}

TEST_F(ModEventCareer, APrizeSetIsNamedByWhatEarnsIt) {
    const std::string cars = "[event]\nprize_cars = arden_coupe_99, halvik_fjell_00\n";
    const std::string race = "[race1]\ncourse = harbour\n";
    const auto data = career_with({
        {"roulette", cars + kLineup + race},
        {"series", "[event]\nprize_cars = arden_coupe_99\n" + std::string(kLineup) + race +
                       "[race2]\ncourse = crestpark\n"},
        {"cup", "[event]\nchampionship = yes\nprize_cars = halvik_fjell_00\n" +
                    std::string(kLineup) + race + "[race2]\ncourse = crestpark\n"},
    });
    // Two cars for one race: the roulette turns on every win.
    ASSERT_NE(data->prize_set("Xtests_roulette_0001"), nullptr);
    // Both cars sit in one set under the race's own code, unlike the 0000 and 0500 sets, which
    // wait for more than one race.
    EXPECT_EQ(data->prize_set("Xtests_roulette_0001")->cars.size(), 2u);
    // Single races: the whole series won.
    EXPECT_NE(data->prize_set("Xtests_series_0000"), nullptr);
    // A championship: its title.
    EXPECT_NE(data->prize_set("Xtests_cup_0500"), nullptr);
    // A championship has a result for its title, 0500, besides those of its rounds, which are
    // numbered from 0501.
    EXPECT_TRUE(data->result_code("Xtests_cup_0500"));
    EXPECT_TRUE(data->result_code("Xtests_cup_0502"));

    ZvMode mode(data);
    // The same race is won twice and the garage grows both times, whereas a set with a single car
    // is given once.
    mode.results.record_race("Xtests_roulette_0001", 0);
    mode.results.record_race("Xtests_roulette_0001", 0);
    EXPECT_EQ(mode.state.garage.size(), 2u);

    mode.results.record_race("Xtests_series_0001", 0);
    EXPECT_FALSE(has_car_from(mode, "Xtests_series_0000"));
    mode.results.record_race("Xtests_series_0002", 0);
    EXPECT_TRUE(has_car_from(mode, "Xtests_series_0000"));

    // The championship is put together by hand instead of being started. The six point entries are
    // the player and the five opponents of the lineup.
    mode.state.championship.series = "cup";
    mode.state.championship.rounds = {"Xtests_cup_0501", "Xtests_cup_0502"};
    mode.state.championship.points.assign(6, 0);
    // Winning the first of two rounds must not hand out the car yet: the title is decided when the
    // last round is recorded.
    mode.results.record_round(0, {});
    EXPECT_FALSE(has_car_from(mode, "Xtests_cup_0500"));
    EXPECT_TRUE(mode.results.record_round(0, {}).champion);
    EXPECT_TRUE(has_car_from(mode, "Xtests_cup_0500"));
}

}  // namespace
}  // namespace trov::game
