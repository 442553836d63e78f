/*
 * Checks where a ghost stands in a recorded lap and when the data logger shows one. The first test
 * runs recorded_ghost_state over a table of ticks, fractions and validity flags. The second fills
 * a LoggerSession with the same kind of lap and asks logger_ghost for its two answers, the
 * recorded ghost and the exact one. State k stands at x = k, so an expected x reads directly as a
 * place in the lap.
 */
#include "race/screen/analyzer/logger_ghost.h"

#include <gtest/gtest.h>

#include "race/screen/analyzer/logger_session.h"
#include "sim/record/race_record.h"

namespace trov::race_screen {
namespace {

constexpr double kStep = 1.0 / 60;

/// A lap recorded from tick 100: state k stands k metres along x.
std::vector<sim::VehicleState> lap_of(int count) {
    std::vector<sim::VehicleState> states(static_cast<std::size_t>(count));
    for (int k = 0; k < count; ++k) {
        states[static_cast<std::size_t>(k)].position = {static_cast<float>(k), 0, 0};
    }
    return states;
}

TEST(LoggerGhost, StandsOnTheLapRecordedAtTheReplaysTick) {
    const std::vector<sim::VehicleState> lap = lap_of(5);
    // State 2 alone is invalid. Tick 103 starts from it and gets no ghost, while tick 102 starts
    // from state 1 and still blends towards state 2.
    const std::vector<bool> third_invalid = {true, true, false, true, true};
    struct Case {
        std::vector<bool> valid;
        std::uint32_t tick;
        float fraction;
        std::optional<float> x;  ///< Where the ghost stands; none for no ghost.
        const char* what;
    };
    // The place in the lap is tick - 100 - 1 + fraction. Tick 103 at 0.5 gives 2.5, halfway from
    // state 2 to state 3; tick 105 would start from state 4, which has no state 5 to blend with.
    const Case cases[] = {
        {{}, 99, 0.5f, std::nullopt, "before the lap"},
        {{}, 100, 0.5f, std::nullopt, "the first step of the lap is still under way"},
        {{}, 101, 0, 0.0f, "the lap's first state"},
        {{}, 101, 0.25f, 0.25f, "between the first two states"},
        {{}, 103, 0.5f, 2.5f, "further on"},
        {{}, 104, 0.75f, 3.75f, "between the last two states"},
        {{}, 105, 0, std::nullopt, "the last state has none after it"},
        {{}, 900, 0, std::nullopt, "long after the lap"},
        {third_invalid, 103, 0.5f, std::nullopt, "an invalid state is not drawn"},
        {third_invalid, 102, 0.5f, 1.5f, "the state before it is"},
        {{false, false}, 103, 0.5f, 2.5f, "flags that cover only part of the lap count for none"},
    };
    for (const Case& c : cases) {
        const std::optional<sim::VehicleState> ghost =
            recorded_ghost_state(lap, c.valid, 100, c.tick, c.fraction, kStep);
        // This check is fatal so that the position below is not read from an empty ghost.
        ASSERT_EQ(ghost.has_value(), c.x.has_value()) << c.what;
        if (c.x) {
            EXPECT_NEAR(ghost->position.x, *c.x, 1e-4) << c.what;
        }
    }
    EXPECT_FALSE(recorded_ghost_state({}, {}, 0, 5, 0.5f, kStep)) << "no states";
    EXPECT_FALSE(recorded_ghost_state(lap, {}, 100, 103, 0.5f, 0)) << "no step";
}

TEST(LoggerGhost, ShowsOnlyWhileTheLoggerReplayPlays) {
    LoggerSession session;
    session.states = lap_of(5);
    session.state_flags.assign(5, true);
    session.first_frame = 100;
    EXPECT_FALSE(logger_ghost(session, false, 103, 0.5f, kStep).recorded);
    const LoggerGhost alone = logger_ghost(session, true, 103, 0.5f, kStep);
    EXPECT_FALSE(alone.exact) << "without the analysis race there is no ghost car in the field";
    ASSERT_TRUE(alone.recorded);
    EXPECT_NEAR(alone.recorded->position.x, 2.5f, 1e-4);

    session.analysis = true;
    EXPECT_FALSE(logger_ghost(session, true, 103, 0.5f, kStep).exact)
        << "the analysis race of one run has no ghost car";
    // An empty record will do, because what counts here is that the session holds one.
    session.analysis_record = std::make_shared<const sim::exact::RaceRecord>();
    EXPECT_TRUE(logger_ghost(session, true, 103, 0.5f, kStep).exact);
}

}  // namespace
}  // namespace trov::race_screen
