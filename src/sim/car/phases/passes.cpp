#include "sim/car/phases/passes.h"

#include "sim/car/chassis/bookkeeping.h"
#include "sim/car/chassis/kinematics.h"
#include "sim/car/control/aids.h"
#include "sim/car/phases/phases.h"
#include "sim/car/special/pod.h"
#include "sim/car/special/wing.h"
#include "sim/car/tyre/flaps.h"
#include "sim/car/tyre/slip.h"
#include "sim/car/tyre/wear.h"

namespace trov::sim::exact {

void dynamics_passes(const TickCars& field, const RaceInputs& race) {
    if (field.has_special_steps()) {
        field.each(stop_count_step);
    }
    field.each(wheel_steer);
    field.each(slip_ratios, race.statics);
    field.each(aids, race.aids);
    field.each(dynamics, race.statics, race.gears, race.grip_table);
    field.each(brake_heat, race.brake_heat);
    field.each(clear_feedback);
}

void chassis_passes(const TickCars& field, const RaceInputs& race, Vu0Random& random,
                    const ChassisCallback& callback) {
    if (field.cars.empty()) {
        return;
    }
    if (field.has_special_steps()) {
        field.each(wing_step);
    }
    ChassisInputs inputs = chassis_inputs(race);
    field.each_index([&](std::size_t i) {
        const CarInputs& own = field.inputs[i];
        inputs.mark_pit = own.has_pits != 0;
        inputs.pit_box_heading = own.pit_box_heading;
        inputs.draw_a = own.draw_a;
        inputs.draw_b = own.draw_b;
        callback(static_cast<int>(i), chassis(field.cars[i], inputs), random);
    });
    field.each(tire_wear, race.prep.wear);
    field.each_index(
        [&](std::size_t i) { wear_flags(field.cars[i], race.prep.wear, field.inputs[i].pit); });
    field.each(flaps, random);
}

}  // namespace trov::sim::exact
