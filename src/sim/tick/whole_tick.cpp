/*
 * Chains the two tick halves with the collision callback between them, then advances the race flow
 * if there is one, so the flow sees cars whose tick is complete.
 */
#include "sim/race/flow/step/flow_step.h"
#include "sim/tick/tick.h"

namespace trov::sim::exact {

void tick(std::span<Car> cars, std::span<const CarInputs> inputs, const RaceInputs& race,
          const AiPlan& plan, FunctionRef<void(std::span<Car>)> collide, Proximity* relations,
          Vu0Random& random, ChassisCallback chassis_callback, FlowStep* flow) {
    tick_until_collision(cars, inputs, race, plan);
    collide(cars);
    tick_after_collision(cars, inputs, race, relations, random, chassis_callback);
    if (flow) {
        tick_flow(*flow);
    }
}

}  // namespace trov::sim::exact
