/*
 * Overwrites a HUD already filled for the player with the values of the car a replay follows.
 * `followed_car_hud` takes the lap data first and stops there for the player's own car; for an
 * opponent it goes on to place, meters, telemetry, engine condition and map positions, all read
 * from the race field. Values that the field cannot supply are either reset or left as the HUD had
 * them, depending on the value. `FollowedCarName` is a separate cache, filled ahead of time, of
 * names looked up by car label.
 */
#include "race/screen/replays/followed_car_hud.h"

#include <algorithm>
#include <cmath>

#include "race/clock/interpolate.h"
#include "race/menus/results/result_texts.h"
#include "sim/field/race_field.h"
#include "sim/spec/engine_condition.h"

namespace trov::race_screen {
namespace {

/// Below this the telemetry has no steering to show.
constexpr std::int32_t kNoSteering = -999;
/// An odometer counts in units of two metres.
constexpr double kOdometerMetres = 2;

// Rejects -1, the player, and also an index past the last opponent, so the per-opponent reads that
// follow stay in range.
bool is_opponent(const FollowedCar& followed) {
    return followed.field && followed.car >= 0 &&
           followed.car < followed.field->opponents().count();
}

void take_laps(race::HudData& hud, const FollowedCar& followed, bool opponent) {
    // The field numbers the player -1, so any car that is not a valid opponent reads the player's
    // laps.
    const race::CarLaps laps = followed.field->car_laps(opponent ? followed.car : -1);
    if (opponent) {
        // The lap being driven, not the laps completed: with 2 done it shows 3, and before the
        // start it shows 0.
        hud.lap = laps.started ? laps.laps + 1 : 0;
        hud.lap_time = laps.current_lap;
        hud.best_lap = laps.best_lap;
        hud.wrong_way = laps.wrong_way;
    }
    hud.finished = laps.finished;
    // While the car still races, the running lap is added to the recorded time: 125.0 s and 30.5 s
    // show 155.5 s. A negative current lap counts as 0, so it cannot pull the total down.
    hud.total_time =
        laps.finished ? laps.record_time : laps.record_time + std::max(laps.current_lap, 0.0);
    hud.last_lap =
        followed.lap_times && !followed.lap_times->empty() ? followed.lap_times->back() : -1;
}

// The standings are in order of place, so the car at index 0 is first. A car that is not listed
// gets 0.
std::int32_t place_of(const race::RaceField& field, int car) {
    const std::vector<race::RaceField::Standing>& standings = field.standings();
    for (std::size_t i = 0; i < standings.size(); ++i) {
        if (standings[i].car == car) {
            return static_cast<std::int32_t>(i) + 1;
        }
    }
    return 0;
}

void take_meters(race::HudData& hud, const race::RaceField& field, int i, float fraction) {
    // Blends the last two tick states, so that the needles and the map position move smoothly
    // between ticks.
    const sim::VehicleState state =
        race::interpolate(field.opponents().prev_state(i), field.opponents().state(i), fraction);
    // A car rolling backwards still shows a positive speed.
    hud.speed_kmh = std::abs(state.speed_kmh);
    hud.rpm = state.rpm;
    hud.gear = state.gear;
    hud.x = state.position.x;
    hud.z = state.position.z;
    const sim::VehicleSetup& setup = field.opponents().setup(i);
    hud.rev_limit = setup.rev_limit;
    // Without a shift point of its own, a car is given one 500 rpm under its limit: a limit of
    // 8000 gives 7500.
    hud.shift_rpm = setup.shift_rpm > 0 ? setup.shift_rpm : setup.rev_limit - 500;
    hud.turbo = setup.turbo;
}

void take_telemetry(race::HudData& hud, const race::RaceField& field, int i) {
    // The HUD still holds the player's values here. These are cleared first because the telemetry
    // conditions below may not write them, and the player's steering or tyres would then show for
    // the opponent.
    hud.gearbox_mode = 1;
    hud.hint_gear = -1;
    hud.hint_blink = false;
    hud.lamp_red = 0;
    hud.lamp_green = 0;
    hud.gear_lit = true;
    hud.steering = 0;
    hud.accel = 0;
    hud.tyres_valid = false;
    hud.boost = 0;
    const sim::VehicleTelemetry& telemetry = field.opponents().telemetry(i);
    hud.boost = telemetry.boost;
    // A negative status leaves the lamps alone; a negative `ascc_status` beside a valid
    // `tcs_status` shows as 0.
    if (telemetry.tcs_status >= 0) {
        hud.lamp_amber = telemetry.tcs_status;
        hud.lamp_green = std::max(telemetry.ascc_status, 0);
    }
    if (telemetry.steer_pct >= kNoSteering) {
        // Turns a percentage into a fraction and flips its sign: 50 becomes -0.5.
        hud.steering = static_cast<float>(telemetry.steer_pct) / -100;
        hud.accel = telemetry.throttle_pedal;
    }
    if (telemetry.wear_on) {
        hud.tyres_valid = true;
        hud.tyres = telemetry.wear_level;
    }
}

void take_condition(race::HudData& hud, const race::RaceField& field, int i) {
    const std::optional<sim::EngineCondition> condition = field.opponents().condition(i);
    // 1500 units are 3000 m, so 3 km. A car without a condition shows 0 km and no worn oil.
    hud.odometer_km = condition ? condition->odometer * kOdometerMetres / 1000 : 0;
    hud.oil_worn = condition && sim::oil_worn(condition->oil);
}

// The followed car is left out, since it stands in the player's role on the map, and the player
// joins the others as the last entry.
void take_others(race::HudData& hud, const race::RaceField& field, int i, Vec3 player) {
    hud.others.clear();
    for (int k = 0; k < field.opponents().count(); ++k) {
        if (k != i) {
            const Vec3 at = field.opponents().state(k).position;
            hud.others.push_back({at.x, at.z});
        }
    }
    hud.others.push_back({player.x, player.z});
}

}  // namespace

void FollowedCarName::prepare(const data::CarDatabase& database,
                              std::span<const std::string> labels) {
    names_.clear();
    // A label that occurs twice is named once, because `of` finds the first entry.
    for (const std::string& label : labels) {
        of(database, label);
    }
}

// The reference points into `names_`. A later call that adds a name may move the entries, and
// `prepare` clears them, so neither the reference nor a view of it should be kept across such
// calls.
const std::string& FollowedCarName::of(const data::CarDatabase& database,
                                       const std::string& label) {
    const auto named = std::ranges::find(names_, label, &Named::label);
    if (named != names_.end()) {
        return named->name;
    }
    return names_.emplace_back(label, race::result_car_name(database, label, false)).name;
}

void followed_car_hud(race::HudData& hud, const FollowedCar& followed) {
    if (!followed.field) {
        return;
    }
    const bool opponent = is_opponent(followed);
    take_laps(hud, followed, opponent);
    if (!opponent) {
        return;
    }
    const race::RaceField& field = *followed.field;
    const int i = followed.car;
    hud.rank = place_of(field, i);
    take_meters(hud, field, i, followed.fraction);
    take_telemetry(hud, field, i);
    take_condition(hud, field, i);
    // An unknown top speed leaves the value that the HUD already has.
    if (followed.top_speed_kmh > 0) {
        hud.top_speed_kmh = followed.top_speed_kmh;
    }
    hud.trip_m = followed.trip_m;
    hud.car_name = followed.name;
    take_others(hud, field, i, field.player().state().position);
}

}  // namespace trov::race_screen
