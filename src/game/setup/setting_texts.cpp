/*
 * Turns a car's setup into what a setting page displays. A widget key is mapped to a slider name,
 * the slider's range and position are looked up, and the position is formatted according to the
 * family its name belongs to. Two further lookups lead from a lock widget or a page item to a
 * slider group and ask whether the fitted parts enable it. The parts come from `car`, while the
 * single gear ratios are read from `work`.
 */
#include "game/setup/setting_texts.h"

#include <cstdlib>
#include <vector>

#include "core/text/strings.h"
#include "game/sliders/slider_groups.h"
#include "game/sliders/slider_ranges.h"
#include "menu/files/career_page_names.h"

namespace trov::game {
namespace {

using G = SliderGroup;

/// The degree sign in the game's double-byte text.
constexpr std::string_view kDegrees = "\xA1\xEB";
constexpr std::string_view kNoValue = "----";
constexpr std::string_view kGearRatioPrefix = "slider_gear_ratio_";

struct KeySlider {
    std::string_view key;
    std::string_view slider;
};

// Numbered gears are not listed here, since slider_of_key builds their names. The two gear keys
// that are listed must stay, or "gear_ratio_auto" would fall through to the prefix rule and name a
// slider that value_text does not treat as the auto level.
constexpr KeySlider kKeys[] = {
    {"spring_rate_f", "slider_rate_f"},
    {"spring_rate_r", "slider_rate_r"},
    {"spring_height_f", "slider_height_f"},
    {"spring_height_r", "slider_height_r"},
    {"spring_damper_f", "slider_damper_f"},
    {"spring_damper_r", "slider_damper_r"},
    {"spring_bound_f", "slider_bound_f"},
    {"spring_bound_r", "slider_bound_r"},
    {"spring_rebound_f", "slider_rebound_f"},
    {"spring_rebound_r", "slider_rebound_r"},
    {"spring_camber_f", "slider_camber_f"},
    {"spring_camber_r", "slider_camber_r"},
    {"spring_toe_f", "slider_toe_f"},
    {"spring_toe_r", "slider_toe_r"},
    {"spring_stabilizer_f", "slider_stabilizer_f"},
    {"spring_stabilizer_r", "slider_stabilizer_r"},
    {"spring_brake_f", "slider_brake_f"},
    {"spring_brake_r", "slider_brake_r"},
    {"lsd_int_f", "slider_lsd_init_f"},
    {"lsd_int_r", "slider_lsd_init_r"},
    {"lsd_acl_f", "slider_lsd_accl_f"},
    {"lsd_acl_r", "slider_lsd_accl_r"},
    {"lsd_dec_f", "slider_lsd_decl_f"},
    {"lsd_dec_r", "slider_lsd_decl_r"},
    {"gear_ratio_final", "slider_gear_ratio_final"},
    {"gear_ratio_auto", "slider_gear_auto_level"},
    {"aero_f", "slider_aero_f"},
    {"aero_r", "slider_aero_r"},
    {"elec_aycc", "slider_elec_aycc"},
    {"elec_ascc", "slider_elec_ascc"},
    {"elec_tcsc", "slider_elec_tcsc"},
    {"elec_vcdc", "slider_elec_vcdc"},
};

struct Lock {
    std::string_view widget;
    SliderGroup group;
};

// Bound and rebound have a lock widget each but share one group, so both locks show or hide
// together.
constexpr Lock kLocks[] = {
    {"disable_spring_rate", G::spring_rate},
    {"disable_ride_height", G::ride_height},
    {"disable_damper", G::damper},
    {"disable_bound", G::bound_rebound},
    {"disable_rebound", G::bound_rebound},
    {"disable_camber", G::camber},
    {"disable_toe", G::toe},
    {"disable_stabilizer", G::stabilizer},
    {"disable_brake_balance", G::brake_balance},
    {"disable_lsd_initial", G::lsd_initial},
    {"disable_lsd_accel", G::lsd_accel},
    {"disable_lsd_decrease", G::lsd_decel},
    {"disable_gear_ratio", G::gear},
    {"disable_aero", G::aero},
    {"disable_ayc", G::aycc},
    {"disable_asm", G::ascc},
    {"disable_tcs", G::tcsc},
    {"disable_vcd", G::vcdc},
};

struct PageItems {
    std::string_view page;
    std::vector<SliderGroup> groups;
};

// The position in `groups` is the item's index on the page, so the order matters. That is why
// bound_rebound stands twice: items 3 and 4 of the suspension page are both ruled by it, and
// dropping one would shift camber, toe and stabilizer.
const std::vector<PageItems>& page_items() {
    static const std::vector<PageItems> pages = {
        {menu::page::kSuspensionSliders,
         {G::spring_rate, G::ride_height, G::damper, G::bound_rebound, G::bound_rebound, G::camber,
          G::toe, G::stabilizer}},
        {menu::page::kBrakeSliders, {G::brake_balance}},
        {menu::page::kDriveSliders, {G::lsd_initial, G::lsd_accel, G::lsd_decel, G::gear}},
        {menu::page::kOtherSliders, {G::aero, G::aycc, G::ascc, G::tcsc, G::vcdc}},
    };
    return pages;
}

std::string slider_of_key(std::string_view key) {
    for (const KeySlider& row : kKeys) {
        if (row.key == key) {
            return std::string(row.slider);
        }
    }
    if (key.starts_with("gear_ratio_")) {
        // 11 is the length of "gear_ratio_", so "gear_ratio_3" becomes "slider_gear_ratio_3".
        return std::string(kGearRatioPrefix) + std::string(key.substr(11));
    }
    // An empty name tells setting_text that the widget shows no setting.
    return {};
}

std::string level(std::int32_t value) {
    return strprintf("Level %d", value);
}

bool starts_with_any(std::string_view name, std::initializer_list<std::string_view> prefixes) {
    for (const std::string_view prefix : prefixes) {
        if (name.starts_with(prefix)) {
            return true;
        }
    }
    return false;
}

std::string gear_ratio_text(const data::CarDatabase& database, const GarageCar& car,
                            const GarageCar& work, std::string_view slider) {
    // The slider name must begin with the prefix, otherwise substr cuts in the wrong place or
    // throws. atoi gives 0 for a suffix without digits, and 0 passes the check below.
    const int n = std::atoi(std::string(slider.substr(kGearRatioPrefix.size())).c_str());
    if (n < 0 || n > gear_count(database, car.parts)) {
        return std::string(kNoValue);
    }
    // Three decimals are implied in the stored number: 3214 is shown as "3.214".
    return fixed_point(work.settings.gear_ratio[static_cast<std::size_t>(n)], 3);
}

// Picks a format by slider name, and the first match wins. The final drive has to be tested before
// the general gear ratio prefix, which it also begins with; otherwise "final" would be read as
// gear 0.
std::string value_text(const data::CarDatabase& database, const GarageCar& car,
                       const GarageCar& work, std::string_view slider, const SliderRange& range) {
    const std::int32_t v = range.value;
    if (slider.starts_with("slider_rate_")) {
        return fixed_point(v, 1) + "kgf/mm";
    }
    if (slider.starts_with("slider_height_")) {
        return std::to_string(v) + "mm";
    }
    if (starts_with_any(slider, {"slider_damper_", "slider_bound_", "slider_rebound_",
                                 "slider_stabilizer_", "slider_brake_"})) {
        return level(v);
    }
    if (slider == "slider_elec_ascc" || slider == "slider_elec_tcsc") {
        // These two count their positions from 1 but their levels from 0, so position 1 reads
        // "Level 0".
        return level(v - 1);
    }
    if (slider.starts_with("slider_camber_")) {
        return fixed_point(v, 1) + std::string(kDegrees);
    }
    if (slider.starts_with("slider_toe_")) {
        // Position 128 is zero toe and each step is half a degree: 130 gives 10, shown as 1.0, and
        // 127 gives -5, shown as -0.5. The 64-bit product keeps a large position from overflowing.
        return fixed_point(5 * std::int64_t{v} - 640, 1) + std::string(kDegrees);
    }
    if (slider == "slider_elec_vcdc") {
        return std::to_string(v) + " %";
    }
    if (slider.starts_with("slider_lsd_") || slider == "slider_elec_aycc") {
        // `end` is one past the last position, so 0 to 1 leaves a single position. For the rear
        // initial torque slider that is shown as no value instead of "0".
        const bool fixed = slider == "slider_lsd_init_r" && range.min == 0 && range.end == 1;
        return fixed ? std::string(kNoValue) : std::to_string(v);
    }
    if (slider == "slider_gear_auto_level") {
        // With fewer than two positions there is no level to choose.
        return range.end - range.min < 2 ? std::string(kNoValue) : level(v);
    }
    if (slider == "slider_gear_ratio_final") {
        return fixed_point(v, 3);
    }
    if (slider.starts_with(kGearRatioPrefix)) {
        return gear_ratio_text(database, car, work, slider);
    }
    if (slider.starts_with("slider_aero_")) {
        return fixed_point(v, 2);
    }
    return std::string(kNoValue);
}

}  // namespace

std::optional<std::string> setting_text(const data::CarDatabase& database, const GarageCar& car,
                                        const GarageCar& work, std::string_view key) {
    // The two kinds of missing text differ: none means the key belongs to no setting, while dashes
    // mean the setting exists but this car cannot use it.
    const std::string slider = slider_of_key(key);
    if (slider.empty()) {
        return std::nullopt;
    }
    const std::optional<SliderRange> range = gear_or_part_range(database, car, work, slider);
    // The range is tested here because it is dereferenced below; an enabled slider without a range
    // also shows dashes.
    if (!slider_enabled(database, car, slider) || !range) {
        return std::string(kNoValue);
    }
    return value_text(database, car, work, slider, *range);
}

bool setting_locked(const data::CarDatabase& database, const GarageCar& car,
                    std::string_view widget) {
    for (const Lock& lock : kLocks) {
        if (lock.widget == widget) {
            return !group_enabled(database, car.parts, lock.group);
        }
    }
    // An unknown widget counts as not locked.
    return false;
}

bool setting_page_item_enabled(const data::CarDatabase& database, const GarageCar& car,
                               std::string_view page, int index) {
    for (const PageItems& items : page_items()) {
        if (items.page == page) {
            if (index < 0 || static_cast<std::size_t>(index) >= items.groups.size()) {
                // Items past the listed groups, and negative indexes, have no slider group that
                // could switch them off.
                return true;
            }
            return group_enabled(database, car.parts,
                                 items.groups[static_cast<std::size_t>(index)]);
        }
    }
    return true;
}

std::string fixed_point(std::int64_t value, int decimals) {
    // Negating as unsigned also works for the lowest 64-bit value, whose positive counterpart does
    // not fit in a signed one.
    const std::uint64_t magnitude =
        value < 0 ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
    std::string digits = std::to_string(magnitude);
    // Pads with zeros until at least one digit is left before the point: for (-5, 3) "5" grows to
    // "0005", then becomes "0.005", and the sign is added last to give "-0.005".
    while (digits.size() <= static_cast<std::size_t>(decimals)) {
        digits.insert(digits.begin(), '0');
    }
    if (decimals > 0) {
        digits.insert(digits.size() - static_cast<std::size_t>(decimals), ".");
    }
    return value < 0 ? "-" + digits : digits;
}

}  // namespace trov::game
