/*
 * Takes one key and its value at a time and stores the result in the mod car definition `def_`,
 * with one handler for each group of keys. A handler returns true for a key it knows and false for
 * one it doesn't, so the caller decides what an unknown key means. An unknown driver side or
 * arcade class throws `ModCarFault`, while an unknown category falls back to 0.
 */
#include "data/mod_files/mod_car_reader.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "core/text/strings.h"

namespace trov::data {
namespace {

constexpr std::int32_t kHighestLevel = 12;

// Yes is the default: "no" and "off" in either case and "0" give false, and an empty value gives
// true.
bool yes_first_form(std::string_view value) {
    const std::string lower = to_lower(value);
    return !(lower == "no" || lower == "off" || value == "0");
}

}  // namespace

bool ModCarReader::car_key(const std::string& key, const std::string& value) {
    if (key == "label" || key == "name" || key == "maker" || key == "donor" || key == "model" ||
        key == "records") {
        text_field(key) = value;
    } else if (key == "year") {
        set_u16(def_.year, key, value);
    } else if (key == "price") {
        // Without a number the price keeps its earlier value. Negative numbers are raised to 0
        // first, because converting a negative double to an unsigned type is undefined; 1999.9
        // becomes 1999.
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
            throw ModCarFault{"[car] driver_side is left or right, not '" + value + "'"};
        }
        def_.driver_side = side == "right";
    } else {
        return false;
    }
    return true;
}

std::string& ModCarReader::text_field(std::string_view key) {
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
    // "records" is what remains of the list in `car_key`. A text key added there needs its own
    // branch above, or its value ends up here.
    return def_.records;
}

bool ModCarReader::dealer_key(const std::string& key, const std::string& value) {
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
        // "picture_paint" counts as a known key, but this handler stores nothing for it.
        return key == "picture_paint";
    }
    return true;
}

bool ModCarReader::arcade_key(const std::string& key, const std::string& value) {
    if (key == "class") {
        const std::string word = to_lower(value);
        static constexpr std::string_view kClasses[] = {"auto", "c", "b", "a", "s", "dirt", "none"};
        if (std::ranges::find(kClasses, word) == std::end(kClasses)) {
            throw ModCarFault{"[arcade] class must be auto, c, b, a, s, dirt or none"};
        }
        def_.arcade_class = word;
    } else if (key == "race_variant") {
        // "auto" gives -1, a positive leading number 1, and the rest 0.
        def_.race_variant = to_lower(value) == "auto" ? -1 : leading_int(value) > 0 ? 1 : 0;
    } else if (key == "level") {
        if (const std::optional<double> number = read_number(key, value)) {
            // Clamping happens while the value is still a double, so the conversion below sees 0
            // to 12: 7.9 gives 7 and 40 gives 12.
            const double level = std::clamp(std::trunc(*number), 0.0, double{kHighestLevel});
            def_.level = static_cast<std::int32_t>(level);
        }
    } else {
        return false;
    }
    return true;
}

}  // namespace trov::data
