#include "sim/car/phases/phases.h"

#include "sim/car/axes.h"
#include "sim/car/chassis/attitude.h"
#include "sim/car/chassis/bookkeeping.h"
#include "sim/car/chassis/ground_contact.h"
#include "sim/car/chassis/kinematics.h"
#include "sim/car/chassis/motion.h"
#include "sim/car/chassis/suspension.h"
#include "sim/car/drive/axle_step.h"
#include "sim/car/drive/clutch.h"
#include "sim/car/drive/gearbox.h"
#include "sim/car/drive/wheel_torque.h"
#include "sim/car/feedback/controller.h"
#include "sim/car/feedback/effects.h"
#include "sim/car/tyre/forces.h"
#include "sim/car/tyre/grip.h"

namespace trov::sim::exact {

void dynamics(Car& car, const Statics& statics, const GearSettings& gears,
              const GripTable& grip_table) {
    brakes_and_clutch(car);
    rolling_resistance(car, statics);
    tyre_curves(car);
    class_grip_scale(car, grip_table);
    tyre_long_force(car, statics);
    tyre_slip_force(car);
    const SlipTurns turns = slip_turns(car);
    forward_step(car, turns);

    wheel_net_torque(car);
    torque_vectoring(car, statics.hybrid);
    axle_step(car, statics.awd, statics.stepless, statics.hybrid);
    wheel_speeds(car);
    engine_speed(car, statics.hybrid);
    gear_step(car, gears);

    const bool is_airborne = airborne(car);
    lateral_yaw(car, turns, is_airborne);
    stop_hold(car, is_airborne);
}

ChassisInputs chassis_inputs(const RaceInputs& race) {
    return {
        .ground = *race.ground,
        .bumps = race.bumps,
        .steer_feel = race.steer_feel,
        .effect_tables = race.effect_tables,
        .course_category = race.aids.course_category,
        .engine_sound = race.engine_sound,
        .condition = race.prep.condition,
        .course_out = race.course_out.active ? &race.course_out : nullptr,
        .kind7_ride = race.kind7_ride.present ? &race.kind7_ride : nullptr,
    };
}

ChassisOutputs chassis(Car& car, const ChassisInputs& inputs) {
    ChassisOutputs outputs;
    hub_offsets_xy(car);
    speed_ramp(car);
    outputs.counts = ground_contact(car, inputs.ground, inputs.bumps, inputs.mark_pit);
    if (inputs.course_out) {
        course_out(car, *inputs.course_out, outputs.counts);
    }

    terrain_factor(car);
    suspension(car, inputs.kind7_ride);
    attitude(car, inputs.pit_box_heading);
    bump_nudge(car);

    pad_rumble(car);
    steer_force(car, inputs.steer_feel);
    tyre_effects(car, inputs.effect_tables, inputs.course_category);
    phase12_stub(car);
    engine_sound(car, inputs.engine_sound);
    effects_reset(car);

    view_follow(car);
    hub_offsets(car);
    body_axes(car);
    ground_frame(car);
    speed_bookkeeping(car, inputs.condition);
    wheel_spin(car);
    outputs.effects = tyre_effect_requests(car);
    return outputs;
}

}  // namespace trov::sim::exact
