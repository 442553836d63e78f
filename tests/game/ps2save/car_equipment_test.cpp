/*
 * Decodes a console equipment record into a car, its parts and its settings. The fixture builds
 * the record byte by byte from a sample car, at offsets written out here, so the decoder is
 * checked against a layout it did not supply itself. The decoder takes the record first and then
 * uses the database to find the car and to tell how many gears its gearbox really has.
 */
#include "game/ps2save/car_equipment.h"

#include <gtest/gtest.h>

#include "core/bytes/format_error.h"
#include "data/database/car_database.h"
#include "data/tables/part_layout.h"
#include "sample/cars/database.h"
#include "sim/spec/gear_generator.h"

namespace trov::game {
namespace {

using data::TableId;

// Writes the lowest byte first: 0x0001ffff is stored as ff ff 01 00.
void put_u32(Bytes& record, std::size_t at, std::uint32_t value) {
    for (std::size_t i = 0; i < 4; ++i) {
        record[at + i] = static_cast<std::uint8_t>(value >> (8 * i));
    }
}

void put_u64(Bytes& record, std::size_t at, std::uint64_t value) {
    put_u32(record, at, static_cast<std::uint32_t>(value));
    put_u32(record, at + 4, static_cast<std::uint32_t>(value >> 32));
}

class CarEquipmentTest : public testing::Test {
protected:
    // Must stay above car: members are initialised in the order they are declared, and car refers
    // to an entry inside this database.
    const data::CarDatabase database = sample::sample_database().load();
    const data::Car& car = car_with_gear_slider();

    /// The gear slider is what cuts the unused gears, so the fixture needs a car that has one.
    const data::Car& car_with_gear_slider() const {
        for (const data::Car& each : database.cars) {
            if (sim::gear_generator(database, each.parts).valid) {
                return each;
            }
        }
        throw std::logic_error("the sample has no car with a gear slider");
    }

    /// The car with its stock parts, every setting word numbered 1000 + j, at the offsets of the
    /// console's record, written here by hand.
    Bytes record_of_car() const {
        // The record starts as zeros, so a part slot that is not written below reads as no part.
        Bytes record(kEquipmentRecordSize);
        put_u64(record, 0, db::id_hash(car.label));
        put_u64(record, 24 + 8 * 0, data::part_id(car.parts, TableId::brake));
        put_u64(record, 24 + 8 * 3, data::part_id(car.parts, TableId::engine));
        put_u64(record, 24 + 8 * 5, data::part_id(car.parts, TableId::gear));
        put_u64(record, 24 + 8 * 8, data::part_id(car.parts, TableId::front_tire));
        put_u64(record, 24 + 8 * 9, data::part_id(car.parts, TableId::rear_tire));
        put_u64(record, 24 + 8 * 25, data::part_id(car.parts, TableId::tcsc));
        // The settings are not in one run. Words 0 to 46 fill offsets 240 to 427, the final drive
        // reference stands at 428, word 47 at 432, and words 48 to 51 start at 444.
        for (std::size_t j = 0; j < 47; ++j) {
            put_u32(record, 240 + 4 * j, 1000 + j);
        }
        put_u32(record, 428, 3900);
        put_u32(record, 432, 1047);
        for (std::size_t j = 48; j < 52; ++j) {
            put_u32(record, 444 + 4 * (j - 48), 1000 + j);
        }
        return record;
    }
};

TEST_F(CarEquipmentTest, ReadsTheCarItsPartsAndSettings) {
    Bytes record = record_of_car();
    // Read as 32 bits this would be 131071; the low 16 bits with their sign are -1.
    put_u32(record, 240, 0x0001ffff);  // reverse: only the low half counts, with its sign
    CarEquipment equipment;
    decode_car_equipments(record, database, equipment);

    EXPECT_EQ(equipment.car, car.label);
    for (const TableId table : {TableId::brake, TableId::engine, TableId::gear, TableId::front_tire,
                                TableId::rear_tire, TableId::tcsc}) {
        EXPECT_EQ(data::part_id(equipment.parts, table), data::part_id(car.parts, table));
    }
    // The wheel has no slot in the record, so the decoder leaves it at zero.
    EXPECT_EQ(equipment.parts[data::slot_of(TableId::wheel)], 0u);
    EXPECT_EQ(equipment.ref_final, 3900u);

    const sim::CarSettings::Words words = equipment.settings.words();
    EXPECT_EQ(words[0], -1);
    const sim::GearGenerator gears = sim::gear_generator(database, equipment.parts);
    ASSERT_TRUE(gears.valid);
    ASSERT_LT(gears.gears, 7) << "the fixture needs an unused gear";
    // Gears past the last one of the gearbox are set to -999 whatever the record says. With five
    // gears, words 1 to 5 stay 1001 to 1005 and words 6 and 7 become -999.
    for (std::size_t j = 1; j < 8; ++j) {
        const bool used = static_cast<std::int32_t>(j) <= gears.gears;
        EXPECT_EQ(words[j], used ? static_cast<std::int32_t>(1000 + j) : -999) << "gear " << j;
    }
    for (std::size_t j = 8; j < sim::kSettingWords; ++j) {
        EXPECT_EQ(words[j], static_cast<std::int32_t>(1000 + j)) << "setting " << j;
    }
}

TEST_F(CarEquipmentTest, ARecordOneByteShortFailsAtItsLastSetting) {
    // The last setting ends on the record's last byte, so dropping one byte makes that read fail.
    Bytes record = record_of_car();
    record.pop_back();
    CarEquipment equipment;
    try {
        decode_car_equipments(record, database, equipment);
        FAIL() << "a short record decoded";
    } catch (const FormatError& error) {
        EXPECT_STREQ(error.what(), "read past end of buffer");
    }
    // Seven bytes do not even hold the 8-byte car id at the start.
    EXPECT_THROW(decode_car_equipments(Bytes(7), database, equipment), FormatError);
}

}  // namespace
}  // namespace trov::game
