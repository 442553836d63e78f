/*
 * Lets the first car of the field stand as a vehicle of its own. Reads go to the race's car or to
 * its view, while changes go through the tape so that a recording holds them too. Stepping this
 * vehicle steps the whole field.
 */
#include "sim/field/exact/exact_player.h"

#include "sim/field/exact/exact_field.h"
#include "sim/field/views/car_views.h"

namespace trov::race {

// The pad pointer and the shift requests last for one step, so a pad must be set again before
// each; the reverse request stays until it is changed.
void PlayerControls::spend() {
    pad = nullptr;
    inputs.shift_up = inputs.shift_down = false;
}

const sim::exact::Car& ExactPlayer::car() const {
    return field_.cars.race->cars.front();
}

const CarView& ExactPlayer::view() const {
    return field_.cars.views.front();
}

// The time step is ignored, as the field advances by one fixed tick per call.
void ExactPlayer::step(const sim::ControlInputs& inputs, double) {
    controls_.inputs = inputs;
    field_.step(controls_);
    controls_.spend();
}

const sim::VehicleState& ExactPlayer::state() const {
    return view().state;
}

const sim::VehicleSetup& ExactPlayer::setup() const {
    return view().setup;
}

float ExactPlayer::brake_pedal() const {
    return ee::to_host(car().brake_pedal);
}

const sim::VehicleTelemetry& ExactPlayer::telemetry() const {
    return view().telemetry;
}

const CarFacts* ExactPlayer::facts() const {
    return &view().facts;
}

std::int32_t ExactPlayer::gear_hint(bool& braking) const {
    braking = car().ai.gear_braking != 0;
    return car().ai.gear_hint;
}

std::int32_t ExactPlayer::driver_kind() const {
    return car().driver_kind;
}

bool ExactPlayer::ai_take_over() {
    return field_.tape.hand_to_ai(0);
}

void ExactPlayer::set_engine_condition(const sim::EngineCondition& condition) {
    // An unchanged condition puts nothing on the tape.
    if (condition != engine_condition()) {
        field_.tape.change({.kind = sim::exact::RaceChange::Kind::engine_condition,
                            .a = condition.odometer,
                            .b = ee::from_host(condition.engine).bits,
                            .c = ee::from_host(condition.oil).bits});
    }
}

sim::EngineCondition ExactPlayer::engine_condition() const {
    return exact_condition(car());
}

float ExactPlayer::wall_impulse() const {
    return view().wall_impulse;
}

float ExactPlayer::car_impulse() const {
    return view().car_impulse;
}

float ExactPlayer::last_impact() const {
    return view().impact;
}

}  // namespace trov::race
