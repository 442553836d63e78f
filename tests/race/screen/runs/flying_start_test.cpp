/*
 * Ticks a FlyingStart by hand against a bare run and checks when it takes its signal time and
 * sends out its texts. The test sets the field clock, after_tick() reads it, and signal_time()
 * gives the time taken, or -1 for none. Its steps build on one another: idle, asked, ticked again,
 * reset.
 */
#include "race/screen/runs/flying_start.h"

#include <gtest/gtest.h>

#include "audio/effects/race_sfx.h"
#include "race/screen/launch/launch.h"
#include "race/screen/launch/run.h"
#include "race/screen/launch/run_mode.h"
#include "race/screen/runs/lap_events.h"

namespace trov::race_screen {
namespace {

TEST(FlyingStart, TheSignalTheFieldAskedForComesOnceAtTheNextTick) {
    race_screen::Run run;
    const Launch launch{DebugPreset{}};
    const RunMode mode;
    LapEvents lap_events;
    race::RaceSfx sfx;
    std::vector<std::string> texts;
    // The text callback notes the name it is asked for and hands back the fallback, so `texts`
    // lists the lookups in order.
    const FlyingStartRun race{.run = run,
                              .launch = launch,
                              .mode = mode,
                              .kind = race::RunKind::free_run,
                              .text =
                                  [&texts](const char* name, const char* fallback) {
                                      texts.emplace_back(name);
                                      return std::string(fallback);
                                  },
                              .lap_events = lap_events,
                              .sfx = sfx};
    FlyingStart start;
    run.follow_field_clock(12.5);
    start.after_tick(race);
    EXPECT_DOUBLE_EQ(start.signal_time(), -1) << "nobody asked, and no run-up ended";

    start.ask_signal();
    start.after_tick(race);
    EXPECT_DOUBLE_EQ(start.signal_time(), 12.5);
    // A free run tells the player where its clock starts and how the session ends.
    EXPECT_EQ(texts,
              (std::vector<std::string>{"RACEDISPLAY_FreeRunReady", "RACEDISPLAY_FreeRunHelp"}));

    // The clock moves to 20 with no new request, so a signal time still at 12.5 shows that the
    // earlier tick used the request up.
    run.follow_field_clock(20);
    start.after_tick(race);
    EXPECT_DOUBLE_EQ(start.signal_time(), 12.5) << "once";
    start.reset();
    EXPECT_DOUBLE_EQ(start.signal_time(), -1);
}

}  // namespace
}  // namespace trov::race_screen
