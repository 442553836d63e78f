/*
 * Turns a car source into the equipment for the simulation. A source with parts of its own is
 * built on the label's base car, with or without settings; one without parts is looked up by its
 * label alone. Either path gives nullopt for a label that it cannot place, and exact_equipment
 * puts that into the error text.
 */
#include "sim/field/source/car_source.h"

#include "data/database/car_database.h"
#include "sim/event/base_car.h"
#include "sim/field/source/arcade_car.h"

namespace trov::race {
namespace {

using data::TableId;
using sim::exact::Equipment;

/// An arcade car that the player has set up keeps the power that the arcade gives it.
void keep_arcade_power(const data::CarDatabase& db, const std::string& label,
                       Equipment& equipment) {
    constexpr std::size_t kPower = 266;
    for (const data::CarVariant& entry : db.arcade_cars) {
        // The size test keeps the two-byte read at offsets 266 and 267 inside the record; a
        // shorter record leaves the power alone. If several entries share the label, the last one
        // that is long enough wins.
        if (entry.label == label && entry.record.size() >= kPower + 2) {
            equipment.power_override = read_u16(entry.record, kPower);
        }
    }
}

std::optional<Equipment> with_own_parts(const data::CarDatabase& db, const ExactCarSource& source) {
    const std::string base = exact_base_car(db, source.label);
    if (base.empty()) {
        return std::nullopt;
    }
    // Parts without settings are fitted as stock, and that path leaves before keep_arcade_power,
    // so the arcade's power is carried over only for a car that has been set up.
    if (!source.settings) {
        return sim::exact::stock_equipment(db, base, *source.parts);
    }
    Equipment equipment = sim::exact::make_equipment(db, base, *source.parts, *source.settings);
    keep_arcade_power(db, source.label, equipment);
    return equipment;
}

Equipment arcade_equipment(const data::CarDatabase& db, const data::CarVariant& entry, int stage) {
    Equipment equipment = sim::exact::variant_equipment(db, entry);
    // A negative stage, which is the default of `ExactCarSource::tire`, keeps the tyres that came
    // with the entry.
    if (stage < 0) {
        return equipment;
    }
    for (const TableId table : {TableId::front_tire, TableId::rear_tire}) {
        std::uint64_t& tyre = equipment.fitted(table);
        // Reading the fitted tyre through a reference lets value_or fall back to it when the
        // database has no tyre of this stage.
        tyre = arcade_tyre(db, table, exact_base_car(db, entry.label), stage).value_or(tyre);
    }
    return equipment;
}

std::optional<Equipment> as_listed(const data::CarDatabase& db, const ExactCarSource& source) {
    // The order decides a label that is in more than one list: a variant comes before an arcade
    // car, and that before a plain car. `tire` matters only on the arcade branch.
    if (const data::CarVariant* variant = db.variant(source.label)) {
        return sim::exact::variant_equipment(db, *variant);
    }
    if (const data::CarVariant* entry = find_arcade_car(db, source.label)) {
        return arcade_equipment(db, *entry, source.tire);
    }
    if (const data::Car* car = db.car(source.label)) {
        return sim::exact::stock_equipment(db, source.label, car->parts);
    }
    return std::nullopt;
}

}  // namespace

std::optional<Equipment> exact_equipment(const data::CarDatabase& db, const ExactCarSource& source,
                                         std::string* error) {
    const auto equipment = source.parts ? with_own_parts(db, source) : as_listed(db, source);
    if (!equipment && error) {
        *error = "unknown car " + source.label;
    }
    return equipment;
}

}  // namespace trov::race
