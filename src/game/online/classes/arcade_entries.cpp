/*
 * Finds an arcade entry by its label and the catalogue car beneath it. Both searches take the
 * first match in list order that leads to a known car, so an entry without one is passed over and
 * a later one can still match. The pointers they return lead into the database's own list.
 */
#include "game/online/classes/arcade_entries.h"

#include "data/database/car_database.h"

namespace trov::game {
namespace {

bool stands_on_a_car(const data::CarDatabase& database, const data::CarVariant& entry) {
    return !arcade_base(database, entry).empty();
}

// "_abc" is the hidden name of "abc". The size test comes first, so front() is never called on an
// empty label.
bool is_hidden_name_of(std::string_view entry_label, std::string_view label) {
    return entry_label.size() == label.size() + 1 && entry_label.front() == '_' &&
           entry_label.substr(1) == label;
}

}  // namespace

std::string arcade_base(const data::CarDatabase& database, const data::CarVariant& entry) {
    // An entry names a catalogue car, or a variant of one.
    if (database.car(entry.car) != nullptr) {
        return entry.car;
    }
    // Only one step is followed: a variant that names another variant gives an empty base.
    const data::CarVariant* variant = database.variant(entry.car);
    if (variant != nullptr && database.car(variant->car) != nullptr) {
        return variant->car;
    }
    return {};
}

const data::CarVariant* arcade_entry(const data::CarDatabase& database, std::string_view label) {
    for (const data::CarVariant& entry : database.arcade_cars) {
        if (entry.label == label && stands_on_a_car(database, entry)) {
            return &entry;
        }
    }
    return nullptr;
}

const data::CarVariant* arcade_variant(const data::CarDatabase& database, std::string_view label) {
    for (const data::CarVariant& entry : database.arcade_cars) {
        const bool named = entry.label == label || is_hidden_name_of(entry.label, label);
        if (named && stands_on_a_car(database, entry)) {
            return &entry;
        }
    }
    return nullptr;
}

}  // namespace trov::game
