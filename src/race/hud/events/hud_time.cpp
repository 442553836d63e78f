/*
 * Formats times and speeds as HUD text, with placeholders for missing values.
 */
#include "race/hud/events/hud_time.h"

#include <algorithm>
#include <cmath>

#include "core/text/strings.h"

namespace trov::race {
namespace {

constexpr long long kMaxShownMs = 59999999;
constexpr char kNoTime[] = "\x7F'\x7F\x7F.\x7F\x7F\x7F";
constexpr char kNoSpeed[] = "\x7F\x7F\x7F.\x7F";
constexpr float kMilesPerKm = 0.62139f;
constexpr float kFastestShown = 999.9f;

}  // namespace

std::string format_hud_time(double seconds) {
    if (seconds < 0 || std::isnan(seconds)) {
        return kNoTime;
    }
    // Capped before rounding, because a huge or infinite value would not fit the integer.
    long long ms = std::llround(std::min(seconds * 1000, 1e15));
    // Must come before the cap below, which would turn "no time" into an ordinary figure.
    if (ms == kNoTimeMs) {
        return kNoTime;
    }
    ms = std::min(ms, kMaxShownMs);
    // 83.456 seconds gives 1'23.456.
    return strprintf("%lld'%02lld.%03lld", ms / 60000, ms / 1000 % 60, ms % 1000);
}

std::string hud_speed_text(float kmh, bool mph) {
    // Written as a negation so that NaN gets the placeholder too.
    if (!(kmh > 0)) {
        return kNoSpeed;
    }
    const float shown = mph ? kmh * kMilesPerKm : kmh;
    return strprintf("%.1f", static_cast<double>(std::min(shown, kFastestShown)));
}

std::string rank_ordinal(int rank) {
    return trov::ordinal(rank);
}

}  // namespace trov::race
