#include "data/mod_files/mod_car_def.h"

#include <cmath>

#include "core/documents/ini.h"
#include "core/text/strings.h"
#include "data/mod_files/mod_car_number.h"
#include "data/mod_files/mod_text.h"

namespace trov::data {
namespace {

constexpr double kWattsPerHorsepower = 0.7457;  // kW per hp
constexpr double kNewtonMetresPerPoundFoot = 1.35582;
constexpr std::size_t kMostCurvePoints = 16;
constexpr std::size_t kMostGears = 7;
constexpr float kHighestRpm = 25500;
constexpr std::int32_t kHighestLevel = 12;

/// Thrown inside the reader to end it at a fatal fault; never leaves this file.
struct Fatal {
    std::string text;
};

template <typename Int>
Int rounded_clamped(double value) {
    const double rounded = std::round(value);
    const double highest = static_cast<double>(std::numeric_limits<Int>::max());
    return static_cast<Int>(std::clamp(rounded, 0.0, highest));
}

bool yes_first_form(std::string_view value) {
    const std::string lower = to_lower(value);
    return !(lower == "no" || lower == "off" || value == "0");
}

bool yes_second_form(std::string_view value) {
    return !(to_lower(value) == "no" || value == "0");
}

std::optional<std::array<float, 3>> paint_color(std::string_view value) {
    if (value.starts_with('#')) {
        value.remove_prefix(1);
    }
    if (value.size() != 6) {
        return std::nullopt;
    }
    std::uint32_t rgb = 0;
    for (const char c : value) {
        const std::optional<unsigned> digit = hex_digit(c);
        if (!digit) {
            return std::nullopt;
        }
        rgb = rgb << 4 | *digit;
    }
    const auto channel = [rgb](int shift) {
        return static_cast<float>((rgb >> shift) & 0xFF) / 255.0f;
    };
    return std::array<float, 3>{channel(16), channel(8), channel(0)};
}

std::optional<TableId> raw_table(std::string_view name) {
    if (name == "body") {
        return TableId::racing_modify;
    }
    if (name == "gearbox") {
        return TableId::gear;
    }
    if (name == "tire_front") {
        return TableId::front_tire;
    }
    if (name == "tire_rear") {
        return TableId::rear_tire;
    }
    for (std::size_t table = 0; table < kTableCount; ++table) {
        if (name == table_name(static_cast<TableId>(table))) {
            return static_cast<TableId>(table);
        }
    }
    return std::nullopt;
}

std::optional<char> poke_width(std::string_view width) {
    if (width == "u8") {
        return 'b';
    }
    if (width == "u16") {
        return 'h';
    }
    if (width == "u32") {
        return 'i';
    }
    if (width == "f32") {
        return 'f';
    }
    return std::nullopt;
}

/// Reads one file's sections into a definition.
class CarReader {
public:
    explicit CarReader(std::vector<std::string>* warnings) : warnings_(warnings) {}

    void read(const IniDocument& document) {
        for (const IniDocument::Section& section : document.sections) {
            read_section(section);
        }
        check();
    }

    ModCarDef take() { return std::move(def_); }

private:
    void read_section(const IniDocument::Section& section) {
        section_ = section.name;
        const std::string lower = to_lower(section.name);
        std::optional<TableId> table;
        if (lower.starts_with("raw.")) {
            table = raw_table(std::string_view(lower).substr(4));
            if (!table) {
                throw Fatal{"[" + section_ + "]: unknown table"};
            }
        }
        for (const auto& [written_key, raw_value] : section.entries) {
            key_ = written_key;
            const std::string key = to_lower(written_key);
            const std::string value(without_remark(raw_value));
            if (table) {
                add_poke(*table, key, value);
            } else if (!read_key(lower, key, value)) {
                warn("[" + section_ + "] unknown key '" + key_ + "'");
            }
        }
    }

