/*
 * Finds a mod event by code, then the race at the same place in its list.
 */
#include "data/database/mod_event_race.h"

#include <algorithm>

#include "data/database/car_database.h"

namespace trov::data {

const ModEventRace* mod_event_race(const CarDatabase& database, std::string_view code) {
    const ModEvent* event = database.mod_event(code);
    if (!event) {
        return nullptr;
    }
    // Ids and races pair up by position, so the shorter list sets the limit.
    const std::size_t races = std::min(event->race_ids.size(), event->races.size());
    for (std::size_t i = 0; i < races; ++i) {
        if (event->race_ids[i] == code) {
            return &event->races[i];
        }
    }
    return nullptr;
}

}  // namespace trov::data
