#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "core/files/read_fn.h"
#include "data/database/car_database.h"
#include "disc/release/region.h"
#include "disc/release/units.h"
#include "game/data/catalog.h"
#include "game/data/gcf.h"
#include "game/data/vexlin_rules.h"
#include "game/paints/car_colors.h"

namespace trov::game {

/// One prize car of a prize set.
struct PrizeCar {
    std::int32_t id = -1;  ///< -1 for a mod event's prize
    std::string label;
    std::int32_t color = -1;   ///< a colour id; -1 for any colour
    std::int32_t weight = 1;   ///< its weight in the draw
    std::string arcade_group;  ///< the arcade class of a prize that names an arcade car
    std::int32_t arcade_index = -1;

    bool operator==(const PrizeCar&) const = default;
};

/// Candidates for one prize, under a name that is also the condition that earns it.
struct PrizeSet {
    std::string name;
    std::vector<PrizeCar> cars;
};

/// Everything the career knows of one disc: its car database first, then the product
/// configuration with its prices, prize sets, demos and arcade tables, the colours and their
/// names, the texts built into the program, the race music, the name-entry characters, the
/// career catalogue and the Vexlin edition's rules. Loaded once through a file reader, then
/// shared read-only (`std::shared_ptr<const ZvData>`) by any thread.
struct ZvData : data::CarDatabase {
    struct Demo {
        std::string code;  ///< the demo's race code
        std::string course;
        std::string car;
        std::int32_t level = 0;
    };

    struct ArcadeCourse {
        std::string code;
        std::int32_t level = 0;  ///< the arcade level at which it opens
        std::int32_t value = 0;
    };

    struct ArcadeCar {
        std::string label;
        std::string label2;      ///< empty for a mod car
        std::int32_t level = 0;  ///< the arcade level that unlocks it; below 1 always
        float value = 0;
        bool flag = false;  ///< set for mod cars

        /// The picture name of the car.
        std::string image() const;
    };

    using ColorNames = std::pair<std::string, std::string>;  ///< displayed and latin
    using Texts = std::map<std::string, std::string>;

    Gcf gcf;
    Catalog catalog;
    std::vector<PrizeSet> prize_sets;
    std::vector<std::string> result_codes;
    std::map<std::string, std::int32_t> result_values;
    std::set<std::string> mod_result_codes;
    std::vector<Demo> demos;
    std::vector<std::string> race_music;
    std::int32_t attract_idle_seconds = 20;
    std::int32_t attract_demo_seconds = 0;
    std::map<std::string, Texts> name_entry;  ///< by menu language code
    Region region = Region::ntsc_u;
    std::int32_t game_kind = 0;  ///< 1 for the Vexlin edition
    VexlinRules vexlin_rules;
    std::string gcf_path;
    bool gcfs_per_language = false;
    std::string vexlin_save_title;
    text::Language language = text::Language::US;
    Units units = language_units(text::Language::US);
    std::int32_t money_scale = 1;
    std::vector<std::string> record_names;
    std::map<std::string, std::vector<ArcadeCourse>> arcade_courses;
    std::map<std::string, std::vector<ArcadeCar>> arcade_cars;
    std::string bonus_prefix;
    Texts part_texts;
    Texts setting_texts;
    std::int32_t initial_credits = 0;
    std::int32_t car_wash_price = 0;
    std::int32_t oil_change_price = 0;
    std::int32_t wheel_price = 0;
    std::string default_language = "US";
    race::CarColors colors;
    std::map<std::uint32_t, ColorNames> color_names;
    std::string error;  ///< why the last load failed

    /// Fills the data from a disc. False, with `error` set, when the car database or a required
    /// file does not load; the object must then not be used. `patch` lets the mods add their
    /// pages to the career's menus before the catalogue is read.
    bool load(const ReadFn& read, const MblPatch& patch = {});

    /// The name-entry texts of the language, else of the default language, else of "US".
    const Texts& name_entry_chars(const std::string& language_code) const;
    bool result_code(const std::string& code) const;
    /// The first prize set of that name, or null.
    const PrizeSet* prize_set(const std::string& name) const;
    /// The prize car as this disc's language hands it out; a substituted car comes in any colour.
    PrizeCar prize_candidate(const PrizeCar& car) const;
    /// The model of a disc car; empty for an unknown label.
    std::string model(const std::string& label) const;

    // Paints of a car: positions in its model's colour list (or a mod car's paints) and the
    // colour ids behind them.
    int color_count(const std::string& label) const;
    /// 0 for a negative id or one the car does not come in.
    int color_index(const std::string& label, std::int32_t id) const;
    /// -1 past the car's paints.
    int color_id(const std::string& label, int position) const;
    /// 0x00BBGGRR.
    std::uint32_t color_rgb(std::uint32_t id) const;
    std::string color_name(std::uint32_t id) const;
    std::string color_name_latin(std::uint32_t id) const;
};

}  // namespace trov::game
