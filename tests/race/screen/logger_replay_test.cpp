// The data logger over a replay, as the race screen carries out its steps: the seeks that play
// the replay again up to a frame, the ticks that play track A's lap and the seek back to its start
// at the lap's end.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/app.h"
#include "core/time/tick.h"
#include "menu/flow/pad_bits.h"
#include "race/screen/race_parts.h"
#include "race/screen/replays/playback.h"
#include "tests/race/screen/fake_track.h"
#include "tests/race/screen/fake_vehicle.h"
#include "tests/race/screen/logger_stage.h"
#include "tests/race/screen/run_stage.h"

namespace trov::race_screen {
namespace {

using Action = LoggerStep::Action;

/// The parts of a race screen, with a car that stands still in place of a race and a replay of
/// `kTicks` ticks that plays.
struct Parts : RaceParts {
    static constexpr std::uint32_t kTicks = 50;

    Parts() {
        test::RunStage::player(run, &car);
        race::Replay replay;
        replay.inputs.resize(kTicks);
        mode.begin_playback(replay);
        race::Analyzer& page = test::LoggerStage::page(logger);
        page.view = race::Analyzer::View::replay;
        page.playing = true;
        // Without the analysis race a seek plays the replay again, here to the lap's first
        // frame, as track A has no trace to find a distance in.
        test::LoggerStage::lap(logger, 5, 12);
    }

    /// What the screen does with the logger's steps, counted.
    struct Done {
        int restarts = 0;
        int ticks = 0;
        Action last = Action::done;
    };

    /// Carries out the steps as the screen does, a tick handing out the replay's next inputs.
    Done carry_out(LoggerStep step) {
        Done done;
        for (; step.action == Action::restart || step.action == Action::tick;
             step = logger.next(app)) {
            if (step.action == Action::restart) {
                const race::Replay again = mode.playback().replay();
                mode.begin_playback(again);
                ++done.restarts;
            } else {
                mode.next_playback_inputs();
                ++done.ticks;
            }
        }
        done.last = step.action;
        return done;
    }

    Done frame(double dt, std::uint16_t keys = 0) {
        std::vector<std::string> sounds;
        return carry_out(logger.update(app, keys, dt, sounds));
    }

    App app;
    test::FakeVehicle car;
};

TEST(LoggerReplay, ASeekPlaysTheReplayAgainUpToItsFrame) {
    Parts parts;
    for (int tick = 0; tick < 30; ++tick) {
        parts.mode.next_playback_inputs();
    }
    test::LoggerStage::page(parts.logger).pending_seek = 100;
    test::LoggerStage::page(parts.logger).playing = false;
    const Parts::Done done = parts.frame(0);
    EXPECT_EQ(done.restarts, 1);
    EXPECT_EQ(done.ticks, 5);
    EXPECT_EQ(done.last, Action::done);
    EXPECT_EQ(parts.mode.playback().tick(), 5u);
    EXPECT_FALSE(parts.logger.page().pending_seek);
}

TEST(LoggerReplay, TheLapPlaysInTheFramesTicksAndFromItsStartAgainAtItsEnd) {
    Parts parts;
    test::LoggerStage::page(parts.logger).pending_seek = 0;
    parts.frame(0);
    ASSERT_EQ(parts.mode.playback().tick(), 5u);

    const Parts::Done four = parts.frame(4 * kTickSeconds + 1e-6);
    EXPECT_EQ(four.restarts, 0);
    EXPECT_EQ(four.ticks, 4);
    EXPECT_EQ(parts.mode.playback().tick(), 9u);

    // Two ticks reach the lap's last frame; the seek back to its start plays the first five.
    const Parts::Done past_end = parts.frame(8 * kTickSeconds + 1e-6);
    EXPECT_EQ(past_end.restarts, 1);
    EXPECT_EQ(past_end.ticks, 2 + 5);
    EXPECT_EQ(parts.mode.playback().tick(), 5u);

    test::LoggerStage::page(parts.logger).slow = true;
    EXPECT_EQ(parts.frame(4 * kTickSeconds + 1e-6).ticks, 1) << "slow play runs a quarter";
}

/// A course on which every car stands 321 m into its lap.
class MarkedTrack : public test::FakeTrack {
public:
    float distance_of(const Vec3& /*position*/) const override { return 321; }
};

TEST(LoggerReplay, TheReplayCameraKnowsWhereTheDrawnCarIsOnTheCourse) {
    Parts parts;
    auto track = std::make_unique<MarkedTrack>();
    track->laps_ = 1;
    track->lap_started_ = true;
    test::RunStage::track(parts.run, std::move(track));
    parts.frame(kTickSeconds + 1e-6);
    EXPECT_FLOAT_EQ(parts.cameras.camera().course_distance, 321)
        << "the replay camera's shots follow the car along the course";
    EXPECT_EQ(parts.cameras.camera().lap, 2);
}

TEST(LoggerReplay, NothingPlaysOnTheGraphsAndLeavingThePageLeavesTheRace) {
    Parts parts;
    test::LoggerStage::page(parts.logger).view = race::Analyzer::View::graph;
    test::LoggerStage::page(parts.logger).pending_seek = 100;
    const Parts::Done graphs = parts.frame(4 * kTickSeconds + 1e-6);
    EXPECT_EQ(graphs.ticks + graphs.restarts, 0);
    EXPECT_EQ(graphs.last, Action::done);

    const Parts::Done left = parts.frame(kTickSeconds + 1e-6, menu::flow::pad::kCancel);
    EXPECT_EQ(left.last, Action::leave);
    EXPECT_EQ(left.ticks + left.restarts, 0);
}

}  // namespace
}  // namespace trov::race_screen
