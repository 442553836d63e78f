#pragma once

#include <cstdint>
#include <string_view>

namespace trov::race_screen {

/// The number that the start countdown sounds at a race time (seconds, negative before the
/// signal): the whole seconds left, 0 from the signal on. A rolling start waits at 4, which is
/// never sounded, for its first five seconds.
std::int32_t countdown_number(double race_time, bool rolling_start);

/// The race sound for a change of that number: "count_d" for 3, 2 and 1, "count_s" when it falls
/// to 0 after one of them; empty for no sound.
std::string_view countdown_sound(std::int32_t last, std::int32_t number);

}  // namespace trov::race_screen
