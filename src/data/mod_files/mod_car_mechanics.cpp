/*
 * Reads the body, powertrain, drivetrain and tyre sections. Keys that differ only in their target
 * field are looked up in small tables of member pointers, and the rest are handled one by one.
 * Plain numbers go through the shared setters, which warn and carry on, whereas a bad type, curve,
 * gear list, drive or tyre size throws ModCarFault and ends the parse.
 */
#include "data/mod_files/mod_car_reader.h"

#include "core/text/strings.h"
#include "data/mod_files/mod_car_number.h"

namespace trov::data {
namespace {

// Used to turn power_hp into kilowatts: 200 hp becomes 149.14 kW.
constexpr double kWattsPerHorsepower = 0.7457;  // kW per hp
// Used to turn torque_lbft into newton metres: 300 lb-ft becomes about 406.7 Nm.
constexpr double kNewtonMetresPerPoundFoot = 1.35582;
// The limit is repeated in the text of the fault in add_curve, so change both together; the same
// holds for kMostGears and its fault.
constexpr std::size_t kMostCurvePoints = 16;
constexpr std::size_t kMostGears = 7;

// Only "no", in any case, and "0" switch a setting off. Any other value, even an empty one, leaves
// it on.
bool yes_second_form(std::string_view value) {
    return !(to_lower(value) == "no" || value == "0");
}

}  // namespace

bool ModCarReader::body_key(const std::string& key, const std::string& value) {
    struct Size {
        const char* key;
        std::optional<std::uint16_t> ModCarDef::*field;
    };
    // All of these are whole numbers stored through set_u16, so 1499.6 becomes 1500 and a negative
    // value becomes 0.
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

bool ModCarReader::powertrain_key(const std::string& key, const std::string& value) {
    struct Amount {
        const char* key;
        std::optional<float> ModCarDef::*field;
    };
    // These are already in the units of the definition and are stored without scaling; the keys in
    // hp and lb-ft are converted further down.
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
        // "combustion" is accepted as another word for "engine". Anything else is fatal, because
        // the type decides which checks the whole car must pass.
        if (type != "engine" && type != "combustion" && type != "electric") {
            throw ModCarFault{"[powertrain] type must be electric or engine"};
        }
        def_.electric = type == "electric";
    } else if (key == "power_hp") {
        // Shares its field with power_kw, so if a file gives both, the one read later wins.
        // torque_lbft and torque_nm share a field in the same way.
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

// Points are appended in the order read and are not sorted here. "0:300, 4000:300 9000:150" gives
// three points; a space after a colon splits a point in two, and the piece without a colon is a
// fault.
void ModCarReader::add_curve(std::string_view value) {
    for (const std::string_view item : mod_words(value)) {
        const std::size_t colon = item.find(':');
        // The colon is tested first because npos + 1 wraps to 0, and the torque would then be read
        // from the whole item.
        const std::optional<double> rpm =
            colon == std::string_view::npos ? std::nullopt : mod_number(item.substr(0, colon));
        const std::optional<double> torque =
            colon == std::string_view::npos ? std::nullopt : mod_number(item.substr(colon + 1));
        if (!rpm || !torque) {
            throw ModCarFault{"[powertrain] curve: bad point '" + std::string(item) +
                              "' (want rpm:Nm)"};
        }
        def_.curve.emplace_back(static_cast<float>(*rpm), static_cast<float>(*torque));
    }
    // The limit covers the whole stored curve: 16 points pass and 17 end the parse.
    if (def_.curve.size() > kMostCurvePoints) {
        throw ModCarFault{"[powertrain] curve: at most 16 points"};
    }
}

bool ModCarReader::drivetrain_key(const std::string& key, const std::string& value) {
    if (key == "drive") {
        def_.drive = drive_code(to_lower(value));
    } else if (key == "gears") {
        // A gear list replaces any earlier one, whereas curve points add up.
        def_.gears.clear();
        for (const std::string_view item : mod_words(value)) {
            const std::optional<double> ratio = mod_number(item);
            // Zero and negative ratios are refused along with text that is not a number.
            if (!ratio || !(*ratio > 0)) {
                throw ModCarFault{"[drivetrain] gears: bad ratio '" + std::string(item) + "'"};
            }
            def_.gears.push_back(static_cast<float>(*ratio));
        }
        if (def_.gears.size() > kMostGears) {
            throw ModCarFault{"[drivetrain] gears: at most 7"};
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

// Expects lower case, which drivetrain_key provides. The codes are those listed at
// ModCarDef::drive, and "4wd" is a second spelling of "awd".
std::uint8_t ModCarReader::drive_code(std::string_view drive) {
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
    throw ModCarFault{"[drivetrain] drive must be FF, FR, MR, RR or AWD"};
}

bool ModCarReader::tires_key(const std::string& key, const std::string& value) {
    if (key == "front" || key == "rear" || key == "size") {
        const std::optional<ModCarDef::TireSize> size = parse_tire_size(value);
        if (!size) {
            throw ModCarFault{"[tires] " + key + ": bad size '" + value +
                              "' (e.g. 255/35R21; width and aspect multiples of 5)"};
        }
        // "size" is neither "rear" nor "front", so it passes both tests and sets both axles. With
        // size = 255/35R21 followed by rear = 285/30R21, the front stays 51, 7, 21 and the rear
        // becomes 57, 6, 21. In the opposite order, size would overwrite the rear.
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

}  // namespace trov::data
