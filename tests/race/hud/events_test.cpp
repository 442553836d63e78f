/*
 * Tests the HUD's race messages from the rules to the screen: which events a run shows, how times
 * and gaps are written, how gaps and best splits are worked out, and how EventDisplay queues the
 * resulting texts. Times are in milliseconds in the lap code and in seconds in format_hud_time.
 * The displays and clocks advance one tick at a time, 60 to the second, so the tests step them by
 * hand and check the state between the steps.
 */
#include <gmock/gmock.h>

#include "race/hud/data/hud_clocks.h"
#include "race/hud/events/event_display.h"
#include "race/hud/events/hud_time.h"
#include "race/hud/events/lap_events.h"
#include "race/hud/events/lap_texts.h"

namespace trov::race {
namespace {

using testing::ElementsAre;
using Gap = PassingOrder::Gap;

std::vector<std::string> shown(const EventDisplay& display) {
    std::vector<std::string> texts;
    for (const EventDisplay::Message* message : display.visible()) {
        texts.push_back(message->text);
    }
    return texts;
}

// Adding a half rounds to the nearest tick, so 12.0f / 60 gives 12 ticks even if the product falls
// just short of 12.
void run_seconds(EventDisplay& display, float seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5f); ++i) {
        display.tick();
    }
}

TEST(HudTime, TimesSpeedsAndOrdinals) {
    EXPECT_EQ(format_hud_time(20 * 60 + 34.5678), "20'34.568");
    EXPECT_EQ(format_hud_time(-1), "\x7F'\x7F\x7F.\x7F\x7F\x7F");
    // This one value shows as no time, although the smaller 60000 s below, which is 1000 minutes,
    // is held at the largest time that fits.
    EXPECT_EQ(format_hud_time(359999.999), "\x7F'\x7F\x7F.\x7F\x7F\x7F");
    EXPECT_EQ(format_hud_time(60000), "999'59.999");
    EXPECT_EQ(hud_speed_text(0, false), "\x7F\x7F\x7F.\x7F");
    EXPECT_EQ(hud_speed_text(1200, false), "999.9");
    EXPECT_EQ(hud_speed_text(100, true), "62.1");
    // Numbers ending in 11, 12 or 13 take "th" whatever their last digit, so 112 differs from 2.
    const std::pair<int, const char*> ranks[] = {{1, "1st"},   {2, "2nd"},    {3, "3rd"},
                                                 {11, "11th"}, {12, "12th"},  {13, "13th"},
                                                 {21, "21st"}, {112, "112th"}};
    for (const auto& [rank, text] : ranks) {
        EXPECT_EQ(rank_ordinal(rank), text);
    }
}

TEST(LapTexts, SplitsGapsAndLapsBehind) {
    EXPECT_EQ(split_text(2, 62345), "T2 1'02.345");
    // The \x7F character stands where a minus sign would. The literal is split because a hex
    // escape takes in every hex digit that follows, and the 0 would become part of it.
    EXPECT_EQ(gap_text(-1234),
              "\x7F"
              "0'01.234");
    EXPECT_EQ(gap_text(0), "+0'00.000");
    EXPECT_EQ(lap_diff_text(2, "%d Laps"), "+2 Laps");
    EXPECT_EQ(lap_diff_text(-1, "%d Laps"),
              "\x7F"
              "1 Laps");
    // Two split marks and the finish make three marks a lap.
    EXPECT_EQ(license_split_number(false, 0, 0, 3), 1);
    // The number is lap * 3 + split + 1, so split 0 of lap 1 gives 4; the finish takes the last
    // number of its lap, 3 in lap 0.
    EXPECT_EQ(license_split_number(false, 0, 1, 3), 2);
    EXPECT_EQ(license_split_number(true, 0, 0, 3), 3);
    EXPECT_EQ(license_split_number(false, 1, 0, 3), 4);
}

