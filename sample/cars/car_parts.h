#pragma once

#include <string>

#include "sample/cars/catalogue.h"
#include "sample/cars/database_writer.h"

namespace trov::sample {

/// Stage 0 is what a car comes with, stage 1 the tune shop's upgrade.
std::string part_label(data::TableId table, const std::string& car, int stage);

/// Adds a car's record, its stock parts and one upgrade in each part table. Its tyres need
/// `add_tyre_compounds`, once for all cars.
void add_car(DatabaseWriter& db, const CarDescription& car);

}  // namespace trov::sample
