// The Vexlin edition's arcade played through its own menus by the real program: every licence
// test its pages offer, then single races on every road course they open at every difficulty.
// After each step the save must hold the progress and the presents that the edition's rules give.

#include <gmock/gmock.h>

#include "game/career/progress/arcade_progress.h"
#include "game/vexlin/vexlin_presents.h"
#include "game/vexlin/vexlin_progress.h"
#include "tests/e2e/career_play/career_play.h"

namespace trov::test {
namespace {

using game::VexlinState;

/// The disc's menus offer this many licence tests, and single races at this many difficulties.
constexpr int kLicenceTests = 3;
constexpr int kDifficulties = 3;

/// The game page's first item, "Licence tests", the test, and the run without a lead car.
std::string licence_script(int test) {
    return "ok,wait:60," + presses("down", test) + "ok,wait:60,ok,wait:300";
}

/// The game page's "Single race" below it: a race at a difficulty on a course, with the first
/// category and car offered.
std::string single_race_script(int difficulty, int course) {
    return "down,wait:10,ok,wait:60," + presses("down", difficulty) + "ok,wait:60," +
           presses("right", course) +
           "ok,wait:60,ok,wait:60,ok,wait:60,ok,wait:60,ok,wait:60,wait:300";
}

class VexlinProgress : public testing::Test {
protected:
    VexlinProgress() : data(disc_career_data(career.image)) {}

    /// One run of the game's menus, which must ask for exactly one game of `action`; it is
    /// booked as the edition's rules book a win, with the presents it earns.
    void play(const std::string& script, const std::string& action) {
        career.menus("vexlin:ar/top", script);
        const std::vector<StartedGame> started = career.started();
        ASSERT_EQ(started.size(), 1u) << script << "\n" << career.game.log();
        EXPECT_EQ(started[0].action, action);
        const game::VexlinRules& rules = data->vexlin_rules;
        const game::VexlinRun run = game::vexlin_run(rules, started[0].code, started[0].course);
        if (run.level == 0) {
            model.record_license(run.index, 0, kFakeRaceSeconds);
        } else {
            model.record_place(run.level - 1, run.index, 0);
        }
        game::vexlin_set_presents(model, game::vexlin_prize_pass(rules, model, run));
        const VexlinState saved = career.save().vexlin;
        SCOPED_TRACE(started[0].code + " on " + started[0].course);
        EXPECT_TRUE(saved.licenses == model.licenses);
        EXPECT_EQ(saved.places, model.places);
        EXPECT_EQ(saved.presents, model.presents);
    }

    CareerPlay career{"sample-vexlin.iso"};
    std::shared_ptr<const game::ZvData> data;
    VexlinState model;
};

TEST_F(VexlinProgress, LicencesOpenCoursesAndWinsBringTheirPresents) {
    for (int test = 0; test < kLicenceTests; ++test) {
        play(licence_script(test), "go_license");
    }
    // A dirt course takes only the player's own dirt car, which this arcade has not got.
    std::vector<int> road_courses;
    for (int course = 0; course < kLicenceTests; ++course) {
        const std::string& label = data->vexlin_rules.courses.at(static_cast<std::size_t>(course));
        if (!game::arcade_course_dirt(*data, label)) {
            road_courses.push_back(course);
        }
    }
    ASSERT_FALSE(road_courses.empty());
    for (int difficulty = 0; difficulty < kDifficulties; ++difficulty) {
        for (const int course : road_courses) {
            play(single_race_script(difficulty, course), "single_race");
        }
    }
    EXPECT_FALSE(model.presents.empty());
}

}  // namespace
}  // namespace trov::test
