#pragma once

#include "sim/car/car.h"

namespace trov::data {
class CarDatabase;
}

namespace trov::sim::exact {

struct Equipment;

/// What makes a mod car electric. No image holds it, so whoever loads a car applies it anew.
struct ElectricDrive {
    std::uint8_t electric = 0;
    ee::F electric_torque;  ///< The most that regeneration brakes with, in N m and in watts.
    ee::F electric_power;

    void apply_to(Car& car) const;
};

/// All zero unless the car is an electric mod car with its own motor fitted. `database` may be
/// null.
ElectricDrive electric_drive(const data::CarDatabase* database, const Equipment& equipment);

}  // namespace trov::sim::exact
