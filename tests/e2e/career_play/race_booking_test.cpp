// A race driven for real from the career's pages is booked once: its prize is paid once and the
// save counts it once, as a player meets it, and a Try again takes back no win that was shown.
// Its quick menu sets up the garage car it drives, and the race drives the car so set up, on the
// wheels the garage fitted.

#include <gmock/gmock.h>

#include <algorithm>
#include <regex>

#include "core/files/host_files.h"

#include "tests/e2e/career_play/career_play.h"
#include "tests/support/occurrences.h"

namespace trov::test {
namespace {

/// Buys the career's first car and races Sunday Cup's first race by `preset`, then checks that
/// the race was booked once.
void race_and_check_the_booking(const std::string& preset) {
    const CareerPlay career("sample.iso");
    career.game.data.write("saves/zvmode.sav", "TROV-ZVMODE 1\ncredits 20000\nend\n");
    const game::ZvMode rules(disc_career_data(career.image));
    const std::string car = "arden_wren_01";
    career.menus("zv_mode:cd/cd_eng_arden", "down,wait:30,ok,wait:60,ok,wait:60,ok,wait:90");
    const game::GameState bought = career.save();
    ASSERT_EQ(bought.garage.size(), 1u);
    ASSERT_EQ(bought.garage[0].code, car);
    EXPECT_EQ(bought.credits, 20000 - rules.dealer.car_price(car));

    const std::string race = "G_e_sun_0001";
    // The prize page counts the prize into the credits before its OK may be pressed.
    career.race("zv_mode:r/beginner/sun",
                "wait:30," + presses("down", kFirstRaceRow) + "cross,wait:60,cross,wait:60", preset,
                300, "wait:600,ok");
    const int place = reported_place(career.game.log());
    ASSERT_GE(place, 1) << career.game.log();
    const std::optional<game::EventRules> event = rules.entry.rules(race);
    ASSERT_TRUE(event);
    const std::int64_t prize = event->prize_money.at(static_cast<std::size_t>(place - 1));
    const game::GameState raced = career.save();
    EXPECT_EQ(raced.races, 1);
    EXPECT_EQ(raced.wins, place == 1 ? 1 : 0);
    EXPECT_EQ(raced.prize_money, prize);
    EXPECT_EQ(raced.credits, bought.credits + prize);
    EXPECT_EQ(raced.best_position(race), place - 1);
    EXPECT_THAT(career.game.log(),
                testing::HasSubstr("vi vedu: finished " + std::to_string(place)));
}

TEST(RaceBooking, ARaceDrivenFromTheCareerPagesIsPaidAndCountedOnce) {
    // Left once the run is over, and left from the run's own replay as it is watched.
    for (const char* preset :
         {"laps=1,auto=1,warp=200,leave=1", "laps=1,auto=1,warp=200,watch=1,leave=1"}) {
        SCOPED_TRACE(preset);
        race_and_check_the_booking(preset);
    }
}

/// The keys of a player who confirms the prize page shown on frame `prize_frame`, leaves the
/// run's replay, chooses Try again on the result page, leaves the retry from its pause before
/// the finish ("Yes, leave") and then the race from the result page.
std::string leave_a_retry(int prize_frame) {
    struct Press {
        int wait;  ///< frames before the press
        const char* key;
    };
    const Press steps[] = {
        // The prize page's OK.
        {prize_frame, "Return"},
        // The run's replay: Exit.
        {60, "Escape"},
        {40, "Down"},
        {20, "Return"},
        // The result page: Try again.
        {80, "Return"},
        // The retry's pause: Exit, "Yes, leave".
        {200, "Escape"},
        {40, "Down"},
        {20, "Return"},
        {40, "Up"},
        {20, "Return"},
        // The result page: Leave.
        {300, "Escape"},
        {40, "Return"},
    };
    std::string script;
    for (const Press& press : steps) {
        script += (script.empty() ? "" : ";") + ("wait:" + std::to_string(press.wait)) +
                  ";tap:" + press.key;
    }
    return script;
}

TEST(RaceBooking, ATryAgainThatIsLeftTakesBackNoWinTheCareerShowed) {
    const CareerPlay career("sample.iso");
    career.game.data.write("saves/zvmode.sav", "TROV-ZVMODE 1\ncredits 20000\nend\n");
    const game::ZvMode rules(disc_career_data(career.image));
    career.menus("zv_mode:cd/cd_eng_arden", "down,wait:30,ok,wait:60,ok,wait:60,ok,wait:90");
    const game::GameState bought = career.save();
    ASSERT_EQ(bought.garage.size(), 1u);

    // Sunday Cup's second race, whose win gives a car. The car drives itself to fifth place, and
    // the preset reports first to the menus: the prize page must count up the first's prize.
    const std::string race = "G_e_sun_0002";
    career.race("zv_mode:r/beginner/sun",
                "wait:30," + presses("down", kFirstRaceRow + 1) + "cross,wait:60,cross,wait:60",
                "laps=1,auto=1,warp=200,place=1", 1850, "", leave_a_retry(700));
    const std::string log = career.game.log();
    ASSERT_THAT(log, testing::HasSubstr("result to the menus: go_race started 1 finished 0"))
        << "the retry was left before its finish";
    EXPECT_EQ(occurrences(log, "zv setting: page zvmode_mini"), 1u)
        << "the first's prize page, once";
    EXPECT_EQ(occurrences(log, "zv setting: page consolation_prize"), 0u);

    const std::optional<game::EventRules> event = rules.entry.rules(race);
    ASSERT_TRUE(event);
    const game::GameState raced = career.save();
    EXPECT_EQ(raced.races, 1);
    EXPECT_EQ(raced.wins, 1);
    EXPECT_EQ(raced.prize_money, event->prize_money.at(0));
    EXPECT_EQ(raced.credits, bought.credits + event->prize_money.at(0));
    EXPECT_EQ(raced.best_position(race), 0);
    EXPECT_TRUE(std::ranges::any_of(raced.garage, [&](const game::GarageCar& car) {
        return car.origin == race;
    })) << "the race's prize car";
    EXPECT_NE(log.find("vi vedu: finished 1: "), std::string::npos) << "booked as first";
}

TEST(RaceBooking, ATryAgainThatIsLeftTakesBackNoArcadeWinShown) {
    const CareerPlay career("sample.iso");
    career.game.data.write("saves/zvmode.sav", "TROV-ZVMODE 1\ncredits 20000\nend\n");
    // The arcade's single race on its first course, class and car; the preset reports first.
    career.race("arcade:ar/top", presses("ok,wait:50", 7) + "wait:300",
                "laps=1,auto=1,warp=200,place=1", 2050, "", leave_a_retry(900));
    const std::string log = career.game.log();
    ASSERT_THAT(log, testing::HasSubstr("result to the menus: single_race started 1 finished 0"))
        << "the retry was left before its finish";
    EXPECT_EQ(occurrences(log, "zv setting: page arcade_mini"), 1u) << "the trophy page, once";
    const game::GameState raced = career.save();
    EXPECT_EQ(raced.trophies, 1) << "the win's trophy";
    EXPECT_NE(raced.arcade_best, game::GameState{}.arcade_best) << "the course won";
}

TEST(RaceBooking, CarSettingsInACareerRaceOpenTheCareersSettingsForTheGarageCar) {
    const CareerPlay career("sample.iso");
    career.game.data.write("saves/zvmode.sav", "TROV-ZVMODE 1\ncredits 20000\nend\n");
    career.menus("zv_mode:cd/cd_eng_arden", "down,wait:30,ok,wait:60,ok,wait:60,ok,wait:90");
    ASSERT_EQ(career.save().garage.size(), 1u);
    // The race's quick menu, opened before the start, and its "Car settings".
    career.race("zv_mode:r/beginner/sun",
                "wait:30," + presses("down", kFirstRaceRow) + "cross,wait:60,cross,wait:60",
                "laps=1,quick=1,qm=setting", 600);
    EXPECT_THAT(career.game.log(), testing::HasSubstr("zv setting: page root"));
}

/// The last engine sound that the race chose in `log`, as it logs it: its sound and its variant.
std::string last_engine_sound(const std::string& log) {
    const std::size_t at = log.rfind("Race: engine sound ");
    return at == std::string::npos ? std::string() : log.substr(at, log.find('\n', at) - at);
}

TEST(RaceBooking, APartFittedFromARacesQuickMenuIsOnTheCarThatRacesThere) {
    const CareerPlay career("sample.iso");
    career.game.data.write("saves/zvmode.sav", "TROV-ZVMODE 1\ncredits 100000\nend\n");
    career.menus("zv_mode:cd/cd_eng_arden", "down,wait:30,ok,wait:60,ok,wait:60,ok,wait:90");
    // The tune shop's sports exhaust, bought and kept in its box.
    career.menus("zv_mode:ts/ts_parts", "ok,wait:30,down,wait:10,ok,wait:60");
    ASSERT_THAT(career.game.log(), testing::HasSubstr("vi vedu: bought part for "));

    // Before the start, the race's "Car settings": "Parts", "Exhaust", "Sports", then back out.
    const std::string fit_the_exhaust =
        "down,down,wait:10,ok,wait:30," + presses("down", 4) +
        "ok,wait:30,down,wait:10,ok,wait:30,back,wait:30,back,wait:30,back,wait:30";
    career.race("zv_mode:r/beginner/sun",
                "wait:30," + presses("down", kFirstRaceRow) + "cross,wait:60,cross,wait:60",
                "laps=1,quick=1,qm=setting", 500, fit_the_exhaust);
    const std::string log = career.game.log();
    const std::size_t fitted = log.find("zv setting: page chg/change_muf");
    ASSERT_NE(fitted, std::string::npos) << log;
    const std::string before = last_engine_sound(log.substr(0, fitted));
    const std::string after = last_engine_sound(log.substr(fitted));
    ASSERT_FALSE(before.empty()) << log;
    EXPECT_FALSE(after.empty()) << "the race's car is built again once the page closes";
    EXPECT_NE(after, before) << "its exhaust sounds as fitted";
}

TEST(RaceBooking, CarSettingsInAVexlinSingleRaceOpenTheCareersSettingsForTheGarageCar) {
    // The edition lends its garage car to a single race by its parts and settings, so the race's
    // "Car settings" are the career's own pages, not the quick menu's transmission panel.
    const CareerPlay career("sample-vexlin.iso");
    // The first licence passed opens the first course to single races.
    career.game.data.write("saves/TROV-00003/zvmode.sav",
                           "TROV-ZVMODE 1\nclicense 0 0 60.0\nend\n");
    // The game page's "Single race", its first difficulty, course, category and car.
    const std::string single_race = "wait:30,down,wait:10," + presses("ok,wait:50", 7);
    career.race("vexlin:ar/top", single_race, "laps=1,quick=1,qm=setting", 700);
    const std::string log = career.game.log();
    ASSERT_THAT(log, testing::HasSubstr("zv3menu: start race: single_race ")) << log;
    EXPECT_THAT(log, testing::HasSubstr("zv setting: page root"));
}

TEST(RaceBooking, AGarageCarRacesOnTheWheelsItWasFittedWith) {
    const CareerPlay career("sample.iso");
    career.game.data.write("saves/zvmode.sav", "TROV-ZVMODE 1\ncredits 20000\nend\n");
    career.menus("zv_mode:cd/cd_eng_arden", "down,wait:30,ok,wait:60,ok,wait:60,ok,wait:90");
    ASSERT_EQ(career.save().garage.size(), 1u);
    // The bought car's line: serial, car, paint, then its wheels ("-" for its own).
    const std::regex own_wheels("(\ncar \\S+ \\S+ \\S+ )- ");
    const std::string path = career.save_path();
    const std::optional<Bytes> bytes = read_host_file(path);
    ASSERT_TRUE(bytes);
    const std::string save(as_text(*bytes));
    ASSERT_TRUE(std::regex_search(save, own_wheels)) << save;
    ASSERT_TRUE(write_host_file(
        path, as_bytes(std::regex_replace(save, own_wheels, "$1turbine10 ",
                                          std::regex_constants::format_first_only))));
    ASSERT_EQ(career.save().garage.at(0).wheel, "turbine10");

    career.race("zv_mode:r/beginner/sun",
                "wait:30," + presses("down", kFirstRaceRow) + "cross,wait:60,cross,wait:60",
                "laps=1", 200);
    EXPECT_THAT(career.game.log(), testing::HasSubstr("Race: arden_wren_01 on wheels turbine10, "
                                                      "its driver "));
}

}  // namespace
}  // namespace trov::test