    bool read_key(std::string_view section, const std::string& key, const std::string& value) {
        if (section == "car") {
            return car_key(key, value);
        }
        if (section == "body") {
            return body_key(key, value);
        }
        if (section == "powertrain") {
            return powertrain_key(key, value);
        }
        if (section == "drivetrain") {
            return drivetrain_key(key, value);
        }
        if (section == "tires") {
            return tires_key(key, value);
        }
        if (section == "model") {
            return model_key(key, value);
        }
        if (section == "lamps") {
            return lamps_key(key, value);
        }
        if (section == "paints") {
            add_paint(value);
            return true;
        }
        if (section == "dealer") {
            return dealer_key(key, value);
        }
        if (section == "arcade") {
            return arcade_key(key, value);
        }
        if (section == "sound") {
            return sound_key(key, value);
        }
        return section == "reference";
    }

    bool car_key(const std::string& key, const std::string& value) {
        if (key == "label" || key == "name" || key == "maker" || key == "donor" || key == "model" ||
            key == "records") {
            text_field(key) = value;
        } else if (key == "year") {
            set_u16(def_.year, key, value);
        } else if (key == "price") {
            if (const std::optional<double> number = read_number(key, value)) {
                def_.price = static_cast<std::uint32_t>(std::trunc(std::max(*number, 0.0)));
            }
        } else if (key == "category") {
            const std::string word = to_lower(value);
            def_.category = word == "race" ? 1 : word == "rally" ? 2 : 0;
        } else if (key == "fit_body") {
            def_.fit_body = yes_first_form(value);
        } else if (key == "driver_side") {
            const std::string side = to_lower(value);
            if (side != "left" && side != "right") {
                throw Fatal{"[car] driver_side is left or right, not '" + value + "'"};
            }
            def_.driver_side = side == "right";
        } else {
            return false;
        }
        return true;
    }

    std::string& text_field(std::string_view key) {
        if (key == "label") {
            return def_.label;
        }
        if (key == "name") {
            return def_.name;
        }
        if (key == "maker") {
            return def_.maker;
        }
        if (key == "donor") {
            return def_.donor;
        }
        if (key == "model") {
            return def_.model;
        }
        return def_.records;
    }

    bool body_key(const std::string& key, const std::string& value) {
        struct Size {
            const char* key;
            std::optional<std::uint16_t> ModCarDef::*field;
        };
        static constexpr Size kSizes[] = {
            {"weight_kg", &ModCarDef::weight_kg},
            {"length_mm", &ModCarDef::length_mm},
            {"width_mm", &ModCarDef::width_mm},
            {"height_mm", &ModCarDef::height_mm},
            {"wheelbase_mm", &ModCarDef::wheelbase_mm},
            {"front_track_mm", &ModCarDef::front_track_mm},
            {"rear_track_mm", &ModCarDef::rear_track_mm},
            {"ride_height_mm", &ModCarDef::ride_height_mm},
        };
        for (const Size& size : kSizes) {
            if (key == size.key) {
                set_u16(def_.*size.field, key, value);
                return true;
            }
        }
        if (key == "front_weight_pct") {
            set_u8(def_.front_weight_pct, key, value);
        } else if (key == "cd") {
            set_float(def_.cd, key, value);
        } else if (key == "frontal_area_m2") {
            set_float(def_.frontal_area_m2, key, value);
        } else if (key == "scale_suspension") {
            def_.scale_suspension = yes_second_form(value);
        } else if (key == "scale_brakes") {
            def_.scale_brakes = yes_second_form(value);
        } else {
            return false;
        }
        return true;
    }

