/*
 * Turns the lobby's state into row texts and the player's input into changes or commands. row()
 * picks a builder by row id and reads its data from the Context, apart from the gearbox and assist
 * flags kept here. action() sends the host's rows to session_action(), which only returns a
 * Command, and the player's rows to car_action(), whose step functions write the new car, paint or
 * tyres into context.choice and return a Command for the screen to carry out. car_problem() judges
 * an entry against the rules for both the rows and the CPU lineup.
 */
#include "net/screens/online/rows/lobby_rows.h"

#include <algorithm>
#include <cctype>

#include "data/database/car_database.h"
#include "game/career/zv_mode.h"
#include "game/online/car/online_car_parts.h"
#include "game/online/car/online_car_tires.h"
#include "game/online/classes/car_classes.h"
#include "net/screens/lobby/parts/lobby_look.h"
#include "net/screens/online/rules/rules_in_force.h"
#include "net/session/session.h"
#include "screens/race_setup/opponent_grid.h"
#include "sim/spec/car_settings.h"

namespace trov {
namespace {

using Kind = LobbyRows::Command::Kind;

constexpr Color kWarning = lobby_look::kError;

std::string capitalised(std::string text) {
    if (!text.empty()) {
        // The cast to unsigned char is needed because toupper() is undefined for negative char
        // values, which bytes above 127 can be.
        text[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(text[0])));
    }
    return text;
}

const char* on_off(bool on) {
    return on ? "On" : "Off";
}

// An open session alone is not enough: until this machine hosts or has a player id of 0 or more,
// it does not count as joined.
bool joined(const LobbyRows::Context& context) {
    return context.session.is_open() &&
           (context.session.hosting() || context.session.self_id() >= 0);
}

bool has_cars(const LobbyRows::Context& context) {
    return !context.choice.cars.empty();
}

/// Whether the tyres the car races on are ones the rules allow; any tyre on dirt.
bool tires_allowed(const game::CarFacts& facts, const game::CarRules& rules) {
    if (rules.dirt) {
        return true;
    }
    // Bit n of the mask stands for tyre type n. With a mask of 0x005, types 0 and 2 pass, while
    // type 3 tests 0x008 and fails. The range check comes first so that the shift never gets a
    // negative or oversized count.
    const auto allowed = [&](int type) {
        return type >= 0 && type < 12 && (rules.tires & (1u << type)) != 0;
    };
    // A negative type means the tyre is unknown, and an unknown tyre is not held against the car.
    const bool front = facts.front_tire < 0 || allowed(facts.front_tire);
    const bool rear = facts.rear_tire < 0 || allowed(facts.rear_tire);
    return front && rear;
}

// The list must not be empty, since the first car's skill is read unchecked; cpu_row() calls this
// only when there are CPU cars.
std::string skill_text(const std::vector<net::Settings::CpuCar>& cars, bool vexlin) {
    const std::uint8_t first = cars.front().skill;
    const bool same = std::ranges::all_of(
        cars, [first](const net::Settings::CpuCar& car) { return car.skill == first; });
    return same ? OpponentGrid::skill_name(first, vexlin) : "Mixed skills";
}

}  // namespace

OnlineLobby::Layout LobbyRows::layout() {
    return {{cpu_cars},
            {tire_wear, car_rules, allowed_tires},
            {change_car, color, my_tires, car_setup, transmission, stability, traction}};
}

LobbyRow LobbyRows::row(std::int32_t id, Context& context) const {
    const bool empty = !has_cars(context);
    // These three rows read the chosen car, which does not exist while the list is empty, so they
    // get a placeholder here and their builders can rely on a car being there. The colour row is
    // left out because color_row() handles the empty list itself.
    if (empty && (id == change_car || id == my_tires || id == car_setup)) {
        LobbyRow none = lobby_row_of(id, "", "-", false, false);
        none.label = id == change_car ? "Change car" : id == my_tires ? "My tires" : "Car setup";
        return none;
    }
    const bool hosting = context.session.hosting();
    switch (id) {
    case cpu_cars:
        return cpu_row(context);
    case tire_wear:
        return wear_row(context);
    case car_rules: {
        game::CarRules summary = context.rules;
        // The allowed tyres have a row of their own, so the copy is opened to all twelve types
        // before the car rules are summed up. The rules in force stay untouched.
        summary.tires = 0x0FFF;
        LobbyRow rules_row =
            lobby_row_of(id, "Car rules", capitalised(game::car_rules_summary(summary)), true,
                         false, hosting ? "{Cross}: edit car rules" : "{Cross}: view car rules");
        rules_row.opens_page = true;
        return rules_row;
    }
    case allowed_tires: {
        LobbyRow tires =
            lobby_row_of(id, "Allowed tires", tire_rule_summary(context.rules), true, false,
                         hosting ? "{Cross}: set lobby tire restrictions"
                                 : "{Cross}: view lobby tire restrictions");
        tires.opens_page = true;
        return tires;
    }
    case change_car:
        return car_row(context);
    case color:
        return color_row(context);
    case my_tires:
        return tires_row(context);
    case car_setup:
        return setup_row(context);
    case transmission:
        return lobby_row_of(id, "Transmission", manual ? "Manual" : "Automatic", true, true);
    case stability:
        return lobby_row_of(id, "Stability (ASM)", on_off(asm_on), true, true);
    case traction:
        return lobby_row_of(id, "Traction (TCS)", on_off(tcs_on), true, true);
    default:
        return lobby_row_of(id, "", "", true, false);
    }
}

