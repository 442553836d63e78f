/*
 * Keeps at most one entry for each label: adding a car whose label is already there overwrites
 * that entry in place, and a label not found gives null.
 */
#include "data/mod_car.h"

#include <algorithm>

#include "data/car_database.h"

namespace trov::data {

void CarDatabase::add_mod_car(ModCar car) {
    const auto earlier = std::ranges::find(mod_cars, car.label, &ModCar::label);
    (earlier != mod_cars.end() ? *earlier : mod_cars.emplace_back()) = std::move(car);
}

const ModCar* CarDatabase::mod_car(std::string_view label) const {
    const auto found = std::ranges::find(mod_cars, label, &ModCar::label);
    return found != mod_cars.end() ? &*found : nullptr;
}

}  // namespace trov::data
