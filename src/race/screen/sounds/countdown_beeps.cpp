/*
 * Turns race time into a countdown number, and a change of that number into a sound's name.
 */
#include "race/screen/sounds/countdown_beeps.h"

#include <cmath>

namespace trov::race_screen {
namespace {

constexpr double kRollingSeconds = 5;
constexpr std::int32_t kRollingWait = 4;
constexpr std::int32_t kHighestBeep = 3;

}  // namespace

std::int32_t countdown_number(double race_time, bool rolling_start) {
    if (rolling_start) {
        return race_time < kRollingSeconds ? kRollingWait : 0;
    }
    // Rounding up holds each number for a whole second: -2.5 gives 3 and -2.0 gives 2.
    return race_time < 0 ? static_cast<std::int32_t>(std::ceil(-race_time)) : 0;
}

std::string_view countdown_sound(std::int32_t last, std::int32_t number) {
    if (number == last || number > kHighestBeep) {
        return {};
    }
    if (number >= 1) {
        return "count_d";
    }
    return last >= 1 ? "count_s" : "";
}

}  // namespace trov::race_screen