TEST(LapEventRules, ByRunAndPlay) {
    // Rules not named in the expected value are false, so each comparison also checks what a run
    // leaves out.
    EXPECT_EQ(lap_event_rules(HudRun::race, HudPlay::live),
              (LapEventRules{
                  .finish_marks = true, .split_marks = true, .third = true, .best_splits = true}));
    EXPECT_EQ(lap_event_rules(HudRun::time_trial, HudPlay::replay),
              (LapEventRules{.finish_marks = true, .split_marks = true}));
    EXPECT_EQ(lap_event_rules(HudRun::license, HudPlay::replay),
              (LapEventRules{.split_marks = true, .final_time = true}));
    EXPECT_EQ(lap_event_rules(HudRun::machine_speed, HudPlay::live), LapEventRules{});
    EXPECT_EQ(lap_event_rules(HudRun::race, HudPlay::silent), LapEventRules{});
    // -2 selects index 1. In a replay, the car equal to the last argument gets display 0, while -1
    // gives -1 back.
    EXPECT_EQ(event_display_of(-2, HudPlay::live, 0), 1);
    EXPECT_EQ(event_display_of(3, HudPlay::replay, 3), 0);
    EXPECT_EQ(event_display_of(-1, HudPlay::replay, 3), -1);
    EXPECT_EQ(lap_list_of(-2, HudPlay::replay, 3), 1);
    EXPECT_EQ(lap_list_of(-1, HudPlay::live, 3), 0);
}

TEST(PassingOrder, LapsBehindOrderAndGaps) {
    PassingOrder order;
    EXPECT_EQ(order.pass(0, 6, 2, 1000), 0);
    EXPECT_EQ(order.pass(1, 5, 2, 1100), 1);
    EXPECT_EQ(order.pass(2, 6, 2, 1500), 0);
    EXPECT_EQ(order.pass(3, 6, 2, 1500), 0);  // the same millisecond keeps the order
    // Car 4 is reported last but passed at 1200, so it has to be sorted in between cars 0 and 2.
    EXPECT_EQ(order.pass(4, 6, 2, 1200), 0);
    EXPECT_EQ(order.pass(0, 0, 4, 0), 0);
    // Gaps are measured from car 0 at 1000, so car 4 has 1200 - 1000 = 200. The leader gets the
    // same gap negated and comes second in the list. Car 1 is a lap down and has no gap.
    EXPECT_THAT(order.take_gaps(),
                ElementsAre(Gap{4, 200}, Gap{0, -200}, Gap{2, 500}, Gap{3, 500}));
    EXPECT_TRUE(order.take_gaps().empty());
    // A late car never goes before gaps already taken.
    order.pass(5, 6, 2, 900);
    // Car 5 still gets its true gap, 900 - 1000 = -100, and the cars already taken are not listed
    // again.
    EXPECT_THAT(order.take_gaps(), ElementsAre(Gap{5, -100}));

    PassingOrder full;
    // One car more than the 32 that an order holds.
    for (int car = 0; car < 33; ++car) {
        full.pass(car, 1, 0, car);
    }
    EXPECT_EQ(full.take_gaps().size(), 32u);
}

TEST(BestLapSplits, KeepsTheFastestLap) {
    BestLapSplits splits;
    EXPECT_FALSE(splits.lap_gap(1000));
    splits.split(0, 20000);
    splits.lap_done(60000);
    EXPECT_EQ(splits.split_gap(0, 21000), 1000);
    splits.split(0, 19000);
    // 61000 is slower than the best lap of 60000, so its split of 19000 must not replace the
    // 20000: the gap stays 21000 - 20000.
    splits.lap_done(61000);
    EXPECT_EQ(splits.split_gap(0, 21000), 1000);
    EXPECT_EQ(splits.lap_gap(59000), -1000);
    // The slower lap cleared its splits: a faster lap without them keeps none.
    splits.lap_done(50000);
    EXPECT_FALSE(splits.split_gap(0, 1));
    EXPECT_FALSE(splits.split_gap(4, 1));
}

