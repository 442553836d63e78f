/*
 * Folds a course and the database records behind the cars into one 64-bit hash.
 * `exact_data_fingerprint` starts from the course's hash and hands over the entries in turn;
 * `add_car` then mixes the car, its electric drive and its parts, and follows tyres to the records
 * that they name. The result depends on order, so the same cars in other places give another
 * value.
 */
#include "sim/record/data_fingerprint.h"

#include <unordered_map>

#include "core/bytes/fnv.h"
#include "data/database/car_database.h"
#include "data/tables/part_layout.h"
#include "sim/program/builtin_tables.h"
#include "sim/race/race_course.h"
#include "sim/race/start/cars/electric_drive.h"
#include "sim/race/start/cars/start_entry.h"

namespace trov::race {
namespace {

using data::TableId;
using sim::exact::kProgramHashStart;

constexpr std::uint32_t kElectricTag = 0xE1EC7D01;
constexpr std::size_t kTireVariants = 3;

class Fingerprint {
public:
    Fingerprint(const data::CarDatabase& db, std::uint64_t start) : db_(db), hash_(start) {}

    std::uint64_t value() const { return hash_; }

    void add_car(const sim::exact::Equipment& equipment) {
        add_record(TableId::car, equipment.car);
        // Only electric cars take these steps, so the hash of any other car does not depend on the
        // drive's values.
        if (const sim::exact::ElectricDrive drive = electric_drive(&db_, equipment);
            drive.electric) {
            mix(kElectricTag);
            mix(drive.electric_torque.bits);
            mix(drive.electric_power.bits);
        }
        for (std::size_t index = 0; index < equipment.part.size(); ++index) {
            // The index of a part serves as its table's id, so the order of `equipment.part` must
            // match the first values of `TableId`.
            const auto table = static_cast<TableId>(index);
            const ByteSpan part = add_record(table, equipment.part[index]);
            if (table == TableId::front_tire || table == TableId::rear_tire) {
                add_tire_pieces(part);
            }
        }
    }

private:
    // One FNV-1a step over a whole 64-bit word instead of a byte; the product wraps modulo 2^64.
    void mix(std::uint64_t value) { hash_ = (hash_ ^ value) * kFnvPrime64; }

    /// Gives the record, which is empty when there is none.
    ByteSpan add_record(TableId table, std::uint64_t id) {
        // Id 0 and an id without a record both mix a zero. The step keeps the slot's place, so a
        // part followed by a gap differs from a gap followed by that part.
        const ByteSpan* record = id != 0 ? db_.record(table, id) : nullptr;
        if (!record) {
            mix(0);
            return {};
        }
        // The key is the span's address, so the database must give the same address for a record
        // as long as this object lives. A part that two cars share has its bytes hashed once but
        // is mixed in twice.
        const auto [known, is_new] = hashes_.try_emplace(record);
        if (is_new) {
            known->second = fnv1a64(*record, kProgramHashStart);
        }
        mix(known->second);
        return *record;
    }

    void add_tire_pieces(ByteSpan tire) {
        using namespace data::tire_field;
        // The empty record of a missing tyre ends here, so it adds nothing beyond the zero already
        // mixed.
        if (!fits(tire, kForces, kTireVariants * sizeof(std::uint64_t))) {
            return;
        }
        for (std::size_t variant = 0; variant < kTireVariants; ++variant) {
            const std::size_t step = variant * sizeof(std::uint64_t);
            add_record(TableId::tire_compound, read_u64(tire, kCompounds + step));
            add_record(TableId::tire_force_vol, read_u64(tire, kForces + step));
        }
        add_record(TableId::tire_size, read_u64(tire, kTireSize));
    }

    const data::CarDatabase& db_;
    std::uint64_t hash_;
    std::unordered_map<const ByteSpan*, std::uint64_t> hashes_;
};

}  // namespace

std::uint64_t exact_data_fingerprint(const data::CarDatabase& db,
                                     std::span<const sim::exact::StartEntry> entries,
                                     ByteSpan course_file,
                                     const std::shared_ptr<const sim::exact::RaceCourse>& course) {
    // Both sources must agree for the same course, or a replay's fingerprint would depend on
    // whether the course was loaded.
    Fingerprint fingerprint(db,
                            course ? course->fingerprint : fnv1a64(course_file, kProgramHashStart));
    for (const sim::exact::StartEntry& entry : entries) {
        fingerprint.add_car(entry.equipment);
    }
    return fingerprint.value();
}

}  // namespace trov::race
