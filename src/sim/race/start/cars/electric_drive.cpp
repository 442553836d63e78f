/*
 * Looks up the regeneration figures of an electric mod car and puts them on a Car. A missing
 * database, an unknown car or a different motor leads to a drive of zeros, which apply_to() writes
 * just the same.
 */
#include "sim/race/start/cars/electric_drive.h"

#include <cmath>

#include "data/database/car_database.h"
#include "sim/spec/equipment.h"

namespace trov::sim::exact {

void ElectricDrive::apply_to(Car& car) const {
    car.electric = electric;
    car.electric_torque = electric_torque;
    car.electric_power = electric_power;
    car.direction_held = 0;
}

ElectricDrive electric_drive(const data::CarDatabase* database, const Equipment& equipment) {
    if (!database) {
        return {};
    }
    const std::string label = database->names.name(equipment.car);
    const data::ModCar* mod = database->mod_car(label);
    const data::Car* car = database->car(label);
    constexpr data::TableId kMotor = data::TableId::engine;
    if (!mod || !mod->electric || !car || equipment.fitted(kMotor) != part_id(car->parts, kMotor)) {
        return {};
    }
    // Rounded as doubles before the conversion: 123.456 N m becomes 123.46, and 60.5 kW becomes
    // 60500 whole watts.
    const double torque = std::round(double{mod->regen_torque_nm} * 100) / 100;
    const double power = std::round(double{mod->regen_kw} * 1000);
    return {1, ee::from_host(static_cast<float>(torque)), ee::from_host(static_cast<float>(power))};
}

}  // namespace trov::sim::exact
