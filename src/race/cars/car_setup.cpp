/*
 * Builds a stock car setup by starting from the defaults and overwriting only what the database
 * supplies. The car record is fetched first, because its part list yields the ids for the engine,
 * gearbox and sound lookups.
 */
#include "race/cars/car_setup.h"

#include "data/database/car_database.h"

namespace trov::race {
namespace {

using data::TableId;

void read_engine(const data::Engine& engine, CarSetup& setup) {
    // A nonzero b45 wins and counts in hundreds, so 72 gives 7200; failing that the last entry of
    // the rpm curve serves, and with neither the limit stays 7500.
    if (engine.b45 != 0) {
        setup.rev_limit = engine.b45 * 100;
    } else if (!engine.curve_rpm.empty()) {
        setup.rev_limit = engine.curve_rpm.back();
    }
}

void read_gearbox(const data::Gearbox& gearbox, CarSetup& setup) {
    for (std::size_t gear = 0; gear < gearbox.gears && gear < gearbox.ratios.size(); ++gear) {
        // Ratios that are not positive are skipped and the list closes up, so a position in
        // gear_ratios can differ from the database slot.
        if (gearbox.ratios[gear] > 0) {
            setup.gear_ratios.push_back(gearbox.ratios[gear]);
        }
    }
    if (gearbox.final_drive > 0) {
        setup.final_drive = gearbox.final_drive;
    }
}

}  // namespace

CarSetup car_setup_from_database(const data::CarDatabase& db, const std::string& label) {
    CarSetup setup;
    setup.label = label;
    const data::Car* car = db.car(label);
    if (!car) {
        return setup;
    }
    const auto part = [car](TableId table) { return data::part_id(car->parts, table); };
    setup.name = car->name;
    setup.model = db.model_of(*car);
    if (const std::optional<data::Engine> engine = db.engine(part(TableId::engine))) {
        read_engine(*engine, setup);
    }
    if (const std::optional<data::Gearbox> gearbox = db.gearbox(part(TableId::gear))) {
        read_gearbox(*gearbox, setup);
    }
    setup.wheels = wheel_spec_for_car(db, label).value_or(setup.wheels);
    setup.body_mod = body_mod_for_car(db, label, 0, data::CarScene::day);
    setup.engine_sound =
        db.engine_sound(part(TableId::engine), part(TableId::muffler), part(TableId::turbine_kit));
    return setup;
}

}  // namespace trov::race
