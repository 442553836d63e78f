#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace trov::race_screen {

/// The display title of a licence test: "L0S0001" is "S-1". A code of fewer than seven characters
/// is its own title.
std::string license_title(const std::string& code);

/// The best licence result of a race screen: its medal (-1 none) and time.
struct LicenceBest {
    std::int32_t medal = -1;
    double time = -1;
};

/// Whether a new result beats the kept one: a better medal, or the same with a shorter time. No
/// medal counts as worse than bronze.
bool beats(const LicenceBest& result, const std::optional<LicenceBest>& kept);

/// Which prize scene a finished test shows: the preset's prize when set (at most bronze), else
/// the medal; -1 for none.
std::int32_t prize_medal_for(std::int32_t medal, std::int32_t preset_prize);

/// The disc's medal scene of a prize: gold, silver or bronze.
const char* prize_scene_path(std::int32_t prize);

/// Where the disc keeps a demonstration, from the path the career gives: a European licence
/// demonstration that is missing is taken from the Taiwanese set.
std::string demo_path(const std::string& name, const std::string& given,
                      const std::function<bool(const std::string&)>& exists);

}  // namespace trov::race_screen
