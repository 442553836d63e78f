// How many opponents and laps an event race gets from the event, the launch and expert mode.

#include "race/screen/launch/field_rules.h"

#include <gtest/gtest.h>

namespace trov::race_screen {
namespace {

// Starts every opponent test from a plain single race, so that each test sets only the facts its
// rule depends on.
OpponentFacts facts_of(const char* event, std::int32_t cars) {
    OpponentFacts facts;
    facts.event_id = event;
    facts.event_cars = cars;
    facts.mode = "single_race";
    return facts;
}

TEST(EventOpponents, TheEventsCarsWithinTheGrid) {
    const struct {
        const char* event;
        std::int32_t cars;
        std::int32_t count;
        bool wide;
    } cases[] = {
        {"ANST0001", 6, 5, false},  {"ANST0001", 12, 5, false},  // at most five on the narrow grid
        {"XNST0001", 40, 31, true},  // an "X" event runs on the wide grid
        {"XNST0001", 10, 9, true},  {"ANST0001", 1, 5, false},  // too few cars to say: the default
    };
    // One car is the player's: 6 cars give 5 opponents and 10 on the wide grid give 9. The limits
    // then cut 12 cars from 11 to 5, and 40 from 39 to 31. A single car would leave 0, so the
    // default of 5 applies.
    for (const auto& each : cases) {
        const OpponentCount answer = event_opponents(facts_of(each.event, each.cars));
        EXPECT_EQ(answer.count, each.count) << each.event << " " << each.cars;
        EXPECT_EQ(answer.wide_grid, each.wide) << each.event << " " << each.cars;
    }
}

TEST(EventOpponents, TheLaunchsPaintsAndTheWideSwitch) {
    OpponentFacts facts = facts_of("ANST0001", 6);
    facts.launch_paints = true;
    facts.listed = 3;
    // The three listed opponents do not lower the count here; they do once the wide switch is on.
    EXPECT_EQ(event_opponents(facts).count, 5) << "painted opponents fill the grid's limit";
    facts.wide_switch = true;
    const OpponentCount wide = event_opponents(facts);
    EXPECT_EQ(wide.count, 3) << "on the wide grid, as many as are listed";
    EXPECT_TRUE(wide.wide_grid);
}

TEST(EventOpponents, ExpertModeChangesTheFieldWithinTheCoursesRoom) {
    OpponentFacts facts = facts_of("ANST0001", 6);
    facts.expert_count = 11;
    facts.listed = 11;
    int asked = 0;
    // Counts its calls through a reference, so the test can tell how often the course's grid is
    // asked for, not just what comes of it.
    facts.field_size = [&] {
        ++asked;
        return 8;
    };
    const OpponentCount answer = event_opponents(facts);
    // Expert mode wants 11 and 11 are listed, but 8 places less the player's leave 7.
    EXPECT_EQ(answer.count, 7) << "the course starts eight cars, the player's among them";
    EXPECT_TRUE(answer.wide_grid);
    EXPECT_EQ(asked, 1);

    // Zero means the size is not known, so it must not be taken as a limit of no cars. This
    // callback leaves the counter alone.
    facts.field_size = [] { return 0; };
    EXPECT_EQ(event_opponents(facts).count, 11) << "an unknown grid takes them all";

    // No expert count is set here, so the counter has to stay at 1 from the first call.
    OpponentFacts plain = facts_of("ANST0001", 6);
    plain.field_size = [&] {
        ++asked;
        return 8;
    };
    event_opponents(plain);
    EXPECT_EQ(asked, 1) << "the course is read only when the career changes the field";
}

TEST(EventLaps, TheLaunchTheEventExpertModeAndTheReplay) {
    LapFacts facts;
    facts.mode = "go_race";
    facts.event_id = "G_n_01";
    facts.event_laps = 3;
    facts.multiplier = 2;
    // 3 laps times 2. The same facts gain a launch value and then a replay value below, each
    // overriding what came before, so the order of these steps shows the precedence.
    EXPECT_EQ(event_laps(facts), 6) << "an expert career race runs longer";
    facts.launch_laps = 2;
    EXPECT_EQ(event_laps(facts), 2) << "the launch's own laps stay";
    facts.replay_laps = 4;
    EXPECT_EQ(event_laps(facts), 4) << "a replay keeps the laps it was recorded with";

    LapFacts timed;
    timed.time_limit = 600;
    // A timed race has no lap count, while facts with nothing set fall back to 3 laps.
    EXPECT_EQ(event_laps(timed), 0);
    EXPECT_EQ(event_laps(LapFacts{}), 3);
}

}  // namespace
}  // namespace trov::race_screen
