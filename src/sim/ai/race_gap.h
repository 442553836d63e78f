#pragma once

#include <span>

#include "sim/car/car.h"

namespace trov::sim::exact {

/// The laps that count in the running order.
inline int lap_count(const Car& car) {
    return car.laps - car.lap_base;
}

/// How far `a` is ahead of `b`, in whole laps and a distance of the same sign.
void race_gap(const Car& a, const Car& b, ee::F lap_length, int& laps, ee::F& dist);

/// Whether the race flow runs in this step. With a `gate`, each car's `flow` counts down by `step`,
/// and the flow runs only when one of them wraps.
bool race_flow_gate(std::span<Car> cars, std::uint8_t gate, ee::F step);

}  // namespace trov::sim::exact
