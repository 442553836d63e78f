#include "sim/car/phases/passes.h"

#include <algorithm>
#include <array>

#include "sim/car/chassis/bookkeeping.h"
#include "sim/car/chassis/ground_contact.h"
#include "sim/car/chassis/kinematics.h"
#include "sim/car/control/aids.h"
#include "sim/car/phases/phases.h"
#include "sim/car/special/pod.h"
#include "sim/car/special/wing.h"
#include "sim/car/tyre/flaps.h"
#include "sim/car/tyre/slip.h"
#include "sim/car/tyre/wear.h"

namespace trov::sim::exact {
namespace {

/// Calls `phase` with each block of at most `kPhaseBlockCars` cars and the index of its first.
template <typename Phase>
void by_blocks(const TickCars& field, Phase&& phase) {
    for (std::size_t first = 0; first < field.cars.size(); first += kPhaseBlockCars) {
        phase(field.block(first, std::min(kPhaseBlockCars, field.cars.size() - first)), first);
    }
}

// The steps of a pass over the field that are taken car by car: each of a car's steps finds the
// fields that the one before touched still in the first-level data cache, where a pass of its own
// over a full field would have to fetch them again from a later level.

void before_dynamics(Car& car, bool special, const RaceInputs& race) {
    if (special) {
        stop_count_step(car);
    }
    wheel_steer(car);
    slip_ratios(car, race.statics);
    aids(car, race.aids);
}

void after_dynamics(Car& car, const RaceInputs& race) {
    brake_heat(car, race.brake_heat);
    clear_feedback(car);
}

void wear(Car& car, const RaceInputs& race, const CarInputs& own) {
    tire_wear(car, race.prep.wear);
    wear_flags(car, race.prep.wear, own.pit);
}

}  // namespace

void dynamics_passes(const TickCars& field, const RaceInputs& race) {
    field.each(before_dynamics, field.has_special_steps(), race);
    by_blocks(field, [&](const TickCars& block, std::size_t) {
        dynamics(block, race.statics, race.gears, race.grip_table);
        block.each(after_dynamics, race);
    });
}

void chassis_passes(const TickCars& field, const RaceInputs& race, Vu0Random& random,
                    ChassisCallback callback) {
    if (field.cars.empty()) {
        return;
    }
    if (field.has_special_steps()) {
        field.each(wing_step);
    }
    const ChassisInputs inputs = chassis_inputs(race);
    std::array<GroundCounts, kPhaseBlockCars> counts;
    by_blocks(field, [&](const TickCars& block, std::size_t first) {
        chassis(block, inputs, counts);
        block.each_index([&](std::size_t i) {
            const ChassisOutputs outputs = {.counts = counts[i],
                                            .effects = TyreEffectRequests(block.cars[i])};
            callback(static_cast<int>(first + i), outputs, random);
        });
        block.each_index([&](std::size_t i) { wear(block.cars[i], race, block.inputs[i]); });
    });
    // After every car's outputs, since both draw from `random`.
    field.each(flaps, random);
}

}  // namespace trov::sim::exact
