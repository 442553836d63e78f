#pragma once

// What the car database keeps of the cars, makers, courses and events that mods add.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "data/database/parts.h"
#include "data/mod_files/mod_event_def.h"

namespace trov::race {
struct ModLamps;
}  // namespace trov::race

namespace trov::data {

/// A mod car beyond its records. Names and texts are in the game's text encoding.
struct ModCar {
    struct Paint {
        std::string name;
        std::array<float, 3> color{};  ///< Red, green and blue, 0 to 1.
    };

    std::string label;
    std::string mod;            ///< The id of the mod that holds it.
    std::string definition;     ///< The host path of its definition file.
    std::string donor;          ///< The disc car it is built on; empty for an exported car.
    bool from_records = false;  ///< Built from a car records file of an exported car.
    std::string sound_bank;     ///< Host path of its own engine sounds; empty for the donor's.
    bool electric = false;
    float regen_torque_nm = 0;  ///< The limits of an electric car's regeneration.
    float regen_kw = 0;
    /// An electric car's motor sound: the pitch of its whine, and how loud the whine and the
    /// inverter are.
    float whine_order = 0;
    float whine_level = 1.0f;
    float inverter_level = 1.0f;
    /// Host paths of the model files that show it in the menus and in each race lighting.
    std::string menu_model;
    std::string day_model;
    std::string eve_model;
    std::string night_model;
    std::string wheel;                            ///< The wheel it wears, as its file names it.
    DriverSide driver_side = DriverSide::unset;   ///< Unset unless its file gives one.
    float lower_m = 0;                            ///< How far the shown body is lowered.
    std::shared_ptr<const race::ModLamps> lamps;  ///< Null keeps the donor's lamps.
    std::vector<Paint> paints{};
    bool for_sale = true;
    std::string description;
    std::string picture;  ///< Host paths of the dealer's pictures.
    std::string thumb;
    std::string logo;
    /// The arcade class the car races in; empty for none.
    std::string arcade_class{};
    /// The step of its arcade class that it races: 0 the first, 1 the second.
    std::int32_t race_variant = 0;
    std::int32_t arcade_level = 0;  ///< The arcade level that unlocks it; below 1 always open.
    float arcade_value = 0;
    /// The donor's body and the new one, when the donor's model is stretched to fit; all 0 when
    /// not.
    std::uint32_t stock_length_mm = 0;
    std::uint32_t stock_wheelbase_mm = 0;
    std::uint32_t stock_width_mm = 0;
    std::uint32_t stock_height_mm = 0;
    std::uint32_t length_mm = 0;
    std::uint32_t wheelbase_mm = 0;
    std::uint32_t width_mm = 0;
    std::uint32_t height_mm = 0;
};

/// A car maker that a mod adds.
struct ModMaker {
    std::string key;  ///< Its file's name, lower-cased.
    std::string name;
    std::string region;  ///< "jp", "us", "gr", "fr", "it", "uk", "bel" or "aus".
    std::string description;
    std::string icon;  ///< Host paths of its pictures.
    std::string background;
    std::string logo;
    std::string mod;
    std::string file;
};

/// A course that a mod adds. Picture paths are empty when the course file gives none.
struct ModCourse {
    std::string id;
    std::string name;
    std::string icon;
    std::string logo;
    std::string map;
    std::string picture;
};

/// A mod event with the ids the database gave it. Its lineups, prize cars and allowed cars hold
/// only what the disc has, and tune references name the variants built for them.
struct ModEvent : ModEventDef {
    std::string series;  ///< The key under which the database keeps it.
    std::vector<std::string> race_ids;
    std::string championship_id;  ///< Empty for single races.
};

}  // namespace trov::data
