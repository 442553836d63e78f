// The start's beeps as a race's clock runs through its countdown, tick by tick.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "race/screen/sounds/countdown_beeps.h"

namespace trov::race_screen {
namespace {

/// The sounds of a run from `from` to `to` seconds of race time, one tick of 1/60 s at a time.
std::vector<std::string> beeps(double from, double to, bool rolling) {
    std::vector<std::string> heard;
    std::int32_t last = 0;
    for (double t = from; t <= to; t += 1.0 / 60) {
        const std::int32_t number = countdown_number(t, rolling);
        if (const std::string_view sound = countdown_sound(last, number); !sound.empty()) {
            heard.emplace_back(sound);
        }
        last = number;
    }
    return heard;
}

TEST(CountdownBeeps, ThreeTwoOneGo) {
    EXPECT_EQ(beeps(-5, 2, false),
              (std::vector<std::string>{"count_d", "count_d", "count_d", "count_s"}));
    // Joined half a second before the signal: one beep, then the signal.
    EXPECT_EQ(beeps(-0.5, 1, false), (std::vector<std::string>{"count_d", "count_s"}));
    // Nothing before the race or after it began.
    EXPECT_TRUE(beeps(0, 3, false).empty());
}

TEST(CountdownBeeps, ARollingStartSoundsOnlyItsSignal) {
    // The cars roll for five seconds without a beep; then the signal sounds once.
    EXPECT_EQ(beeps(0, 8, true), (std::vector<std::string>{"count_s"}));
    EXPECT_EQ(countdown_number(4.99, true), 4);
    EXPECT_EQ(countdown_number(5.0, true), 0);
    EXPECT_EQ(countdown_sound(0, 4), "");
}

}  // namespace
}  // namespace trov::race_screen
