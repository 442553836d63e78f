#pragma once

#include <optional>
#include <string_view>

#include "disc/release/language.h"

namespace trov {

/// How a language shows numbers.
struct Units {
    bool miles = false;             ///< mph and miles rather than km/h and kilometres
    const char* power_name = "PS";  ///< static text
    bool horsepower = false;        ///< power, held in PS, is converted before it is shown
    bool foot_pounds = false;       ///< torque in ft.lb rather than kgf.m
};

Units language_units(text::Language language);

/// The player's choice of speed unit: true for mph, false for km/h, none to follow the language.
/// Process-wide and unlocked; only the main thread uses it.
void set_speed_unit(std::optional<bool> miles);
std::optional<bool> speed_unit();
/// The speed unit of a race: the player's choice when there is one, else the running career's
/// unit, else the disc language's; mph without any of them.
bool race_speed_in_miles(std::optional<bool> chosen, std::optional<bool> career,
                         std::optional<text::Language> disc_language);
/// Reads "kmh", "km/h" or "mph" in any case.
std::optional<bool> parse_speed_unit(std::string_view text);

/// What prices are multiplied by before they are shown.
int money_scale(text::Language language);
/// True for every language but JP and US, the Asian ones included.
bool is_european(text::Language language);

}  // namespace trov
