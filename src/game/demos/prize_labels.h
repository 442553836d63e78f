#pragma once

#include <string>

#include "disc/release/language.h"

// Names that differ between the releases of one disc family. Pure; any thread.

namespace trov::game {

/// The prize car to hand out for a language: some prizes are other models in some regions.
/// `substituted`, when given, says whether the label was replaced; then the car comes in any
/// colour.
std::string prize_car_label(const std::string& label, text::Language language,
                            bool* substituted = nullptr);

/// Where a colour record of "database/carcolor.db" keeps the number of its displayed name: 8 for
/// Japanese, 4 (the latin name) for every other language.
int color_name_field(text::Language language);

}  // namespace trov::game
