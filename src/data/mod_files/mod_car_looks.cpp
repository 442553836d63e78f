/*
 * Reads how a mod car looks and sounds: model files, lamps, paints and sound settings. The methods
 * return whether they know the key, except for paints, where every key is taken as a name. A bad
 * colour or a lamp fault ends the parse, but a bad number only warns.
 */
#include "data/mod_files/mod_car_reader.h"

#include "core/text/strings.h"

namespace trov::data {
namespace {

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
        // Each digit pushes the earlier ones up four bits, so red ends in bits 16 to 23, green in
        // 8 to 15 and blue in 0 to 7.
        rgb = rgb << 4 | *digit;
    }
    const auto channel = [rgb](int shift) {
        return static_cast<float>((rgb >> shift) & 0xFF) / 255.0f;
    };
    return std::array<float, 3>{channel(16), channel(8), channel(0)};
}

}  // namespace

bool ModCarReader::model_key(const std::string& key, const std::string& value) {
    struct File {
        const char* key;
        std::string ModCarDef::*field;
    };
    // These keys store their text unchanged; a new one needs only a row here and a string field in
    // ModCarDef.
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
    // True even when the number was bad, as read_number has already warned.
    return true;
}

bool ModCarReader::lamps_key(const std::string& key, const std::string& value) {
    std::string fault;
    // A negative result is a fault, whose text becomes the parse error; zero means the key is
    // unknown and leads to a warning.
    const int taken = race::parse_lamps_key(def_.lamps, key, value, &fault);
    if (taken < 0) {
        throw ModCarFault{fault};
    }
    return taken > 0;
}

void ModCarReader::add_paint(const std::string& value) {
    const std::optional<std::array<float, 3>> color = paint_color(value);
    if (!color) {
        throw ModCarFault{"[paints] " + key_ + ": want #RRGGBB, got '" + value + "'"};
    }
    // key_ is used because it keeps the capitals of the paint's name, which the lower-cased key
    // has lost.
    def_.paints.push_back({key_, *color});
}

bool ModCarReader::sound_key(const std::string& key, const std::string& value) {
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

}  // namespace trov::data
