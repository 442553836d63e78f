/*
 * Crossings of one tick go into a LapEvents, which is then ticked long enough for its first
 * display to empty. Each test compares the collected texts with ones built by
 * race::machine_test_message and race::machine_speed_message, so it checks choice and order, not
 * wording. What appears depends on the kind of run and on whether it is live, a replay or silent.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "race/menus/overlays/machine_test.h"
#include "race/screen/runs/lap_events.h"

namespace trov::race_screen {
namespace {

using Crossing = race::MachineTest::Crossing;

constexpr double kTopSpeed = 251.37;

/// Feeds one tick of crossings into a machine test's lap events, then ticks on until every
/// message has run, and returns the texts in the order the display showed them.
std::vector<std::string> shown_texts(race::HudRun run, race::HudPlay play,
                                     const std::vector<Crossing>& crossings) {
    LapEvents events;
    events.reset();
    LapEventTick in;
    in.run = run;
    in.play = play;
    in.countdown_over = true;
    in.top_speed_kmh = kTopSpeed;
    in.speed_in_miles = false;
    std::vector<std::string> texts;
    const std::vector<Crossing> none;
    // The loop makes 1200 ticks. It has to outlast the whole queue of messages, or the later texts
    // would be missing from the result.
    for (int tick = 0; tick < 60 * 20; ++tick) {
        in.machine_crossings = tick == 0 ? &crossings : &none;
        events.tick(in);
        for (const race::EventDisplay::Message* message : events.display(0).visible()) {
            // A message stays visible for many ticks but is recorded once. Only the last entry is
            // compared, so two messages visible together would be added again on each tick; the
            // expected lists therefore also require one message at a time.
            if (texts.empty() || texts.back() != message->text) {
                texts.push_back(message->text);
            }
        }
    }
    return texts;
}

std::string mark_text(const Crossing& crossing) {
    return race::machine_test_message(crossing).text;
}

TEST(MachineLapEvents, TimedTestShowsFinishBeforeSplit) {
    const Crossing split{.mark = 0, .finish = false, .ms = 4210};
    const Crossing finish{.mark = 1, .finish = true, .ms = 7980};
    // The crossings are fed split first, yet the finish is expected on top.
    const std::vector<std::string> expected = {mark_text(finish), mark_text(split)};
    EXPECT_EQ(shown_texts(race::HudRun::machine_timed, race::HudPlay::live, {split, finish}),
              expected);
    EXPECT_EQ(shown_texts(race::HudRun::machine_timed, race::HudPlay::replay, {split, finish}),
              expected);
}

TEST(MachineLapEvents, SpeedTestShowsNothingLiveAndItsTopSpeedInReplay) {
    const Crossing first{.mark = 0, .finish = false, .ms = 5020};
    const Crossing second{.mark = 1, .finish = false, .ms = 9870};
    const Crossing finish{.mark = 2, .finish = true, .ms = 41230};
    const std::vector<Crossing> all = {first, second, finish};

    EXPECT_TRUE(shown_texts(race::HudRun::machine_speed, race::HudPlay::live, all).empty());

    // The finish at 41230 ms gets no mark text of its own; the top speed message takes its place.
    const std::vector<std::string> expected = {mark_text(first), mark_text(second),
                                               race::machine_speed_message(kTopSpeed, false).text};
    EXPECT_EQ(shown_texts(race::HudRun::machine_speed, race::HudPlay::replay, all), expected);
}

TEST(MachineLapEvents, WatchedRunShowsNoMarks) {
    // The same kind of run shows its finish when live or replayed, so only the silent play can
    // keep this list empty.
    const std::vector<Crossing> all = {{.mark = 0, .finish = true, .ms = 3000}};
    EXPECT_TRUE(shown_texts(race::HudRun::machine_timed, race::HudPlay::silent, all).empty());
}

}  // namespace
}  // namespace trov::race_screen
