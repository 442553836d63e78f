/*
 * Makes a pair's shapes in both directions, and numbers each car's build so that those shapes can
 * be kept in a table and found by two small indices. Numbers must be given before shapes are
 * looked up with them, since running out of numbers empties the table.
 */
#include "sim/ai/relations/pair_shapes.h"

namespace trov::sim::exact {

PairShapes made_shapes(const Car& car, const Car& other) {
    const PairShape exact = pair_shape(car, other);
    const PairShape back = pair_shape(other, car);
    return PairShapes{pair_classes::host_shape(exact), pair_classes::host_shape(back), exact, back};
}

BuildSize build_size(const Car& car) {
    return {car.p.body_front.bits, car.p.body_rear.bits, car.p.body_width.bits};
}

bool RecentPairShapes::Table::number_from_met(std::span<const Car> cars, BuildNumbers& numbers) {
    for (std::size_t i = 0; i < cars.size(); ++i) {
        const BuildSize size = build_size(cars[i]);
        // Trying last tick's number first saves the search. The test against `met_` rejects a
        // number from before a reset, whose old size is still in `builds_`.
        if (last_[i] < met_ && builds_[last_[i]] == size) {
            numbers[i] = last_[i];
            continue;
        }
        std::size_t found = 0;
        while (found < met_ && !(builds_[found] == size)) {
            ++found;
        }
        if (found == met_) {
            if (met_ == kBuilds) {
                // Cars before this one already have numbers, but the caller drops those and
                // numbers the whole field again.
                return false;
            }
            builds_[met_++] = size;
        }
        numbers[i] = last_[i] = static_cast<std::uint8_t>(found);
    }
    return true;
}

void RecentPairShapes::Table::forget_all() {
    met_ = 0;
    // Each slot must be emptied, because its two numbers may soon name other builds.
    for (auto& row : slots_) {
        for (Slot& slot : row) {
            slot.filled = false;
        }
    }
}

void RecentPairShapes::Table::number(std::span<const Car> cars, BuildNumbers& numbers) {
    // A field has at most as many builds as numbers, so it fits once they are given again.
    if (!number_from_met(cars, numbers)) {
        forget_all();
        number_from_met(cars, numbers);
    }
}

}  // namespace trov::sim::exact