LobbyRow LobbyRows::cpu_row(const Context& context) const {
    const bool hosting = context.session.hosting();
    const std::vector<net::Settings::CpuCar>& cars = context.session.settings().cpu_cars;
    std::string value;
    if (cars.empty()) {
        // Only the host is told that the grid is full; a guest sees a plain "None" whatever the
        // room.
        value = hosting && context.room < 1 ? "None: the grid is full" : "None";
    } else {
        value = std::to_string(cars.size()) + " - " + skill_text(cars, context.vexlin);
    }
    return lobby_row_of(cpu_cars, hosting ? "Manage CPU cars" : "View CPU cars", value, true,
                        hosting && context.room > 0,
                        hosting ? "{Cross}: edit lineup   {Left/Right}: remove / add CPU cars"
                                : "{Cross}: view lineup");
}

LobbyRow LobbyRows::wear_row(const Context& context) const {
    const bool hosting = context.session.hosting();
    // The host reads its own switch, a guest the value in the session's settings. Only the host
    // gets an active row.
    const bool on = hosting ? context.host_tire_wear : context.session.settings().tire_wear;
    std::string hint;
    if (on) {
        hint = context.rules.dirt ? "No wear on dirt courses" : "Pit for fresh tires";
    }
    return lobby_row_of(tire_wear, "Tire wear", on_off(on), hosting, hosting, hint);
}

LobbyRow LobbyRows::car_row(Context& context) const {
    // The rules are checked here only once the player has joined. A problem takes the hint's place
    // even when the player is ready, and it alone turns the hint to the warning colour.
    const std::string problem = joined(context) ? car_problem(context, context.choice.car) : "";
    std::string hint = !problem.empty() ? problem
                       : context.ready  ? "Unready to change your car"
                                        : "{Cross}: choose a car";
    LobbyRow row = lobby_row_of(change_car, "Change car", entry_name(*context.choice.chosen()),
                                !context.ready, !context.ready, std::move(hint));
    if (!problem.empty()) {
        row.hint_color = kWarning;
    }
    return row;
}

// Gives no paint when there is no car, no paint source or an empty paint list, so callers have to
// handle the missing value.
std::optional<PaintInfo> LobbyRows::shown_paint(const Context& context) {
    if (!has_cars(context) || !context.paints) {
        return std::nullopt;
    }
    const PickerCar& entry = *context.choice.chosen();
    const std::vector<PaintInfo> paints = context.paints(entry);
    if (paints.empty()) {
        return std::nullopt;
    }
    const int last = static_cast<int>(paints.size()) - 1;
    // A garage entry shows the first paint of its list, whatever choice.paint holds. For other
    // entries the index is clamped: paint 7 in a list of 5 gives index 4, so the lookup stays in
    // range.
    const int shown = entry.garage_index >= 0 ? 0 : std::clamp(context.choice.paint, 0, last);
    return paints[static_cast<std::size_t>(shown)];
}

