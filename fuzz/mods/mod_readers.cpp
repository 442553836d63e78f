// A mod's car and event files, as a player may copy them from anywhere: a car is built on the
// sample's donor and raced as the showroom sizes it up.

#include "data/database/car_database.h"
#include "data/mod_files/mod_car_def.h"
#include "data/mod_files/mod_event_def.h"
#include "fuzz/reader.h"
#include "mods/cars/mod_cars.h"
#include "sample/cars/database.h"
#include "sim/spec/car_spec.h"

namespace trov::fuzz {
namespace {

/// The sample disc's database, read anew for each car, since a database is not copied.
void load_sample_cars(data::CarDatabase& db) {
    static const sample::DatabaseWriter::Files kFiles = sample::sample_database().files("_us");
    db.load(
        [](const std::string& path) -> std::optional<Bytes> {
            return kFiles.contains(path) ? std::optional(kFiles.at(path)) : std::nullopt;
        },
        "_us");
}

void read_mod_car(ByteSpan bytes) {
    std::string error;
    std::vector<std::string> warnings;
    const std::optional<data::ModCarDef> def =
        data::parse_mod_car(as_text(bytes), &error, &warnings);
    if (!def) {
        return;
    }
    data::CarDatabase db;
    load_sample_cars(db);
    if (!data::add_mod_car(db, *def, &error, nullptr)) {
        return;
    }
    db.decode();
    if (const std::optional<sim::CarSpec> spec = sim::build_car_spec(db, def->label)) {
        spec->peak_power_kw();
        sim::showroom_top_speed(*spec);
    }
}

void read_mod_event(ByteSpan bytes) {
    std::string error;
    std::vector<std::string> warnings;
    if (const auto def = data::parse_mod_event(as_text(bytes), "fuzz", &error, &warnings)) {
        data::format_mod_event(*def);
    }
}

std::vector<Bytes> car_seeds(const Disc&) {
    return {
        to_bytes("[car]\nlabel = fuzz_rs\nname = Fuzz RS\nmaker = Corvan\n"
                 "donor = arden_coupe_99\nyear = 2005\nprice = 46000\n[body]\nweight_kg = 1120\n"
                 "[powertrain]\npower_kw = 205\nmax_rpm = 8000\n"
                 "curve = 1000:180, 3000:260, 5000:300, 6500:295, 8000:250\n"
                 "[paints]\nRed = #C0282E\n")};
}

std::vector<Bytes> event_seeds(const Disc&) {
    return {to_bytes("[event]\nname = Fuzz Cup\ncourses = kartbay\nlaps = 2\n")};
}

const Registration kReaders({
    {"mod-car", read_mod_car, car_seeds},
    {"mod-event", read_mod_event, event_seeds},
});

}  // namespace
}  // namespace trov::fuzz
