/*
 * Resolves a label to the car beneath it. Cars and variants are tried first and arcade labels only
 * after them, and both ways end in through_variant.
 */
#include "sim/event/base_car.h"

#include "data/database/car_database.h"

namespace trov::race {
namespace {

/// A variant's car. Every other label stands for itself.
const std::string& through_variant(const data::CarDatabase& db, const std::string& label) {
    // A label that names both a car and a variant counts as the car.
    const data::CarVariant* variant = db.car(label) ? nullptr : db.variant(label);
    return variant ? variant->car : label;
}

}  // namespace

const data::CarVariant* find_arcade_car(const data::CarDatabase& db, const std::string& label) {
    for (const data::CarVariant& arcade : db.arcade_cars) {
        // The first match in the list wins, with or without the underscore.
        if (arcade.label == label || arcade.label == "_" + label) {
            return &arcade;
        }
    }
    return nullptr;
}

std::string exact_base_car(const data::CarDatabase& db, const std::string& label) {
    if (db.car(label) || db.variant(label)) {
        return through_variant(db, label);
    }
    const data::CarVariant* arcade = find_arcade_car(db, label);
    // An arcade entry may name a variant, hence the second step.
    return arcade ? through_variant(db, arcade->car) : std::string();
}

}  // namespace trov::race