LobbyRow LobbyRows::color_row(Context& context) const {
    LobbyRow row;
    if (!has_cars(context)) {
        row = lobby_row_of(color, "Color", std::to_string(context.choice.paint + 1) + " of 1",
                           false, false);
        row.extra_width = 26;
        return row;
    }
    const PickerCar& entry = *context.choice.chosen();
    const std::optional<PaintInfo> shown = shown_paint(context);
    const std::string name = shown ? shown->name : std::string();
    if (entry.garage_index >= 0) {
        row =
            lobby_row_of(color, "Color", name.empty() ? "Garage car's paint" : name, false, false);
    } else {
        // Without a paint source the count falls back to 1. With paint index 1 in a list of five
        // the value ends in "2 of 5", because the index starts at 0 and the text at 1.
        const std::size_t count = context.paints ? context.paints(entry).size() : 1;
        std::string value = name.empty() ? "" : name + "  ";
        value += std::to_string(context.choice.paint + 1) + " of " + std::to_string(count);
        row = lobby_row_of(color, "Color", value, !context.ready, !context.ready);
    }
    row.extra_width = 26;
    return row;
}

LobbyRow LobbyRows::tires_row(Context& context) const {
    const game::OnlineCar& car = context.choice.lobby_car(context.sources);
    const game::CarFacts& facts = context.choice.lobby_facts(context.sources, car);
    std::string value = facts.front_tire < 0 ? "?" : game::tire_type_name(facts.front_tire);
    // The rear type is added only when it is known and differs from the front, so a car with the
    // same type all round shows one name.
    if (facts.rear_tire >= 0 && facts.rear_tire != facts.front_tire) {
        value += std::string(" / ") + game::tire_type_name(facts.rear_tire) + " (rear)";
    }
    // On dirt this is always true, so the row never takes the warning colour there, and the dirt
    // hint is chosen before the restriction is looked at.
    const bool allowed = tires_allowed(facts, context.rules);
    std::string hint;
    if (context.rules.dirt) {
        hint = "Every car uses dirt tires on this course";
    } else if (allowed) {
        hint = context.ready ? "Unready to change your tires"
                             : "{Left/Right}: choose among the allowed tires for your car";
    } else {
        hint = "These tires are restricted by the host";
    }
    LobbyRow row = lobby_row_of(my_tires, "My tires", value, !context.ready, !context.ready, hint);
    if (!allowed) {
        row.hint_color = kWarning;
    }
    return row;
}

LobbyRow LobbyRows::setup_row(Context& context) const {
    const data::CarDatabase& db = context.sources.db;
    const game::OnlineCar& car = context.choice.lobby_car(context.sources);
    const game::CarFacts& facts = context.choice.lobby_facts(context.sources, car);
    const bool tunable = game::online_car_tunable(db, car);
    std::string value = "Arcade settings";
    if (tunable) {
        const std::optional<data::PartIds> parts = game::online_car_parts(db, car);
        const std::optional<sim::CarSettings> settings = game::online_car_settings(db, car);
        if (parts && settings) {
            // The settings are compared by their text against the stock settings for the same car
            // and parts. A lobby tune that ends up with the stock text is therefore shown as
            // "Stock" and not as changed.
            const std::string stock =
                game::settings_text(sim::stock_settings(db, car.label, *parts));
            value = game::settings_text(*settings) == stock ? "Stock"
                    : context.choice.tune                   ? "Changed in the lobby"
                                                            : "The garage car's";
        } else {
            // Reached when the car counts as tunable but its parts or its settings could not be
            // had.
            value = "-";
        }
    }
    // Changed settings alone do not block a car; the rules must also ask for stock settings.
    const bool blocked = context.rules.stock_settings && facts.changed_settings;
    std::string hint;
    if (tunable) {
        hint = blocked ? "The host allows stock settings only" : "{Cross}: adjust settings";
    }
    LobbyRow row = lobby_row_of(car_setup, "Car setup", value, tunable, false, hint);
    row.opens_page = true;
    if (blocked) {
        row.hint_color = kWarning;
    }
    return row;
}

// Once joined, the chosen car gets the full check of car_problem(). Before that only the tyres and
// the changed settings are looked at, so an empty result there does not mean that the car meets
// the other rules.
std::string LobbyRows::car_warning(Context& context) const {
    if (joined(context)) {
        return car_problem(context, context.choice.car);
    }
    if (!has_cars(context)) {
        return {};
    }
    const game::OnlineCar& car = context.choice.lobby_car(context.sources);
    const game::CarFacts& facts = context.choice.lobby_facts(context.sources, car);
    if (!tires_allowed(facts, context.rules)) {
        return "These tires are not allowed here";
    }
    const bool tunable = game::online_car_tunable(context.sources.db, car);
    if (tunable && facts.changed_settings && context.rules.stock_settings) {
        return "The host allows stock settings only";
    }
    return {};
}

