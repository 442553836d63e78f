#pragma once

// The ini file that describes one mod car, and the values that travel with it. The reader only
// parses and checks; it touches no file and no database.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "data/tables/table_id.h"
#include "model/car/lamps/mod_lamps.h"

namespace trov::data {

/// One mod car as its file describes it. A plain value; fields the file leaves out keep the
/// defaults below.
struct ModCarDef {
    /// One raw change of a value in one of the car's records.
    struct Poke {
        TableId table = TableId::brake;
        std::uint64_t offset = 0;  ///< Bytes into the car's record of that table.
        char width = 'b';          ///< 'b' u8, 'h' u16, 'i' u32, 'f' f32.
        double value = 0;
    };

    /// A tyre size in the database's units: 255/35R21 is width 51, aspect 7, rim 21.
    struct TireSize {
        std::uint8_t width = 0;   ///< Section width in mm / 5.
        std::uint8_t aspect = 0;  ///< Aspect ratio in percent / 5.
        std::uint8_t rim = 0;     ///< Inches.
        bool operator==(const TireSize&) const = default;
    };

    struct Paint {
        std::string name;
        std::array<float, 3> color{};  ///< Red, green and blue, 0 to 1.
    };

    std::string label;  ///< The new car's id label.
    std::string name;
    std::string maker;
    std::string donor;    ///< The disc car that lends whatever the file leaves out.
    std::string model;    ///< An id label stored as the body's model.
    std::string records;  ///< A car records file of an exported car; replaces the donor.
    std::string bank;     ///< [sound] bank: the engine sounds of an exported car.
    std::string mod;      ///< Set by the loader: the mod that holds the file.
    std::string path;     ///< Set by the loader: the file's path.
    std::optional<std::uint16_t> year;
    std::optional<std::uint32_t> price;
    std::optional<std::uint8_t> category;  ///< 1 race, 2 rally, 0 anything else.
    bool fit_body = true;
    std::optional<bool> driver_side;  ///< True for right-hand drive.

    std::optional<std::uint16_t> weight_kg;
    std::optional<std::uint16_t> length_mm;
    std::optional<std::uint16_t> width_mm;
    std::optional<std::uint16_t> height_mm;
    std::optional<std::uint16_t> wheelbase_mm;
    std::optional<std::uint16_t> front_track_mm;
    std::optional<std::uint16_t> rear_track_mm;
    std::optional<std::uint8_t> front_weight_pct;
    std::optional<float> cd;
    std::optional<float> frontal_area_m2;
    std::optional<std::uint16_t> ride_height_mm;
    bool scale_suspension = true;
    bool scale_brakes = true;

    bool electric = false;
    std::optional<float> power_kw;
    std::optional<float> torque_nm;
    std::optional<float> max_rpm;
    std::optional<float> idle_rpm;
    std::optional<float> base_rpm;
    std::optional<float> rated_kw;
    std::vector<std::pair<float, float>> curve;  ///< (rpm, Nm), in the order written.
    std::optional<float> regen_kw;
    std::optional<float> regen_torque_nm;
    std::optional<float> regen_g;  ///< A deceleration in g.
    std::optional<std::uint16_t> sound_id;
    std::string layout;
    std::string aspiration;
    std::string displacement;
    std::optional<float> motor_inertia;
    std::optional<std::uint8_t> output_pct;

    std::optional<std::uint8_t> drive;  ///< FR 0, FF 1, AWD 2, MR 3, RR 4.
    std::optional<std::uint8_t> front_torque_pct;
    std::vector<float> gears;
    std::optional<float> final_drive;
    std::optional<float> reverse;

    std::optional<TireSize> front_tire;
    std::optional<TireSize> rear_tire;
    std::optional<float> grip_pct;

    std::string model_file;
    std::string model_menu;
    std::string model_race;
    std::string model_day;
    std::string model_eve;
    std::string model_night;
    float lower_mm = 0;  ///< Lowers the shown body.
    std::string wheel;

    race::ModLamps lamps{};
    std::vector<Paint> paints;

    bool for_sale = true;
    std::string description;
    std::string picture;
    std::string thumb;
    std::string logo;

    std::string arcade_class = "auto";  ///< Lower-cased.
    std::int32_t race_variant = -1;     ///< -1 automatic, 0 off, 1 on.
    std::int32_t level = 0;             ///< The arcade level, 0 to 12.

    std::optional<float> whine_order;
    std::optional<float> whine_level;
    std::optional<float> inverter_level;

    std::vector<Poke> pokes;
};

/// The model file that shows the car in the menus and in each race lighting.
struct ModelFiles {
    std::string menu;
    std::string day;
    std::string eve;
    std::string night;
};

/// The definition, or nothing with the first fatal fault in `error`. Warnings go to `warnings`
/// in the order they arise, also when the parse fails. Never throws for bad input.
std::optional<ModCarDef> parse_mod_car(std::string_view text, std::string* error = nullptr,
                                       std::vector<std::string>* warnings = nullptr);

/// Tyre notation such as 255/35R21 or 255/35ZR21; nothing when it is not a valid size.
std::optional<ModCarDef::TireSize> parse_tire_size(std::string_view text);

/// The (rpm, Nm) curve of an electric motor that gives none of its own: constant torque up to
/// the knee, then constant power that tapers to 85 % at the maximum speed.
std::vector<std::pair<float, float>> electric_curve(float torque_nm, float power_kw, float max_rpm,
                                                    float base_rpm);

ModelFiles resolve_model_files(const ModCarDef& def);

/// Every distinct model file the definition names, in key order.
std::vector<std::string> model_files_of(const ModCarDef& def);

}  // namespace trov::data
