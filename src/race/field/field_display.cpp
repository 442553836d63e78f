/*
 * Reads the values for a car's display, and the ghost's state, out of an exact field. Both entry
 * points check the kind of field by a cast and return false without touching the output when there
 * is nothing to show, so the caller must test the result. The motion they report is interpolated
 * between the view's previous and current states.
 */
#include "race/field/field_display.h"

#include "race/clock/interpolate.h"
#include "sim/car/feedback/effects.h"
#include "sim/car/special_state.h"
#include "sim/car/tables/hybrid_settings.h"
#include "sim/field/exact/exact_field.h"

namespace trov::race {
namespace {

using namespace sim::exact;

void show_hybrid(const Car& car, const ProgramData& program, CarDisplay& out) {
    // The special state is read as HybridState only past this test, where the car has the hybrid
    // layout and the rule is on.
    if (car.p.d.layout != kLayoutHybrid || !car.behaviour.vexlin(sim::Rule::layout7_step)) {
        return;
    }
    const float capacity = ee::to_host(hybrid_settings(program).capacity);
    // Guards the division below; without a capacity the car is shown as having no hybrid system.
    if (capacity > 0) {
        const auto state = special_state<HybridState>(car);
        out.hybrid = true;
        out.hybrid_charge = ee::to_host(state.hybrid_store) / capacity;
        out.hybrid_ready = state.hybrid_flow >= 0;
    }
}

}  // namespace

bool exact_car_display(const RaceField& field, int entry, float fraction, CarDisplay& out) {
    const auto* exact = dynamic_cast<const ExactField*>(&field);
    // The entry must be known to exist before it indexes the cars and views.
    if (!exact || !exact->cars.has(entry)) {
        return false;
    }
    const Car& car = exact->cars.race->cars[entry];
    const CarView& view = exact->cars.views[entry];
    const sim::VehicleState state = interpolate(view.prev_state, view.state, fraction);
    const sim::VehicleSetup& setup = view.setup;
    // Assigning a whole record clears the hybrid values of an earlier call, so show_hybrid has to
    // come afterwards. Steering and pedals are the car's current ones, not blended, and a
    // steer_pct of -50 becomes 0.5. Without a shift_rpm the shift point lies 500 below the limit,
    // such as 7000 for 7500.
    out = {.speed_kmh = state.speed_kmh,
           .rpm = state.rpm,
           .rev_limit = setup.rev_limit,
           .shift_rpm = setup.shift_rpm > 0 ? setup.shift_rpm : setup.rev_limit - 500,
           .gear = state.gear,
           .steer = car.steer_pct / -100.0f,
           .throttle = ee::to_host(car.throttle_pedal),
           .brake = ee::to_host(car.brake_pedal)};
    show_hybrid(car, *exact->plan.program, out);
    return true;
}

bool exact_ghost(const RaceField& field, float fraction, sim::VehicleState& out,
                 const sim::VehicleSetup** setup) {
    const auto* exact = dynamic_cast<const ExactField*>(&field);
    // A negative shadow_index means there is no ghost, and must be ruled out before it is used as
    // an index.
    if (!exact || exact->cars.shadow_index < 0) {
        return false;
    }
    const FieldCars& cars = exact->cars;
    if (draw_mode(cars.race->cars[cars.shadow_index], 0, cars.race->draw_word) == 0) {
        return false;
    }
    const CarView& view = cars.views[cars.shadow_index];
    out = interpolate(view.prev_state, view.state, fraction);
    // The setup is optional, and the pointer handed out leads into the field's own view, so it
    // must not outlive that.
    if (setup) {
        *setup = &view.setup;
    }
    return true;
}

}  // namespace trov::race
