#pragma once

// The lineup syntax of mod event files: "car, car:paint, tune:name:paint", comma-separated.

#include <string>
#include <string_view>
#include <vector>

#include "data/mod_files/mod_event_def.h"

namespace trov::data {

/// Entries without a car are skipped; an entry without a paint draws one at the race's start.
std::vector<ModEventCar> parse_lineup(std::string_view text);

std::string format_lineup(const std::vector<ModEventCar>& lineup);

}  // namespace trov::data