    bool powertrain_key(const std::string& key, const std::string& value) {
        struct Amount {
            const char* key;
            std::optional<float> ModCarDef::*field;
        };
        static constexpr Amount kAmounts[] = {
            {"power_kw", &ModCarDef::power_kw}, {"torque_nm", &ModCarDef::torque_nm},
            {"max_rpm", &ModCarDef::max_rpm},   {"idle_rpm", &ModCarDef::idle_rpm},
            {"base_rpm", &ModCarDef::base_rpm}, {"rated_kw", &ModCarDef::rated_kw},
            {"regen_kw", &ModCarDef::regen_kw}, {"regen_torque_nm", &ModCarDef::regen_torque_nm},
            {"regen_g", &ModCarDef::regen_g},   {"motor_inertia", &ModCarDef::motor_inertia},
        };
        for (const Amount& amount : kAmounts) {
            if (key == amount.key) {
                set_float(def_.*amount.field, key, value);
                return true;
            }
        }
        if (key == "type") {
            const std::string type = to_lower(value);
            if (type != "engine" && type != "combustion" && type != "electric") {
                throw Fatal{"[powertrain] type must be electric or engine"};
            }
            def_.electric = type == "electric";
        } else if (key == "power_hp") {
            set_scaled(def_.power_kw, key, value, kWattsPerHorsepower);
        } else if (key == "torque_lbft") {
            set_scaled(def_.torque_nm, key, value, kNewtonMetresPerPoundFoot);
        } else if (key == "output_pct") {
            set_u8(def_.output_pct, key, value);
        } else if (key == "sound_id") {
            set_u16(def_.sound_id, key, value);
        } else if (key == "layout") {
            def_.layout = value;
        } else if (key == "aspiration") {
            def_.aspiration = value;
        } else if (key == "displacement") {
            def_.displacement = value;
        } else if (key == "curve") {
            add_curve(value);
        } else {
            return false;
        }
        return true;
    }

    void add_curve(std::string_view value) {
        for (const std::string_view item : mod_words(value)) {
            const std::size_t colon = item.find(':');
            const std::optional<double> rpm =
                colon == std::string_view::npos ? std::nullopt : mod_number(item.substr(0, colon));
            const std::optional<double> torque =
                colon == std::string_view::npos ? std::nullopt : mod_number(item.substr(colon + 1));
            if (!rpm || !torque) {
                throw Fatal{"[powertrain] curve: bad point '" + std::string(item) +
                            "' (want rpm:Nm)"};
            }
            def_.curve.emplace_back(static_cast<float>(*rpm), static_cast<float>(*torque));
        }
        if (def_.curve.size() > kMostCurvePoints) {
            throw Fatal{"[powertrain] curve: at most 16 points"};
        }
    }

    bool drivetrain_key(const std::string& key, const std::string& value) {
        if (key == "drive") {
            def_.drive = drive_code(to_lower(value));
        } else if (key == "gears") {
            def_.gears.clear();
            for (const std::string_view item : mod_words(value)) {
                const std::optional<double> ratio = mod_number(item);
                if (!ratio || !(*ratio > 0)) {
                    throw Fatal{"[drivetrain] gears: bad ratio '" + std::string(item) + "'"};
                }
                def_.gears.push_back(static_cast<float>(*ratio));
            }
            if (def_.gears.size() > kMostGears) {
                throw Fatal{"[drivetrain] gears: at most 7"};
            }
        } else if (key == "final_drive") {
            set_float(def_.final_drive, key, value);
        } else if (key == "reverse") {
            set_float(def_.reverse, key, value);
        } else if (key == "front_torque_pct") {
            set_u8(def_.front_torque_pct, key, value);
        } else {
            return false;
        }
        return true;
    }

    static std::uint8_t drive_code(std::string_view drive) {
        if (drive == "fr") {
            return 0;
        }
        if (drive == "ff") {
            return 1;
        }
        if (drive == "awd" || drive == "4wd") {
            return 2;
        }
        if (drive == "mr") {
            return 3;
        }
        if (drive == "rr") {
            return 4;
        }
        throw Fatal{"[drivetrain] drive must be FF, FR, MR, RR or AWD"};
    }

