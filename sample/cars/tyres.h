#pragma once

#include <string>

#include "sample/cars/catalogue.h"
#include "sample/cars/database_writer.h"

namespace trov::sample {

/// The classes of tyre that every sample car has.
enum class TyreClass { stock = 0, sports = 1, arcade_racing = 10, arcade_drift = 11, dirt = 12 };

/// The engine finds a car's tyres by this label; `table` is front_tire or rear_tire.
std::string tyre_label(data::TableId table, const std::string& car, TyreClass tyre_class);

/// The compounds and friction tables, which all cars share.
void add_tyre_compounds(DatabaseWriter& db);
void add_tyres(DatabaseWriter& db, const CarDescription& car);

}  // namespace trov::sample
