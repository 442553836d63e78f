/*
 * Builds the strings for the timing line messages; each function depends on its arguments alone,
 * and milliseconds are divided by 1000 because format_hud_time is given seconds.
 */
#include "race/hud/events/lap_texts.h"

#include <cstdlib>

#include "race/hud/events/hud_time.h"

namespace trov::race {
namespace {

constexpr char kMinus = 0x7F;

}  // namespace

std::string lap_time_text(std::int64_t ms) {
    return format_hud_time(static_cast<double>(ms) / 1000);
}

std::string split_text(int number, std::int64_t ms) {
    return "T" + std::to_string(number) + " " + lap_time_text(ms);
}

std::string gap_text(std::int64_t ms) {
    // Through unsigned, so that the smallest value cannot overflow.
    const std::uint64_t size = ms < 0 ? 0 - static_cast<std::uint64_t>(ms) : ms;
    const char sign = ms < 0 ? kMinus : '+';
    return sign + format_hud_time(static_cast<double>(size) / 1000);
}

std::string lap_diff_text(int laps, std::string_view format) {
    // Widened before abs, because the smallest int has no positive counterpart in int.
    const std::string count = std::to_string(std::abs(static_cast<long long>(laps)));
    std::string text(format);
    if (const std::size_t at = text.find("%d"); at != std::string::npos) {
        text.replace(at, 2, count);
    }
    return (laps >= 0 ? '+' : kMinus) + text;
}

// Laps and splits count from 0: with 4 marks, split 0 of lap 1 is 0 + 4 + 1 = 5 and that lap's
// finish is 4 * 2 = 8.
int license_split_number(bool at_finish, int lap, int split, int marks) {
    return at_finish ? marks * (lap + 1) : split + lap * marks + 1;
}

}  // namespace trov::race
