/*
 * Works out the limits and the shown value of a setting slider from the records of the fitted
 * parts. Most names go through one table that gives the part table, the byte offsets, the rule for
 * reading them and the setting to show. The final ratio, the TCS level and the single gears have
 * their own paths, and the gears also get a band computed from the ratios around them. Missing or
 * short records give a range with a single position instead of an error. All ends are exclusive,
 * and the shown value is taken from the settings without clamping.
 */
#include "game/sliders/slider_ranges.h"

#include <algorithm>
#include <cstdlib>
#include <string>

#include "data/database/car_database.h"
#include "sim/spec/car_settings.h"

namespace trov::game {
namespace {

using data::RawRecord;
using data::TableId;
using Member = std::int32_t sim::SetupValues<std::int32_t>::*;
using sim::CarSettings;

constexpr std::string_view kGearRatioPrefix = "slider_gear_ratio_";
// The ratio and band arrays have 8 elements and element 0 is no forward gear, so 7 is the highest
// index that fits. Raising this alone would run past them.
constexpr std::int32_t kMaxGears = 7;

enum class Rule {
    pair,    ///< min the byte at a, end the byte at a + 1, plus one
    levels,  ///< positions 1 to the byte at a
    pair16,  ///< min the u16 at a, end the u16 at b, plus one
};

// `b` is read only by Rule::pair16; the other rules leave it 0.
struct Slider {
    std::string_view name;
    TableId table;
    Rule rule;
    std::size_t a;
    std::size_t b;
    Member value;  ///< the member the slider shows
};

// The damper sliders show only the bound setting, although write_slider stores their position in
// bound and rebound alike. "slider_elec_aycc" and "slider_lsd_init_r" read the same bytes and show
// the same setting.
constexpr Slider kSliders[] = {
    {"slider_rate_f", TableId::suspension, Rule::pair, 33, 0, &CarSettings::rate_f},
    {"slider_rate_r", TableId::suspension, Rule::pair, 36, 0, &CarSettings::rate_r},
    {"slider_height_f", TableId::suspension, Rule::pair16, 80, 82, &CarSettings::height_f},
    {"slider_height_r", TableId::suspension, Rule::pair16, 86, 88, &CarSettings::height_r},
    {"slider_damper_f", TableId::suspension, Rule::levels, 43, 0, &CarSettings::bound_f},
    {"slider_damper_r", TableId::suspension, Rule::levels, 57, 0, &CarSettings::bound_r},
    {"slider_bound_f", TableId::suspension, Rule::levels, 43, 0, &CarSettings::bound_f},
    {"slider_bound_r", TableId::suspension, Rule::levels, 57, 0, &CarSettings::bound_r},
    {"slider_rebound_f", TableId::suspension, Rule::levels, 50, 0, &CarSettings::rebound_f},
    {"slider_rebound_r", TableId::suspension, Rule::levels, 64, 0, &CarSettings::rebound_r},
    {"slider_camber_f", TableId::suspension, Rule::pair, 17, 0, &CarSettings::camber_f},
    {"slider_camber_r", TableId::suspension, Rule::pair, 20, 0, &CarSettings::camber_r},
    {"slider_toe_f", TableId::suspension, Rule::pair, 23, 0, &CarSettings::toe_f},
    {"slider_toe_r", TableId::suspension, Rule::pair, 26, 0, &CarSettings::toe_r},
    {"slider_stabilizer_f", TableId::suspension, Rule::levels, 71, 0, &CarSettings::stabilizer_f},
    {"slider_stabilizer_r", TableId::suspension, Rule::levels, 75, 0, &CarSettings::stabilizer_r},
    {"slider_brake_f", TableId::brake_controller, Rule::levels, 17, 0, &CarSettings::brake_f},
    {"slider_brake_r", TableId::brake_controller, Rule::levels, 21, 0, &CarSettings::brake_r},
    {"slider_lsd_init_f", TableId::lsd, Rule::pair, 19, 0, &CarSettings::lsd_init_f},
    {"slider_lsd_init_r", TableId::lsd, Rule::pair, 29, 0, &CarSettings::lsd_init_r},
    {"slider_lsd_accl_f", TableId::lsd, Rule::pair, 22, 0, &CarSettings::lsd_accl_f},
    {"slider_lsd_accl_r", TableId::lsd, Rule::pair, 32, 0, &CarSettings::lsd_accl_r},
    {"slider_lsd_decl_f", TableId::lsd, Rule::pair, 25, 0, &CarSettings::lsd_decl_f},
    {"slider_lsd_decl_r", TableId::lsd, Rule::pair, 35, 0, &CarSettings::lsd_decl_r},
    {"slider_gear_auto_level", TableId::gear, Rule::pair, 42, 0, &CarSettings::auto_level},
    {"slider_aero_f", TableId::racing_modify, Rule::pair, 17, 0, &CarSettings::aero_f},
    {"slider_aero_r", TableId::racing_modify, Rule::pair, 58, 0, &CarSettings::aero_r},
    {"slider_elec_aycc", TableId::lsd, Rule::pair, 29, 0, &CarSettings::lsd_init_r},
    {"slider_elec_ascc", TableId::ascc, Rule::levels, 17, 0, &CarSettings::ascc},
    {"slider_elec_vcdc", TableId::drivetrain, Rule::pair, 17, 0, &CarSettings::vcd},
};

// Bytes 20 and 60 give min 20 and end 61, which is 41 positions. With neither byte present the
// result is min 0 and end 1, a slider that cannot move.
SliderRange pair_range(const RawRecord& record, std::size_t a) {
    SliderRange range;
    range.min = record.size() > a ? record.u8(a) : 0;
    range.end = record.size() > a + 1 ? record.u8(a + 1) + 1 : 1;
    return range;
}

SliderRange level_range(const RawRecord& record, std::size_t at) {
    const std::int32_t levels = record.size() > at ? record.u8(at) : 0;
    // A level count of 5 gives positions 1 to 5, so end is 6. A count of 0 or a missing byte is
    // raised to 1, which keeps position 1 valid.
    return {1, std::max(levels, 1) + 1};
}

SliderRange pair16_range(const RawRecord& record, std::size_t a, std::size_t b) {
    SliderRange range;
    // Each limit is checked against the record length by itself, because the two values need not
    // lie next to each other.
    range.min = record.size() >= a + 2 ? record.u16(a) : 0;
    range.end = record.size() >= b + 2 ? record.u16(b) + 1 : 1;
    return range;
}

SliderRange rule_range(const RawRecord& record, const Slider& slider) {
    switch (slider.rule) {
    case Rule::pair:
        return pair_range(record, slider.a);
    case Rule::levels:
        return level_range(record, slider.a);
    case Rule::pair16:
        return pair16_range(record, slider.a, slider.b);
    }
    return {};
}

/// Both bytes of a 16-bit value, else 0.
std::uint16_t b16(const RawRecord& record, std::size_t at) {
    return record.size() >= at + 2 ? record.u16(at) : 0;
}

SliderRange final_ratio_range(const RawRecord& gear, const CarSettings& settings) {
    SliderRange range;
    range.min = b16(gear, 38);
    // The limits are stored the other way round here, minimum at 38 and end at 36, and the end is
    // used without adding one: 3000 and 5000 allow 3000 to 4999. Equal or reversed limits are
    // lifted to min + 1, so the range is never empty.
    range.end = std::max<std::uint32_t>(b16(gear, 36), static_cast<std::uint32_t>(range.min) + 1);
    range.value = settings.final_ratio;
    return range;
}

SliderRange tcs_range(const data::CarDatabase& database, const data::PartIds& parts,
                      const CarSettings& settings) {
    const std::int32_t levels = tcs_levels(database, parts);
    // With 5 levels the range is 1 to 5, and a stored level of 2 shows as 5 + 1 - 2 = 4.
    // write_slider applies the same formula to get the level back, so the two must stay in step.
    return {1, levels + 1, levels + 1 - settings.tcsc};
}

std::optional<std::int32_t> gear_number(std::string_view name) {
    // The final ratio shares the prefix but is no numbered gear, so it is left to
    // part_slider_range.
    if (!name.starts_with(kGearRatioPrefix) || name == "slider_gear_ratio_final") {
        return std::nullopt;
    }
    // atoi needs a terminated string, which a string_view does not promise, hence the copy. A
    // suffix without digits gives 0, which gear_or_part_range treats as a gear that does not
    // exist.
    return std::atoi(std::string(name.substr(kGearRatioPrefix.size())).c_str());
}

}  // namespace

std::int32_t tcs_levels(const data::CarDatabase& database, const data::PartIds& parts) {
    const RawRecord record = database.fitted(parts, TableId::tcsc);
    // A stored 0 counts as 1, so the result is at least 1 and the reversed position never falls
    // below 1 for a level within the count.
    return record.size() >= 19 && record.u8(18) != 0 ? record.u8(18) : 1;
}

std::int32_t gear_count(const data::CarDatabase& database, const data::PartIds& parts) {
    const RawRecord gear = database.fitted(parts, TableId::gear);
    return gear.size() >= 18 ? std::min<std::int32_t>(gear.u8(17), kMaxGears) : 0;
}

std::optional<SliderRange> part_slider_range(const data::CarDatabase& database,
                                             const data::PartIds& parts,
                                             const CarSettings& settings, std::string_view name) {
    // The names handled before the loop have no row in kSliders or need an exception to it, so
    // they must be tested first.
    if (name == "slider_gear_ratio_final") {
        return final_ratio_range(database.fitted(parts, TableId::gear), settings);
    }
    if (name == "slider_elec_tcsc") {
        return tcs_range(database, parts, settings);
    }
    const RawRecord lsd = database.fitted(parts, TableId::lsd);
    if (name == "slider_lsd_init_r" && lsd.size() > 16 && lsd.u8(16) == 5) {
        // For this kind of differential the setting belongs to "slider_elec_aycc"; a single
        // position keeps the second slider from changing it.
        return SliderRange{0, 1, 0};
    }
    for (const Slider& slider : kSliders) {
        if (slider.name == name) {
            SliderRange range = rule_range(database.fitted(parts, slider.table), slider);
            range.value = settings.*slider.value;
            return range;
        }
    }
    return std::nullopt;
}

// `count` must not exceed 7, as it indexes arrays of 8. A count of 0 or less returns before any
// ratio is read.
GearRanges gear_bands(const std::array<std::int32_t, 8>& ratios, std::int32_t count) {
    GearRanges ranges;
    ranges.count = count;
    if (count <= 0) {
        return ranges;
    }
    const auto at = [](std::int32_t g) { return static_cast<std::size_t>(g); };
    ranges.high[1] = ratios[1] * 9 / 8;
    // Ratios 3000, 2100 and 1500 give gear 1 the band 2700 to 3375, gear 2 1900 to 2400 and gear 3
    // 1312 to 1700. Each step sets the lower limit of one gear and the upper limit of the next, so
    // the bands of falling ratios stay apart. Divisions round down.
    for (std::int32_t g = 2; g <= count; ++g) {
        ranges.low[at(g - 1)] = (2 * ratios[at(g - 1)] + ratios[at(g)]) / 3;
        ranges.high[at(g)] = (ratios[at(g - 1)] + 2 * ratios[at(g)]) / 3;
    }
    ranges.low[at(count)] = ratios[at(count)] * 7 / 8;
    return ranges;
}

GearRanges gear_ranges(const data::CarDatabase& database, const GarageCar& car,
                       const GarageCar& work) {
    const RawRecord gear = database.fitted(car.parts, TableId::gear);
    if (gear.size() <= 17) {
        return {};
    }
    // A copy is changed, so asking for the ranges leaves `work` as it was. The final ratio for the
    // calculation is gear_final when positive, then ref_final, then the one in the settings.
    CarSettings settings = work.settings;
    if (work.gear_final > 0) {
        settings.final_ratio = work.gear_final;
    } else if (work.ref_final > 0) {
        settings.final_ratio = work.ref_final;
    }
    if (!sim::apply_gear_slider(database, work.parts, settings)) {
        // Going back to the untouched settings also drops the substituted final ratio, so the
        // bands then lie around the ratios that `work` holds.
        settings = work.settings;
    }
    return gear_bands(settings.gear_ratio, std::min<std::int32_t>(gear.u8(17), kMaxGears));
}

std::optional<SliderRange> gear_or_part_range(const data::CarDatabase& database,
                                              const GarageCar& car, const GarageCar& work,
                                              std::string_view name) {
    const std::optional<std::int32_t> gear = gear_number(name);
    if (!gear) {
        return part_slider_range(database, car.parts, work.settings, name);
    }
    const GearRanges ranges = gear_ranges(database, car, work);
    // This also catches a count of 0, so the indexing below uses gears that have a band.
    if (*gear < 1 || *gear > ranges.count) {
        return SliderRange{0, 1, 0};
    }
    const auto n = static_cast<std::size_t>(*gear);
    SliderRange range;
    // All gears share one scale, from the top gear's lower limit to the first gear's upper limit,
    // and the band marks the part open to this gear. In the example at gear_bands the scale is
    // 1312 to 3375, and gear 2 gets band_min 1900 and band_end 2401.
    range.min = ranges.low[static_cast<std::size_t>(ranges.count)];
    range.end = ranges.high[1] + 1;
    range.value = work.settings.gear_ratio[n];
    if (range.end - range.min >= 2) {
        range.band_min = ranges.low[n];
        range.band_end = ranges.high[n] + 1;
    }
    return range;
}

}  // namespace trov::game
