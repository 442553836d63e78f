/*
 * Runs the race behind a field and copies its cars into the views that the screen reads. Entries
 * are ordered as players, ghost, local opponents and remote cars, and the index members mark where
 * each group begins. For each step, keep_previous_states has to come before refresh, or the
 * previous state would be lost. refresh gathers the hits before it reads the cars, because
 * telemetry and impact are worked out from them.
 */
#include "sim/field/exact/cars/field_cars.h"

#include <cmath>

#include "core/log/log.h"
#include "data/database/car_database.h"
#include "sim/event/base_car.h"
#include "sim/field/views/car_views.h"

namespace trov::race {
namespace {

using ee::to_host;
using sim::exact::Car;
using sim::exact::ExactRace;

/// The race reports a hit between cars on a much smaller scale than one against a wall.
constexpr float kCarHitScale = 15000;

// Any standard exception from the race becomes a FieldError, so callers have one type to catch.
std::unique_ptr<ExactRace> start_race(const sim::exact::RaceSetup& setup) {
    try {
        return std::make_unique<ExactRace>(setup);
    } catch (const std::exception& failure) {
        throw FieldError(std::string("exact race: ") + failure.what());
    }
}

int find_ghost(const ExactRace& race, int humans) {
    // A ghost can only sit directly behind the players, so one entry decides.
    return humans < std::ssize(race.cars) && race.cars[humans].ghost ? humans : -1;
}

void pick_engine_sound(const data::CarDatabase& db, const sim::exact::Equipment& equipment,
                       CarFacts& facts) {
    using data::TableId;
    const data::EngineSoundPick sound =
        db.engine_sound(equipment.fitted(TableId::engine), equipment.fitted(TableId::muffler),
                        equipment.fitted(TableId::turbine_kit));
    facts.sound_id = sound.sound_id;
    facts.sound_byte = sound.variant;
    facts.sound_name = sound.bank;
}

// Fills the parts that are set once, at the start; read_car supplies the state and telemetry. A
// label with no known base car leaves the model name empty.
CarView describe(const RacePlan& plan, std::size_t entry, const Car& car) {
    const data::CarDatabase& db = *plan.setup.cars;
    CarView view;
    view.label = plan.labels[entry];
    if (const data::Car* base = db.car(exact_base_car(db, view.label))) {
        view.model = db.model_of(*base);
    }
    if (car.electric) {
        log_message(LogLevel::info, "Race (exact): %s is an electric mod car: the electric drive",
                    view.label.c_str());
    }
    view.setup = exact_setup(car);
    view.facts = exact_facts(car);
    pick_engine_sound(db, plan.setup.entries[entry].equipment, view.facts);
    return view;
}

}  // namespace

// Members are initialised in the order of their declaration, and each index here uses earlier
// ones, so the header's order matters. Two players, a ghost and eight cars in all, three of them
// remote, give `first_opponent` 3 and `first_remote` 5.
FieldCars::FieldCars(const RacePlan& plan)
    : race(start_race(plan.setup)),
      humans(plan.humans),
      shadow_index(find_ghost(*race, humans)),
      first_opponent(shadow_index < 0 ? humans : humans + 1),
      first_remote(race->cars.size() - plan.remotes),
      wear_on(race->constants.prep.wear.wear_limit != ee::kZero) {
    for (int entry = 0; entry < std::ssize(race->cars); ++entry) {
        // The view must be in the list, with its setup filled, before read_car uses it.
        views.push_back(describe(plan, entry, race->cars[entry]));
        race->set_posed(entry, entry >= first_remote);
        read_car(entry);
    }
    // Without this the previous states would stay blank until the next step.
    keep_previous_states();
}

std::int64_t FieldCars::opponent_entry(int opponent) const {
    return std::int64_t{first_opponent} + opponent;
}

bool FieldCars::is_local_opponent(std::int64_t entry) const {
    return entry >= first_opponent && entry < first_remote;
}

int FieldCars::field_index(int entry) const {
    if (entry == 0) {
        return RaceField::kPlayer;
    }
    // Opponents count from 0: with `first_opponent` 3, entry 5 is opponent 2.
    return entry == 1 && humans > 1 ? RaceField::kSecond : entry - first_opponent;
}

float FieldCars::lap_length() const {
    return to_host(race->course->query->length);
}

double FieldCars::distance(const Car& car) const {
    return std::fma(laps_done(car), double{lap_length()}, double{to_host(car.f3e4)});
}

CarLaps FieldCars::laps_of(int entry, double race_time) const {
    const Car& car = race->cars[entry];
    CarLaps laps = {.laps = laps_done(car),
                    .started = laps_begun(car) > 0,
                    .wrong_way = (car.x535 & sim::exact::kCarWrongWay) != 0,
                    .current_lap = std::max(race_time - seconds_of(car.x530), 0.0),
                    .best_lap = seconds_or_none(car.best_lap),
                    .distance = distance(car),
                    .finished = car.finished != 0};
    // The flow may hold fewer entries than there are cars; the others keep -1 and 0 for their
    // records.
    if (entry < std::ssize(race->flow.entries)) {
        laps.record_best = seconds_or_none(race->flow.entries[entry].best_record);
        laps.record_time = seconds_of(race->flow.entries[entry].total);
    }
    return laps;
}

void FieldCars::keep_previous_states() {
    for (CarView& view : views) {
        view.prev_state = view.state;
    }
}

void FieldCars::refresh() {
    collect_impulses();
    for (int entry = 0; entry < count(); ++entry) {
        read_car(entry);
    }
}

// Impulses describe one step only, so they are cleared first, along with what apply_impulse added.
// Wall hits add up, while for hits between cars the strongest counts: values of 0.01 and 0.02 give
// 300, not 450.
void FieldCars::collect_impulses() {
    contacts = 0;
    for (CarView& view : views) {
        view.wall_impulse = view.car_impulse = 0;
    }
    for (const sim::exact::Hit& hit : race->contacts.hits) {
        if (!has(hit.car)) {
            continue;
        }
        CarView& view = views[hit.car];
        if (hit.kind == sim::exact::Hit::kWall) {
            view.wall_impulse += to_host(hit.value);
        } else {
            view.car_impulse = std::max(view.car_impulse, to_host(hit.value) * kCarHitScale);
            ++contacts;
        }
    }
}

void FieldCars::read_car(int entry) {
    const Car& car = race->cars[entry];
    CarView& view = views[entry];
    exact_state(car, view.setup, view.state, &race->constants.later.tables);
    exact_telemetry(car, wear_on, view.wall_impulse, view.telemetry);
    // An impulse times the inverse mass is a change of speed, so the same blow counts for more on
    // a lighter car: 3,000 on a mass of 1,500 gives 2.
    view.impact = std::max(view.car_impulse, view.wall_impulse) * to_host(car.p.inv_mass);
}

void FieldCars::apply_impulse(int entry, float at_x, float at_z, float impulse_x, float impulse_z) {
    for (const float value : {at_x, at_z, impulse_x, impulse_z}) {
        if (!std::isfinite(value)) {
            return;
        }
    }
    // The screen's z axis runs against the race's second axis, so both the point and the impulse
    // change sign there.
    race->apply_impulse(entry, ee::from_host(at_x), ee::from_host(-at_z), ee::from_host(impulse_x),
                        ee::from_host(-impulse_z));
    // The race's hit list is not consulted here, so the view is raised directly; the value lasts
    // until the next refresh clears it.
    float& felt = views[entry].car_impulse;
    felt = std::max(felt, std::hypot(impulse_x, impulse_z));
}

}  // namespace trov::race
