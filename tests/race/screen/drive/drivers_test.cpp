// The developer's line follower drives the course by its AI line.

#include <gtest/gtest.h>

#include <algorithm>

#include "core/files/host_files.h"
#include "core/process/environment.h"
#include "race/screen/drive/drivers.h"
#include "race/screen/drive/line_follower.h"
#include "race/track/race_track.h"
#include "sim/field/exact_services.h"
#include "sim/race/exact_race.h"
#include "tests/race/screen/sample_race.h"
#include "tests/support/temp_dir.h"

namespace trov::race_screen {
namespace {

using test::SampleRace;

TEST(LineFollower, WithoutARaceOrForAMissingCarNoOneDrives) {
    const LineDrive drive{.speed = 120, .automatic = false};
    // A null race still gives usable inputs: pedals and steering at 0, the steering kind set to
    // the stick, and `automatic` copied from the drive.
    const sim::ControlInputs none = line_inputs(nullptr, 0, drive);
    EXPECT_EQ(none.throttle, 0);
    EXPECT_EQ(none.steer, 0);
    EXPECT_EQ(none.steer_kind, sim::kSteerStick);
    EXPECT_FALSE(none.automatic);

    SampleRace race;
    ASSERT_NO_FATAL_FAILURE(race.build(SampleRace::launch("course=crestpark,laps=1")));
    const sim::exact::ExactRace* exact = race::exact_race_of(*race.run.active_field());
    ASSERT_NE(exact, nullptr);
    // Cars are numbered from 0, so the count itself is the first index without a car.
    const int beyond = static_cast<int>(exact->cars.size());
    EXPECT_EQ(line_inputs(exact, beyond, drive).throttle, 0);
}

TEST(LineFollower, DrivesATimeTrialLap) {
    SampleRace race;
    ASSERT_NO_FATAL_FAILURE(race.build(SampleRace::launch("course=crestpark,laps=1")));
    const LineDrive drive{.speed = 90};
    float fastest = 0;
    // The cap is 240 seconds of 60 ticks, 14400 in all, so a follower that leaves the course fails
    // the test instead of hanging it. The loop ends early once the first lap time is logged.
    for (int tick = 0; tick < 240 * 60 && race.run.tally().lap_times().empty(); ++tick) {
        const sim::exact::ExactRace* exact = race::exact_race_of(*race.run.active_field());
        // The inputs are read from the race as the last tick left it. The car moves first and the
        // run is brought up to date after it, both by the same step, as the loop's condition reads
        // the tally next.
        race.run.player_vehicle()->step(line_inputs(exact, 0, drive), race.run.fixed_step().step);
        race.run.after_step(race.run.fixed_step().step, race.mode);
        // The first 20 seconds, up to tick 1200, are left out of the top speed.
        if (tick > 20 * 60) {
            fastest = std::max(fastest, race.run.player_vehicle()->state().speed_kmh);
        }
    }
    ASSERT_EQ(race.run.tally().lap_times().size(), 1u)
        << "a whole lap on the line within four minutes";
    // On and off the pedals it overshoots downhill, but the target holds it well below the car's
    // own top speed.
    EXPECT_LT(fastest, 90 * 1.5f);
    // `fastest` starts at 0, so this also fails if no tick was measured at all. With the bound
    // above, the top speed must lie between 60 and 135 for a target of 90.
    EXPECT_GT(fastest, 60);
}

// A program that follows the race by its trace reads each tick as soon as it is written.
TEST(Drivers, TheTraceHoldsEachTickOnceItIsWritten) {
    const trov::test::TempDir folder;
    const std::string path = folder.path("trace.txt");
    // The path has to be in the environment before the first trace call, which is when the file is
    // needed. The variable belongs to the whole process, so it is removed again below.
    set_env("TROV_RACE_TRACE", path);
    SampleRace race;
    ASSERT_NO_FATAL_FAILURE(race.build(SampleRace::launch("course=crestpark,laps=1")));
    Drivers drivers;
    drivers.trace(false, 1, 0, *race.run.player_vehicle());
    // `drivers` is still alive here, so a line held back in a buffer until the file closes would
    // be missing from this text.
    const std::string one = read_host_text(path).value_or("");
    drivers.trace(false, 2, 0, *race.run.player_vehicle());
    const std::string two = read_host_text(path).value_or("");
    unset_env("TROV_RACE_TRACE");
    EXPECT_TRUE(one.starts_with("L 1 0 ")) << one;
    // Two line ends after the second call show that a tick is appended and does not replace the
    // one before.
    EXPECT_EQ(std::ranges::count(two, '\n'), 2) << two;
}

}  // namespace
}  // namespace trov::race_screen
