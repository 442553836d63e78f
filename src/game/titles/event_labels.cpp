/*
 * Makes display texts from path and id strings alone, without reading the disc. League headings
 * come from a fixed table, with the path's own part as the fallback.
 */
#include <array>
#include <utility>

#include "core/text/strings.h"
#include "game/titles/event_titles.h"

namespace trov::game {
namespace {

constexpr std::array<std::pair<std::string_view, std::string_view>, 6> kLeagues = {{
    {"beginner", "Beginner League"},
    {"amateur", "Amateur League"},
    {"pro", "Professional League"},
    {"dirt", "Rally Events"},
    {"end", "Endurance Races"},
    {"custom", "Custom Events"},
}};

constexpr std::size_t kShortestTestId = 7;
constexpr std::size_t kLettersAt = 1;
constexpr std::size_t kNumberAt = 3;

/// The text after the first '/' up to the next one.
std::string_view league_part(std::string_view path) {
    if (const std::size_t slash = path.find('/'); slash != std::string_view::npos) {
        path.remove_prefix(slash + 1);
    }
    // "r/pro/x" and "r/pro" both give "pro"; a path without a slash is taken whole.
    return path.substr(0, path.find('/'));
}

}  // namespace

std::string league_title(const std::string& path) {
    const std::string_view part = league_part(path);
    for (const auto& [league, heading] : kLeagues) {
        if (part == league) {
            return std::string(heading);
        }
    }
    std::string title(part);
    // An empty part has no first letter to raise, so the title stays empty.
    if (!title.empty()) {
        title[0] = to_upper(title[0]);
    }
    return title;
}

std::string license_test_label(const std::string& id) {
    // Besides passing short ids through unchanged, this keeps both `substr` offsets below inside
    // the string, where they would otherwise throw.
    if (id.size() < kShortestTestId) {
        return id;
    }
    std::string letters = id.substr(kLettersAt, 2);
    // One-letter licences are padded with a zero: "L0S0001" has the letters "0S", which become
    // "S", while "LIA0012" keeps "IA" and gives "IA-12".
    if (letters.starts_with('0')) {
        letters.erase(0, 1);
    }
    return letters + "-" + std::to_string(leading_int(std::string_view(id).substr(kNumberAt)));
}

}  // namespace trov::game
