/*
 * Keeps the lists of what mods add and the one set of mod loaders that the program shares.
 * Additions replace by key, and lookups walk the lists from the front.
 */
#include <algorithm>

#include "core/log/log.h"
#include "data/database/car_database.h"
#include "data/database/mod_loaders.h"

namespace trov::data {
namespace {

template <typename Item, typename Key>
void add_or_replace(std::vector<Item>& items, Item item, Key Item::*key) {
    // A replaced item keeps its position, so adding keys a, b, a leaves a, b with the newer a
    // first. An empty item is appended only when no key matches.
    const auto earlier = std::ranges::find(items, item.*key, key);
    (earlier != items.end() ? *earlier : items.emplace_back()) = std::move(item);
}

ModLoaders& loaders() {
    // Built on first use, so loaders can be installed even before other globals are set up.
    static ModLoaders installed;
    return installed;
}

}  // namespace

void install_mod_loaders(ModLoaders given) {
    loaders() = std::move(given);
}

const ModLoaders& mod_loaders() {
    return loaders();
}

void CarDatabase::add_mod_car(ModCar car) {
    add_or_replace(mod_cars, std::move(car), &ModCar::label);
}

void CarDatabase::add_mod_maker(ModMaker maker) {
    add_or_replace(mod_makers, std::move(maker), &ModMaker::key);
}

void CarDatabase::add_mod_event(ModEvent event) {
    add_or_replace(mod_events, std::move(event), &ModEvent::series);
}

const ModCar* CarDatabase::mod_car(std::string_view label) const {
    const auto found = std::ranges::find(mod_cars, label, &ModCar::label);
    return found != mod_cars.end() ? &*found : nullptr;
}

const ModEvent* CarDatabase::mod_event(std::string_view id) const {
    if (!id.starts_with('X')) {
        return nullptr;
    }
    for (const ModEvent& event : mod_events) {
        // The empty championship id of a single race can't match here, because `id` starts with
        // "X".
        if (event.championship_id == id ||
            std::ranges::find(event.race_ids, id) != event.race_ids.end()) {
            return &event;
        }
    }
    return nullptr;
}

bool CarDatabase::mod_course(std::string_view id) const {
    return std::ranges::find(mod_courses, id, &ModCourse::id) != mod_courses.end();
}

}  // namespace trov::data
