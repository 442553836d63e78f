#pragma once

#include "sim/car/car.h"

// The stages that both versions of the axle step share.

namespace trov::sim::exact {

/// How the two axles are joined during one tick.
enum class Centre { free, coupled, differential, locked };

/// What acts on the axles during one tick.
struct AxleLoads {
    ee::F output;             ///< The gearbox's torque.
    PerAxle<ee::F> wheels{};  ///< The sums of the wheels' net torques.
    ee::F gear_inertia;       ///< The engine's inertia as the axle feels it.
};

/// Marks the wheels that the layout drives. `Car::clutch` must not be open.
void mark_driven_wheels(Car& car, bool later_layouts);
void mark_coupled_wheels(Car& car);

/// The factor, 1 to 1.125, by which a clutch passes more torque the faster it slips.
ee::F clutch_slip_factor(ee::F slip_speed, bool late);

/// The torque that the clutch passes on. While it slips, the rest accelerates the engine.
ee::F pass_clutch(Car& car, ee::F torque, ee::F drag_share, bool late_slip);

/// The loads from the torque behind the clutch and the ratio it goes through.
AxleLoads axle_loads(const Car& car, ee::F torque, ee::F ratio);

/// Advances both axles as one, locked or through the centre differential.
void integrate_through_centre(Car& car, const AxleLoads& loads, Centre centre);

/// Sets the drive torques of the rear, front and viscous layouts and returns the axles' inertias.
PerAxle<ee::F> split_plain(Car& car, const AxleLoads& loads, std::uint8_t layout);

/// The same for a rear-driven car whose coupling takes `to_front` from the output.
PerAxle<ee::F> split_coupled(Car& car, const AxleLoads& loads, ee::F to_front);

/// Advances each axle under its own drive torque. A coupling locks when their speeds cross.
void integrate_apart(Car& car, const AxleLoads& loads, const PerAxle<ee::F>& inertia,
                     Centre centre);

}  // namespace trov::sim::exact
