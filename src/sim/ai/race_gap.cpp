/*
 * Splits the gap between two cars into laps and distance, and paces the race flow by per-car
 * countdowns.
 */
#include "sim/ai/race_gap.h"

#include "sim/car/arithmetic.h"

namespace trov::sim::exact {

void race_gap(const Car& a, const Car& b, F lap_length, int& laps, F& dist) {
    laps = lap_count(a) - lap_count(b);
    dist = a.f3e4 - b.f3e4;
    // With a lap of 5000, 1 lap and -4800 become 0 laps and 200, as when only `a` has crossed the
    // line.
    if (laps > 0 && negative(dist)) {
        --laps;
        dist += lap_length;
    } else if (laps < 0 && positive(dist)) {
        ++laps;
        dist -= lap_length;
    }
}

bool race_flow_gate(std::span<Car> cars, std::uint8_t gate, F step) {
    if (gate == 0) {
        return true;
    }
    bool open = false;
    // There is no early exit, as every car must count down even after one has wrapped.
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
