#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "sim/event/license.h"

namespace trov::data {
struct Event;
}

namespace trov::game {
struct LicenseResult;
}

namespace trov::race_screen {

/// A licence test's run as it starts: its medal times' kind, its laps (at least one), and
/// whether it is timed from the start signal (not for a flying start).
race::LicenseRun licence_run_for(const data::Event& event, bool flying_start);

/// The end of a licence test, in the log: its time and medal, or why it failed.
void log_licence_end(const std::string& event, const race::LicenseRun& run, std::int32_t medal);

/// The display title of a licence test: "L0S0001" is "S-1". A code of fewer than seven characters
/// is its own title.
std::string license_title(const std::string& code);

/// The best licence result of a race screen: its medal (-1 none) and time.
struct LicenceBest {
    std::int32_t medal = -1;
    double time = -1;
};

/// Whether a new result beats the saved one: a better medal, or the same with a shorter time. No
/// medal counts as worse than bronze.
bool beats(const LicenceBest& result, const std::optional<LicenceBest>& saved);

/// The best result that a test's card names: the career's medal and time at the test (`held`,
/// null without a career), or this screen's best try when it beats them; none before any medal.
std::optional<LicenceBest> card_licence_best(const game::LicenseResult* held,
                                             const std::optional<LicenceBest>& tried);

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
