#include "disc/files/volume.h"
#include "fuzz/reader.h"
#include "sample/cars/database.h"
#include "sample/disc/memory_reader.h"
#include "sample/disc/volume_writer.h"
#include "sim/spec/car_spec.h"
#include "sim/spec/equipment.h"

namespace trov::fuzz {
namespace {

void use_cars(const data::CarDatabase& db) {
    for (const data::Car& car : db.cars) {
        db.summarize(car);
        db.parts_for(data::TableId::gear, car.label);
        if (const std::optional<sim::CarSpec> spec = sim::build_car_spec(db, car.label)) {
            spec->peak_power_kw();
            sim::showroom_top_speed(*spec);
        }
    }
    for (const data::CarVariant& variant : db.variants) {
        sim::exact::Equipment equipment = sim::exact::variant_equipment(db, variant);
        sim::exact::course_tires(db, equipment, 2);
    }
}

/// The input stands in for both archives of a PAL disc; the texts are the sample's.
void read_database(ByteSpan bytes) {
    static const sample::DatabaseWriter::Files kFiles = sample::sample_database().files("_eu");
    const ReadFn read = [&](const std::string& path) -> std::optional<Bytes> {
        if (path.starts_with("database/paramdb")) {
            return to_bytes(bytes);
        }
        return kFiles.contains(path) ? std::optional(kFiles.at(path)) : std::nullopt;
    };
    data::CarDatabase db;
    db.load(read, "_eu");
    use_cars(db);
}

/// The database's files in a volume, compressed as on a disc, so that changes reach the volume's
/// table, the inflater and the database's readers behind it together.
void read_compressed_volume(ByteSpan bytes) {
    sample::MemoryReader reader(to_bytes(bytes));
    const Volume volume(reader, 0, bytes.size(), "fuzz");
    data::CarDatabase db;
    db.load(volume, "_us");
    use_cars(db);
}

std::vector<Bytes> compressed_database(const Disc&) {
    sample::VolumeFiles files;
    for (auto& [path, bytes] : sample::sample_database().files("_us")) {
        files[path] = {std::move(bytes), sample::Storage::gzip};
    }
    return {sample::write_volume(files)};
}

void read_pool_or_index(ByteSpan bytes) {
    if (has_magic(bytes, "IDDB")) {
        db::IdIndex::parse(bytes);
    } else {
        db::StringTable::parse(bytes);
    }
}

const Registration kReaders({
    {"car-database", read_database, volume_files("database/paramdb")},
    {"compressed-database", read_compressed_volume, compressed_database},
    {"database-labels", read_pool_or_index, volume_files("database/.id_db")},
});

}  // namespace
}  // namespace trov::fuzz
