/*
 * Overwrites titles by series page, so run it once the disc's titles are in the map. A series
 * without events, or whose first event is no mod event, keeps its title.
 */
#include "data/database/car_database.h"
#include "game/data/catalog.h"
#include "game/titles/event_titles.h"

namespace trov::game {

void add_mod_event_titles(MenuTitles& titles, const Catalog& catalog,
                          const data::CarDatabase& database) {
    for (const RaceSeries& series : catalog.series) {
        if (series.events.empty()) {
            continue;
        }
        if (const data::ModEvent* event = database.mod_event(series.events.front())) {
            titles[series.page] = ascii_form(event->title);
        }
    }
}

}  // namespace trov::game
