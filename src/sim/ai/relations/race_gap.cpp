#include "sim/ai/relations/race_gap.h"

#include "sim/car/arithmetic.h"

namespace trov::sim::exact {

void race_gap(const Car& a, const Car& b, F lap_length, int& laps, F& dist) {
    laps = lap_count(a) - lap_count(b);
    dist = a.f3e4 - b.f3e4;
    if (laps > 0 && negative(dist)) {
        --laps;
        dist += lap_length;
    } else if (laps < 0 && positive(dist)) {
        ++laps;
        dist -= lap_length;
    }
}

namespace {

std::int8_t clamped_laps(int laps) {
    return static_cast<std::int8_t>(std::clamp(laps, -127, 127));
}

}  // namespace

void gap_matrix(std::span<const Car> cars, F lap_length, GapMatrix& matrix) {
    for (std::size_t i = 0; i < cars.size(); ++i) {
        for (std::size_t j = i + 1; j < cars.size(); ++j) {
            int laps = 0;
            F& gap = matrix.distance_gap[i][j];
            race_gap(cars[j], cars[i], lap_length, laps, gap);
            matrix.lap_gap[i][j] = clamped_laps(laps);
            // The adder's result for negated operands, in either order, is the negated result,
            // but for a zero, which is +0 either way: so the pair's other gap is this one's
            // negation.
            if (ee::is_zero(gap)) {
                race_gap(cars[i], cars[j], lap_length, laps, matrix.distance_gap[j][i]);
            } else {
                matrix.distance_gap[j][i] = -gap;
                laps = -laps;
            }
            matrix.lap_gap[j][i] = clamped_laps(laps);
        }
    }
}

bool race_flow_gate(std::span<Car> cars, std::uint8_t gate, F step) {
    if (gate == 0) {
        return true;
    }
    bool open = false;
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