    bool tires_key(const std::string& key, const std::string& value) {
        if (key == "front" || key == "rear" || key == "size") {
            const std::optional<ModCarDef::TireSize> size = parse_tire_size(value);
            if (!size) {
                throw Fatal{"[tires] " + key + ": bad size '" + value +
                            "' (e.g. 255/35R21; width and aspect multiples of 5)"};
            }
            if (key != "rear") {
                def_.front_tire = size;
            }
            if (key != "front") {
                def_.rear_tire = size;
            }
        } else if (key == "grip_pct") {
            set_float(def_.grip_pct, key, value);
        } else {
            return false;
        }
        return true;
    }

    bool model_key(const std::string& key, const std::string& value) {
        struct File {
            const char* key;
            std::string ModCarDef::*field;
        };
        static constexpr File kFiles[] = {
            {"file", &ModCarDef::model_file}, {"menu", &ModCarDef::model_menu},
            {"race", &ModCarDef::model_race}, {"day", &ModCarDef::model_day},
            {"eve", &ModCarDef::model_eve},   {"night", &ModCarDef::model_night},
            {"wheel", &ModCarDef::wheel},
        };
        for (const File& file : kFiles) {
            if (key == file.key) {
                def_.*file.field = value;
                return true;
            }
        }
        if (key != "lower_mm") {
            return false;
        }
        if (const std::optional<double> number = read_number(key, value)) {
            def_.lower_mm = static_cast<float>(*number);
        }
        return true;
    }

    bool lamps_key(const std::string& key, const std::string& value) {
        std::string fault;
        const int taken = race::parse_lamps_key(def_.lamps, key, value, &fault);
        if (taken < 0) {
            throw Fatal{fault};
        }
        return taken > 0;
    }

    void add_paint(const std::string& value) {
        const std::optional<std::array<float, 3>> color = paint_color(value);
        if (!color) {
            throw Fatal{"[paints] " + key_ + ": want #RRGGBB, got '" + value + "'"};
        }
        def_.paints.push_back({key_, *color});
    }

    bool dealer_key(const std::string& key, const std::string& value) {
        if (key == "for_sale") {
            def_.for_sale = yes_first_form(value);
        } else if (key == "description") {
            def_.description = value;
        } else if (key == "picture") {
            def_.picture = value;
        } else if (key == "thumb") {
            def_.thumb = value;
        } else if (key == "logo") {
            def_.logo = value;
        } else {
            return key == "picture_paint";
        }
        return true;
    }

    bool arcade_key(const std::string& key, const std::string& value) {
        if (key == "class") {
            const std::string word = to_lower(value);
            static constexpr std::string_view kClasses[] = {"auto", "c",    "b",   "a",
                                                            "s",    "dirt", "none"};
            if (std::ranges::find(kClasses, word) == std::end(kClasses)) {
                throw Fatal{"[arcade] class must be auto, c, b, a, s, dirt or none"};
            }
            def_.arcade_class = word;
        } else if (key == "race_variant") {
            def_.race_variant = to_lower(value) == "auto" ? -1 : leading_int(value) > 0 ? 1 : 0;
        } else if (key == "level") {
            if (const std::optional<double> number = read_number(key, value)) {
                const double level = std::clamp(std::trunc(*number), 0.0, double{kHighestLevel});
                def_.level = static_cast<std::int32_t>(level);
            }
        } else {
            return false;
        }
        return true;
    }

    bool sound_key(const std::string& key, const std::string& value) {
        if (key == "whine_order") {
            set_float(def_.whine_order, key, value);
        } else if (key == "whine_level") {
            set_float(def_.whine_level, key, value);
        } else if (key == "inverter_level") {
            set_float(def_.inverter_level, key, value);
        } else if (key == "bank") {
            def_.bank = value;
        } else {
            return false;
        }
        return true;
    }

