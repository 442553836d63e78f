#pragma once

#include <span>

#include "sim/car/car.h"
#include "sim/car/tick_records.h"

namespace trov::sim::exact {

/// The laps that count in the running order.
inline int lap_count(const Car& car) {
    return car.laps - car.lap_base;
}

/// How far `a` is ahead of `b`, in whole laps and a distance of the same sign.
void race_gap(const Car& a, const Car& b, ee::F lap_length, int& laps, ee::F& dist);

/// The `race_gap` of the column's car over the row's.
struct GapMatrix {
    std::array<std::array<std::int8_t, kMaxCars>, kMaxCars> lap_gap{};
    std::array<std::array<ee::F, kMaxCars>, kMaxCars> distance_gap{};
};

void gap_matrix(std::span<const Car> cars, ee::F lap_length, GapMatrix& matrix);

/// Whether the race flow runs in this step. With a `gate`, each car's `flow` counts down by `step`,
/// and the flow runs only when one of them wraps.
bool race_flow_gate(std::span<Car> cars, std::uint8_t gate, ee::F step);

}  // namespace trov::sim::exact
