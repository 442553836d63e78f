#include <gmock/gmock.h>

#include "tests/e2e/support/game.h"
#include "tests/support/project_paths.h"

namespace trov::test {
namespace {

using testing::HasSubstr;
using testing::MatchesRegex;
using testing::Not;

/// One race of the developer preset on the sample disc, for `quit` seconds of frames.
ProcessResult race(const Game& game, const std::string& preset) {
    return game.run({sample_disc_path(), "--screen", "race"}, {{"TROV_RACE", preset}});
}

TEST(Race, AnAutomaticRaceFinishesWithoutAWarning) {
    struct Case {
        const char* course;
        const char* event;
    };
    for (const Case& c : {Case{"crestpark", "ANST0001"}, Case{"harbour", "ANST0001"},
                          Case{"islanddirt", "ANAD0001"}}) {
        const Game game;
        const ProcessResult result =
            race(game, std::string("course=") + c.course + ",event=" + c.event +
                           ",laps=1,auto=1,warp=200,quit=1");
        EXPECT_EQ(result.status, 0) << c.course;
        const std::string log = game.log();
        EXPECT_THAT(log, HasSubstr(std::string("Race: ") + c.course + " with ")) << c.course;
        EXPECT_THAT(log, MatchesRegex("(.|\n)*Race: finished [1-6] of 6 after 1 laps(.|\n)*"))
            << c.course;
        EXPECT_THAT(log, Not(HasSubstr(" WARN "))) << log;
        EXPECT_THAT(log, Not(HasSubstr(" ERROR "))) << log;
    }
}

}  // namespace
}  // namespace trov::test
