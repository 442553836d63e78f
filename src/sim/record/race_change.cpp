/*
 * Carries out one recorded change on a running race. `apply_change` handles the kinds that concern
 * the race as a whole and passes the rest on to the car they name. Live callers and the playback
 * both go through it, so a change does the same in either.
 */
#include "sim/record/race_change.h"

#include "sim/race/exact_race.h"

namespace trov::sim::exact {
namespace {

using Kind = RaceChange::Kind;

void change_car(ExactRace& race, Car& car, const RaceChange& change) {
    switch (change.kind) {
    case Kind::pedal_style:
        car.pedal_style = static_cast<std::uint8_t>(change.a);
        break;
    case Kind::engine_condition:
        // The odometer is a plain number, but wear and oil travel as bit patterns, so that a
        // playback restores them exactly, without rounding.
        car.odometer = change.a;
        car.engine_wear = ee::bits(change.b);
        car.oil = ee::bits(change.c);
        break;
    case Kind::drive_on:
        race.drive_on(change.car);
        break;
    case Kind::hand_back:
        race.hand_back(change.car);
        break;
    case Kind::course_out:
        hit_course_out(car, race.mode, static_cast<std::int32_t>(change.a), ee::bits(change.b));
        break;
    default:
        break;
    }
}

}  // namespace

void apply_change(ExactRace& race, const RaceChange& change) {
    const auto value = static_cast<std::int32_t>(change.a);
    switch (change.kind) {
    case Kind::start_countdown:
        race.start_countdown();
        break;
    case Kind::start_count:
        race.set_start_count(value);
        break;
    case Kind::start_type:
        race.set_start_type(value);
        break;
    case Kind::start_word:
        race.flow_gate_scale = ee::bits(change.a);
        break;
    case Kind::flow_byte:
        race.set_flow_byte(static_cast<std::uint8_t>(value));
        break;
    case Kind::start_event:
        race.start.timer_armed = 1;
        race.start.timer = value;
        break;
    default:
        // Kinds that act on a car end up here, as do `none` and unknown numbers. Testing the index
        // first makes a change to car 5 of a four-car race do nothing.
        if (change.car < race.cars.size()) {
            change_car(race, race.cars[change.car], change);
        }
        break;
    }
}

}  // namespace trov::sim::exact
