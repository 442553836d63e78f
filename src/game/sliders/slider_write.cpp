/*
 * Stores a slider position in the working copy of a car's settings. Most names map through a table
 * to one or more settings that all receive the same value; the TCS level and the auto level are
 * handled before it and the numbered gears after it. The value is stored as given, so keeping it
 * inside the slider's range is up to the caller. Only the ratios made for a new auto level are
 * fitted into their bands here.
 */
#include "game/sliders/slider_write.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <string>

#include "data/database/car_database.h"
#include "game/sliders/slider_ranges.h"
#include "sim/spec/car_settings.h"

namespace trov::game {
namespace {

using Member = std::int32_t sim::SetupValues<std::int32_t>::*;
using sim::CarSettings;

constexpr std::string_view kGearRatioPrefix = "slider_gear_ratio_";

// Rows name one to four members; the places left over are null member pointers, which write_slider
// skips.
struct Writes {
    std::string_view name;
    std::array<Member, 4> members;
};

// A damper slider sets bound and rebound together, both values of each, while the separate sliders
// set only their own two. A setting added here usually needs a row in the kSliders table of
// slider_ranges.cpp as well, or it has no range.
constexpr Writes kWrites[] = {
    {"slider_rate_f", {&CarSettings::rate_f}},
    {"slider_rate_r", {&CarSettings::rate_r}},
    {"slider_height_f", {&CarSettings::height_f}},
    {"slider_height_r", {&CarSettings::height_r}},
    {"slider_damper_f",
     {&CarSettings::bound_f, &CarSettings::bound_f_2, &CarSettings::rebound_f,
      &CarSettings::rebound_f_2}},
    {"slider_damper_r",
     {&CarSettings::bound_r, &CarSettings::bound_r_2, &CarSettings::rebound_r,
      &CarSettings::rebound_r_2}},
    {"slider_bound_f", {&CarSettings::bound_f, &CarSettings::bound_f_2}},
    {"slider_bound_r", {&CarSettings::bound_r, &CarSettings::bound_r_2}},
    {"slider_rebound_f", {&CarSettings::rebound_f, &CarSettings::rebound_f_2}},
    {"slider_rebound_r", {&CarSettings::rebound_r, &CarSettings::rebound_r_2}},
    {"slider_camber_f", {&CarSettings::camber_f}},
    {"slider_camber_r", {&CarSettings::camber_r}},
    {"slider_toe_f", {&CarSettings::toe_f}},
    {"slider_toe_r", {&CarSettings::toe_r}},
    {"slider_stabilizer_f", {&CarSettings::stabilizer_f}},
    {"slider_stabilizer_r", {&CarSettings::stabilizer_r}},
    {"slider_brake_f", {&CarSettings::brake_f}},
    {"slider_brake_r", {&CarSettings::brake_r}},
    {"slider_lsd_init_f", {&CarSettings::lsd_init_f}},
    {"slider_lsd_init_r", {&CarSettings::lsd_init_r}},
    {"slider_lsd_accl_f", {&CarSettings::lsd_accl_f}},
    {"slider_lsd_accl_r", {&CarSettings::lsd_accl_r}},
    {"slider_lsd_decl_f", {&CarSettings::lsd_decl_f}},
    {"slider_lsd_decl_r", {&CarSettings::lsd_decl_r}},
    {"slider_gear_ratio_final", {&CarSettings::final_ratio}},
    {"slider_aero_f", {&CarSettings::aero_f}},
    {"slider_aero_r", {&CarSettings::aero_r}},
    {"slider_elec_aycc", {&CarSettings::lsd_init_r}},
    {"slider_elec_ascc", {&CarSettings::ascc}},
    {"slider_elec_vcdc", {&CarSettings::vcd}},
};

/// The gear ratios regenerated for the new auto level, kept inside each gear's band.
void set_auto_level(const data::CarDatabase& database, const GarageCar& car, GarageCar& work,
                    std::int32_t value) {
    work.settings.auto_level = value;
    // gear_ranges prefers gear_final when it is positive, so this makes the bands below rest on
    // the previous reference ratio.
    work.gear_final = work.ref_final;
    // Copied after the new auto level is stored, so that the generated ratios follow it. If
    // generating fails, the gear ratios stay, but the auto level and both reference ratios still
    // change.
    CarSettings generated = work.settings;
    if (sim::apply_gear_slider(database, work.parts, generated)) {
        const GearRanges ranges = gear_ranges(database, car, work);
        for (std::int32_t g = 1; g <= ranges.count; ++g) {
            const auto at = static_cast<std::size_t>(g);
            const std::int32_t ratio = generated.gear_ratio[at];
            if (ratio < ranges.low[at]) {
                work.settings.gear_ratio[at] = ranges.low[at];
            } else if (ratio > ranges.high[at]) {
                // The maximum matters when rounding or unusual ratios put the upper limit below
                // the lower one: limits 1900 and 1800 with a ratio of 1950 give 1900, not 1800.
                // With limits 1900 and 2400, a ratio of 2500 simply becomes 2400.
                work.settings.gear_ratio[at] = std::max(ranges.low[at], ranges.high[at]);
            } else {
                work.settings.gear_ratio[at] = ratio;
            }
        }
    }
    // Must come after gear_final has taken the old reference; the current final ratio becomes the
    // reference for the next change.
    work.ref_final = work.settings.final_ratio;
}

}  // namespace

bool write_slider(const data::CarDatabase& database, const GarageCar& car, GarageCar& work,
                  std::string_view name, std::int32_t value) {
    if (name == "slider_elec_tcsc") {
        // The inverse of the position shown by the range: with 5 levels, position 4 stores level
        // 2.
        work.settings.tcsc = tcs_levels(database, car.parts) + 1 - value;
        return true;
    }
    if (name == "slider_gear_auto_level") {
        set_auto_level(database, car, work, value);
        return true;
    }
    // The table goes before the prefix test because "slider_gear_ratio_final" has that prefix too;
    // there its suffix would read as 0 and be refused.
    for (const Writes& row : kWrites) {
        if (row.name == name) {
            for (const Member member : row.members) {
                if (member) {
                    work.settings.*member = value;
                }
            }
            return true;
        }
    }
    if (name.starts_with(kGearRatioPrefix)) {
        const int n = std::atoi(std::string(name.substr(kGearRatioPrefix.size())).c_str());
        // The limit is the size of the ratio array, not the fitted gearbox's gear count. Element
        // 0, the reverse gear, cannot be written this way.
        if (n < 1 || n > 7) {
            return false;
        }
        work.settings.gear_ratio[static_cast<std::size_t>(n)] = value;
        return true;
    }
    return false;
}

}  // namespace trov::game