    void add_poke(TableId table, const std::string& key, const std::string& value) {
        const std::size_t colon = key.find(':');
        const std::optional<double> offset = mod_number(std::string_view(key).substr(0, colon));
        const std::optional<char> width =
            colon == std::string::npos ? 'b' : poke_width(std::string_view(key).substr(colon + 1));
        const std::optional<double> number = mod_number(value);
        if (!offset || !width || !number) {
            throw Fatal{"[" + section_ + "] bad poke '" + key_ + " = " + value + "'"};
        }
        const auto at = static_cast<std::uint64_t>(std::trunc(std::max(*offset, 0.0)));
        def_.pokes.push_back({table, at, *width, *number});
    }

    void check() const {
        if (!is_mod_label(def_.label)) {
            throw Fatal{"[car] label must be 1-40 characters of a-z, 0-9 and _"};
        }
        if (def_.name.empty()) {
            throw Fatal{"[car] name is required"};
        }
        if (def_.donor.empty() && def_.records.empty()) {
            throw Fatal{
                "[car] donor is required (a car on the disc to borrow unlisted parts from)"};
        }
        if (def_.electric) {
            check_electric();
        }
        if (def_.max_rpm && *def_.max_rpm > kHighestRpm) {
            throw Fatal{"[powertrain] max_rpm: at most 25500"};
        }
    }

    void check_electric() const {
        if (!def_.curve.empty() && !def_.max_rpm) {
            throw Fatal{"[powertrain] electric: max_rpm is required"};
        }
        if (def_.curve.empty() && !(def_.torque_nm && def_.power_kw && def_.max_rpm)) {
            throw Fatal{
                "[powertrain] electric: give torque_nm, power_kw and max_rpm (or a curve and "
                "max_rpm)"};
        }
        if (def_.gears.size() > 1) {
            throw Fatal{
                "[drivetrain] electric: one reduction ratio (gears = <ratio> or final_drive)"};
        }
        for (const std::optional<float>& regen :
             {def_.regen_g, def_.regen_kw, def_.regen_torque_nm}) {
            if (regen && *regen < 0) {
                throw Fatal{"[powertrain] regen_g, regen_kw and regen_torque_nm: 0 or more"};
            }
        }
    }

    std::optional<double> read_number(const std::string& key, const std::string& value) {
        const std::optional<double> number = mod_number(value);
        if (!number) {
            warn("[" + section_ + "] " + key + ": not a number: " + value);
        }
        return number;
    }

    void set_float(std::optional<float>& field, const std::string& key, const std::string& value) {
        if (const std::optional<double> number = read_number(key, value)) {
            field = static_cast<float>(*number);
        }
    }

    void set_scaled(std::optional<float>& field, const std::string& key, const std::string& value,
                    double scale) {
        if (const std::optional<double> number = read_number(key, value)) {
            field = static_cast<float>(*number * scale);
        }
    }

    void set_u16(std::optional<std::uint16_t>& field, const std::string& key,
                 const std::string& value) {
        if (const std::optional<double> number = read_number(key, value)) {
            field = rounded_clamped<std::uint16_t>(*number);
        }
    }

    void set_u8(std::optional<std::uint8_t>& field, const std::string& key,
                const std::string& value) {
        if (const std::optional<double> number = read_number(key, value)) {
            field = rounded_clamped<std::uint8_t>(*number);
        }
    }

    void warn(std::string text) {
        if (warnings_) {
            warnings_->push_back(std::move(text));
        }
    }

    ModCarDef def_;
    std::vector<std::string>* warnings_;
    std::string section_;  ///< The section being read, as written.
    std::string key_;      ///< The key being read, as written.
};

}  // namespace

std::optional<ModCarDef> parse_mod_car(std::string_view text, std::string* error,
                                       std::vector<std::string>* warnings) {
    CarReader reader(warnings);
    try {
        reader.read(IniDocument::parse(text));
    } catch (const Fatal& fatal) {
        if (error) {
            *error = fatal.text;
        }
        return std::nullopt;
    }
    return reader.take();
}

}  // namespace trov::data
