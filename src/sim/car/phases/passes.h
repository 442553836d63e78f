#pragma once

#include <cstddef>
#include <functional>
#include <span>

#include "core/maths/random.h"
#include "sim/car/car.h"
#include "sim/car/tick_records.h"

// The stretches of a tick that need neither the AI nor the other cars. Each phase passes over all
// cars before the next begins; that order is part of the result.

namespace trov::sim::exact {

/// The cars of one tick, each with its inputs. It borrows both.
struct TickCars {
    std::span<Car> cars;
    std::span<const CarInputs> inputs;

    /// Calls `phase` with the index of each car that is not posed from outside.
    template <typename Phase>
    void each_index(Phase&& phase) const {
        for (std::size_t i = 0; i < cars.size(); ++i) {
            if (!(inputs[i].posed & 1)) {
                phase(i);
            }
        }
    }

    /// Calls `phase` with each such car and `arguments`.
    template <typename Phase, typename... Arguments>
    void each(Phase&& phase, Arguments&&... arguments) const {
        each_index([&](std::size_t i) { phase(cars[i], arguments...); });
    }

    /// Whether the special cars' steps run. The first car's rules decide for all.
    bool has_special_steps() const {
        return !cars.empty() && cars[0].behaviour.vexlin(Rule::layout7_step);
    }
};

/// Told of each car's chassis phase, with the car's index in the span.
using ChassisCallback = std::function<void(int, const ChassisOutputs&, Vu0Random&)>;

/// From the drivers' input to the velocities that the collision step will apply.
void dynamics_passes(const TickCars& field, const RaceInputs& race);

/// From the poses that the collision step left to the end of the cars' tick.
void chassis_passes(const TickCars& field, const RaceInputs& race, Vu0Random& random,
                    const ChassisCallback& callback);

}  // namespace trov::sim::exact
