/*
 * Decides how speed, power and prices are shown for a language, and holds the player's speed unit
 * in one process-wide variable. The stored choice is not read by race_speed_in_miles, whose caller
 * passes it in.
 */
#include "disc/release/units.h"

#include "core/text/strings.h"

namespace trov {
namespace {

using text::Language;

std::optional<bool> g_speed_unit;

}  // namespace

Units language_units(Language language) {
    switch (language) {
    case Language::US:
        return {.miles = true, .power_name = "HP", .horsepower = true, .foot_pounds = true};
    case Language::BR:
    case Language::IT:
    case Language::SP:
        // Fields left out keep their defaults, here km/h and kgf.m.
        return {.power_name = "BHP", .horsepower = true};
    case Language::FR:
    case Language::PT:
        return {.power_name = "CV", .horsepower = true};
    default:
        return {};
    }
}

void set_speed_unit(std::optional<bool> miles) {
    g_speed_unit = miles;
}

std::optional<bool> speed_unit() {
    return g_speed_unit;
}

bool race_speed_in_miles(std::optional<bool> chosen, std::optional<bool> career,
                         std::optional<text::Language> disc_language) {
    // Tests whether a choice exists, not its value: a chosen false means km/h and still beats a
    // career in miles.
    if (chosen) {
        return *chosen;
    }
    if (career) {
        return *career;
    }
    return disc_language ? language_units(*disc_language).miles : true;
}

std::optional<bool> parse_speed_unit(std::string_view text) {
    while (text.starts_with(' ')) {
        text.remove_prefix(1);
    }
    while (text.ends_with(' ')) {
        text.remove_suffix(1);
    }
    // Only outer spaces are gone, so " MPH " reads as mph but "km / h" gives none.
    const std::string unit = to_lower(text);
    if (unit == "kmh" || unit == "km/h") {
        return false;
    }
    if (unit == "mph") {
        return true;
    }
    return std::nullopt;
}

int money_scale(Language language) {
    return language == Language::JP ? 100 : 1;
}

bool is_european(Language language) {
    // Depends on the enum's order: a language counts as European by standing after US.
    return language > Language::US;
}

}  // namespace trov
