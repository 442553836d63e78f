/*
 * Sorts the session's grid order into cars simulated here and cars that other machines run, then
 * fills the field's configuration and the online slot tables from them. Each car record is first
 * decoded, checked and resolved; a car that ends up without a label is logged and left out of
 * both. Slots count cars in the order they are added, so a slot is not a grid place, and the
 * player's own car has none. The slot tables run in parallel: one index means the same car in
 * each, so they are cleared, filled and sized together.
 */
#include "race/screen/online/online_field.h"

#include <optional>

#include "core/log/log.h"
#include "game/figures/power_figures.h"
#include "game/online/car/online_car_build.h"
#include "game/online/car/online_car_paint.h"
#include "game/online/car/online_car_record.h"
#include "game/online/car/online_car_spec.h"
#include "net/session/session.h"
#include "race/screen/online/online.h"
#include "sim/field/field_config.h"
#include "sim/field/source/online/online_source.h"

namespace trov::race_screen {
namespace {

// Stands in when no spec can be built from a record, so that the slot still has an entry in the
// top-speed table.
constexpr float kUnknownTopSpeed = 150;

/// A place on the grid and who holds it.
struct Seat {
    std::uint8_t id = 0;
    // Index in the session's grid order, from 0. Places are not closed up when a car is left out.
    std::int32_t place = 0;
};

/// What one participant's car record comes to on this machine.
struct Car {
    std::string label;  ///< empty: no car can be built here
    race::ExactCarSource source;
    sim::EngineCondition condition{};
    float top_speed = kUnknownTopSpeed;
    std::string name;
    std::int32_t paint = 0;   ///< The local paint index that draws it.
    std::int32_t chosen = 0;  ///< The paint its driver chose.
    std::string wheel;        ///< Mod wheels it wears; empty for its own.
};

/// The mod wheels that a participant's car wears: those its extra record names, else a garage
/// car's fitted wheels.
std::string wheel_of(const net::Session& session, std::uint8_t id, const game::OnlineCar& car) {
    // A missing extra record, one that does not decode and one with an empty wheel all fall
    // through to the garage rule below.
    if (const Bytes* bytes = session.car_extra(id)) {
        if (const auto extra = game::decode_online_car_extra(*bytes);
            extra && !extra->wheel.empty()) {
            return extra->wheel;
        }
    }
    return car.kind == game::OnlineCar::kGarage ? car.wheel : std::string();
}

std::string cpu_name(std::uint8_t id) {
    // Counts from 1 at id 128, so id 130 is shown as "CPU car 3".
    return "CPU car " + std::to_string(id - 127);
}

// Null for an id that is no CPU car's and for a CPU id beyond the end of the settings' list, so
// callers must test the result.
const net::Settings::CpuCar* cpu_record(const net::Session& session, std::uint8_t id) {
    if (!net::is_cpu_id(id)) {
        return nullptr;
    }
    const auto& cars = session.settings().cpu_cars;
    // CPU ids follow the list's order: the id two above the first one picks the entry at index 2.
    const std::size_t index = id - net::kFirstCpuId;
    return index < cars.size() ? &cars[index] : nullptr;
}

void no_car(const std::string& shown) {
    log_message(LogLevel::warning, "Online: %s has no car; its place stays empty", shown.c_str());
}

/// The car a participant's record stands for. Without a record that this disc can read there is
/// no car: the lobby's label alone names no build. A record that asks for parts, settings or
/// tyres the disc could never give is refused too, so that only cars the lobby would let race
/// reach the exact build.
Car resolve_car(const net::Session& session, const data::CarDatabase& database,
                const std::string& course, std::uint8_t id, const std::string& shown) {
    // The early returns below hand this back with its label still empty, which callers take to
    // mean that there is no car.
    Car out;
    const Bytes* bytes = session.car_info(id);
    if (bytes == nullptr) {
        return out;
    }
    const std::optional<game::OnlineCar> car = game::decode_online_car(*bytes);
    if (!car) {
        return out;
    }
    const std::string problem = game::lobby_setup_problem(database, *car);
    if (!problem.empty()) {
        log_message(LogLevel::warning, "Online: %s's car: %s", shown.c_str(), problem.c_str());
        return out;
    }
    const std::string base = game::online_car_base(database, *car);
    // A catalogue car found under the record takes precedence over the record's own label. The
    // label must be settled before the name, which falls back to it.
    out.label = base.empty() ? car->label : base;
    out.name = car->name.empty() ? out.label : car->name;
    out.paint = game::online_car_local_paint(database, *car, "");
    out.chosen = car->paint;
    out.wheel = wheel_of(session, id, *car);
    std::string error;
    // A failure here does not cost the participant its place: the label stays set, the error is
    // logged and the top speed remains at its default of 150.
    if (const auto spec = game::online_car_spec(database, *car, &error, course)) {
        out.top_speed = game::geared_top_speed(*spec);
    } else {
        log_message(LogLevel::warning, "Online: %s's car: %s", shown.c_str(), error.c_str());
    }
    // Without a catalogue car there is nothing to build exactly: source and condition keep their
    // defaults, and the label alone describes the car to the field.
    if (!base.empty()) {
        out.source = race::exact_online_source(database, *car, course, &out.condition);
    }
    return out;
}

// Appends one entry to each per-slot table. Leaving a table out would shift its entries for every
// later slot; tables that start with a fixed value are sized afterwards from net_ids.
void add_slot(Online& online, std::uint8_t id, std::string name, bool cpu, bool local,
              const Car& car) {
    // Copied here because the same string is moved into slot_names further down; the move has to
    // stay last.
    online.seats.names.push_back(name);
    online.seats.paints.push_back(car.paint);
    online.seats.chosen.push_back(car.chosen);
    online.seats.wheels.push_back(car.wheel);
    const float top_speed = car.top_speed;
    online.net_ids.push_back(id);
    online.slot_names.push_back(std::move(name));
    online.top_speeds.push_back(top_speed);
    online.is_cpu.push_back(cpu);
    online.local_cpu.push_back(local);
}

// The valid flag goes with the bytes, and add_remote_cars sets the matching pair by hand, so a CPU
// car has the same driver on the host and on the other machines.
race::DriverOverrides driver_of(const net::Settings::CpuCar& record) {
    race::DriverOverrides driver;
    driver.bytes = record.driver;
    driver.valid = true;
    return driver;
}

void clear_field(race::FieldConfig& config, const net::Session& session) {
    config.event_id.clear();
    config.opponents.clear();
    config.opponent_sources.clear();
    config.opponent_overrides.clear();
    config.opponent_events.clear();
    // Has to restart from 0, as add_local_cars counts up from here, one for each car it accepts.
    config.max_opponents = 0;
    config.local_slots.clear();
    config.pit_grid = true;
    config.battle_wear = session.settings().tire_wear ? 1 : 0;
}

void clear_slots(Online& online) {
    online.net_ids.clear();
    online.slot_names.clear();
    online.top_speeds.clear();
    online.is_cpu.clear();
    online.local_cpu.clear();
    online.cpu_state_seq.clear();
    online.cpu_finish_sent.clear();
    online.seats = {};
}

void add_local_cars(race::FieldConfig& config, Online& online, const net::Session& session,
                    const data::CarDatabase& database, const std::string& course,
                    const std::vector<Seat>& seats) {
    // The player's place goes in first, then one place per accepted CPU car, so opponents[i]
    // stands at local_slots[i + 1]. The player's slot must already be known here.
    if (!seats.empty()) {
        config.local_slots.push_back(config.player_slot);
    }
    for (const Seat& seat : seats) {
        const net::Settings::CpuCar* record = cpu_record(session, seat.id);
        const std::string shown = cpu_name(seat.id);
        const Car car = resolve_car(session, database, course, seat.id, shown);
        // Both are needed: the record supplies the driver and the label supplies the car. Skipping
        // before the first push keeps the opponent lists equally long.
        if (record == nullptr || car.label.empty()) {
            no_car(shown);
            continue;
        }
        config.opponents.push_back(car.label);
        config.opponent_sources.push_back(car.source);
        config.opponent_overrides.push_back(driver_of(*record));
        config.local_slots.push_back(seat.place);
        ++config.max_opponents;
        add_slot(online, seat.id, car.name, true, true, car);
    }
    // The player's own place alone leaves the grid as it comes.
    if (config.local_slots.size() < 2) {
        // Also reached when there were CPU seats but none of them gave a car.
        config.local_slots.clear();
    }
}

void add_remote_cars(race::FieldConfig& config, Online& online, const net::Session& session,
                     const data::CarDatabase& database, const std::string& course,
                     const std::vector<Seat>& seats) {
    for (const Seat& seat : seats) {
        const net::Player* player = session.player(seat.id);
        const net::Settings::CpuCar* record = cpu_record(session, seat.id);
        // Neither a player nor a CPU setting stands behind this id, so the seat is passed over
        // without a warning.
        if (player == nullptr && record == nullptr) {
            continue;
        }
        const bool cpu = net::is_cpu_id(seat.id);
        const std::string shown = player != nullptr ? player->name : cpu_name(seat.id);
        const Car car = resolve_car(session, database, course, seat.id, shown);
        if (car.label.empty()) {
            no_car(shown);
            continue;
        }
        race::FieldConfig::Remote remote;
        remote.name = car.label;
        remote.slot = seat.place;
        remote.car = car.source;
        remote.condition = car.condition;
        // CPU cars come this way on a machine that is not the host; players' cars carry no driver
        // overrides.
        if (cpu && record != nullptr) {
            remote.overrides = record->driver;
            remote.overrides_valid = true;
        }
        config.remotes.push_back(std::move(remote));
        // A CPU car goes by its car's name, a player by the player's own name.
        add_slot(online, seat.id, cpu ? car.name : shown, cpu, false, car);
    }
}

void size_tables(Online& online) {
    const std::size_t slots = online.net_ids.size();
    online.cpu_state_seq.assign(slots, 0);
    // Lies so far in the past that any interval measured from it has already run out.
    online.contact_report_time.assign(slots, -1e18);
    online.cpu_finish_sent.assign(slots, false);
    // Clearing before the resize makes each remote car start afresh; a resize alone would keep the
    // cars of an earlier race.
    online.remote_cars.clear();
    online.remote_cars.resize(slots);
}

void reset_state(Online& online, const net::Session& session) {
    // The host counts as seated even without an id of its own; any other machine needs one.
    const bool seated = session.hosting() || session.self_id() >= 0;
    // Phase 1 holds the race until everyone has loaded. With a closed session or no seat the phase
    // is 0 and solo is set, so the race runs at once on the frame clock.
    online.sync_phase = session.is_open() && seated ? 1 : 0;
    online.solo = !session.is_open() || !seated;
    online.ticks_run = 0;
    online.state_seq = 0;
    online.pad_count = 0;
    online.ghosted.clear();
    online.plausibility.clear();
    online.finish_times.clear();
    online.loaded_sent = false;
    online.finish_sent = false;
}

}  // namespace

void configure_online_field(race::FieldConfig& config, Online& online, const net::Session& session,
                            const data::CarDatabase& database, const std::string& course) {
    clear_field(config, session);
    clear_slots(online);
    std::vector<Seat> local;
    std::vector<Seat> remote;
    const Bytes& order = session.race().grid();
    for (std::size_t place = 0; place < order.size(); ++place) {
        const std::uint8_t id = order[place];
        const Seat seat{id, static_cast<std::int32_t>(place)};
        // An id from the grid is never negative, so without a seat nothing matches and the
        // player's place keeps its earlier value.
        if (id == session.self_id()) {
            config.player_slot = seat.place;
        } else if (net::is_cpu_id(id) && session.hosting()) {
            local.push_back(seat);
        } else {
            remote.push_back(seat);
        }
    }
    // Local cars take the lower slots. On a host whose grid is a player, a CPU car and itself,
    // player_slot is 2, local_slots is {2, 1}, the CPU car gets slot 0 and the other player slot
    // 1.
    add_local_cars(config, online, session, database, course, local);
    add_remote_cars(config, online, session, database, course, remote);
    // Needs the final number of slots, so it follows both add steps.
    size_tables(online);
    reset_state(online, session);
}

}  // namespace trov::race_screen
