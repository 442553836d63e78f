/*
 * Ticks LapEvents over fake track crossings and checks which texts reach player one's display, in
 * what order and for how long, along with the laps and bests it counts. A crossing lies on the
 * track for one tick, tick() turns it into messages, and the display is read after that tick.
 * Messages wait their turn, so the tests keep ticking long after the crossing. reset() starts a
 * new run and clears both what waits and what was counted.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "race/hud/events/lap_texts.h"
#include "race/screen/runs/lap_events.h"
#include "tests/race/screen/fake_track.h"

namespace trov::race_screen {
namespace {

/// Ticks on until every message has run, and returns the texts in the order player one's display
/// showed them; the first tick has `crossings` on the track.
std::vector<std::string> shown_texts(LapEvents& events, test::FakeTrack& track,
                                     const std::vector<race::LapCrossing>& crossings,
                                     race::HudRun run = race::HudRun::time_trial) {
    LapEventTick in{.track = &track, .run = run, .countdown_over = true, .free_run = true};
    std::vector<std::string> texts;
    // 1200 ticks are 20 s at 60 a second, enough for six messages of three seconds one after
    // another.
    for (int tick = 0; tick < 60 * 20; ++tick) {
        track.crossings_ = tick == 0 ? crossings : std::vector<race::LapCrossing>{};
        events.tick(in);
        for (const race::EventDisplay::Message* message : events.display(0).visible()) {
            // A message stays visible for many ticks, so a text is added only when it differs from
            // the last one; two equal messages in a row would appear as one.
            if (texts.empty() || texts.back() != message->text) {
                texts.push_back(message->text);
            }
        }
    }
    return texts;
}

TEST(LapEvents, OthersMessagesFollowTheTicksOwnAndANewRunDropsThoseWaiting) {
    test::FakeTrack track;
    LapEvents events;
    const race::LapCrossing lap{.lap_line = true, .lap = 1, .time_ms = 71'250};
    // Added before the crossing is ticked, yet expected after the lap time: a tick's own messages
    // go ahead of those handed in.
    events.add_messages({"Pit in"});
    const std::vector<std::string> expected = {race::lap_time_text(71'250), "Pit in"};
    EXPECT_EQ(shown_texts(events, track, {lap}), expected);
    EXPECT_EQ(events.laps(0).count, 1);
    EXPECT_EQ(events.best_lap(), 71'250);
    EXPECT_TRUE(events.run_new_best()) << "the first lap of a free run is its best";

    events.add_messages({"Pit out"});
    events.reset();
    EXPECT_TRUE(shown_texts(events, track, {}).empty());
    EXPECT_EQ(events.laps(0).count, 0);
    EXPECT_FALSE(events.run_new_best());
}

TEST(LapEvents, ALicenceTestNumbersItsMarksOverTheLapsAndShowsNoLapTime) {
    test::FakeTrack track;
    // Two splits and the line make three marks a lap, numbered on from lap to lap: split 0 of lap
    // 1 is mark 1 * 3 + 0 + 1 = 4.
    track.splits_ = {0.3f, 0.6f};
    LapEvents events;
    const std::vector<race::LapCrossing> crossings = {
        {.split = 0, .lap = 0, .time_ms = 20'000},
        {.split = 1, .lap = 0, .time_ms = 41'000},
        {.split = 2, .lap_line = true, .lap = 0, .time_ms = 62'000},
        {.split = 0, .lap = 1, .time_ms = 19'500},
    };
    const std::vector<std::string> expected = {
        race::split_text(1, 20'000), race::split_text(2, 41'000), race::split_text(3, 62'000),
        race::split_text(4, 19'500)};
    EXPECT_EQ(shown_texts(events, track, crossings, race::HudRun::license), expected);
    // In a licence test even the crossing of the line adds no lap and sets no best.
    EXPECT_EQ(events.laps(0).count, 0);
    EXPECT_EQ(events.best_lap(), -1);
}

TEST(LapEvents, AReplayedLicenceTestShowsItsTimeOnceWhenItsClockReachesTheEnd) {
    constexpr double kEnd = 73.055;
    // 90 s of ticks run well past the end at 73.055 s, so the whole message fits and a second
    // showing would be counted too.
    constexpr int kTicks = 60 * 90;
    const std::string time = race::lap_time_text(73'055);
    struct Case {
        race::HudPlay play;
        bool failed;
        int shown_ticks;  ///< One message of three seconds, or none.
    };
    for (const Case& each :
         {Case{race::HudPlay::replay, false, 180}, Case{race::HudPlay::replay, true, 0},
          Case{race::HudPlay::live, false, 0}}) {
        SCOPED_TRACE(testing::Message()
                     << "play " << static_cast<int>(each.play) << ", failed " << each.failed);
        test::FakeTrack track;
        LapEvents events;
        LapEventTick in{.track = &track,
                        .run = race::HudRun::license,
                        .play = each.play,
                        .countdown_over = true,
                        .replay_playing = each.play == race::HudPlay::replay,
                        .licence_end = {.at = kEnd, .failed = each.failed, .time = kEnd}};
        int shown = 0;
        int first = -1;
        for (int tick = 0; tick < kTicks; ++tick) {
            in.race_clock = tick / 60.0;
            events.tick(in);
            for (const race::EventDisplay::Message* message : events.display(0).visible()) {
                if (message->text == time) {
                    first = first < 0 ? tick : first;
                    ++shown;
                }
            }
        }
        EXPECT_EQ(shown, each.shown_ticks);
        if (shown > 0) {
            // The end falls between two ticks, 4383 at 73.05 s and 4384 at about 73.067 s, so the
            // first showing is allowed one tick either way.
            EXPECT_GE(first / 60.0, kEnd - 1.0 / 60);
            EXPECT_LT(first / 60.0, kEnd + 1.0 / 60);
        }
        // A new run of the replay shows it again.
        events.reset();
        // The clock jumps straight to the end here instead of running up to it, and the message is
        // still expected in the case that showed it before.
        in.race_clock = kEnd;
        events.tick(in);
        events.tick(in);
        EXPECT_EQ(events.display(0).visible().empty(), each.shown_ticks == 0);
    }
}

}  // namespace
}  // namespace trov::race_screen