TEST(EventDisplay, QueuesChainsAndDrops) {
    EventDisplay display;
    for (const char* text : {"a", "b", "c", "d", "e"}) {
        display.queue({.text = text}, 3);
    }
    display.tick();
    EXPECT_THAT(shown(display), ElementsAre("a"));
    run_seconds(display, 3);
    EXPECT_THAT(shown(display), ElementsAre("b"));
    // 12 seconds have now passed: a, b, c and d took three each, and e has just begun.
    run_seconds(display, 9);
    EXPECT_THAT(shown(display), ElementsAre("e"));
    run_seconds(display, 3.1f);
    EXPECT_TRUE(shown(display).empty());

    display.clear();
    display.queue({.text = "lap"}, 3);
    // A parallel message starts together with the queued one instead of waiting for its end.
    display.parallel({.text = "with"}, 3);
    display.tick();
    EXPECT_THAT(shown(display), ElementsAre("lap", "with"));

    display.clear();
    for (int i = 0; i < 9; ++i) {
        display.queue({.text = std::to_string(i)}, 1);
    }
    // Eight one-second messages end at 8 s. The ninth would be on screen from 8 to 9 s, so an
    // empty display at 8.5 s shows that it was dropped.
    run_seconds(display, 8.5f);
    EXPECT_THAT(shown(display), ElementsAre());
}

TEST(EventDisplay, GapsBlinkTheirIcon) {
    EventDisplay display;
    display.gap(-1234, true, 5);
    display.tick();
    const std::vector<const EventDisplay::Message*> messages = display.visible();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0]->b, 255);
    EXPECT_EQ(messages[0]->dx, -37);
    EXPECT_EQ(display.icon().shown, false);  // 71 frames left: the odd step of its blink
    EXPECT_EQ(display.icon().car, 5);
    run_seconds(display, 12.0f / 60);
    EXPECT_TRUE(display.icon().shown);
    EXPECT_EQ(display.icon().dx, 62);
    // 73 ticks after the start the blink has run out, and the icon shows until its message ends.
    run_seconds(display, 1);
    EXPECT_TRUE(display.icon().shown);
    run_seconds(display, 2.1f);
    EXPECT_FALSE(display.icon().shown);
}

}  // namespace
}  // namespace trov::race

namespace trov::race {
namespace {

TEST(HudClocks, TitleFadesAndReplayMarkCycles) {
    TitleClock title;
    EXPECT_EQ(title.alpha(), 0);
    title.start(true);
    auto advance = [&](int ticks) {
        for (int i = 0; i < ticks; ++i) {
            title.step();
        }
    };
    advance(59);
    EXPECT_EQ(title.alpha(), 0);  // a second of waiting
    advance(10);
    EXPECT_GT(title.alpha(), 0.05f);
    EXPECT_LT(title.alpha(), 0.5f);
    advance(60);
    EXPECT_EQ(title.alpha(), 1);
    advance(300);
    EXPECT_EQ(title.alpha(), 0);  // past its end, and it stays there
    // Exactly at the end the title is already gone; a comparison off by one would leave it up
    // here.
    title.time = title.end;
    EXPECT_EQ(title.alpha(), 0);

    ReplayMarkTimer mark;
    int first_seen = -1;
    int full = -1;
    int gone = -1;
    // The limit keeps the loop finite if the mark never reaches state 5.
    for (int tick = 1; tick < 4000 && gone < 0; ++tick) {
        mark.step();
        if (first_seen < 0 && mark.alpha > 0) {
            first_seen = tick;
        }
        if (full < 0 && mark.alpha == 1) {
            full = tick;
        }
        if (full > 0 && mark.state == 5) {
            gone = tick;
        }
    }
    EXPECT_EQ(first_seen, 182);  // three seconds after it started
    EXPECT_NEAR(full, first_seen + 120, 2);
    // The mark stays full for about 1801 ticks, 30 seconds, and then takes 120 more to leave:
    // roughly 302 + 1801 + 120 = 2223.
    EXPECT_NEAR(gone, full + 1801 + 120, 3);
}

}  // namespace
}  // namespace trov::race
