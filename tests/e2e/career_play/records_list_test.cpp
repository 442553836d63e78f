// A free run's records from the career's own pages by the real program: the page before the run
// lists the course's best times, each with its holder and its car.

#include <gtest/gtest.h>

#include <algorithm>

#include "tests/e2e/career_play/career_play.h"
#include "tests/support/project_paths.h"

namespace trov::test {
namespace {

/// A career rich enough to buy a car, holding one time on Crest Park's list.
constexpr const char* kCareerWithARecord =
    "TROV-ZVMODE 1\ncredits 100000\n"
    "rank ct:crestpark 64.189 arden_coupe_99 0 Tester 1 -\nend\n";

/// The middles of light letters inside a box of the 640 by 360 canvas.
int lit_pixels(const Shot& shot, float left, float top, float right, float bottom) {
    int count = 0;
    for (float y = top; y < bottom; y += 1) {
        for (float x = left; x < right; x += 1) {
            const Color c = shot.at(x, y);
            count += std::min({c.r, c.g, c.b}) > 180 ? 1 : 0;
        }
    }
    return count;
}

TEST(RecordsList, AFreeRunsPageBeforeItsStartListsTheCoursesRecords) {
    const CareerPlay career("sample.iso");
    career.game.data.write("saves/zvmode.sav", kCareerWithARecord);
    // The first car of the first dealer, bought and driven.
    career.menus("zv_mode:cd/cd_eng_arden", "ok,wait:20,ok,wait:20,ok,wait:20,ok");
    // Crest Park from the Free run page; its pre-race page has come in by then.
    const Shot shot = career.game.shot({sample_disc_path(career.image), "--screen", "zv3menu",
                                        "--msaa", "1", "--render-scale", "0.5"},
                                       {{"TROV_ZV3MENU_OPEN", "zv_mode:hm/hm_fr"},
                                        {"TROV_ZV3MENU_SCRIPT", "wait:30,ok,wait:60"},
                                        {"TROV_SKIP_MOVIES", "1"},
                                        {"TROV_SHOT_FRAME", "260"}});
    ASSERT_NE(career.game.log().find("start race: go_free_run"), std::string::npos);
    // The list's first line: the holder's name, at the left of the card, in white.
    EXPECT_GT(lit_pixels(shot, 334, 86, 400, 104), 12);
}

TEST(RecordsList, AFreeRunsLapRanksAmongTheCareersSavedTimes) {
    const CareerPlay career("sample.iso");
    career.game.data.write("saves/zvmode.sav", kCareerWithARecord);
    career.menus("zv_mode:cd/cd_eng_arden", "ok,wait:20,ok,wait:20,ok,wait:20,ok");
    // A lap by the computer, slower than the saved 1'04.189, ranks second behind it.
    career.race("zv_mode:hm/hm_fr", "wait:30,ok,wait:60,ok,wait:60", "auto=1,warp=100,exit_laps=1",
                900);
    const std::string log = career.game.log();
    const std::size_t lap = log.find("Race: lap 1 ");
    ASSERT_NE(lap, std::string::npos) << log;
    EXPECT_GT(std::stod(log.substr(log.find(' ', lap + 12) + 1)), 64.189) << "a slower lap";
    EXPECT_NE(log.find(", record place 2"), std::string::npos) << log;
}

TEST(RecordsList, AnArcadeTimeTrialIsItsEventsOneLapAndRanksAmongItsSavedTimes) {
    const CareerPlay career("sample.iso");
    career.game.data.write(
        "saves/zvmode.sav",
        "TROV-ZVMODE 1\nrank at:AT010001 64.189 arden_coupe_99 0 Tester 1 -\nend\n");
    // Arcade, Time trial, its one course; a lap by the computer, slower than the saved 1'04.189.
    career.race("arcade:ar/top", "wait:30,down,wait:10,down,wait:10,ok,wait:60,ok,wait:60",
                "auto=1,warp=100", 900);
    ASSERT_EQ(career.started(), std::vector<StartedGame>({{"time_trial", "AT010001", "AT010001"}}));
    const std::string log = career.game.log();
    EXPECT_NE(log.find("event AT010001, course crestpark, 1 laps"), std::string::npos) << log;
    EXPECT_NE(log.find(", record place 2"), std::string::npos) << log;
    // Its entry on the list asks for the holder's name.
    EXPECT_NE(log.find("zv setting: page name_entry"), std::string::npos) << log;
}

TEST(RecordsList, TheReturnThatEndsALicenceMedalTypesNothingIntoTheRecordsName) {
    // The computer passes licence B's first test in gold, which makes its record; the medal can
    // be cut short from about frame 860 and ends by itself at about 1156, and the record's name
    // entry, whose focus stands on the key "A", takes keys from about 1180. A Return then types
    // that "A", as the page's keys do.
    struct Case {
        const char* keys;
        bool typed;
    };
    for (const Case& each :
         {Case{"wait:1000;tap:Return", false}, Case{"wait:1200;tap:Return", true}}) {
        SCOPED_TRACE(each.keys);
        const CareerPlay career("sample.iso");
        const Shot shot = career.race("zv_mode:lc/lc_b", "wait:30,cross,wait:60,cross,wait:60",
                                      "auto=1,warp=72", 1300, "", each.keys);
        ASSERT_NE(career.game.log().find("zv setting: page name_entry"), std::string::npos);
        // The name's field, where a letter typed stands in white; its cursor is orange.
        EXPECT_EQ(lit_pixels(shot, 205, 60, 435, 84) > 0, each.typed);
    }
}

}  // namespace
}  // namespace trov::test
