/*
 * Sets the time scale of the cars other than a reference car, the first in the order not under AI
 * control, from their race gaps. Each gap becomes a factor above or below one through a linear
 * ramp, is multiplied by the caller's factor and capped, and is stored times the band's base. The
 * gaps are taken either straight to the reference or from neighbour to neighbour outward from it.
 */
#include "sim/ai/relations/rubber_band.h"

#include "sim/ai/relations/race_gap.h"
#include "sim/car/arithmetic.h"

namespace trov::sim::exact {
namespace {

constexpr F kPalLimit = ee::bits(0x3FA66666);  // 1.2999999

/// From nothing at `near` to `amount` at `far`.
F ramp(F amount, F near, F far, int laps, F gap) {
    // Testing `far` first keeps equal ends from dividing by zero. An amount of 0.2 from 10 to 50
    // gives 0.1 at a gap of 30.
    if (laps > 0 || gap >= far) {
        return amount;
    }
    return gap <= near ? kZero : amount * ((gap - near) / (far - near));
}

F scale_for_gap(const RubberBand& band, const Car& ref, const Car& car, F lap_length) {
    if (car.finished) {
        return kOne;
    }
    int laps = 0;
    F gap;
    race_gap(ref, car, lap_length, laps, gap);
    // Laps outweigh the gap's sign: at -1 laps the car is slowed by the full amount, whatever the
    // gap.
    if (laps > 0 || (laps == 0 && positive(gap))) {
        return speed_up(band, car, laps, gap);
    }
    return slow_down(band, -laps, -gap);
}

// `order` must hold at least as many entries as `cars`; with AI cars alone, the first of `cars`
// stands in.
Car& leading_player(std::span<Car> cars, std::span<const int> order) {
    for (const int index : order.first(cars.size())) {
        if (cars[index].control != kControlAi) {
            return cars[index];
        }
    }
    return cars.front();
}

}  // namespace

F speed_up(const RubberBand& band, const Car& car, int laps, F gap) {
    if (car.x535 & kCarInPitLane) {
        return kOne;
    }
    return kOne + ramp(band.up, band.up_near, band.up_far, laps, gap);
}

F slow_down(const RubberBand& band, int laps, F lead) {
    return kOne - ramp(band.down, band.down_near, band.down_far, laps, lead);
}

F band_scale(const RubberBand& band, const Car& ref, Car& car, F lap_length, F factor, bool cap) {
    F scale = scale_for_gap(band, ref, car, lap_length) * factor;
    if (car.behaviour.follows(Rule::rubber_band) == Program::pal) {
        scale = at_most(scale, kPalLimit);
    }
    if (cap && car.behaviour.follows(Rule::ilink_catch_up_cap) != Program::pal) {
        scale = at_most(scale, kOne + band.up);
    }
    // The base goes only into the stored scale, so chained factors don't compound it.
    car.time_scale = scale * band.base;
    return scale;
}

void rubber_band(std::span<Car> cars, std::span<const int> order, int mode, const RubberBand& band,
                 F lap_length, bool cap) {
    if (cars.empty()) {
        return;
    }
    const Car& player = leading_player(cars, order);
    if (mode == kBandToPlayer) {
        for (Car& car : cars) {
            if (&car != &player) {
                band_scale(band, player, car, lap_length, kOne, cap);
            }
        }
        return;
    }
    const int count = static_cast<int>(cars.size());
    if ((mode != kBandChained && mode != kBandNeighbours) || player.rank < 1 ||
        player.rank > count) {
        return;
    }
    // Outward from the player: first up the order, then down it.
    for (const int step : {-1, 1}) {
        F factor = kOne;
        for (int place = player.rank - 1 + step; place >= 0 && place < count; place += step) {
            const F scale = band_scale(band, cars[order[place - step]], cars[order[place]],
                                       lap_length, factor, cap);
            // Chained, a neighbour's 1.1 and an own 1.05 give 1.155 before caps.
            factor = mode == kBandChained ? scale : kOne;
        }
    }
}

}  // namespace trov::sim::exact
