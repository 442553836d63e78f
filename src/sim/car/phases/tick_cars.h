#pragma once

#include <cstddef>
#include <span>

#include "sim/car/car.h"
#include "sim/car/tick_records.h"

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

    /// The `count` cars from `first` on, with their inputs.
    TickCars block(std::size_t first, std::size_t count) const {
        return {cars.subspan(first, count), inputs.subspan(first, count)};
    }

    /// Whether the special cars' steps run. The first car's rules decide for all.
    bool has_special_steps() const {
        return !cars.empty() && cars[0].behaviour.vexlin(Rule::layout7_step);
    }
};

}  // namespace trov::sim::exact
