/*
 * Expresses one car's lead over another as whole laps plus a distance, trading a lap when their
 * signs disagree. The matrix keeps only standings and does this on each read; a separate gate
 * paces the race flow.
 */
#include "sim/ai/relations/race_gap.h"

#include "sim/car/arithmetic.h"

namespace trov::sim::exact {

void race_gap(Standing a, Standing b, F lap_length, int& laps, F& dist) {
    laps = a.laps - b.laps;
    dist = a.place - b.place;
    // One lap up but 300 behind on a 5000 lap becomes 0 laps and 4700.
    if (laps > 0 && negative(dist)) {
        --laps;
        dist += lap_length;
    } else if (laps < 0 && positive(dist)) {
        ++laps;
        dist -= lap_length;
    }
}

void race_gap(const Car& a, const Car& b, F lap_length, int& laps, F& dist) {
    race_gap(Standing{lap_count(a), a.f3e4}, Standing{lap_count(b), b.f3e4}, lap_length, laps,
             dist);
}

namespace {

std::int8_t clamped_laps(int laps) {
    // Clamping before the cast keeps 200 laps at 127 instead of wrapping negative.
    return static_cast<std::int8_t>(std::clamp(laps, -127, 127));
}

}  // namespace

void GapMatrix::take(std::span<const Car> cars, F lap_length) {
    count_ = static_cast<int>(std::min(cars.size(), standings_.size()));
    for (int i = 0; i < count_; ++i) {
        standings_[i] = {lap_count(cars[i]), cars[i].f3e4};
    }
    lap_length_ = lap_length;
}

PairGap GapMatrix::gap(int row, int column) const {
    if (row < 0 || column < 0 || row >= count_ || column >= count_ || row == column) {
        return {};
    }
    int laps = 0;
    F dist;
    race_gap(standings_[column], standings_[row], lap_length_, laps, dist);
    return {clamped_laps(laps), dist};
}

void gap_matrix(std::span<const Car> cars, F lap_length, GapMatrix& matrix) {
    matrix.take(cars, lap_length);
}

bool race_flow_gate(std::span<Car> cars, std::uint8_t gate, F step) {
    if (gate == 0) {
        return true;
    }
    bool open = false;
    // No early exit, since each car's countdown must advance even once the gate is open. With a
    // step of 0.25, a flow of 0 wraps to 0.75.
    for (Car& car : cars) {
        car.flow -= step;
        if (negative(car.flow)) {
            car.flow += kOne;
            open = true;
        }
    }
    return open;
}

}  // namespace trov::sim::exact
