/*
 * Turns the text values of a mod car into numbers, words and tire sizes, builds a torque curve for
 * an electric motor and picks the model file for each use. `mod_number` is the base of the number
 * parsing here, and text that doesn't parse gives an empty optional instead of an error. The
 * functions keep no state between calls, so they can be called in any order.
 */
#include <algorithm>
#include <cmath>
#include <initializer_list>

#include "core/text/strings.h"
#include "data/mod_files/mod_car_def.h"
#include "data/mod_files/mod_car_number.h"

namespace trov::data {
namespace {

constexpr float kRpmPerRadianPerSecond = 9.549296f;  // 60 / 2 pi
constexpr int kCurveSteps = 13;

std::optional<int> whole_number(std::string_view text) {
    const std::optional<double> value = mod_number(text);
    if (!value) {
        return std::nullopt;
    }
    return static_cast<int>(std::trunc(*value));
}

// Returns a reference, so the strings pointed to must outlive its use; the static empty string
// serves when no file is set.
const std::string& first_set(std::initializer_list<const std::string*> files) {
    static const std::string none;
    for (const std::string* file : files) {
        if (!file->empty()) {
            return *file;
        }
    }
    return none;
}

// Halves round away from zero: 1449 gives 1400 and 1450 gives 1500.
float rounded_hundred(float rpm) {
    return std::round(rpm / 100.0f) * 100.0f;
}

/// Above 80 % of the maximum speed the power tapers linearly to 85 % at the maximum.
float power_taper(float rpm, float max_rpm) {
    if (rpm <= 0.8f * max_rpm) {
        return 1.0f;
    }
    // The fused operation computes rpm - 0.8 * max_rpm with a single rounding. With a maximum of
    // 10000, 9000 rpm gives 1 - 1000 * 0.15 / 2000 = 0.925, and 10000 rpm gives 0.85.
    return 1.0f + (std::fma(max_rpm, -0.8f, rpm) * -0.15f) / (0.2f * max_rpm);
}

}  // namespace

std::optional<double> mod_number(std::string_view text) {
    text = trim(text);
    if (text.empty()) {
        return std::nullopt;
    }
    double value = 0;
    // A bare "0x" is too short for this branch and goes to the decimal parser, as does a signed
    // value, since the prefix must come first.
    if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        for (const char c : text.substr(2)) {
            const std::optional<unsigned> digit = hex_digit(c);
            // Testing before each multiplication stops a long row of digits early; the value after
            // the last digit is tested below the branches.
            if (!digit || value > kLargestModNumber) {
                return std::nullopt;
            }
            value = value * 16 + *digit;
        }
    } else {
        const std::optional<double> decimal = parse_double(text);
        if (!decimal) {
            return std::nullopt;
        }
        value = *decimal;
    }
    if (std::abs(value) > kLargestModNumber) {
        return std::nullopt;
    }
    return value;
}

// The words are views into `text`, which must outlive them. Runs of separators give no empty
// words: "a, b" gives "a" and "b".
std::vector<std::string_view> mod_words(std::string_view text) {
    std::vector<std::string_view> words;
    std::size_t start = 0;
    // The index runs one past the last character, so the end of the text acts as a separator and
    // closes the last word.
    for (std::size_t at = 0; at <= text.size(); ++at) {
        const bool separator =
            at == text.size() || text[at] == ' ' || text[at] == '\t' || text[at] == ',';
        if (separator) {
            if (at > start) {
                words.push_back(text.substr(start, at - start));
            }
            start = at + 1;
        }
    }
    return words;
}

