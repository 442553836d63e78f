/*
 * Moves the editor between pages and picks the race or opponent list a page works on. open_sub
 * pushes a copy of the whole event and close_sub pops it without restoring it, so a sub-page has
 * to be closed once for each time it was opened, or the copies no longer match the pages.
 */
#include "screens/event_creator/events/edit_state.h"

namespace trov::event_creator {

void EditState::open_sub(Page to) {
    snapshots.push_back(edited);
    go_to(to);
}

void EditState::close_sub() {
    if (!snapshots.empty()) {
        snapshots.pop_back();
    }
    go_to(parent());
}

void EditState::go_to(Page to) {
    page = to;
    cursor = 0;
    armed = false;
}

Page EditState::parent() const {
    switch (page) {
    case Page::event:
        return Page::list;
    case Page::pool:
        // The opponents page has two parents: -1 leads back to the event, 0 or more to the race.
        return pool_race < 0 ? Page::event : Page::race;
    case Page::entry:
        return Page::pool;
    case Page::points:
        return Page::prizes;
    case Page::allowed:
        return Page::rules;
    case Page::course_picker:
        return Page::race;
    case Page::list:
        return Page::list;
    default:
        return Page::event;
    }
}

std::vector<data::ModEventCar>& EditState::pool() {
    // An index past the last race also falls back to the event's own list.
    if (pool_race >= 0 && pool_race < static_cast<int>(edited.races.size())) {
        return edited.races[static_cast<std::size_t>(pool_race)].opponents;
    }
    return edited.opponents;
}

const std::vector<data::ModEventCar>& EditState::pool() const {
    return const_cast<EditState*>(this)->pool();
}

data::ModEventRace& EditState::race() {
    // The correction is stored, and the event must have at least one race.
    if (race_index < 0 || race_index >= static_cast<int>(edited.races.size())) {
        race_index = 0;
    }
    return edited.races[static_cast<std::size_t>(race_index)];
}

std::size_t prize_car_limit(const data::ModEventDef& event) {
    if (event.championship || event.races.size() <= 1) {
        return 4;
    }
    return 1;
}

}  // namespace trov::event_creator
