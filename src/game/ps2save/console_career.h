#pragma once

#include <functional>
#include <string>
#include <vector>

#include "core/bytes/bytes.h"
#include "disc/release/language.h"
#include "disc/release/region.h"
#include "game/state/game_state.h"

namespace trov::data {
class CarDatabase;
}

// What the console game's career file holds of a disc beyond the car database: the event lists
// its entries follow, the names of its prize flags and the defaults of what it must always hold.
// The career data of a disc fills it; tests fill it by hand.

namespace trov::game::ps2save {

struct ConsoleCareerData {
    const data::CarDatabase* database = nullptr;
    Region region = Region::ntsc_u;
    text::Language language = text::Language::US;
    /// The race result entries, in the disc's order of its result codes.
    std::vector<std::string> result_codes;
    /// The arcade courses of the mode "TIME_ATTACK": the course time-trial rankings.
    std::vector<std::string> time_attack_courses;
    /// The compulsory car of each arcade time trial, as a car label.
    std::vector<std::string> compulsory_cars;
    /// The prize sets whose flags the file keeps, in flag order.
    std::vector<std::string> prize_names;
    /// The console options block a new career starts with.
    Bytes default_options;
    /// The disc's own rows of a time trial, for a career that has none.
    std::function<std::vector<RankEntry>(const std::string& code)> seed_ranking;
    /// A car's paints: how many, and the colour id of one.
    std::function<int(const std::string& label)> color_count;
    std::function<int(const std::string& label, int position)> color_id;
    /// The disc paint that a custom paint of the car at `index` is drawn like, or -1.
    std::function<int(const std::string& label, int index)> custom_paint_finish;
};

/// The career file's payload version.
inline constexpr std::uint16_t kCareerVersion = 7;
inline constexpr std::size_t kMachineTests = 3;
inline constexpr const char* kMachineTestNames[kMachineTests] = {"M400", "M1000", "MMAX"};

}  // namespace trov::game::ps2save
