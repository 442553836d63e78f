/*
 * Builds the page that lists a pool of opponents and the page that edits one of them. An entry's
 * car text is either "tune:" and the name of one of the event's tunes, a variant's id or a car's
 * id, and entry_car turns each form into the car behind it for the names, colors, versions and
 * facts. The open entry is known by entry_index within edit.pool(), and callbacks look it up again
 * when they run. Part rows exist only for a tune and change the tune itself, not the entry.
 */
#include <algorithm>
#include <cmath>

#include "app/ui/ui.h"
#include "game/data/zv_data.h"
#include "game/online/car/online_car.h"
#include "game/online/car/online_car_build.h"
#include "game/online/car_facts.h"
#include "game/shop/part_offers.h"
#include "mods/events/mod_events.h"
#include "screens/event_creator/events/creator_data.h"
#include "screens/event_creator/pages/car_entries.h"
#include "screens/event_creator/pages/desk.h"
#include "screens/pickers/picker_sound.h"
#include "sim/spec/car_settings.h"

namespace trov::event_creator {
namespace {

constexpr std::string_view kTune = "tune:";
// The lowest edge of a part row in the right column. From y 26 that leaves (314 - 26) / 18 = 16
// rows before the left column is used.
constexpr float kPartsBottom = 314;

bool is_tune(const data::ModEventCar& entry) {
    return entry.car.starts_with(kTune);
}

// Null both for an entry that is not a tune and for one whose tune the event lacks. The pointer
// leads into the event's tunes, so adding or erasing a tune can invalidate it.
const data::ModEventTune* tune_of(const Desk& desk, const data::ModEventCar& entry) {
    if (!is_tune(entry)) {
        return nullptr;
    }
    const std::string name = entry.car.substr(kTune.size());
    for (const data::ModEventTune& tune : desk.edit.edited.tunes) {
        if (tune.name == name) {
            return &tune;
        }
    }
    return nullptr;
}

data::ModEventTune* tune_of(Desk& desk, const data::ModEventCar& entry) {
    // as_const picks the overload above; without it this one would call itself without end. The
    // cast is sound because the caller's desk is not const.
    return const_cast<data::ModEventTune*>(tune_of(std::as_const(desk), entry));
}

std::string version_name(const Desk& desk, const data::ModEventCar& entry) {
    if (is_tune(entry)) {
        return "Your tune";
    }
    for (const Version& version : desk.data.versions(entry_car(desk, entry))) {
        if (version.id == entry.car) {
            return version.name;
        }
    }
    // An id that none of the car's versions has is shown as stock, and entry_name then adds
    // nothing to the car's name.
    return "Stock";
}

// Adds a tune without parts under the lowest free number: with "x_1" and "x_3" taken, car "x" gets
// "x_2". Returns the name without the "tune:" prefix, which the caller adds. The push can move the
// other tunes, so no pointer from tune_of may be kept across this call.
std::string new_tune(Desk& desk, const std::string& car) {
    auto& tunes = desk.edit.edited.tunes;
    for (int n = 1;; ++n) {
        std::string name = car + "_" + std::to_string(n);
        if (std::ranges::none_of(tunes,
                                 [&](const data::ModEventTune& t) { return t.name == name; })) {
            tunes.push_back({name, car, {}});
            return name;
        }
    }
}

data::PartIds entry_parts(const Desk& desk, const data::ModEventCar& entry) {
    const data::CarDatabase& db = desk.data.db;
    // From the most specific source to the least: the tune, the variant, then the car as sold. A
    // tune whose parts cannot be worked out goes on to the later lookups, and a car the disc does
    // not know gives no parts at all.
    if (const data::ModEventTune* tune = tune_of(desk, entry)) {
        if (const auto parts = data::mod_event_tune_parts(db, *tune)) {
            return *parts;
        }
    }
    if (const data::CarVariant* variant = db.variant(entry.car)) {
        return variant->parts;
    }
    if (const data::Car* car = db.car(entry_car(desk, entry))) {
        return car->parts;
    }
    return {};
}

// The last choice is the tuned one, so every tune maps to it whatever its name, and the loop
// leaves it out. An id that matches no choice lands there as well. The list must hold at least one
// choice, since the caller indexes with the result.
int version_index(const std::vector<Version>& choices, const data::ModEventCar& entry) {
    const int count = static_cast<int>(choices.size());
    if (entry.car.starts_with(kTune)) {
        return count - 1;
    }
    int current = count - 1;
    for (int i = 0; i < count - 1; ++i) {
        if (choices[static_cast<std::size_t>(i)].id == entry.car) {
            current = i;
        }
    }
    return current;
}

Row version_row(Desk& desk, const std::string& base) {
    // Needs an entry_index inside the pool; entry_rows checks that before it builds this row.
    data::ModEventCar& entry = desk.edit.pool()[static_cast<std::size_t>(desk.edit.entry_index)];
    const std::vector<Version> choices = desk.data.versions(base);
    const int current = version_index(choices, entry);
    return {.kind = Row::Kind::choice,
            .label = "Version",
            .value = choices[static_cast<std::size_t>(current)].name,
            .hint =
                "Stock, as one of this disc's races fields it, or tuned with parts of your "
                "choice",
            .rect = {8, 44, 310, 18},
            .change = [&desk, choices, current, base](int step) {
                const int count = static_cast<int>(choices.size());
                // Moves one place whatever the size of the step, and wraps: with 4 choices, a step
                // back from the first gives (0 - 1 + 4) % 4 = 3, the tuned one.
                const int next = step > 0 ? (current + 1) % count : (current - 1 + count) % count;
                // Looked up again by index, because a reference kept from the time the row was
                // built would dangle once the list's elements move.
                data::ModEventCar& edited =
                    desk.edit.pool()[static_cast<std::size_t>(desk.edit.entry_index)];
                const std::string& id = choices[static_cast<std::size_t>(next)].id;
                // An empty id marks the tuned choice, which gets a tune of its own each time it is
                // picked. Stepping away leaves the earlier tune in the event until
                // prepare_for_store drops it as unused, so coming back starts with a new tune
                // without parts.
                edited.car = id.empty() ? std::string(kTune) + new_tune(desk, base) : id;
                desk.edit.changed();
            }};
}

Row colour_row(Desk& desk, const std::string& base) {
    const data::ModEventCar& entry =
        desk.edit.pool()[static_cast<std::size_t>(desk.edit.entry_index)];
    const game::ZvData& career = *desk.data.career;
    const int count = career.color_count(base);
    // -1 stands for a paint drawn at the start. A set paint that is not among the car's colors is
    // treated as the first one, so stepping still has a place to start from.
    int current = -1;
    if (entry.paint != data::kDrawnPaint) {
        current = 0;
        for (int n = 0; n < count; ++n) {
            if (career.color_id(base, n) == static_cast<int>(entry.paint)) {
                current = n;
                break;
            }
        }
    }
    return {.kind = Row::Kind::choice,
            .label = "Color",
            .value = entry.paint == data::kDrawnPaint
                         ? std::string("Drawn at the start")
                         : Ui::clip(career.color_name_latin(entry.paint), 150),
            .hint = "Its paint, or one drawn at the race's start",
            .rect = {8, 62, 310, 18},
            .change = [&desk, base, count, current](int step) {
                // Position 0 is the drawn paint and 1 to count are the car's colors. With 5
                // colors, a step back from drawn gives (0 - 1 + 6) % 6 = 5, which is color index
                // 4, the last one.
                const int position = (current + 1 + (step < 0 ? -1 : 1) + count + 1) % (count + 1);
                data::ModEventCar& edited =
                    desk.edit.pool()[static_cast<std::size_t>(desk.edit.entry_index)];
                edited.paint = position == 0 ? data::kDrawnPaint
                                             : static_cast<std::uint32_t>(
                                                   desk.data.career->color_id(base, position - 1));
                desk.edit.changed();
            }};
}

Row place_row(Desk& desk) {
    const std::size_t size = desk.edit.pool().size();
    return {.kind = Row::Kind::choice,
            .label = "In the list",
            .value = std::to_string(desk.edit.entry_index + 1) + " of " + std::to_string(size),
            .hint =
                "{Left/Right}: earlier or later in the list (a grid as listed starts the cars "
                "in its order)",
            .rect = {8, 80, 310, 18},
            .change = [&desk](int step) {
                auto& list = desk.edit.pool();
                const int target = desk.edit.entry_index + (step < 0 ? -1 : 1);
                // The list does not wrap here: the first car cannot go earlier nor the last one
                // later, and such a press changes nothing.
                if (target < 0 || target >= static_cast<int>(list.size())) {
                    return;
                }
                std::swap(list[static_cast<std::size_t>(desk.edit.entry_index)],
                          list[static_cast<std::size_t>(target)]);
                // The index follows the car to its new place, so the page goes on showing the same
                // entry.
                desk.edit.entry_index = target;
                desk.edit.changed();
            }};
}

/// The category's parts that the tune's car can fit.
std::vector<const game::ShopItem*> offered_parts(const Desk& desk, const data::ModEventTune& tune,
                                                 const TuneCategory& category) {
    std::vector<const game::ShopItem*> offered;
    for (const game::ShopItem* item : category.items) {
        // Parts are looked up for the tune's own car, so the same category can offer different
        // stages, or none, from car to car. The pointers come from the categories, which are built
        // once for the process, so callbacks may keep them.
        if (game::find_part(desk.data.db, tune.car, item->goods)) {
            offered.push_back(item);
        }
    }
    return offered;
}

/// The last of the offered parts that the tune fits; -1 for none.
int fitted_part(const std::vector<const game::ShopItem*>& offered, const data::ModEventTune& tune) {
    int current = -1;
    for (std::size_t i = 0; i < offered.size(); ++i) {
        // A tune stores its parts by the shop item's name, which is why names and not goods are
        // compared here.
        if (std::ranges::find(tune.parts, offered[i]->name) != tune.parts.end()) {
            current = static_cast<int>(i);
        }
    }
    return current;
}

/// The next part row's place: down the right column while it has room, then down the left.
UiRect next_part_rect(float& right_y, float& left_y) {
    // The last right row starts at 296, since 296 + 18 = 314 still fits; the one after it goes to
    // the left column. Both heights are references, so each call moves its column on for the next
    // row.
    if (right_y + 18 <= kPartsBottom) {
        const UiRect rect{326, right_y, 306, 18};
        right_y += 18;
        return rect;
    }
    const UiRect rect{8, left_y, 310, 18};
    left_y += 18;
    return rect;
}

/// The tune named `tune_name` fits the offered part `step` away from `current`, or stock.
void step_part(Desk& desk, const std::vector<const game::ShopItem*>& offered, int current,
               const std::string& tune_name, int step) {
    for (data::ModEventTune& each : desk.edit.edited.tunes) {
        if (each.name != tune_name) {
            continue;
        }
        // Takes out every part this category offers before adding one, so the tune ends with at
        // most one of them. Parts of other categories stay.
        std::erase_if(each.parts, [&](const std::string& key) {
            return std::ranges::any_of(
                offered, [&](const game::ShopItem* item) { return item->name == key; });
        });
        const int n = static_cast<int>(offered.size());
        // Position 0 is stock and 1 to n are the offered parts. With 3 parts, a step on from the
        // last, current = 2, gives (3 + 1 + 4) % 4 = 0: stock again, and nothing is added.
        const int position = (current + 1 + (step < 0 ? -1 : 1) + n + 1) % (n + 1);
        if (position > 0) {
            each.parts.push_back(offered[static_cast<std::size_t>(position - 1)]->name);
        }
        break;
    }
    desk.edit.changed();
}

void add_part_rows(Desk& desk, std::vector<Row>& rows, float left_y) {
    const data::ModEventCar& entry =
        desk.edit.pool()[static_cast<std::size_t>(desk.edit.entry_index)];
    const data::ModEventTune* tune = tune_of(desk, entry);
    // A stock car or a variant has no parts to choose, so the page then ends with the rows above.
    if (tune == nullptr) {
        return;
    }
    float right_y = 26;
    for (const TuneCategory& category : tune_categories()) {
        const std::vector<const game::ShopItem*> offered = offered_parts(desk, *tune, category);
        // A category with nothing for this car gets no row and takes no place in the columns.
        if (offered.empty()) {
            continue;
        }
        const int current = fitted_part(offered, *tune);
        const UiRect rect = next_part_rect(right_y, left_y);
        // The callback keeps the tune's name rather than the pointer, which a later change to the
        // list of tunes could invalidate. step_part finds the tune again by this name.
        const std::string tune_name = tune->name;
        rows.push_back({.kind = Row::Kind::choice,
                        .label = category.name,
                        .value = current < 0
                                     ? std::string("Stock")
                                     : stage_name(offered[static_cast<std::size_t>(current)]->name),
                        .hint = "The tune shop's parts for this car",
                        .rect = rect,
                        .change = [&desk, offered, current, tune_name](int step) {
                            step_part(desk, offered, current, tune_name, step);
                        }});
    }
}

}  // namespace

// Takes the event as an argument, so it also works for events other than the edited one. A tune
// the event does not have gives an empty text; a text that is neither a tune nor a variant is
// returned as it is, without asking whether the disc has such a car.
std::string entry_car(const CreatorData& data, const data::ModEventDef& event,
                      const data::ModEventCar& entry) {
    if (is_tune(entry)) {
        const std::string name = entry.car.substr(kTune.size());
        for (const data::ModEventTune& tune : event.tunes) {
            if (tune.name == name) {
                return tune.car;
            }
        }
        return {};
    }
    if (const data::CarVariant* variant = data.db.variant(entry.car)) {
        return variant->car;
    }
    return entry.car;
}

std::string entry_car(const Desk& desk, const data::ModEventCar& entry) {
    return entry_car(desk.data, desk.edit.edited, entry);
}

std::string entry_name(const Desk& desk, const data::ModEventCar& entry) {
    std::string name = desk.data.car_name(entry_car(desk, entry));
    const std::string version = version_name(desk, entry);
    // Settled before the cut below, which would otherwise leave a bare comma after a stock car's
    // name.
    if (version == "Stock") {
        return name;
    }
    if (is_tune(entry)) {
        return name + ", tuned";
    }
    // Leaves out the first six characters of the version's name. The length is tested first
    // because substr throws when its start lies past the end.
    return name + ", " + (version.size() > 6 ? version.substr(6) : std::string());
}

std::string entry_facts(const Desk& desk, const data::ModEventCar& entry) {
    const std::string base = entry_car(desk, entry);
    game::OnlineCar car = game::online_car_from_db(desk.data.db, base, 0);
    car.kind = game::OnlineCar::kGarage;
    // The parts are set before the settings, which are worked out from them. Without this, a tune
    // or variant would be rated with the parts of the car it is based on.
    car.parts = entry_parts(desk, entry);
    // The base can be empty or unknown, as for an entry whose tune is gone; then no settings are
    // asked for.
    if (desk.data.db.car(base) != nullptr) {
        car.settings = sim::stock_settings(desk.data.db, base, car.parts);
    }
    const game::CarFacts facts = game::online_car_facts(desk.data.db, desk.data.career.get(), car);
    if (!facts.rated) {
        return {};
    }
    const double power = facts.power;
    // Turns the weight per PS back into a weight: 200 PS at 5 kg per PS gives 5 * 200 + 120 =
    // 1120, shown as "200 PS, 1120 kg". A car without a rating has left with an empty text before
    // this.
    const double weight = facts.kg_per_ps * power + 120;
    return std::to_string(std::lround(power)) + " PS, " + std::to_string(std::lround(weight)) +
           " kg";
}

std::vector<Row> pool_rows(Desk& desk) {
    std::vector<Row> rows;
    const auto& list = desk.edit.pool();
    // A full pool has no add row, so the limit is kept by not offering the action.
    if (list.size() < EditState::kMaxPool) {
        rows.push_back({.kind = Row::Kind::action,
                        .value = "Add a car",
                        .hint = "{Cross}: choose a car (then its version and color)",
                        .rect = {8, 26, 310, 18},
                        .press = [&desk] { open_cars(desk, Pick::opponent, 0, 0); }});
    }
    editing_buttons(desk, rows);
    for (std::size_t i = 0; i < list.size(); ++i) {
        // Two columns filled row by row: entries 0 and 1 share y 42 at x 326 and 479, and entry 2
        // starts the next line at y 56. The whole-number division i / 2 gives the line.
        rows.push_back({.kind = Row::Kind::action,
                        .value = std::to_string(i + 1) + ". " + entry_name(desk, list[i]),
                        .hint = "{Cross}: its version, color, parts and place in the list",
                        .rect = {326 + 153.0f * static_cast<float>(i % 2),
                                 42 + 14.0f * static_cast<float>(i / 2), 153, 14},
                        .press =
                            [&desk, i] {
                                desk.edit.entry_index = static_cast<int>(i);
                                desk.edit.open_sub(Page::entry);
                            },
                        .plain = true});
    }
    return rows;
}

std::vector<Row> entry_rows(Desk& desk) {
    std::vector<Row> rows;
    auto& list = desk.edit.pool();
    // An index outside the pool gives a page without rows. The row builders below index the pool
    // without checks of their own and rely on this one.
    if (desk.edit.entry_index < 0 || desk.edit.entry_index >= static_cast<int>(list.size())) {
        return rows;
    }
    const std::string base = entry_car(desk, list[static_cast<std::size_t>(desk.edit.entry_index)]);
    rows.push_back({.kind = Row::Kind::action,
                    .label = "Car",
                    .value = desk.data.car_name(base),
                    .hint = "{Cross}: another car",
                    .rect = {8, 26, 310, 18},
                    .press = [&desk, base] {
                        open_cars(desk, Pick::entry_car, desk.data.car_index(base), 0);
                    }});
    rows.push_back(version_row(desk, base));
    rows.push_back(colour_row(desk, base));
    // A single car has no other place to go, so its place row is left out. The left part rows then
    // start at 104 instead of 122, which is 24 below the last row in both cases.
    if (list.size() >= 2) {
        rows.push_back(place_row(desk));
    }
    add_part_rows(desk, rows, list.size() >= 2 ? 122 : 104);
    rows.push_back({.kind = Row::Kind::button,
                    .label = desk.edit.armed ? "Press again" : "Remove",
                    .hint = "Takes it out of the pool (press twice)",
                    .rect = {8, 318, 120, 22},
                    .press = [&desk] {
                        if (!second_press(desk)) {
                            return;
                        }
                        EditState& edit = desk.edit;
                        auto& pool = edit.pool();
                        // Only the entry goes; a tune it used stays in the event until the next
                        // store drops it. After the last entry is erased, entry_index points past
                        // the end, which is one more reason to leave this page at once.
                        pool.erase(pool.begin() + edit.entry_index);
                        edit.changed();
                        edit.close_sub();  // the entry page's parent is the pool
                    }});
    editing_buttons(desk, rows);
    return rows;
}

}  // namespace trov::event_creator
