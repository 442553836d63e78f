/*
 * Builds the rows of the rules page and of the allowed cars page, and holds the test of which cars
 * may enter the edited event. Both pages draw their state from `desk.edit`, and the functions in
 * the rows write back to it through the desk reference they capture. Changes to the event itself
 * are followed by `changed()`; the three filters are only page state and take effect when a list
 * is generated. `may_enter` is the shared test: the count and the generator run it with the
 * filters and without the list, the rules panel the other way round.
 */
#include <algorithm>

#include "game/online/car/online_car.h"
#include "game/online/car/online_car_build.h"
#include "game/online/car_rules.h"
#include "game/online/classes/car_classes.h"
#include "screens/event_creator/events/creator_data.h"
#include "screens/event_creator/pages/desk.h"

namespace trov::event_creator {
namespace {

// Place 0 stands for no limit. The values must rise, since `power_place` searches from the top and
// takes the first one that fits.
constexpr int kPowerSteps[] = {0, 100, 150, 200, 250, 300, 350, 400, 450, 500, 600, 700, 800};
// Must stay the index of the last entry of `kPowerSteps`: the search starts there and the clamp
// ends there.
constexpr int kLastPowerStep = 12;
// Indexed by the event's stored `cars` value, so the order is fixed by the data: a name moved here
// would be shown for another rule. The two tables below work the same way for drivetrain and
// aspiration.
constexpr const char* kTypeNames[] = {"Any", "Race and rally cars", "Tuned cars",
                                      "Stock road cars"};
constexpr const char* kDriveNames[] = {"Any", "FF", "FR", "4WD", "MR", "RR"};
constexpr const char* kEngineNames[] = {"Any", "NA", "Turbo"};
constexpr int kTunedCars = 2;
// The y at which the names of the list stop. Lines start at 42 and are 14 high, so the last one
// drawn is at 294 (19 lines, 38 names); the next would be at 308.
constexpr float kEntriesEnd = 304;

// Reduces the -10/+10 of L1/R1 to a single step, as the values here are too few for jumps of ten.
int sign(int step) {
    return step < 0 ? -1 : 1;
}

/// An enumerated rule stepped round through 0..largest.
void cycle(std::int32_t& value, int step, int largest) {
    // Adding `largest + 1` keeps the sum from going negative before the remainder. With largest 3,
    // 0 stepped back gives (0 - 1 + 4) % 4 = 3, and 3 stepped on gives 8 % 4 = 0.
    value = (value + sign(step) + largest + 1) % (largest + 1);
}

// The place of the largest step not above the limit: 320 gives place 5 (300), and anything below
// 100 gives place 0, no limit.
int power_place(int limit) {
    int place = 0;
    for (int i = kLastPowerStep; i >= 1; --i) {
        if (limit >= kPowerSteps[i]) {
            place = i;
            break;
        }
    }
    return place;
}

// One race on a course of surface 2 is enough to set the dirt rule for the whole event. A race
// whose course is not in the database counts as not dirt.
bool dirt_event(const Desk& desk) {
    return std::ranges::any_of(desk.edit.edited.races, [&](const data::ModEventRace& race) {
        for (const data::Course& course : desk.data.db.courses) {
            if (course.label == race.course && course.surface == 2) {
                return true;
            }
        }
        return false;
    });
}

std::string cars_text(std::size_t n) {
    return std::to_string(n) + (n == 1 ? " car" : " cars");
}

// The field is passed as a member pointer, so one function serves each enumerated rule and the
// press changes the event's current value, not the text made for this row. `largest` must match
// the last index of the name table the caller took `value` from.
Row rule_choice(Desk& desk, float y, const char* label, std::string value, const char* hint,
                std::int32_t data::ModEventDef::*field, int largest) {
    return {.kind = Row::Kind::choice,
            .label = label,
            .value = std::move(value),
            .hint = hint,
            .rect = {8, y, 310, 18},
            .change = [&desk, field, largest](int step) {
                cycle(desk.edit.edited.*field, step, largest);
                desk.edit.changed();
            }};
}

/// Cuts the list to what the disc's regulation records hold, and says so.
void trim_list(Desk& desk) {
    desk.edit.changed();
    auto& allowed = desk.edit.edited.allowed;
    const int capacity = desk.data.list_capacity();
    if (static_cast<int>(allowed.size()) > capacity) {
        // The message is put together before the resize, while the list still has its full size.
        // With 80 cars passing and room for 50 it reports 80, and then the first 50 in the order
        // of `desk.data.cars` stay.
        desk.edit.status = std::to_string(allowed.size()) + " cars pass; the list holds " +
                           std::to_string(capacity) + ": narrow the filters, or keep any car";
        allowed.resize(static_cast<std::size_t>(capacity));
    }
}

// Uses the same flags as the press of "Generate list", so the number on the button is what the
// press finds before `trim_list` cuts it.
int passing(Desk& desk) {
    int n = 0;
    for (std::size_t i = 0; i < desk.data.cars.size(); ++i) {
        n += may_enter(desk, i, true, false) ? 1 : 0;
    }
    return n;
}

void add_filter_rows(Desk& desk, std::vector<Row>& rows) {
    EditState& edit = desk.edit;
    rows.push_back({.kind = Row::Kind::choice,
                    .label = "Class",
                    .value = edit.class_filter == 0 ? std::string("Any")
                                                    : game::arcade_class_name(edit.class_filter),
                    .hint = "The arcade's classes; a car in no class list goes by its weight per "
                            "power",
                    .rect = {8, 26, 310, 18},
                    .change = [&desk](int step) {
                        int& filter = desk.edit.class_filter;
                        // Six values, 0 to 5. Adding 5 is a step back without going negative: 0
                        // becomes 5, and with 7 a 5 becomes 0.
                        filter = (filter + (step < 0 ? 5 : 7)) % 6;
                    }});
    rows.push_back(
        {.kind = Row::Kind::choice,
         .label = "Power limit",
         .value = edit.power_limit == 0 ? std::string("No limit")
                                        : "At most " + std::to_string(edit.power_limit) + " PS",
         .hint = "Peak power at the crank, as the dealers sell the car",
         .rect = {8, 44, 310, 18},
         .change = [&desk](int step) {
             // Stops at both ends instead of going round: at 800 a further step up stays at 800,
             // and at no limit a step down changes nothing.
             const int place =
                 std::clamp(power_place(desk.edit.power_limit) + sign(step), 0, kLastPowerStep);
             desk.edit.power_limit = kPowerSteps[place];
         }});
    rows.push_back({.kind = Row::Kind::choice,
                    .label = "Mod cars",
                    .value = edit.mods_filter ? "Included" : "Left out",
                    .hint = "Cars added by mods",
                    .rect = {8, 62, 310, 18},
                    .change = [&desk](int) { desk.edit.mods_filter = !desk.edit.mods_filter; }});
}

void add_list_rows(Desk& desk, std::vector<Row>& rows) {
    const int n = passing(desk);
    rows.push_back({.kind = Row::Kind::button,
                    .label = "Generate list (" + std::to_string(n) + (n == 1 ? " car)" : " cars)"),
                    .hint = "The list becomes the cars that pass the filters above and the "
                            "event's rules",
                    .rect = {8, 84, 220, 22},
                    .press =
                        [&desk] {
                            auto& allowed = desk.edit.edited.allowed;
                            // Starts from nothing, so cars added by hand are lost unless they pass
                            // too. If no car passes, the list ends empty, which `may_enter` reads
                            // as any car.
                            allowed.clear();
                            for (std::size_t i = 0; i < desk.data.cars.size(); ++i) {
                                if (may_enter(desk, i, true, false)) {
                                    allowed.push_back(desk.data.cars[i].id);
                                }
                            }
                            trim_list(desk);
                        },
                    .accent = true});
    const auto& allowed = desk.edit.edited.allowed;
    float y = 114;
    // The row is left out when the list is full, and the clear row then moves up into its place;
    // hence the running `y`.
    if (desk.data.list_capacity() > static_cast<int>(allowed.size())) {
        rows.push_back({.kind = Row::Kind::action,
                        .value = "Add a car",
                        .hint = "{Cross}: choose a car",
                        .rect = {8, y, 310, 18},
                        .press = [&desk] { open_cars(desk, Pick::allowed_car, 0, 0); }});
        y += 18;
    }
    if (!allowed.empty()) {
        rows.push_back({.kind = Row::Kind::action,
                        .value = "Clear the list (any car)",
                        .rect = {8, y, 310, 18},
                        .press = [&desk] {
                            desk.edit.edited.allowed.clear();
                            desk.edit.changed();
                        }});
    }
}

}  // namespace

// `car` is an index into `desk.data.cars` and must be in range. The event's own rules hold in each
// case; `use_filters` adds the three filters of the allowed page, and `use_list` also asks for the
// car's id on the list, where an empty list lets everyone through.
bool may_enter(Desk& desk, std::size_t car, bool use_filters, bool use_list) {
    const data::ModEventDef& event = desk.edit.edited;
    const game::OnlineCar online =
        game::online_car_from_db(desk.data.db, desk.data.cars[car].id, 0);
    const game::CarFacts& facts = desk.data.facts(car);
    game::CarRules rules;
    // Without the filters, mod cars pass; only the page's own filter can leave them out.
    rules.mods = true;
    // The event and the rule check number the car types differently: 3 becomes category 1, 1
    // becomes category 2, and the rest, tuned cars included, set no category.
    rules.category = event.cars == 3 ? 1 : event.cars == 1 ? 2 : 0;
    rules.drive = event.drivetrain;
    rules.aspiration = event.aspiration;
    rules.dirt = dirt_event(desk);
    if (use_filters) {
        rules.mods = desk.edit.mods_filter;
        rules.max_ps = desk.edit.power_limit;
        rules.car_class = desk.edit.class_filter;
    }
    // An event for tuned cars turns down each car here, as the cars tested come straight from the
    // database, so its count on the button is 0.
    if (!game::car_meets_rules(online, facts, rules, nullptr) || event.cars == kTunedCars) {
        return false;
    }
    if (use_list && !event.allowed.empty()) {
        return std::ranges::find(event.allowed, desk.data.cars[car].id) != event.allowed.end();
    }
    return true;
}

std::vector<Row> rule_rows(Desk& desk) {
    const data::ModEventDef& event = desk.edit.edited;
    std::vector<Row> rows;
    // The clamp only guards the name table against a stored value outside it; the event keeps that
    // value until the row is changed.
    rows.push_back(rule_choice(desk, 26, "Car type", kTypeNames[std::clamp(event.cars, 0, 3)],
                               "Race and rally cars, garage cars with any part or setting "
                               "changed, or stock road cars",
                               &data::ModEventDef::cars, 3));
    rows.push_back(rule_choice(desk, 44, "Drivetrain",
                               kDriveNames[std::clamp(event.drivetrain, 0, 5)],
                               "The car's drivetrain", &data::ModEventDef::drivetrain, 5));
    rows.push_back(rule_choice(desk, 62, "Engine", kEngineNames[std::clamp(event.aspiration, 0, 2)],
                               "NA engines, or turbocharged ones", &data::ModEventDef::aspiration,
                               2));
    rows.push_back(
        {.kind = Row::Kind::action,
         .label = "Cars allowed",
         .value = event.allowed.empty() ? std::string("Any") : cars_text(event.allowed.size()),
         .hint = "{Cross}: the list of the cars that may enter (by class, power, or one "
                 "by one)",
         .rect = {8, 80, 310, 18},
         .press = [&desk] { desk.edit.open_sub(Page::allowed); }});
    rows.push_back({.kind = Row::Kind::action,
                    .label = "Any car",
                    .hint = "Clears every rule above",
                    .rect = {8, 104, 310, 18},
                    .press = [&desk] {
                        // Resets the four rules of this page. The filters of the allowed page stay
                        // as they are, since they are not part of the event.
                        data::ModEventDef& edited = desk.edit.edited;
                        edited.drivetrain = 0;
                        edited.aspiration = 0;
                        edited.cars = 0;
                        edited.allowed.clear();
                        desk.edit.changed();
                    }});
    editing_buttons(desk, rows);
    return rows;
}

std::vector<Row> allowed_rows(Desk& desk) {
    std::vector<Row> rows;
    add_filter_rows(desk, rows);
    add_list_rows(desk, rows);
    editing_buttons(desk, rows);
    const auto& allowed = desk.edit.edited.allowed;
    for (std::size_t j = 0; j < allowed.size(); ++j) {
        const float y = 42 + 14.0f * static_cast<float>(j / 2);
        if (y >= kEntriesEnd) {
            break;
        }
        rows.push_back({.kind = Row::Kind::action,
                        .value = desk.data.car_name(allowed[j]),
                        .hint = "{Cross}: take it off the list",
                        .rect = {326 + 153.0f * static_cast<float>(j % 2), y, 153, 14},
                        .press =
                            [&desk, j] {
                                auto& list = desk.edit.edited.allowed;
                                // `j` is the place in the list when the row was made, which holds
                                // because rows are rebuilt each frame and one press removes one
                                // car.
                                list.erase(list.begin() + static_cast<std::ptrdiff_t>(j));
                                desk.edit.changed();
                            },
                        .plain = true});
    }
    return rows;
}

}  // namespace trov::event_creator
