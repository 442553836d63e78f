/*
 * Runs the two halves of a tick around a collision step that the caller supplies. The first half
 * prepares the cars, lets the drivers act and runs the dynamics passes; the second updates the
 * relations between cars and runs the chassis passes. The halves share no state of their own, so
 * the caller must pass the same cars and inputs to both.
 */
#include "sim/tick/tick.h"

#include <algorithm>

#include "sim/ai/driver.h"
#include "sim/ai/plan/course_plan.h"
#include "sim/ai/relations/pass_by.h"
#include "sim/ai/relations/proximity.h"
#include "sim/car/chassis/bookkeeping.h"
#include "sim/car/chassis/ground_contact.h"
#include "sim/car/chassis/motion.h"
#include "sim/car/drive/hybrid.h"
#include "sim/car/special/pod.h"

namespace trov::sim::exact {
namespace {

void pod_mood(Car& car, int car_count, const RaceInputs& race) {
    if (car.p.special != kSpecialPod) {
        return;
    }
    // One wheel on harder ground is enough to make this false.
    const bool soft =
        std::ranges::all_of(car.g, [&](const Ground& g) { return soft_material(g, race.bumps); });
    mood_step(car, race.later.tables, rival_level(car.index, car_count, race.later), soft);
}

/// The previous pose, the special cars' steps and the preparation, taken car by car.
void tick_start(Car& car, bool special, int car_count, const RaceInputs& race) {
    // Saved first, before any step of this tick can change the car.
    save_previous(car);
    if (special) {
        hybrid_step(car);
        pod_mood(car, car_count, race);
    }
    prep(car, race.prep);
}

}  // namespace

void tick_until_collision(std::span<Car> cars, std::span<const CarInputs> inputs,
                          const RaceInputs& race, const AiPlan& plan) {
    const TickCars field{cars, inputs};
    // The start runs before drivers_input, so the drivers act on prepared cars.
    field.each(tick_start, field.has_special_steps(), static_cast<int>(cars.size()), race);
    const std::uint8_t category = course_category(race.aids.course_category);
    drivers_input(field, race.pad, category, plan);
    dynamics_passes(field, race);
}

void tick_after_collision(std::span<Car> cars, std::span<const CarInputs> inputs,
                          const RaceInputs& race, Proximity* relations, Vu0Random& random,
                          ChassisCallback chassis_callback) {
    // Relations are taken after the collision but before the chassis passes.
    if (relations) {
        proximity(cars, *relations);
    }
    chassis_passes({cars, inputs}, race, random, chassis_callback);
}

}  // namespace trov::sim::exact