// "225/45 ZR17" becomes "225/45ZR17", is cut at the slash and the R, and loses the Z: width 225,
// aspect 45, rim 17. The result holds 45, 9 and 17, as width and aspect are stored in units of 5.
std::optional<ModCarDef::TireSize> parse_tire_size(std::string_view text) {
    std::string size;
    for (const char c : text) {
        if (c != ' ') {
            size.push_back(to_upper(c));
        }
    }
    const std::size_t slash = size.find('/');
    const std::size_t r = slash == std::string::npos ? slash : size.find('R', slash);
    if (r == std::string::npos) {
        return std::nullopt;
    }
    std::string_view aspect_text = std::string_view(size).substr(slash + 1, r - slash - 1);
    if (aspect_text.ends_with('Z')) {
        aspect_text.remove_suffix(1);
    }
    const std::optional<int> width = whole_number(std::string_view(size).substr(0, slash));
    const std::optional<int> aspect = whole_number(aspect_text);
    const std::optional<int> rim = whole_number(std::string_view(size).substr(r + 1));
    if (!width || !aspect || !rim) {
        return std::nullopt;
    }
    // 1275 is the widest that fits, because 1275 / 5 = 255 fills the byte.
    const bool width_ok = *width % 5 == 0 && *width >= 100 && *width <= 1275;
    const bool aspect_ok = *aspect % 5 == 0 && *aspect >= 5 && *aspect <= 100;
    const bool rim_ok = *rim >= 10 && *rim <= 30;
    if (!width_ok || !aspect_ok || !rim_ok) {
        return std::nullopt;
    }
    return ModCarDef::TireSize{static_cast<std::uint8_t>(*width / 5),
                               static_cast<std::uint8_t>(*aspect / 5),
                               static_cast<std::uint8_t>(*rim)};
}

std::vector<std::pair<float, float>> electric_curve(float torque_nm, float power_kw, float max_rpm,
                                                    float base_rpm) {
    std::vector<std::pair<float, float>> curve;
    // The negated comparisons also turn away NaN, which a plain `<= 0` would let through.
    if (!(torque_nm > 0) || !(power_kw > 0) || !(max_rpm > 0)) {
        return curve;
    }
    if (!(base_rpm > 0)) {
        // Power is torque times angular speed, so full torque reaches full power here: 100 kW and
        // 200 Nm give 500 rad/s, about 4775 rpm.
        base_rpm = power_kw * 1000.0f / torque_nm * kRpmPerRadianPerSecond;
    }
    const float knee = base_rpm < 1000.0f ? 1000.0f : std::min(0.9f * max_rpm, base_rpm);
    std::vector<float> speeds = {0.0f, knee * 0.5f, knee};
    for (int step = 1; step <= kCurveSteps; ++step) {
        speeds.push_back(knee + ((max_rpm - knee) * static_cast<float>(step)) /
                                    static_cast<float>(kCurveSteps));
    }
    float last = -1.0f;
    for (const float speed : speeds) {
        const float rpm = rounded_hundred(speed);
        // Rounding can bring neighbouring speeds to the same hundred. Skipping those keeps the
        // curve strictly rising in rpm; `last` starts at -1 so that the point at 0 rpm gets in.
        if (!(rpm > last)) {
            continue;
        }
        last = rpm;
        float torque = torque_nm;
        // Torque is flat up to the knee and follows from the power above it. With 100 kW, 200 Nm
        // and a maximum of 10000 rpm, the point at 8000 rpm gets 100000 / 837.8, about 119 Nm. The
        // cap keeps rounding near the knee from exceeding the full torque.
        if (rpm > knee) {
            const float power = power_kw * 1000.0f * power_taper(rpm, max_rpm);
            torque = std::min(torque_nm, power / (rpm / kRpmPerRadianPerSecond));
        }
        curve.emplace_back(rpm, torque);
    }
    return curve;
}

ModelFiles resolve_model_files(const ModCarDef& def) {
    const std::string* file = &def.model_file;
    const std::string* menu = &def.model_menu;
    const std::string* race = &def.model_race;
    const std::string* day = &def.model_day;
    const std::string* eve = &def.model_eve;
    const std::string* night = &def.model_night;
    // Each list names all six files, its own first, so a result is empty only when the definition
    // has no model file at all. The last three try the race model and then the general one before
    // borrowing from another time of day, with the menu model last.
    return {
        first_set({menu, file, race, day, eve, night}),
        first_set({day, race, file, eve, night, menu}),
        first_set({eve, race, file, day, night, menu}),
        first_set({night, race, file, day, eve, menu}),
    };
}

std::vector<std::string> model_files_of(const ModCarDef& def) {
    std::vector<std::string> files;
    for (const std::string* file : {&def.model_file, &def.model_menu, &def.model_race,
                                    &def.model_day, &def.model_eve, &def.model_night}) {
        // A file used for several purposes is listed once, at its first position.
        if (!file->empty() && std::ranges::find(files, *file) == files.end()) {
            files.push_back(*file);
        }
    }
    return files;
}

}  // namespace trov::data
