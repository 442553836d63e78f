#pragma once

#include "sim/view/vehicle_state.h"

namespace trov::sim::exact {
struct Car;
}

namespace trov::race {

/// Where another player's car is thought to be at one moment of an online race.
struct RemotePose {
    sim::VehicleState state;
    float x = 0;
    float z = 0;
    float heading = 0;
    float yaw_rate = 0;
    float brake = 0;
    /// The simulated car that this was read from. The field ignores a pose without one.
    const sim::exact::Car* car = nullptr;
};

}  // namespace trov::race