// An index outside the list gives an empty text, the same as a car without a problem. Callers that
// must tell the two apart check the range first, as cpu_car_problem() does.
std::string LobbyRows::car_problem(Context& context, int index) {
    CarChoice& choice = context.choice;
    if (index < 0 || index >= static_cast<int>(choice.cars.size())) {
        return {};
    }
    std::string problem;
    // The chosen car is judged as it stands in the lobby, with the tyres and settings picked for
    // it. The returned text is what car_meets_rules() leaves in problem.
    if (index == choice.car) {
        const game::OnlineCar& car = choice.lobby_car(context.sources);
        const game::CarFacts& facts = choice.lobby_facts(context.sources, car);
        game::car_meets_rules(car, facts, context.rules, &problem);
        return problem;
    }
    // A car that is not chosen yet can still change its tyres, so one allowed type is enough. On
    // dirt the tyre mask does not apply and the test is skipped.
    if (!context.rules.dirt &&
        choice.allowed_tires(context.sources, index, context.rules.tires).empty()) {
        return "none of its tires are allowed";
    }
    game::CarRules any_tires = context.rules;
    // The tyres were dealt with above. Opening the mask to all types keeps the entry's present
    // tyres from failing a car that has an allowed alternative.
    any_tires.tires = 0x0FFF;
    const game::OnlineCar car = choice.car_at(context.sources, index, 0);
    game::car_meets_rules(car, choice.facts_at(context.sources, index), any_tires, &problem);
    return problem;
}

// Garage and mod cars are turned away before the rules are checked, so their reason is the one
// given even if they break a rule too.
std::string LobbyRows::cpu_car_problem(Context& context, int index) {
    const std::vector<PickerCar>& cars = context.choice.cars;
    if (index < 0 || index >= static_cast<int>(cars.size())) {
        return "no such car";
    }
    const PickerCar& entry = cars[static_cast<std::size_t>(index)];
    if (entry.garage_index >= 0) {
        return "garage cars can't be CPU cars";
    }
    if (entry.mod) {
        return "mod cars can't be CPU cars";
    }
    return car_problem(context, index);
}

std::string LobbyRows::entry_name(const PickerCar& entry) {
    // Only entries with an arcade label get their class name in front, as class, colon and car
    // name.
    if (!entry.arcade_label.empty()) {
        return std::string(game::arcade_class_name(entry.car_class)) + ": " + entry.name;
    }
    return entry.name;
}

LobbyRows::Command LobbyRows::action(std::int32_t id, int dx, bool cross, Context& context) {
    switch (id) {
    case cpu_cars:
    case tire_wear:
    case car_rules:
    case allowed_tires:
        return session_action(id, dx, cross, context.session.hosting());
    case change_car:
    case color:
    case my_tires:
        return car_action(id, dx, cross, context);
    case car_setup:
        // The list is checked here because setup_command() looks up the chosen car without a check
        // of its own.
        return cross && has_cars(context) ? setup_command(context) : Command{};
    case transmission:
    case stability:
    case traction:
        // Left, right and Cross all flip the switch, whatever the size of dx, so a step of ten
        // flips it once. The player being ready does not block these rows.
        if (dx != 0 || cross) {
            bool& flag = id == transmission ? manual : id == stability ? asm_on : tcs_on;
            flag = !flag;
        }
        return {};
    default:
        return {};
    }
}

// Changes no state itself. Guests can open the three pages with Cross, but only the host gets
// push_settings.
LobbyRows::Command LobbyRows::session_action(std::int32_t id, int dx, bool cross, bool hosting) {
    Command command;
    switch (id) {
    case cpu_cars:
        if (cross) {
            command.kind = Kind::open_cpu_page;
        } else if (hosting && dx != 0) {
            command.kind = Kind::push_settings;
            command.cpu_step = true;
            // Here cpu_count is a step and not a total, which cpu_step marks. A dx of 10 still
            // becomes 1, so one press moves the lineup by one car.
            command.cpu_count = dx < 0 ? -1 : 1;
        }
        return command;
    case tire_wear:
        if (hosting && (dx != 0 || cross)) {
            // The same kind as for the CPU row, but with cpu_step left false, which tells the two
            // apart.
            command.kind = Kind::push_settings;
        }
        return command;
    case car_rules:
        command.kind = cross ? Kind::open_rules_page : Kind::none;
        return command;
    case allowed_tires:
        command.kind = cross ? Kind::open_tires_page : Kind::none;
        return command;
    default:
        return command;
    }
}

