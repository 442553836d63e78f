// Discs of other releases hold shorter records of some tables. A setting is read from a record
// that still holds its field, and left at its default where the record stops short of it.

#include <gtest/gtest.h>

#include "data/tables/part_layout.h"
#include "disc/db/containers.h"
#include "sample/cars/car_parts.h"
#include "sample/cars/database.h"
#include "sample/disc/db_writer.h"
#include "sim/spec/car_settings.h"
#include "sim/spec/gear_generator.h"
#include "sim/spec/tire_size.h"

namespace trov::sim {
namespace {

using namespace data;

constexpr const char* kCar = "arden_coupe_99";
constexpr const char* kArchive = "database/paramdb_us.db";

/// The sample database with every record of `table` cut to `size` bytes.
CarDatabase with_records_cut(TableId table, std::size_t size) {
    sample::DatabaseWriter::Files files = sample::sample_database().files("_us");
    std::vector<Bytes> tables;
    for (const ByteSpan bytes : db::parse_archive(files.at(kArchive))) {
        tables.push_back(to_bytes(bytes));
    }
    const db::Table whole = db::Table::parse(tables[index_of(table)]);
    std::vector<Bytes> records;
    for (const ByteSpan record : whole.records) {
        records.push_back(to_bytes(record.first(size)));
    }
    tables[index_of(table)] = sample::write_table(size, records, whole.word4);
    files[kArchive] = sample::write_archive(tables);
    CarDatabase database;
    database.load([&](const std::string& path) {
        return files.contains(path) ? std::optional(files.at(path)) : std::nullopt;
    });
    return database;
}

/// The car with the tune shop's first part of each of these tables fitted, where it sells one.
PartIds tuned_parts(const CarDatabase& db, std::initializer_list<TableId> tables) {
    PartIds parts = db.car(kCar)->parts;
    for (const TableId table : tables) {
        const std::uint64_t sold = db::id_hash(sample::part_label(table, kCar, 1));
        if (db.raw(table, sold)) {
            parts[slot_of(table)] = sold;
        }
    }
    return parts;
}

struct ShortRecord {
    TableId table;
    std::size_t holds;  ///< the shortest record that the settings are read from
    /// One of them, which lies well inside a record one byte shorter.
    std::int32_t CarSettings::*setting;
};

constexpr ShortRecord kShortRecords[] = {
    {TableId::gear, gear_field::kPrice, &CarSettings::final_ratio},
    {TableId::turbine_kit, turbo_field::kRevLimit, &CarSettings::turbo_peak_0},
    {TableId::suspension, suspension_field::kSize, &CarSettings::camber_f},
    {TableId::lsd, lsd_field::kRear.decel.stock + 1, &CarSettings::lsd_init_f},
    {TableId::ascc, ascc_field::kLevel4.stock + 1, &CarSettings::ascc},
    {TableId::brake_controller, brake_controller_field::kFront.stock + 1, &CarSettings::brake_f},
};

TEST(ShortRecords, HoldTheSettingsTheyReachTo) {
    const CarDatabase whole = sample::sample_database().load();
    for (const ShortRecord& cut : kShortRecords) {
        SCOPED_TRACE(testing::Message() << "table " << index_of(cut.table) << ", " << cut.holds);
        const PartIds parts = tuned_parts(whole, {cut.table});
        const std::int32_t stock = stock_settings(whole, kCar, parts).*cut.setting;
        const std::int32_t unread = CarSettings{}.*cut.setting;
        ASSERT_NE(stock, unread);
        EXPECT_EQ(stock_settings(with_records_cut(cut.table, cut.holds), kCar, parts).*cut.setting,
                  stock);
        EXPECT_EQ(
            stock_settings(with_records_cut(cut.table, cut.holds - 1), kCar, parts).*cut.setting,
            unread);
    }
}

// The slider regenerates the ratios of a gearbox whose record holds its price; the generator needs
// no more than the slider's stock top speed.
TEST(ShortRecords, TheGearSliderReachesToThePrice) {
    const CarDatabase whole = sample::sample_database().load();
    const PartIds parts = tuned_parts(whole, {TableId::gear});
    ASSERT_TRUE(gear_generator(whole, parts).valid);
    const CarSettings slid = stock_settings(whole, kCar, parts);
    const CarDatabase priced = with_records_cut(TableId::gear, gear_field::kPrice);
    EXPECT_EQ(stock_settings(priced, kCar, parts).gear_ratio, slid.gear_ratio);

    const std::size_t top_speed = gear_field::kAutoLevel.stock + 1;
    EXPECT_TRUE(gear_generator(with_records_cut(TableId::gear, top_speed), parts).valid);
    EXPECT_FALSE(gear_generator(with_records_cut(TableId::gear, top_speed - 1), parts).valid);
}

TEST(ShortRecords, ATyreSizeReachesToItsWidth) {
    const CarDatabase whole = sample::sample_database().load();
    const PartIds parts = whole.car(kCar)->parts;
    const TireSize size = fitted_tire_size(whole, parts, TableId::rear_tire);
    ASSERT_NE(size.width, 0);
    const auto width_cut_to = [&](std::size_t bytes) {
        return fitted_tire_size(with_records_cut(TableId::tire_size, bytes), parts,
                                TableId::rear_tire)
            .width;
    };
    EXPECT_EQ(width_cut_to(tire_size_field::kSize), size.width);
    EXPECT_EQ(width_cut_to(tire_size_field::kSize - 1), 0);
}

}  // namespace
}  // namespace trov::sim
