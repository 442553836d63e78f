#pragma once

#include <string>

#include "data/database/car_database.h"

namespace trov::game {

/// The name a car has in the database, or its label when the database lacks it.
std::string mod_car_name(const data::CarDatabase& db, const std::string& label);

}  // namespace trov::game
