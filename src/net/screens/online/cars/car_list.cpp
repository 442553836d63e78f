/*
 * Fills the list of cars the player can choose from and finds entries in it. build() puts the
 * garage first, then the sorted catalogue, then what the arcade callback appends, and resets the
 * caches that depend on the list. chosen, find and grid_car lead from an index or a label to an
 * entry, and the label searches go from the preferred kind of match to the looser ones.
 * course_length only reads the career's course records.
 */
#include <algorithm>

#include "data/database/car_database.h"
#include "disc/vfs.h"
#include "game/career/zv_mode.h"
#include "game/data/zv_data.h"
#include "game/titles/event_titles.h"
#include "net/screens/online/cars/car_choice.h"

namespace trov {
namespace {

// `owned.code` must be known to the database, as the lookup is dereferenced unchecked; build()
// tests it before calling. `index` is the place in the garage, not in the list, and lets car_at
// find the owned car again.
PickerCar garage_entry(const data::CarDatabase& db, const game::ZvMode& career,
                       const game::GarageCar& owned, int index) {
    const data::Car& known = *db.car(owned.code);
    PickerCar entry;
    entry.id = owned.code;
    entry.name =
        "Garage: " + game::ascii_form(known.latin_name.empty() ? known.label : known.latin_name);
    entry.model = career.dealer.model_of(owned);
    entry.garage_index = index;
    entry.mod = db.mod_car(owned.code) != nullptr;
    entry.maker = known.maker_name;
    entry.paint = owned.color;
    entry.wheel = owned.wheel;
    return entry;
}

std::vector<PickerCar> catalogue_entries(const data::CarDatabase& db, const Vfs& vfs) {
    std::vector<PickerCar> entries;
    for (const data::Car& known : db.cars) {
        const std::string model = db.model_of(known);
        // A car whose model has no file under cars/day/ is left out of the list.
        if (model.empty() || !vfs.exists("cars/day/" + model)) {
            continue;
        }
        PickerCar entry;
        entry.id = known.label;
        entry.mod = db.mod_car(known.label) != nullptr;
        entry.name = game::ascii_form(known.name.empty() ? known.label : known.name);
        if (entry.mod) {
            entry.name += " (mod)";
        }
        entry.model = model;
        entry.maker = known.maker_name;
        entries.push_back(std::move(entry));
    }
    // The names are sorted with their " (mod)" ending in place. The sort is not stable, so entries
    // of equal name have no fixed order.
    std::ranges::sort(entries, {}, &PickerCar::name);
    return entries;
}

}  // namespace

void CarChoice::build(const Sources& sources,
                      const std::function<void(std::vector<PickerCar>&)>& add_arcade) {
    cars.clear();
    if (sources.career) {
        const std::vector<game::GarageCar>& garage = sources.career->state.garage;
        for (std::size_t i = 0; i < garage.size(); ++i) {
            // Garage cars with an unknown code are passed over, so list and garage positions can
            // differ: with the second of three unknown, entries 0 and 1 carry garage indices 0 and
            // 2.
            if (sources.db.car(garage[i].code)) {
                cars.push_back(
                    garage_entry(sources.db, *sources.career, garage[i], static_cast<int>(i)));
            }
        }
    }
    if (sources.vfs) {
        std::vector<PickerCar> catalogue = catalogue_entries(sources.db, *sources.vfs);
        cars.insert(cars.end(), catalogue.begin(), catalogue.end());
    }
    if (sources.career && add_arcade) {
        add_arcade(cars);
    }
    // The two vectors must match `cars` in length and order, so they are refilled once the list is
    // complete. Clearing the key is enough to drop the cached lobby car. own_packages_ is left
    // alone, so packages already built are kept.
    facts_.assign(cars.size(), std::nullopt);
    tire_choices_.assign(cars.size(), std::nullopt);
    lobby_facts_.reset();
    car_cache_key_.clear();
    here_.clear();
}

const PickerCar* CarChoice::chosen() const {
    if (cars.empty()) {
        return nullptr;
    }
    // In a list of five, `car` 7 gives entry 4 and -1 gives entry 0. `car` itself is not
    // corrected, and car_at, which does not clamp, returns a default car for such an index.
    const int last = static_cast<int>(cars.size()) - 1;
    return &cars[static_cast<std::size_t>(std::clamp(car, 0, last))];
}

int CarChoice::find(const std::vector<PickerCar>& list, const std::string& label, int fallback) {
    const std::string underscored = "_" + label;
    // A mod car's arcade entry shares no package, so no machine without the mod could race it:
    // a mod car asked for by its label is the mod car itself.
    for (std::size_t i = 0; i < list.size(); ++i) {
        const PickerCar& entry = list[i];
        if (entry.mod && entry.garage_index < 0 && (entry.id == label || entry.id == underscored)) {
            return static_cast<int>(i);
        }
    }
    // Each pass covers the whole list before the next begins, so an arcade entry near the end
    // still wins over an earlier entry that matches by id or model.
    for (std::size_t i = 0; i < list.size(); ++i) {
        const std::string& arcade = list[i].arcade_label;
        if (!arcade.empty() && (arcade == label || arcade == underscored)) {
            return static_cast<int>(i);
        }
    }
    // In the order build() makes, a garage car with this label comes before the catalogue's entry
    // and is the one returned.
    for (std::size_t i = 0; i < list.size(); ++i) {
        const PickerCar& entry = list[i];
        if (entry.id == label || entry.id == underscored || entry.model == label) {
            return static_cast<int>(i);
        }
    }
    return fallback;
}

namespace {

int catalogue_entry(const std::vector<PickerCar>& cars, const std::string& label) {
    for (std::size_t i = 0; i < cars.size(); ++i) {
        if (cars[i].garage_index < 0 && !cars[i].mod && cars[i].id == label) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

/// The car a variant or alias of `label` stands on; empty when it has neither.
std::optional<std::string> base_of(const data::CarDatabase& db, const std::string& label) {
    if (const data::CarVariant* variant = db.variant(label)) {
        return variant->car;
    }
    for (const auto& [alias, car] : db.label_aliases) {
        // An alias pointing to a car the database does not have is skipped and the search goes on.
        if (alias == label && db.car(car)) {
            return car;
        }
    }
    return std::nullopt;
}

}  // namespace

int CarChoice::grid_car(const std::vector<PickerCar>& list, const data::CarDatabase& db,
                        const std::string& label) {
    const int direct = catalogue_entry(list, label);
    // A label the database knows ends the search even when its car is not listed: the result is
    // then -1, not some related car.
    if (direct >= 0 || db.car(label)) {
        return direct;
    }
    if (const std::optional<std::string> base = base_of(db, label)) {
        return catalogue_entry(list, *base);
    }
    const std::string underscored = "_" + label;
    if (db.car(underscored)) {
        return catalogue_entry(list, underscored);
    }
    // The last attempt treats the underscored label as a variant or alias, after it has failed as
    // a car of its own.
    if (const std::optional<std::string> base = base_of(db, underscored)) {
        return catalogue_entry(list, *base);
    }
    return -1;
}

unsigned CarChoice::course_length(const game::ZvData* zv, const std::string& course) {
    if (!zv) {
        return 0;
    }
    for (const auto& [key, list] : zv->arcade_courses) {
        for (const game::ZvData::ArcadeCourse& entry : list) {
            // A zero length counts as unknown, so a later record of the same course may still
            // supply it.
            if (entry.code == course && entry.value != 0) {
                return static_cast<unsigned>(entry.value);
            }
        }
    }
    return 0;
}

}  // namespace trov
