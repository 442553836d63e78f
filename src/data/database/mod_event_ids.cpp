/*
 * Builds the text ids that tie mod events to the database: a key made from the mod and event
 * names, and the disc event that stands for a skill level.
 */
#include "data/database/mod_event_ids.h"

#include <algorithm>

#include "core/bytes/fnv.h"
#include "core/text/strings.h"
#include "data/database/car_database.h"

namespace trov::data {
namespace {

constexpr std::size_t kLongestSeries = 40;
// 31 characters, "_" and 8 hex digits make exactly 40.
constexpr std::size_t kLettersBeforeHash = 31;
constexpr std::string_view kSkillLetters = "ENHP";

}  // namespace

std::string mod_event_series(std::string_view mod, std::string_view event) {
    std::string stem =
        mod.empty() ? std::string(event) : std::string(mod) + "_" + std::string(event);
    std::string series = "X";
    for (const char c : to_lower(stem)) {
        series.push_back(is_alnum(c) ? c : '_');
    }
    if (series.size() <= kLongestSeries) {
        return series;
    }
    // Hashes the uncut key, so long keys that share their first 31 characters still get different
    // endings.
    const auto hash = static_cast<std::uint32_t>(fnv1a64(as_bytes(series)));
    return series.substr(0, kLettersBeforeHash) + strprintf("_%08x", hash);
}

std::string mod_event_skill_event(const CarDatabase& database, int skill, bool dirt) {
    // Skill 2 on dirt gives "AHAD0001".
    const char letter = kSkillLetters[static_cast<std::size_t>(std::clamp(skill, 0, 3))];
    std::string id = std::string("A") + letter + (dirt ? "AD" : "ST") + "0001";
    return database.event(id) ? id : std::string();
}

}  // namespace trov::data
