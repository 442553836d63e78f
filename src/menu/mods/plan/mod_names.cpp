/*
 * Resolves a car label to a name, with an unknown label standing for itself.
 */
#include "menu/mods/plan/mod_names.h"

namespace trov::game {

std::string mod_car_name(const data::CarDatabase& db, const std::string& label) {
    const data::Car* car = db.car(label);
    return car ? car->name : label;
}

}  // namespace trov::game
