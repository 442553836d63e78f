/*
 * Formats race times for menus and logs; the seconds overload converts to milliseconds and hands
 * over to the other.
 */
#include "game/results/menu_time.h"

#include <algorithm>
#include <cmath>

#include "core/text/strings.h"

namespace trov::race {
namespace {

constexpr std::uint32_t kNoTime = 359999999;
constexpr std::uint32_t kHour = 3600000;

}  // namespace

std::string menu_time_text(std::uint32_t ms) {
    if (ms == kNoTime) {
        return kBlankMenuTime;
    }
    const unsigned millis = ms % 1000;
    const unsigned seconds = ms / 1000 % 60;
    if (ms < kHour) {
        return strprintf("%u'%02u.%03u", ms / 60000, seconds, millis);
    }
    // 3725004 ms gives "1:02'05.004".
    return strprintf("%u:%02u'%02u.%03u", ms / kHour, ms / 60000 % 60, seconds, millis);
}

std::string menu_time_text(double seconds) {
    if (seconds < 0 || std::isnan(seconds)) {
        return kBlankMenuTime;
    }
    // The cap comes before the cast, since converting a double too large for 32 bits is undefined;
    // an infinity ends there too.
    const double ms = std::min(std::round(seconds * 1000), 4294967295.0);
    return menu_time_text(static_cast<std::uint32_t>(ms));
}

std::string logged_time_text(std::string_view time) {
    std::string logged(time);
    std::ranges::replace(logged, kBlankMenuTime[0], '-');
    return logged;
}

}  // namespace trov::race
