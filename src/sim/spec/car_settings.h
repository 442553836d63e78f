#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "data/tables/table_id.h"

namespace trov::data {
class CarDatabase;
}

namespace trov::sim {

/// The positions of a car's settings: slider steps counted from 1, or values in the units of the
/// part records. Files store them in this order.
template <typename Word>
struct SetupValues {
    std::array<Word, 8> gear_ratio{};  ///< thousandths; reverse comes first
    Word final_ratio = 0;              ///< thousandths
    Word auto_level = 0;               ///< the gear slider: a top speed in tens of km/h
    Word vcd = 0;                      ///< centre differential
    Word brake_f = 0, brake_r = 0;
    Word aero_f = 0, aero_r = 0;
    Word turbo_peak_0 = 0, turbo_knee_0 = 0, turbo_rate_0 = 0;
    Word turbo_peak_1 = 0, turbo_knee_1 = 0, turbo_rate_1 = 0;
    Word camber_f = 0, camber_r = 0;  ///< tenths of a degree
    Word height_f = 0, height_r = 0;  ///< mm
    Word toe_f = 0, toe_r = 0;        ///< half millimetres; 128 is none
    Word rate_f = 0, rate_r = 0;
    Word susp_set_f = 0, susp_set_r = 0;  ///< percent
    Word bound_f = 0, bound_f_2 = 0, rebound_f = 0, rebound_f_2 = 0;
    Word bound_r = 0, bound_r_2 = 0, rebound_r = 0, rebound_r_2 = 0;
    Word stabilizer_f = 0, stabilizer_r = 0;
    Word lsd_init_f = 0, lsd_init_r = 0;
    Word lsd_accl_f = 0, lsd_accl_r = 0;
    Word lsd_decl_f = 0, lsd_decl_r = 0;
    Word tcsc = 0;
    Word ascc = 0, ascc_2 = 0, ascc_3 = 0, ascc_4 = 0;

    bool operator==(const SetupValues&) const = default;
};

constexpr std::size_t kSettingWords = 52;

/// A car's setup as the garage keeps it.
struct CarSettings : SetupValues<std::int32_t> {
    using Words = std::array<std::int32_t, kSettingWords>;

    CarSettings() { brake_f = brake_r = 1; }

    Words words() const;
    static CarSettings from_words(const Words& words);

    bool operator==(const CarSettings&) const = default;
};

/// The setup that a set of parts comes with. Missing and short records leave the defaults.
CarSettings stock_settings(const data::CarDatabase& db, std::string_view car_label,
                           const data::PartIds& parts);

/// Regenerates the gear ratios from `final_ratio` and `auto_level`. Returns false, and changes
/// nothing, for a gearbox without a slider.
bool apply_gear_slider(const data::CarDatabase& db, const data::PartIds& parts,
                       CarSettings& settings);

}  // namespace trov::sim
