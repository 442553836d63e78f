/*
 * Reads and writes the equipment in a console car record: the car's id, its part ids, its setting
 * words and the reference final ratio. Both directions share the same offsets, so a change to the
 * layout reaches both. Decoding has to fill in the parts before the settings, because the fitted
 * parts decide how many gear ratios count. The car is stored as a hash of its label, which only
 * the database can turn back into a name.
 */
#include "game/ps2save/car_equipment.h"

#include "core/bytes/byte_reader.h"
#include "data/database/car_database.h"
#include "disc/db/id_hash.h"
#include "sim/spec/gear_generator.h"

namespace trov::game {
namespace {

using data::TableId;

constexpr std::size_t kCarAt = 0;
constexpr std::size_t kPartsAt = 24;
constexpr std::size_t kSettingsAt = 240;
constexpr std::size_t kRefFinalAt = 428;
constexpr std::size_t kSetting47At = 432;
constexpr std::size_t kLastSettingsAt = 444;  // settings 48 to 51
constexpr std::size_t kGearSettings = 8;
constexpr std::int32_t kUnusedGear = -999;

/// Where setting word j lies: most in one run, the 48th after the reference final ratio, and the
/// last four after a gap.
std::size_t setting_offset(std::size_t j) {
    // Word 46 lies at 240 + 4 * 46 = 424. The reference final ratio takes 428, so word 47 lies at
    // 432, and words 48 to 51 run from 444 to the record's end at 460.
    if (j < 47) {
        return kSettingsAt + 4 * j;
    }
    if (j == 47) {
        return kSetting47At;
    }
    return kLastSettingsAt + 4 * (j - 48);
}

std::uint32_t u32_at(ByteSpan record, std::size_t at) {
    return ByteReader(record).seek(at).u32();
}

// Widens the sign of the low half: 0x0000FC19 gives -999, the unused gear, where a plain cast
// would give 64537.
std::int32_t low_16_signed(std::uint32_t word) {
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(word & 0xffff));
}

sim::CarSettings read_settings(ByteSpan record, const data::CarDatabase& database,
                               const data::PartIds& parts) {
    sim::CarSettings::Words words{};
    for (std::size_t j = 0; j < sim::kSettingWords; ++j) {
        const std::uint32_t word = u32_at(record, setting_offset(j));
        words[j] = j < kGearSettings ? low_16_signed(word) : static_cast<std::int32_t>(word);
    }
    sim::CarSettings settings = sim::CarSettings::from_words(words);
    const sim::GearGenerator gears = sim::gear_generator(database, parts);
    // With five gears, ratios 6 and 7 are overwritten with -999. If the parts give no valid
    // gearbox, the stored ratios stay as they were read.
    if (gears.valid && gears.gears + 1 <= 7) {
        for (std::int32_t gear = gears.gears + 1; gear <= 7; ++gear) {
            settings.gear_ratio[static_cast<std::size_t>(gear)] = kUnusedGear;
        }
    }
    return settings;
}

constexpr std::size_t kCarByteAt = 16;
/// The byte of the car's own record that the console keeps beside its id.
constexpr std::size_t kCarRecordByte = 241;

void write_settings(Bytes& bytes, std::size_t at, const sim::CarSettings& settings) {
    const sim::CarSettings::Words words = settings.words();
    for (std::size_t j = 0; j < sim::kSettingWords; ++j) {
        const auto word = static_cast<std::uint32_t>(words[j]);
        const std::uint32_t stored = j < kGearSettings ? (word & 0xffff) : word;
        store_le<std::uint32_t>(bytes, at + setting_offset(j), stored);
    }
}

}  // namespace

void encode_eq(Bytes& bytes, std::size_t at, const CarEquipment& equipment,
               const data::CarDatabase& database) {
    const std::uint64_t id = db::id_hash(equipment.car);
    store_le<std::uint64_t>(bytes, at + kCarAt, id);
    const ByteSpan* record =
        database.car(equipment.car) ? database.record(TableId::car, id) : nullptr;
    // The byte is copied only if the database knows the car and its record reaches that far;
    // otherwise the field keeps what the buffer held.
    if (record && record->size() >= kCarRecordByte + 1) {
        store_le<std::uint16_t>(bytes, at + kCarByteAt, (*record)[kCarRecordByte]);
    }
    // The list gives the console's order of parts, and slot_of maps each to its place here. At
    // eight bytes each, 27 parts fit between 24 and the settings at 240.
    for (std::size_t i = 0; i < std::size(data::kConsoleRecordParts); ++i) {
        const std::uint64_t part = equipment.parts[data::slot_of(data::kConsoleRecordParts[i])];
        store_le<std::uint64_t>(bytes, at + kPartsAt + 8 * i, part);
    }
    write_settings(bytes, at, equipment.settings);
    store_le<std::uint32_t>(bytes, at + kRefFinalAt, equipment.ref_final);
}

void decode_car_equipments(ByteSpan record, const data::CarDatabase& database, CarEquipment& out) {
    ByteReader reader(record);
    out.car = database.names.name(reader.seek(kCarAt).u64());
    for (std::size_t i = 0; i < std::size(data::kConsoleRecordParts); ++i) {
        out.parts[data::slot_of(data::kConsoleRecordParts[i])] =
            reader.seek(kPartsAt + 8 * i).u64();
    }
    out.settings = read_settings(record, database, out.parts);
    out.ref_final = u32_at(record, kRefFinalAt);
}

}  // namespace trov::game
