#pragma once

#include <span>

#include "sim/car/car.h"
#include "sim/car/tick_records.h"

namespace trov::sim::exact {

/// The laps that count in the running order.
inline int lap_count(const Car& car) {
    return car.laps - car.lap_base;
}

/// Where a car stood in the running order when the gaps were taken.
struct Standing {
    int laps = 0;  ///< The laps that count, `lap_count`.
    ee::F place;   ///< Distance along the lap.
};

/// How far `a` is ahead of `b`, in whole laps and a distance of the same sign.
void race_gap(const Car& a, const Car& b, ee::F lap_length, int& laps, ee::F& dist);
void race_gap(Standing a, Standing b, ee::F lap_length, int& laps, ee::F& dist);

/// A gap of `GapMatrix`: whole laps, clamped to a byte's range, and the distance.
struct PairGap {
    std::int8_t laps = 0;
    ee::F distance;
};

/// The `race_gap` of the column's car over the row's, for every pair of cars as they stood at the
/// last `gap_matrix`. Only the standings are taken then: a gap is worked out when it is read, the
/// same operations as a matrix filled at once, since the race reads few of them.
struct GapMatrix {
    void take(std::span<const Car> cars, ee::F lap_length);
    /// Zero for a car beyond the field and for a car against itself.
    PairGap gap(int row, int column) const;

private:
    std::array<Standing, kMaxCars> standings_{};
    int count_ = 0;
    ee::F lap_length_;
};

void gap_matrix(std::span<const Car> cars, ee::F lap_length, GapMatrix& matrix);

/// Whether the race flow runs in this step. With a `gate`, each car's `flow` counts down by `step`,
/// and the flow runs only when one of them wraps.
bool race_flow_gate(std::span<Car> cars, std::uint8_t gate, ee::F step);

}  // namespace trov::sim::exact
