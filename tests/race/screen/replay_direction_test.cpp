#include <gtest/gtest.h>

#include <cmath>

#include "pad/pad_state.h"
#include "race/screen/replays/replay_direction.h"
#include "race/track/race_track.h"
#include "tests/race/screen/sample_race.h"
#include "tests/support/log_capture.h"

namespace trov::race_screen {
namespace {

using test::SampleRace;
using Settings = race::ReplaySettings;

/// A race of six cars on the sample course, watched through the replay camera.
struct WatchedRace {
    SampleRace race;
    ReplayDirection direction;
    std::unique_ptr<race::ReplayDirector> director;
    race::CameraRig rig;

    void build(int view_mode, int target) {
        ASSERT_NO_FATAL_FAILURE(
            race.build(SampleRace::launch("course=crestpark,event=ANST0001,laps=2,auto=1")));
        direction.load_script(*race.course);
        direction.settings.mode = view_mode;
        direction.settings.targets[static_cast<std::size_t>(view_mode)] = target;
        director = std::make_unique<race::ReplayDirector>(direction.script());
        director->set_view_mode(view_mode);
        rig.director = director.get();
        rig.set_mode(race::CameraMode::replay_tv);
        rig.course_length = race.run.track->length();
        direction.restart_director(*director, run());
    }

    DirectedRun run() const {
        DirectedRun directed;
        directed.field = race.run.field.get();
        directed.player = race.run.player_vehicle;
        directed.track = race.run.track.get();
        directed.replay_playing = true;
        directed.replay_view = true;
        return directed;
    }

    /// One tick of the race and one drawn frame of its direction.
    void frame(std::uint32_t pressed = 0) {
        race.run.player_vehicle->step(sim::ControlInputs{}, 1.0 / 60);
        const DirectedRun directed = run();
        direction.replay_pad(pressed, directed, rig, *director, race::CameraMode::chase);
        direction.update_replay_focus(1.0 / 60, rig, *director, directed, race::CameraMode::chase);
        direction.update_camera_manager(1.0 / 60, rig, *director, directed);
        direction.update_race_camera(PadState{}, 1.0 / 60, rig, directed);
    }
};

TEST(ReplayDirection, TheBroadcastTurnsToTheCarsWorthWatching) {
    WatchedRace watched;
    ASSERT_NO_FATAL_FAILURE(watched.build(Settings::kBroadcast, Settings::kAuto));
    ASSERT_NE(watched.direction.script(), nullptr);
    const int opponents = watched.race.run.field->opponents();
    const trov::test::LogCapture log;
    bool followed_another = false;
    for (int i = 0; i < 90 * 60; ++i) {
        watched.frame();
        ASSERT_GE(watched.direction.followed_car, -1);
        ASSERT_LT(watched.direction.followed_car, opponents);
        ASSERT_TRUE(std::isfinite(watched.rig.eye.x) && std::isfinite(watched.rig.eye.y));
        followed_another = followed_another || watched.direction.followed_car >= 0;
    }
    EXPECT_TRUE(followed_another);
    EXPECT_NE(log.text().find("Replay cameras: car "), std::string::npos);
}

TEST(ReplayDirection, AManualStepFollowsTheNextCarAndCrossSwitchesToTheDriver) {
    WatchedRace watched;
    ASSERT_NO_FATAL_FAILURE(watched.build(Settings::kTraditional, Settings::kManual));
    watched.frame(pad_bit(PadButton::Down));
    EXPECT_NE(watched.direction.followed_car, -1);
    const int followed = watched.direction.followed_car;
    watched.frame(pad_bit(PadButton::Up));
    EXPECT_EQ(watched.direction.followed_car, -1);
    EXPECT_NE(followed, -1);

    watched.frame(pad_bit(PadButton::Cross));
    EXPECT_TRUE(watched.direction.driver_view);
    EXPECT_EQ(watched.rig.mode, race::CameraMode::chase);
    watched.frame(pad_bit(PadButton::Cross));
    EXPECT_FALSE(watched.direction.driver_view);
    EXPECT_EQ(watched.rig.mode, race::CameraMode::replay_tv);
}

TEST(ReplayDirection, InAvantGardeCrossAsksForACutInstead) {
    WatchedRace watched;
    ASSERT_NO_FATAL_FAILURE(watched.build(Settings::kAvantGarde, Settings::kAuto));
    watched.direction.replay_pad(pad_bit(PadButton::Cross) | pad_bit(PadButton::Up), watched.run(),
                                 watched.rig, *watched.director, race::CameraMode::chase);
    EXPECT_TRUE(watched.direction.cut_requested);
    EXPECT_EQ(watched.direction.level_step, 1);
    EXPECT_FALSE(watched.direction.driver_view);
    const float level = watched.direction.cut_clock.level;
    watched.frame();
    EXPECT_FALSE(watched.direction.cut_requested);
    EXPECT_EQ(watched.direction.level_step, 0);
    EXPECT_NE(watched.direction.cut_clock.level, level);
    EXPECT_EQ(watched.direction.settings.level, watched.direction.cut_clock.level);
    EXPECT_TRUE(watched.direction.take_settings_changed());
    EXPECT_FALSE(watched.direction.take_settings_changed());
}

}  // namespace
}  // namespace trov::race_screen
