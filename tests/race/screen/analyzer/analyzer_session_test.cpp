/*
 * Checks the session that records laps while the player drives and then shows them on the analyzer
 * page. Ticks feed the current lap, a completed one becomes the last lap and perhaps the best, and
 * opening the session hands those two to the page as its tracks. After that the session is stepped
 * with pad bits until back is pressed.
 */
#include "race/screen/analyzer/analyzer_session.h"

#include <gtest/gtest.h>

#include "menu/flow/pad_bits.h"

namespace trov::race_screen {
namespace {

LoggerTick driven(float distance) {
    LoggerTick tick;
    tick.live = true;
    tick.lap_distance = distance;
    tick.speed_kmh = 100 + distance;
    return tick;
}

/// Two laps of three samples, the second faster.
void drive_two_laps(AnalyzerSession& session) {
    for (const double lap_time : {62.5, 61.25}) {
        LoggerTick start = driven(0);
        // Only the first lap, 62.5, is marked as started; the second follows straight on from the
        // completed one.
        start.lap_started = lap_time > 62;
        session.after_tick(start);
        session.after_tick(driven(10));
        LoggerTick end = driven(20);
        end.lap_completed = true;
        end.lap_time = lap_time;
        session.after_tick(end);
    }
}

TEST(AnalyzerSession, KeepsTheLastAndTheBestLapOfWhatWasDriven) {
    AnalyzerSession session;
    drive_two_laps(session);
    EXPECT_EQ(session.laps.last.distance.size(), 3u);
    ASSERT_TRUE(session.laps.best);
    EXPECT_DOUBLE_EQ(session.laps.best->lap_time, 61.25);
    LoggerTick watched = driven(5);
    // The lap time of 10 would beat 61.25, so only the `live` flag keeps it from becoming the
    // best.
    watched.live = false;
    watched.lap_completed = true;
    watched.lap_time = 10;
    session.after_tick(watched);
    EXPECT_DOUBLE_EQ(session.laps.best->lap_time, 61.25) << "a replay's lap is not the player's";
    EXPECT_TRUE(session.laps.current.empty());
}

TEST(AnalyzerSession, OpensOnTheLastLapAgainstTheBestAndLeavesOnBack) {
    AnalyzerSession session;
    drive_two_laps(session);
    session.open_session({}, 1.0 / 60, "Arden Coupe");
    // The second lap is both the last and the best, so the two tracks show the same lap here.
    EXPECT_DOUBLE_EQ(session.page.track_a.lap_trace.lap_time, 61.25);
    EXPECT_EQ(session.page.track_b.lap_trace.distance.size(), 3u);
    EXPECT_EQ(session.page.track_a.name, "Arden Coupe");
    EXPECT_DOUBLE_EQ(session.page.track_b.rate, 60);
    EXPECT_EQ(session.page.view, race::Analyzer::View::graph);
    std::vector<std::string> sounds;
    EXPECT_TRUE(session.step(0, 0.5 / 60, sounds)) << "no step before a 60th of a second";
    // Time left over is carried on: half a step plus a whole one passes the 60th and runs a step.
    EXPECT_TRUE(session.step(0, 1.0 / 60, sounds));
    EXPECT_FALSE(session.step(menu::flow::pad::kCancel, 1.0 / 60, sounds));
    EXPECT_EQ(sounds, std::vector<std::string>{"cancel"});
}

}  // namespace
}  // namespace trov::race_screen
