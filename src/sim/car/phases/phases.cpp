/*
 * Runs the two large phases of a tick as stages over a block of cars. The helpers each bundle
 * consecutive steps of one car, and `dynamics` and `chassis` take the whole block through one
 * bundle before starting the next. Cars posed from outside are skipped in each stage. What a later
 * stage or the caller needs from an earlier one is kept in arrays indexed by the car's place in
 * the block.
 */
#include "sim/car/phases/phases.h"

#include <array>
#include <stdexcept>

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
namespace {

// The dynamics' stages.

void tyre_forces(Car& car, const Statics& statics, const GripTable& grip_table) {
    brakes_and_clutch(car);
    rolling_resistance(car, statics);
    tyre_curves(car);
    class_grip_scale(car, grip_table);
    tyre_long_force(car, statics);
    tyre_slip_force(car);
}

void driveline(Car& car, const Statics& statics, const GearSettings& gears) {
    wheel_net_torque(car);
    torque_vectoring(car, statics.hybrid);
    axle_step(car, statics.awd, statics.stepless, statics.hybrid);
    wheel_speeds(car);
    engine_speed(car, statics.hybrid);
    gear_step(car, gears);
}

void sideways(Car& car, const SlipTurns& turns) {
    // Asked once, before `lateral_yaw` changes the car, so that both steps act on the same answer.
    const bool is_airborne = airborne(car);
    lateral_yaw(car, turns, is_airborne);
    stop_hold(car, is_airborne);
}

// The chassis' stages.

GroundCounts ground(Car& car, const ChassisInputs& inputs, const CarInputs& own) {
    hub_offsets_xy(car);
    speed_ramp(car);
    // The counts serve twice: `course_out` takes them here, and the caller gets them through
    // `chassis`.
    const GroundCounts counts = ground_contact(car, inputs.ground, inputs.bumps, own.has_pits != 0);
    // Null when the race's `course_out` is not active, and the step is then left out.
    if (inputs.course_out) {
        course_out(car, *inputs.course_out, counts);
    }
    terrain_factor(car);
    return counts;
}

void feel(Car& car, const ChassisInputs& inputs) {
    pad_rumble(car);
    steer_force(car, inputs.steer_feel);
}

void feedback(Car& car, const ChassisInputs& inputs) {
    tyre_effects(car, inputs.effect_tables, inputs.course_category);
    phase12_stub(car);
    engine_sound(car, inputs.engine_sound);
    effects_reset(car);
}

void speeds(Car& car, const ChassisInputs& inputs) {
    speed_bookkeeping(car, inputs.condition);
    wheel_spin(car);
}

}  // namespace

void dynamics(const TickCars& field, const Statics& statics, const GearSettings& gears,
              const GripTable& grip_table) {
    // `turns` has a fixed size and is indexed by car, so a ninth car would write past its end. The
    // check comes before any car is touched, so a throw leaves the field unchanged.
    if (field.cars.size() > kPhaseBlockCars) {
        throw std::length_error("dynamics: more cars than a block holds");
    }
    field.each(tyre_forces, statics, grip_table);
    // A block's slip directions and no more: an array for a full field is filled with zeros each
    // tick, and a cold tick fetches its lines for nothing.
    std::array<SlipTurns, kPhaseBlockCars> turns;
    // The slip directions are made just before `forward_step` and kept for `sideways`, which
    // therefore uses the directions from before the driveline ran. A posed car's entry is never
    // filled, but `sideways` skips the same cars.
    field.each_index([&](std::size_t i) {
        turns[i] = slip_turns(field.cars[i]);
        forward_step(field.cars[i], turns[i]);
    });
    // Must stay between the forward and the sideways stage, since the order of a car's steps is
    // part of the result.
    field.each(driveline, statics, gears);
    field.each_index([&](std::size_t i) { sideways(field.cars[i], turns[i]); });
}

ChassisInputs chassis_inputs(const RaceInputs& race) {
    // The `course_out` and `kind7_ride` pointers refer into `race`, so it must outlive the
    // returned inputs. Null stands for an absent one. `race.ground` is dereferenced without a
    // test.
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

// `counts` needs an entry for each car of the block. The entries of posed cars are not written and
// keep what they held, so a caller that reuses the array must skip those cars, as `each_index`
// does.
void chassis(const TickCars& field, const ChassisInputs& inputs, std::span<GroundCounts> counts) {
    field.each_index(
        [&](std::size_t i) { counts[i] = ground(field.cars[i], inputs, field.inputs[i]); });
    field.each(suspension, inputs.kind7_ride);
    // `each` hands the same arguments to every car; the heading of the pit box differs by car, so
    // this stage goes by index.
    field.each_index(
        [&](std::size_t i) { attitude(field.cars[i], field.inputs[i].pit_box_heading); });
    field.each(bump_nudge);
    field.each(feel, inputs);
    field.each(feedback, inputs);
    field.each(view_follow);
    field.each(hub_offsets);
    // The body's axes are not made again here: the attitude, the pit box's hold and the bump
    // stops each made them from the angles they left, and no stage since has moved an angle.
    field.each(ground_frame);
    field.each(speeds, inputs);
}

}  // namespace trov::sim::exact
