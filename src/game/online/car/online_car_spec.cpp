/*
 * Builds the specification an online car races with, and separately puts into words what is
 * illegal about its setup. Both jobs branch on the kind of car: an arcade car is found by its
 * arcade label, a garage car brings its own parts and settings, and the other kinds start from the
 * stock car with an optional tyre type and tuning on top. Building does not run the setup check,
 * so a caller that wants both must call both.
 */
#include "game/online/car/online_car_spec.h"

#include <cmath>

#include "data/database/car_database.h"
#include "game/career/zv_mode.h"
#include "game/online/car/online_car_parts.h"
#include "game/online/classes/arcade_entries.h"
#include "game/setup/garage_setup.h"
#include "game/state/game_state.h"
#include "sim/field/source/arcade_car.h"

namespace trov::game {
namespace {

// Engine and oil condition are plain floats, and a NaN or infinity among them would spread through
// the factor into the whole torque curve. Such a value counts as zero instead.
float finite_or_zero(float value) {
    return std::isfinite(value) ? value : 0.0f;
}

/// The engine's wear scales the torque of a garage car as its career would.
void wear_engine(const OnlineCar& car, sim::CarSpec& spec) {
    // Distance and dirt are held at zero, so the factor depends on nothing of the car but its
    // engine and oil values.
    CarCondition condition;
    condition.distance = 0;
    condition.engine = finite_or_zero(car.condition[0]);
    condition.oil = finite_or_zero(car.condition[1]);
    condition.dirt = 0;
    const float factor = game::engine_factor(condition);
    for (float& torque : spec.curve_torque) {
        torque *= factor;
    }
}

std::optional<sim::CarSpec> arcade_spec(const data::CarDatabase& database, const OnlineCar& car,
                                        std::string* error, const std::string& course) {
    // -1 means that no tyres were chosen, which for an arcade car selects the racing stage.
    const int stage = car.tires == -1 ? race::kRacingTyres : car.tires;
    std::optional<race::ArcadeCar> arcade =
        race::arcade_car_on(database, car.arcade_label, stage, course, error);
    if (!arcade) {
        return std::nullopt;
    }
    // The car names both an arcade entry and a base car, and the two must agree. A car that
    // carries a digest is let through even when they differ.
    if (arcade->base != car.label && !car.digest) {
        if (error != nullptr) {
            *error = "arcade car " + car.arcade_label + " is not a " + car.label;
        }
        return std::nullopt;
    }
    return std::move(arcade->spec);
}

std::optional<sim::CarSpec> garage_spec(const data::CarDatabase& database, const OnlineCar& car,
                                        std::string* error) {
    std::optional<sim::CarSpec> spec =
        sim::build_car_spec(database, car.label, car.parts, car.settings, error);
    if (spec) {
        wear_engine(car, *spec);
    }
    return spec;
}

std::optional<sim::CarSpec> lobby_spec(const data::CarDatabase& database, const OnlineCar& car,
                                       std::string* error) {
    // Without a tyre choice or tuning, the stock build needs no parts or settings worked out. Type
    // 0 is a choice too, so it takes the longer way below.
    if (car.tires == -1 && !car.tuned) {
        return sim::build_car_spec(database, car.label, error);
    }
    const std::optional<data::PartIds> parts = online_car_parts(database, car);
    const std::optional<sim::CarSettings> settings = online_car_settings(database, car);
    if (!parts || !settings) {
        return std::nullopt;
    }
    return sim::build_car_spec(database, car.label, *parts, *settings, error);
}

std::string arcade_setup_problem(const data::CarDatabase& database, const OnlineCar& car) {
    if (car.tires < 0) {
        return {};
    }
    const data::CarVariant* entry = arcade_variant(database, car.arcade_label);
    // The tyre records are looked up for the base car under the entry, not for the car's own
    // label. A label without an entry gives no problem here.
    if (entry != nullptr && !has_tire_records(database, arcade_base(database, *entry), car.tires)) {
        return "tires the car does not have";
    }
    return {};
}

std::string chosen_setup_problem(const data::CarDatabase& database, const OnlineCar& car) {
    // Only types from 1 up are checked for a fitted part; stock tyres, type 0, pass straight on.
    if (car.tires >= 1 && !fitted_tires(database, car.label, car.tires)) {
        return "a part VI Vedu does not fit on this car (tires)";
    }
    const std::optional<data::PartIds> parts = online_car_parts(database, car);
    const std::optional<sim::CarSettings> settings = online_car_settings(database, car);
    // Parts or settings that cannot be worked out are not reported as a setup problem; lobby_spec
    // returns none for such a car on the same test.
    if (!parts || !settings) {
        return {};
    }
    return garage_setup_problem(database, car.label, *parts, *settings);
}

}  // namespace

std::optional<sim::CarSpec> online_car_spec(const data::CarDatabase& database, const OnlineCar& car,
                                            std::string* error, const std::string& course) {
    if (car.kind == OnlineCar::kArcade) {
        return arcade_spec(database, car, error, course);
    }
    // This test comes after the arcade branch because an arcade car is found by its arcade label,
    // while the builds below start from `car.label`.
    if (database.car(car.label) == nullptr) {
        if (error != nullptr) {
            *error = "no car " + car.label + " here";
        }
        return std::nullopt;
    }
    if (car.kind == OnlineCar::kGarage) {
        return garage_spec(database, car, error);
    }
    return lobby_spec(database, car, error);
}

std::string lobby_setup_problem(const data::CarDatabase& database, const OnlineCar& car) {
    switch (car.kind) {
    case OnlineCar::kArcade:
        return arcade_setup_problem(database, car);
    case OnlineCar::kGarage:
        return garage_setup_problem(database, car.label, car.parts, car.settings);
    default:
        break;
    }
    // A car with neither choice is stock and has nothing to check. One with a choice but an
    // unknown label gives an empty answer as well.
    const bool chosen = car.tires >= 0 || car.tuned.has_value();
    if (chosen && database.car(car.label) != nullptr) {
        return chosen_setup_problem(database, car);
    }
    return {};
}

}  // namespace trov::game
