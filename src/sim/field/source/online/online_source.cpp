/*
 * Maps an online player's car description to the source that exact_equipment builds from. An
 * arcade car gets its tyre stage for the course, a garage car hands over its own parts and
 * settings, and any other kind is rebuilt from its description or named by its label alone.
 */
#include "sim/field/source/online/online_source.h"

#include <cmath>

#include "game/online/car/online_car.h"
#include "game/online/car/online_car_parts.h"
#include "sim/field/source/arcade_car.h"
#include "sim/spec/engine_condition.h"

namespace trov::race {
namespace {

// NaN and infinity become 0, so a damaged wear value in a description cannot spread through later
// arithmetic.
float finite_or_zero(float value) {
    return std::isfinite(value) ? value : 0.0f;
}

ExactCarSource label_only(const game::OnlineCar& car) {
    ExactCarSource source;
    source.label = car.label;
    return source;
}

ExactCarSource tuned_source(const data::CarDatabase& db, const game::OnlineCar& car) {
    if (car.tires < 0 && !car.tuned) {
        return label_only(car);
    }
    const auto parts = game::online_car_parts(db, car);
    const auto settings = parts ? game::online_car_settings(db, car) : std::nullopt;
    // Parts and settings go in together or not at all. If either cannot be worked out, the label
    // alone is used, which makes exact_equipment take the car as listed.
    if (!parts || !settings) {
        return label_only(car);
    }
    ExactCarSource source = label_only(car);
    source.parts = *parts;
    source.settings = *settings;
    return source;
}

}  // namespace

ExactCarSource exact_online_source(const data::CarDatabase& db, const game::OnlineCar& car,
                                   const std::string& course, sim::EngineCondition* condition) {
    // Cleared before the kind is looked at, so a caller's old values never survive for a car that
    // brings no wear.
    if (condition) {
        *condition = {};
    }
    if (car.kind == game::OnlineCar::kArcade) {
        // A negative tyre value asks for none, so racing tyres stand in. The course may still
        // change that: on dirt, 10 becomes 12.
        const int stage = car.tires >= 0 ? car.tires : kRacingTyres;
        if (const auto arcade = arcade_car_on(db, car.arcade_label, stage, course)) {
            ExactCarSource source;
            source.label = arcade->name;
            source.tire = arcade->tyre_stage;
            return source;
        }
        // An arcade label that cannot be built is not an error here; the car is tried again as a
        // tuned one.
        return tuned_source(db, car);
    }
    if (car.kind == game::OnlineCar::kGarage) {
        if (condition) {
            condition->odometer = 0;
            condition->engine = finite_or_zero(car.condition[0]);
            condition->oil = finite_or_zero(car.condition[1]);
        }
        ExactCarSource source = label_only(car);
        source.parts = car.parts;
        source.settings = car.settings;
        return source;
    }
    return tuned_source(db, car);
}

}  // namespace trov::race
