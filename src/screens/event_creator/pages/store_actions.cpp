/*
 * Carries out what the event creator's buttons do: it makes, opens, stores and deletes events,
 * adds and removes races, and takes cars from the picker. All of it works on `edit.edited`, a copy
 * apart from `desk.events`, which is read anew only by a rescan. Steps that add a race or an
 * opponent push a snapshot first, which Cancel puts back, while leaving by Back keeps the edits. A
 * pending rescan waits until the player leaves the event or the list. The file also picks the row
 * builder for the open page and builds the list page and the shared buttons.
 */
#include <algorithm>

#include "app/app.h"
#include "core/log/log.h"
#include "game/data/zv_data.h"
#include "game/titles/event_titles.h"
#include "menu/files/career_page_names.h"
#include "screens/event_creator/events/creator_data.h"
#include "screens/event_creator/events/event_picture.h"
#include "screens/event_creator/events/event_store.h"
#include "screens/event_creator/pages/desk.h"
#include "screens/pickers/car/car_picker.h"
#include "screens/pickers/picker_sound.h"
#include "sim/event/opponent_pool.h"

namespace trov::event_creator {
namespace {

// One amount per place. `new_event` indexes this by the size of the event's `prizes`, so it needs
// at least as many entries.
constexpr std::int32_t kDefaultPrizes[] = {5000, 3000, 2000, 1000, 500, 250};
constexpr std::int32_t kDefaultBonus = 10000;
constexpr std::size_t kMaxRaces = 10;

// Needs at least one course on the disc, since it takes the first without asking.
data::ModEventRace first_course_race(const Desk& desk) {
    data::ModEventRace race;
    race.course = desk.data.courses.front().id;
    race.laps = 3;
    race.cars = -1;
    return race;
}

// Compares as unsigned, so the cap can use the full range: 5000 under a cap of 3000 gives 3000. A
// negative value would count as very large and come out as the cap.
std::int32_t capped(std::int32_t value, std::uint32_t cap) {
    return static_cast<std::int32_t>(
        std::min<std::uint32_t>(static_cast<std::uint32_t>(value), cap));
}

// Fills the event's opponents from an event of the disc. If there is no event of that name nothing
// is added, and `new_event` puts in a car itself.
void add_base_opponents(Desk& desk, const std::string& base) {
    const data::Event* event = desk.data.db.event(base);
    if (event == nullptr) {
        return;
    }
    for (std::size_t slot = 0; slot < event->entries.size(); ++slot) {
        if (desk.edit.edited.opponents.size() >= EditState::kMaxPool) {
            return;
        }
        const std::string& label = event->entries[slot];
        const data::CarVariant* variant = desk.data.db.variant(label);
        // Entries without a known variant, or whose car is not among the disc's cars, are passed
        // over.
        if (variant == nullptr || desk.data.car_index(variant->car) < 0) {
            continue;
        }
        // The colour belongs to the slot in the disc's event. After a skipped entry the slot and
        // the place in the new list differ, so the slot must be used here.
        const std::int32_t colour = race::pool_color_id(*event, static_cast<int>(slot));
        desk.edit.edited.opponents.push_back({label, static_cast<std::uint32_t>(colour)});
    }
}

/// What the disc cannot race: opponents of cars it lacks, races on courses it lacks.
void drop_unraceable(Desk& desk) {
    data::ModEventDef& event = desk.edit.edited;
    // Asks for the car behind the entry instead of comparing the entry's own text, as an entry may
    // name something other than a car id.
    const auto lacks = [&](const data::ModEventCar& entry) {
        return desk.data.car_index(entry_car(desk, entry)) < 0;
    };
    std::erase_if(event.opponents, lacks);
    for (data::ModEventRace& race : event.races) {
        // A race left without cars of its own draws from the event's opponents again, unless it is
        // in a championship, where it did so already.
        std::erase_if(race.opponents, lacks);
    }
    std::erase_if(event.races, [&](const data::ModEventRace& race) {
        return std::ranges::none_of(desk.data.courses,
                                    [&](const LobbyCourse& c) { return c.id == race.course; });
    });
    // The pages count on at least one race, so an event that lost them all gets the first course.
    if (event.races.empty()) {
        event.races.push_back(first_course_race(desk));
    }
}

// Replaces `desk.events` as a whole; indexes and references into the old list do not hold
// afterwards.
void rescan(Desk& desk) {
    desk.edit.rescan = false;
    desk.app.rescan_mods();
    desk.events = desk.store.read_events();
}

}  // namespace

// The car picker page has no rows of its own and gets an empty list.
std::vector<Row> build_rows(Desk& desk) {
    switch (desk.edit.page) {
    case Page::list:
        return list_rows(desk);
    case Page::event:
        return event_rows(desk);
    case Page::race:
        return race_rows(desk);
    case Page::pool:
        return pool_rows(desk);
    case Page::entry:
        return entry_rows(desk);
    case Page::prizes:
        return prize_rows(desk);
    case Page::points:
        return points_rows(desk);
    case Page::rules:
        return rule_rows(desk);
    case Page::allowed:
        return allowed_rows(desk);
    default:
        return {};
    }
}

// The order matters: "New event" first, then the events, then the back button. The side panel
// takes the cursor less one as the index of the event.
std::vector<Row> list_rows(Desk& desk) {
    std::vector<Row> rows;
    rows.push_back({.kind = Row::Kind::action,
                    .label = "New event",
                    .hint = "Make a new event for VI Vedu",
                    .rect = {8, 26, 310, 18},
                    .press = [&desk] { new_event(desk); },
                    .accent = true});
    for (std::size_t i = 0; i < desk.events.size(); ++i) {
        const data::ModEventDef& event = desk.events[i];
        const std::size_t races = event.races.size();
        std::string value = event.championship ? "Championship, " : "";
        value += std::to_string(races) + (races == 1 ? " race" : " races");
        // Keeps the index and not the event, so the press looks it up in `desk.events` as it is
        // then.
        rows.push_back({.kind = Row::Kind::action,
                        .label = event.title,
                        .value = std::move(value),
                        .hint = "{Cross}: edit   In VI Vedu: " +
                                game::league_title(desk.data.league_on_disc(event.league)),
                        .rect = {8, 44 + 18.0f * static_cast<float>(i), 310, 18},
                        .press = [&desk, i] { edit_event(desk, i); }});
    }
    rows.push_back(back_row(desk));
    return rows;
}

Row back_row(Desk& desk) {
    return {.kind = Row::Kind::button,
            .label = "< Back",
            .hint = desk.edit.page == Page::list ? "Back to the main menu" : "Back to your events",
            .rect = {6, 2, 64, 16},
            .press = [&desk] { go_back(desk); }};
}

void editing_buttons(Desk& desk, std::vector<Row>& rows) {
    rows.push_back({.kind = Row::Kind::button,
                    .label = "Cancel",
                    .hint = "Puts back what this page held when it opened",
                    .rect = {386, 318, 120, 22},
                    .press = [&desk] {
                        EditState& edit = desk.edit;
                        // Undoes the whole page at once by taking back the last snapshot. Without
                        // one the event stays as it is and the page only closes. The restored
                        // event counts as a change, as it differs from what was edited last.
                        if (!edit.snapshots.empty()) {
                            edit.edited = std::move(edit.snapshots.back());
                            edit.snapshots.pop_back();
                            edit.changed();
                        }
                        edit.go_to(edit.parent());
                    }});
    rows.push_back({.kind = Row::Kind::button,
                    .label = "Save",
                    .rect = {512, 318, 120, 22},
                    .press = [&desk] { desk.edit.close_sub(); },
                    .accent = true});
}

// Goes one level up: from the list out of the screen, from an event to the list, from any other
// page to the page above it.
void go_back(Desk& desk) {
    EditState& edit = desk.edit;
    picker_sound(desk.app, "cancel");
    edit.status.clear();
    if (edit.page == Page::list) {
        // The pending rescan runs before the screen is left, so the career sees the stored events.
        if (edit.rescan) {
            rescan(desk);
        }
        desk.app.pop();
        return;
    }
    if (edit.page == Page::event) {
        if (edit.rescan) {
            rescan(desk);
        }
        // Snapshots belong to one event. If they stayed, Cancel in the next event could put this
        // one back in its place.
        edit.snapshots.clear();
        edit.go_to(Page::list);
        return;
    }
    edit.close_sub();  // the edits stay
}

// Asks for a confirmation by a second press: the first only arms and returns false, the next
// disarms and returns true. The flag is one for the whole editor, shared by deleting an event and
// removing a race.
bool second_press(Desk& desk) {
    EditState& edit = desk.edit;
    if (!edit.armed) {
        edit.armed = true;
        picker_sound(desk.app, "cursor");
        return false;
    }
    edit.armed = false;
    return true;
}

void persist(Desk& desk) {
    // The store gets the facts about the disc as functions: the room on a course, and the disc
    // event that serves as the base.
    desk.store.persist(
        desk.edit,
        [&desk](const std::string& course) { return desk.data.course_room(desk.app, course); },
        [&desk](const data::ModEventDef& event) {
            // An event that lands in the custom league on this disc has no base event, which the
            // empty text stands for.
            if (desk.data.league_on_disc(event.league) == menu::page::kCustomLeague) {
                return std::string();
            }
            return desk.data.base_for(event.league, event.championship);
        },
        desk.picture, desk.icon);
}

void new_event(Desk& desk) {
    EditState& edit = desk.edit;
    CreatorData& data = desk.data;
    edit.edited = {};
    data::ModEventDef& event = edit.edited;
    // With three events the title is "My event 4". It is only a first title; stored events are
    // told apart by their id.
    event.title = "My event " + std::to_string(desk.events.size() + 1);
    // With fewer than two leagues to choose from, the league is left empty.
    event.league = data.leagues.size() >= 2 ? data.leagues.front() : std::string();
    for (std::size_t i = 0; i < event.prizes.size(); ++i) {
        event.prizes[i] = capped(kDefaultPrizes[i], data.prize_cap);
    }
    event.bonus = capped(kDefaultBonus, data.bonus_cap);
    data::ModEventRace race = first_course_race(desk);
    // Prefers this course where the disc has it and keeps the 3 laps; otherwise the first course
    // stays.
    if (std::ranges::any_of(data.courses,
                            [](const LobbyCourse& c) { return c.id == "crestpark"; })) {
        race.course = "crestpark";
    }
    event.races.push_back(std::move(race));
    // Must come after the league is set, because the base event is looked up by it.
    add_base_opponents(desk, data.base_for(event.league, false));
    // An event needs someone to race against. This takes the first car, so the disc must have at
    // least one.
    if (event.opponents.empty()) {
        event.opponents.push_back({data.cars.front().id, data::kDrawnPaint});
    }
    // An empty id marks an event that has not been stored yet, and the pictures are opened without
    // a folder for the same reason.
    edit.edited_id.clear();
    desk.picture.open(event, {});
    desk.icon.open(event, {});
    edit.changed();
    edit.snapshots.clear();
    edit.go_to(Page::event);
    picker_sound(desk.app, "ok");
}

void edit_event(Desk& desk, std::size_t index) {
    EditState& edit = desk.edit;
    // A copy, so edits leave the list alone until the next rescan. `index` must be in range.
    edit.edited = desk.events[index];
    edit.edited_id = edit.edited.id;
    desk.picture.open(edit.edited, desk.store.mod_dir());
    desk.icon.open(edit.edited, desk.store.mod_dir());
    drop_unraceable(desk);
    // Cleared after `drop_unraceable`, so opening an event does not count as an edit even when
    // opponents or races were dropped from it.
    edit.dirty = false;
    edit.snapshots.clear();
    edit.go_to(Page::event);
    picker_sound(desk.app, "ok");
}

void delete_event(Desk& desk) {
    if (!second_press(desk)) {
        return;
    }
    EditState& edit = desk.edit;
    if (!desk.store.remove(edit.edited_id, desk.picture, desk.icon)) {
        // The event would come back at the next read: say so and keep it open.
        edit.status = "Could not delete the event";
        return;
    }
    // Logged before the id is cleared below.
    log_message(LogLevel::info, "Event creator: deleted %s", edit.edited_id.c_str());
    rescan(desk);
    // Nothing of the deleted event may be left to store, so the flag, the id and the snapshots all
    // go before the list is shown.
    edit.dirty = false;
    edit.edited_id.clear();
    edit.snapshots.clear();
    edit.go_to(Page::list);
    picker_sound(desk.app, "ok");
}

void add_race(Desk& desk) {
    EditState& edit = desk.edit;
    if (edit.edited.races.size() >= kMaxRaces) {
        return;
    }
    // Taken before the race is added, so Cancel on the race page removes it again.
    edit.snapshots.push_back(edit.edited);
    data::ModEventRace race;
    if (edit.edited.races.empty()) {
        race.course = desk.data.courses.front().id;
        race.laps = 3;
    } else {
        // A further race starts as the last one's course and laps; its own opponents are not
        // copied.
        race.course = edit.edited.races.back().course;
        race.laps = edit.edited.races.back().laps;
    }
    edit.edited.races.push_back(std::move(race));
    edit.changed();
    edit.race_index = static_cast<int>(edit.edited.races.size()) - 1;
    edit.go_to(Page::race);
    picker_sound(desk.app, "ok");
}

void remove_race(Desk& desk) {
    // Comes before the check for the last race, so the message about it shows on the second press.
    if (!second_press(desk)) {
        return;
    }
    EditState& edit = desk.edit;
    if (edit.edited.races.size() < 2) {
        edit.status = "An event needs a race: change this one instead";
        return;
    }
    // `race_index` must point at an existing race. The page then closes, because the race it was
    // showing is gone.
    edit.edited.races.erase(edit.edited.races.begin() + edit.race_index);
    edit.changed();
    edit.close_sub();
    picker_sound(desk.app, "ok");
}

// `pick` records what the car is for, as the picker does not know; `update_cars` reads it when the
// picker is done. A `car` below 0, for a car that was not found, opens at the first car.
void open_cars(Desk& desk, Pick pick, int car, int paint) {
    desk.edit.pick = pick;
    desk.car_picker.open(desk.app, desk.art, desk.data.db, desk.data.cars, std::max(car, 0), paint,
                         [](int, int) { return std::string(); });
    desk.edit.page = Page::car_picker;
    picker_sound(desk.app, "ok");
}

void update_cars(Desk& desk) {
    EditState& edit = desk.edit;
    const int result = desk.car_picker.update(desk.app);
    if (result == CarPicker::choosing) {
        return;
    }
    const Pick pick = edit.pick;
    // Set before the result is looked at, so a picker left without a choice also returns to the
    // page it was opened from.
    edit.page = pick == Pick::prize         ? Page::prizes
                : pick == Pick::opponent    ? Page::pool
                : pick == Pick::allowed_car ? Page::allowed
                                            : Page::entry;
    if (result != CarPicker::chosen) {
        return;
    }
    const int index = desk.car_picker.car();
    if (index < 0 || index >= static_cast<int>(desk.data.cars.size())) {
        return;
    }
    const std::string& id = desk.data.cars[static_cast<std::size_t>(index)].id;
    // The picker gives a paint as a place in the car's list; the event stores the colour's id.
    const int colour = desk.data.career->color_id(id, desk.car_picker.paint());
    data::ModEventDef& event = edit.edited;
    switch (pick) {
    case Pick::prize:
        // An existing slot is replaced. Any other slot value means a new prize car, added only
        // while the event's limit allows it.
        if (edit.prize_slot >= 0 && edit.prize_slot < static_cast<int>(event.prize_cars.size())) {
            event.prize_cars[static_cast<std::size_t>(edit.prize_slot)] = {id, colour};
        } else if (event.prize_cars.size() < prize_car_limit(event)) {
            event.prize_cars.push_back({id, colour});
        }
        break;
    case Pick::opponent:
        if (edit.pool().size() < EditState::kMaxPool) {
            edit.snapshots.push_back(event);  // Cancel on the entry takes the car out again
            edit.pool().push_back({id, static_cast<std::uint32_t>(colour)});
            // Read after the push, so it points at the new entry, which its page then opens for
            // editing.
            edit.entry_index = static_cast<int>(edit.pool().size()) - 1;
            edit.go_to(Page::entry);
        }
        break;
    case Pick::allowed_car:
        // A car already on the list, or one too many for it, is left out without a message.
        if (std::ranges::find(event.allowed, id) == event.allowed.end() &&
            static_cast<int>(event.allowed.size()) < desk.data.list_capacity()) {
            event.allowed.push_back(id);
        }
        break;
    default:
        // Puts the new car in the entry's place in the pool. The check covers an index that no
        // longer fits the pool.
        if (edit.entry_index >= 0 && edit.entry_index < static_cast<int>(edit.pool().size())) {
            edit.pool()[static_cast<std::size_t>(edit.entry_index)] = {
                id, static_cast<std::uint32_t>(colour)};
        }
        break;
    }
    edit.changed();
}

}  // namespace trov::event_creator
