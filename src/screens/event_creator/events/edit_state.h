#pragma once

#include <string>
#include <vector>

#include "data/mod_files/mod_event_def.h"

namespace trov::event_creator {

/// The pages of the event creator. The pickers sit above the page that opened them.
enum class Page : int {
    list = 0,
    event,
    race,
    pool,
    entry,
    prizes,
    points,
    rules,
    allowed,
    car_picker,
    course_picker,
};

/// What the car picker was opened for.
enum class Pick : int { none = 0, prize, opponent, entry_car, allowed_car };

/// The event being edited and where the player is in it: the page, its cursor, the race or
/// opponent list it edits, and the copies of the event taken as sub-pages opened, which their
/// Cancel puts back. A plain value owned by the screen. Main thread only.
struct EditState {
    static constexpr std::size_t kMaxPool = 32;

    data::ModEventDef edited;
    std::string edited_id;  ///< the file stem; empty until the event is first saved
    bool dirty = false;     ///< changed since it was last saved
    bool rescan = false;    ///< the mod folder was written; rescan when leaving the event
    std::vector<data::ModEventDef> snapshots;

    Page page = Page::list;
    int cursor = 0;
    bool armed = false;  ///< the first press of a press-twice row was made
    int race_index = 0;
    int pool_race = -1;  ///< -1 the event's own opponents, else that race's own
    int entry_index = -1;
    int prize_slot = 0;
    Pick pick = Pick::none;
    bool picking_icon = false;
    float rows_bottom = 26;  ///< below the prize rows, for the side panel
    std::string status;      ///< the footer's message in place of the row's hint

    // The allowed-cars page's filters: the screen's, never stored.
    int class_filter = 0;
    int power_limit = 0;
    bool mods_filter = true;

    /// Takes a copy of the event and opens a sub-page on its first row.
    void open_sub(Page to);
    /// Leaves a sub-page with its edits kept: drops the copy it took and goes to its parent.
    void close_sub();
    /// Another page, on its first row.
    void go_to(Page to);
    /// Where Triangle, Cancel and Save lead from the page shown.
    Page parent() const;
    /// The opponent list that the pool and entry pages edit.
    std::vector<data::ModEventCar>& pool();
    const std::vector<data::ModEventCar>& pool() const;
    /// The race the race page edits; the first one when `race_index` lies outside.
    data::ModEventRace& race();
    void changed() { dirty = true; }
};

/// The most prize cars the event can list: 4 for a championship or a single race, 1 for single
/// races of two races or more.
std::size_t prize_car_limit(const data::ModEventDef& event);

}  // namespace trov::event_creator
