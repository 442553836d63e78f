#pragma once

#include <span>

#include "sim/car/phases/passes.h"

// One tick of all cars of a race, in two halves around the collision step. `inputs[i]` belongs to
// `cars[i]`; a car posed from outside is skipped. All state lives in the cars and the records
// passed.

namespace trov::sim::exact {

class AiPlan;
struct FlowStep;
struct Proximity;

/// The drivers' input, and all that moves drivetrains, tyres and velocities.
void tick_until_collision(std::span<Car> cars, std::span<const CarInputs> inputs,
                          const RaceInputs& race, const AiPlan& plan);

/// The relations between cars, unless `relations` is null, then the chassis and the wear.
void tick_after_collision(std::span<Car> cars, std::span<const CarInputs> inputs,
                          const RaceInputs& race, Proximity* relations, Vu0Random& random,
                          ChassisCallback chassis_callback);

/// Both halves with `collide` between them, and then the race flow unless `flow` is null.
void tick(std::span<Car> cars, std::span<const CarInputs> inputs, const RaceInputs& race,
          const AiPlan& plan, FunctionRef<void(std::span<Car>)> collide, Proximity* relations,
          Vu0Random& random, ChassisCallback chassis_callback, FlowStep* flow);

}  // namespace trov::sim::exact
