/*
 * Finds a car in the arcade's list and builds its spec on tyres that suit the course. The course
 * may change the requested stage first; the final stage then picks one tyre record for the front
 * and one for the rear, and the parts with those tyres go to the spec builder. A name that is not
 * listed, or a spec that cannot be built, ends in nullopt.
 */
#include "sim/field/source/arcade_car.h"

#include "core/maths/numeric.h"
#include "data/database/car_database.h"
#include "data/tables/part_layout.h"
#include "sim/event/base_car.h"

namespace trov::race {
namespace {

using data::TableId;

using data::course_field::kDirtCategory;
using data::course_field::kTwinCategory;
using data::tire_field::kTwinClassOffset;

// The loop does not stop at a match, so a label listed more than once applies each match in turn:
// dirt replaces the stage with 12, twin adds its offset to whatever the stage is by then. A label
// that matches nothing keeps the stage as given.
int stage_on(const data::CarDatabase& db, const std::string& course_label, int stage) {
    for (const data::Course& course : db.courses) {
        if (course.label == course_label && course.surface == kDirtCategory) {
            stage = kDirtTyres;
        } else if (course.label == course_label && course.surface == kTwinCategory) {
            stage = wrapping_add(stage, kTwinClassOffset);
        }
    }
    return stage;
}

}  // namespace

std::optional<ArcadeCar> arcade_car(const data::CarDatabase& db, const std::string& name, int tyres,
                                    const std::string& course, std::string* error) {
    return arcade_car_on(db, name, tyres == 1 ? kDriftTyres : kRacingTyres, course, error);
}

std::optional<ArcadeCar> arcade_car_on(const data::CarDatabase& db, const std::string& name,
                                       int stage, const std::string& course, std::string* error) {
    const data::CarVariant* entry = find_arcade_car(db, name);
    if (!entry) {
        if (error) {
            *error = "not an arcade car: " + name;
        }
        return std::nullopt;
    }
    stage = stage_on(db, course, stage);
    const std::string base = exact_base_car(db, entry->label);
    data::PartIds parts = entry->parts;
    for (const TableId table : {TableId::front_tire, TableId::rear_tire}) {
        std::uint64_t& tyre = parts[data::slot_of(table)];
        // Front and rear fall back separately: an axle without a record for this stage keeps the
        // listed tyre, and the car is still built.
        tyre = arcade_tyre(db, table, base, stage).value_or(tyre);
    }
    std::optional<sim::CarSpec> spec = sim::build_car_spec(db, base, parts, error);
    if (!spec) {
        return std::nullopt;
    }
    // The stage handed back is the one after the course's change, even where a tyre fell back to
    // the listed one.
    return ArcadeCar{entry->label, base, stage, std::move(*spec)};
}

std::optional<std::uint64_t> arcade_tyre(const data::CarDatabase& db, TableId table,
                                         const std::string& car, int stage) {
    // The stage becomes a letter counted from 'a': racing 10 gives 'k', drift 11 gives 'l' and
    // dirt 12 gives 'm'. A front racing tyre is thus looked up by the hash of "ft_", the car's
    // label and "_k".
    const char letter = static_cast<char>('a' + static_cast<unsigned>(stage));
    const char* prefix = table == TableId::front_tire ? "ft_" : "rt_";
    const std::uint64_t id = db::id_hash(prefix + car + "_" + letter);
    return db.record(table, id) ? std::optional(id) : std::nullopt;
}

}  // namespace trov::race
