// Expert mode's changes to a race, and the career's event codes.

#include <gtest/gtest.h>

#include "game/career/events/career_codes.h"
#include "game/career/events/career_race.h"

namespace trov::game {
namespace {

TEST(ZvModeCodes, Leagues) {
    EXPECT_EQ(game::code_league("D_abc"), "dirt");
    EXPECT_EQ(game::code_league("E_24h"), "end");
    EXPECT_EQ(game::code_league("G_e_01"), "beginner");
    EXPECT_EQ(game::code_league("G_n_01"), "amateur");
    EXPECT_EQ(game::code_league("G_h_01"), "pro");
    // The beginner marker is looked for first.
    EXPECT_EQ(game::code_league("G_h__e_"), "beginner");
    EXPECT_EQ(game::code_league("G_x_01"), "");
    EXPECT_EQ(game::code_league("ANST0001"), "");
    EXPECT_EQ(game::code_league(""), "");
}

TEST(ZvModeCodes, TimeTrialIndexes) {
    const struct {
        const char* code;
        std::int32_t index;
    } cases[] = {
        {"AT010001", 0},  {"AT100001", 9},  {"tt01", 0},     {"tt10", 9},      {"AT000001", -1},
        {"AT110001", -1}, {"tt11", -1},     {"AT01000", -1}, {"ATx10001", -1}, {"tt1", -1},
        {"TT01", -1},     {"AD010001", -1}, {"", -1},
    };
    for (const auto& each : cases) {
        EXPECT_EQ(game::time_trial_index(each.code), each.index) << each.code;
    }
}

TEST(CareerRace, ExpertOpponentsOnlyWhereTheyApply) {
    const struct {
        const char* mode;
        const char* code;
        std::int32_t expert;
        std::int32_t answer;
    } cases[] = {
        {"go_race", "G_n_01", 11, 11},     // a career race takes the expert count
        {"go_race", "G_n_01", 0, 5},       // no expert count: the event's
        {"go_preview", "G_n_01", 11, 11},  // a preview shows what the race will be
        {"single_race", "ANST0001", 11, 11},
        {"single_race", "ANSD0001", 11, 5},  // an arcade dirt race keeps its own
        {"single_race", "ANSX0001", 11, 5},  // neither tarmac nor dirt: no expert race
        {"single_race", "G_n_01", 11, 5},    // not an arcade code
        {"go_race", "D_01", 11, 5},          // the dirt league keeps its own
        {"time_trial", "AT010001", 11, 5},
    };
    for (const auto& each : cases) {
        EXPECT_EQ(career_opponents(5, each.mode, each.code, each.expert), each.answer)
            << each.mode << " " << each.code;
    }
}

TEST(CareerRace, LapsAndWearOfExpertRaces) {
    EXPECT_EQ(career_race_laps(3, "go_race", "G_n_01", 4), 12);
    EXPECT_EQ(career_wear_x(3, "go_race", "G_n_01", 2), 2);
    // A dirt race's laps are multiplied too, though its grid is not.
    EXPECT_EQ(career_race_laps(3, "go_race", "D_01", 2), 6);
    // An endurance race keeps its laps and wears as it always does.
    EXPECT_EQ(career_race_laps(3, "go_race", "E_01", 4), 3);
    EXPECT_EQ(career_wear_x(3, "go_race", "E_01", 2), 0);
    // A race without laps (one with a time limit) is left alone.
    EXPECT_EQ(career_race_laps(0, "go_race", "G_n_01", 4), 0);
    EXPECT_EQ(career_wear_x(0, "go_race", "G_n_01", 2), 0);
    EXPECT_EQ(career_race_laps(2, "time_trial", "AT010001", 4), 2);
    EXPECT_EQ(career_wear_x(2, "free_run", "ANST0001", 2), 0);
}

TEST(CareerRace, RubberBand) {
    EXPECT_TRUE(career_no_rubber_band("go_race", false));
    EXPECT_TRUE(career_no_rubber_band("single_race", false));
    EXPECT_FALSE(career_no_rubber_band("go_race", true));
    EXPECT_FALSE(career_no_rubber_band("two_player_battle", false));
}

}  // namespace
}  // namespace trov::game
