/*
 * Keeps stored setups of garage cars in one list in the game state and copies them back onto a
 * car. Both storing functions build a setup from the car and append it, so list order is age order
 * and the newest of a code is found by searching from the back. Loading copies each group of
 * setting words only if the setup and the car hold the same part for that group.
 */
#include "game/setup/setting_files.h"

#include <algorithm>

#include "game/shop/goods.h"

namespace trov::game {
namespace {

using data::TableId;
using Settings = sim::CarSettings;

constexpr std::size_t kFilesPerCar = 10;

// Does not set the comment, `saved_at` or `power_ps`; write_setting_file adds those.
SettingFile file_of(const GameState& state, const GarageCar& car) {
    SettingFile file;
    file.code = car.code;
    file.parts = car.parts;
    file.settings = car.settings;
    file.ref_final = car.ref_final;
    file.day = state.day;
    return file;
}

bool valid_index(const GameState& state, std::int32_t index) {
    return index >= 0 && static_cast<std::size_t>(index) < state.setting_files.size();
}

/// One group of settings that goes with one part: the words `first` to `last` of the settings
/// (see `sim::CarSettings::words`).
struct Group {
    TableId table;
    std::size_t first;
    std::size_t last;
};

constexpr Group kGroups[] = {
    {TableId::gear, 0, 9},          // the gear ratios, the final drive and the auto level
    {TableId::drivetrain, 10, 10},  // the centre differential
    {TableId::brake_controller, 11, 12},
    {TableId::racing_modify, 13, 14},
    {TableId::turbine_kit, 15, 20},
    {TableId::suspension, 21, 40},  // camber to the stabilizers
    {TableId::lsd, 41, 46},
    {TableId::ascc, 48, 51},
    {TableId::tcsc, 47, 47},
};

void copy_group(const SettingFile& file, const Group& group, GarageCar& car) {
    const Settings::Words from = file.settings.words();
    Settings::Words to = car.settings.words();
    // `last` is inclusive, hence the + 1: the gear group 0 to 9 copies ten words.
    std::copy(from.begin() + group.first, from.begin() + group.last + 1, to.begin() + group.first);
    car.settings = Settings::from_words(to);
    // The reference final drive is a separate member and not one of the words, so it has to be
    // carried along with the gear group here.
    if (group.table == TableId::gear) {
        car.ref_final = file.ref_final;
    }
}

}  // namespace

void save_setting_file(GameState& state, const GarageCar& car) {
    state.setting_files.push_back(file_of(state, car));
    std::vector<SettingFile>& files = state.setting_files;
    auto of_car = [&car](const SettingFile& file) { return file.code == car.code; };
    // Counts only setups of this code, so other cars lose none. With eleven, the first match goes,
    // which is the oldest.
    while (static_cast<std::size_t>(std::count_if(files.begin(), files.end(), of_car)) >
           kFilesPerCar) {
        files.erase(std::find_if(files.begin(), files.end(), of_car));
    }
}

void write_setting_file(GameState& state, const GarageCar& car, std::int32_t index,
                        std::int64_t saved_at, std::int32_t power_ps) {
    SettingFile file = file_of(state, car);
    file.saved_at = saved_at;
    file.power_ps = power_ps;
    if (valid_index(state, index)) {
        const auto at = state.setting_files.begin() + index;
        // The label has to be read before the erase, which invalidates the iterator. The new entry
        // still goes to the back, so a replaced setup becomes the newest and later indexes move
        // down by one.
        file.comment = at->comment;
        state.setting_files.erase(at);
    }
    state.setting_files.push_back(std::move(file));
}

bool delete_setting_file(GameState& state, std::int32_t index) {
    if (!valid_index(state, index)) {
        return false;
    }
    state.setting_files.erase(state.setting_files.begin() + index);
    return true;
}

std::optional<SettingFile> latest_setting_file(const GameState& state, const std::string& code) {
    for (auto file = state.setting_files.rbegin(); file != state.setting_files.rend(); ++file) {
        if (file->code == code) {
            return *file;
        }
    }
    return std::nullopt;
}

int apply_setting_file(const SettingFile& file, GarageCar& car) {
    if (file.code != car.code) {
        return -1;
    }
    int left = 0;
    for (const Group& group : kGroups) {
        // Each table in kGroups must have a part slot, because -1 would turn into a huge index.
        const auto slot = static_cast<std::size_t>(part_slot(group.table));
        if (file.parts[slot] == car.parts[slot]) {
            copy_group(file, group, car);
        } else {
            // A car that differs from the setup only in its suspension takes the other eight
            // groups and the result is 1.
            left += 1;
        }
    }
    return left;
}

}  // namespace trov::game