LobbyRows::Command LobbyRows::car_action(std::int32_t id, int dx, bool cross, Context& context) {
    const bool changeable = has_cars(context) && !context.ready;
    switch (id) {
    case change_car:
        if (!changeable) {
            return {};
        }
        if (cross) {
            Command command;
            command.kind = Kind::open_car_picker;
            return command;
        }
        return dx != 0 ? step_car(context, dx) : Command{};
    case color:
        // Does not ask for a car in the list, unlike the other two rows, because step_paint() has
        // its own answer for the empty list.
        return dx != 0 && !context.ready ? step_paint(context, dx) : Command{};
    case my_tires:
        if ((dx != 0 || cross) && changeable) {
            // Cross alone counts as a step to the right, so step_tires() never gets a dx of 0.
            return step_tires(context, cross && dx == 0 ? 1 : dx);
        }
        return {};
    default:
        return {};
    }
}

// The car is tested before the career, so an arcade car gets its own message even when no career
// is running.
LobbyRows::Command LobbyRows::setup_command(const Context& context) {
    Command command;
    const game::OnlineCar car =
        context.choice.car_at(context.sources, context.choice.car, context.choice.paint);
    if (!game::online_car_tunable(context.sources.db, car)) {
        command.kind = Kind::error;
        command.text = "An arcade car races with the arcade's settings";
    } else if (!context.sources.career) {
        command.kind = Kind::error;
        command.text = "Car settings need a VI Vedu career";
    } else {
        command.kind = Kind::open_tune_page;
    }
    return command;
}

LobbyRows::Command LobbyRows::step_car(Context& context, int dx) {
    CarChoice& choice = context.choice;
    const int count = static_cast<int>(choice.cars.size());
    // Adding count after the first remainder brings negative results back into range. With 3 cars,
    // from car 0 and a dx of -10, the remainder is -1, which becomes 2, the last car. The list
    // must not be empty, or this divides by zero; car_action() sees to that.
    choice.car = ((choice.car + dx) % count + count) % count;
    // The paint index belongs to the previous car's list, so it starts again at the first paint.
    choice.paint = 0;
    return {Kind::new_car, {}, 0, false};
}

LobbyRows::Command LobbyRows::step_paint(Context& context, int dx) {
    CarChoice& choice = context.choice;
    if (!has_cars(context)) {
        choice.paint = 0;
        return {Kind::announce, {}, 0, false};
    }
    const PickerCar& entry = *context.choice.chosen();
    // A garage car keeps its own paint, so nothing changes and nothing is announced.
    if (entry.garage_index >= 0) {
        return {};
    }
    // At least 1, so that the remainder below never divides by zero when the paint list is empty.
    const int count =
        context.paints ? std::max(static_cast<int>(context.paints(entry).size()), 1) : 1;
    const int step = dx < 0 ? -1 : 1;
    // Wraps at both ends: with 5 paints, a step left from paint 0 gives 4, and a step right from 4
    // gives 0.
    choice.paint = ((choice.paint + step) % count + count) % count;
    return {Kind::announce, {}, 0, false};
}

LobbyRows::Command LobbyRows::step_tires(Context& context, int dx) {
    CarChoice& choice = context.choice;
    const std::vector<int> choices =
        choice.allowed_tires(context.sources, choice.car, context.rules.tires);
    if (choices.empty()) {
        return {Kind::error, "The host allows none of this car's tires", 0, false};
    }
    const data::CarDatabase& db = context.sources.db;
    const int current = game::online_car_tires(db, choice.lobby_car(context.sources));
    const auto at = std::ranges::find(choices, current);
    const int count = static_cast<int>(choices.size());
    int next = 0;
    // The tyres now on the car may be outside the allowed list. The first step then enters it at
    // one end: the last type when going left, the first when going right.
    if (at == choices.end()) {
        next = dx < 0 ? choices.back() : choices.front();
    } else {
        const int place = static_cast<int>(at - choices.begin());
        const int step = dx < 0 ? -1 : 1;
        // With allowed types 2, 5 and 7 and type 7 fitted, the place is 2; a step right gives 3,
        // which wraps to 0 and picks type 2.
        next = choices[static_cast<std::size_t>(((place + step) % count + count) % count)];
    }
    const int own =
        game::online_car_tires(db, choice.car_at(context.sources, choice.car, choice.paint));
    // Returning to the type that car_at() gives stores -1 instead of that type, so the choice
    // holds a tyre type only while it differs from the car's own.
    choice.tires = next == own ? -1 : next;
    return {Kind::announce, {}, 0, false};
}

}  // namespace trov
