/*
 * Checks the binary layout of ranking blocks and garage records against values worked out by hand.
 * Rankings are written from rows, inspected at their raw offsets and read back, once as times and
 * once as speeds, since the two differ in scale and in how a missing row is marked. Garage records
 * are filled byte by byte and then read. Cars are stored as id hashes, so the reader needs the car
 * database to turn them back into labels.
 */
#include "game/ps2save/ranking_block.h"

#include <gtest/gtest.h>

#include <limits>

#include "data/database/car_database.h"
#include "disc/db/id_hash.h"
#include "game/ps2save/garage_record.h"
#include "sample/cars/database.h"

namespace trov::game::ps2save {
namespace {

class ConsoleRecords : public testing::Test {
protected:
    const data::CarDatabase database = sample::sample_database().load();
    // Declared after `database`, which has to be loaded before its first label can be taken.
    const std::string car = database.cars.front().label;
};

TEST_F(ConsoleRecords, TimeRankingsRoundTripAndFillEmptyRows) {
    const std::vector<RankEntry> rows = {
        {61.2345, car, 9, "A name too long for it", 7, "CODE"},
        {62.0, "", 0, "\xFD", 0, ""},
        {63.5, car, 0, "B", 1, ""},
    };
    Bytes block(kRankingSize, 0);
    write_ranking(block, 0, &rows, false);
    // Times are whole milliseconds: 61.2345 s is stored as 61235 and so returns as 61.235. Row i
    // has its time at 4 * i, its car id at 240 + 8 * i and its code at 384 + 32 * i.
    EXPECT_EQ(read_u32(block, 0), 61235u);
    // Row 3 was not given, so it holds the no-time mark, and reading stops with three rows.
    EXPECT_EQ(read_u32(block, 12), kNoTime);
    EXPECT_EQ(block[384 + 32 * 3], '-');
    EXPECT_EQ(read_u64(block, 240 + 8), 0u);

    const std::vector<RankEntry> back = read_ranking(block, 0, false, database);
    ASSERT_EQ(back.size(), 3u);
    EXPECT_DOUBLE_EQ(back[0].time, 61.235);
    EXPECT_EQ(back[0].name, "A name too long");
    EXPECT_EQ(back[0].car, car);
    // The day given as 9 does not survive the block and comes back as 0.
    EXPECT_EQ(back[0].day, 0);
    EXPECT_EQ(back[0].stamp, 7u);
    EXPECT_EQ(back[0].car_label, "CODE");
    EXPECT_EQ(back[1].car, "");
    EXPECT_EQ(back[1].name, "\xFD");
    EXPECT_EQ(back[2].car_label, "");
}

TEST_F(ConsoleRecords, SpeedRankingsEndAtZero) {
    const std::vector<RankEntry> rows = {{250.5, car, 0, "", 0, ""}, {0.0, car, 0, "", 0, ""}};
    Bytes block(kRankingSize, 0);
    write_ranking(block, 0, &rows, true);
    // 250.5 / 3.6 * 100000 is 6958333.3, stored as a whole number, so the speed returns with a
    // tiny error.
    EXPECT_EQ(read_u32(block, 0), 6958333u);
    EXPECT_EQ(read_u32(block, 4), 0u);
    EXPECT_EQ(read_u32(block, 8), 0u);  // missing speed rows stay zero
    const std::vector<RankEntry> back = read_ranking(block, 0, true, database);
    ASSERT_EQ(back.size(), 1u);
    EXPECT_NEAR(back[0].time, 250.5, 0.0001);
}

TEST_F(ConsoleRecords, GarageRecordsReadTheirFields) {
    Bytes record(kGarageRecordSize, 0);
    store_le<std::uint64_t>(record, 0, db::id_hash(car));
    store_le<std::uint32_t>(record, 12, 3);
    // Flag n is bit n % 8 of byte 464 + n / 8, so flag 86 is bit 6 of byte 474.
    record[464] = 0x21;       // flags 0 and 5
    record[464 + 10] = 0x40;  // flag 86
    store_le<std::uint32_t>(record, 476, 501);
    store_le<float>(record, 480, 1234.5f);
    store_le<float>(record, 484, std::numeric_limits<float>::quiet_NaN());
    store_le<float>(record, 488, std::numeric_limits<float>::infinity());
    store_le<std::uint32_t>(record, 512, 77);
    const GarageCar read = read_garage_car(record, database);
    EXPECT_EQ(read.code, car);
    EXPECT_EQ(read.color, 3);
    EXPECT_EQ(read.wheel, "");
    EXPECT_TRUE(read.owned[0] && read.owned[5] && read.owned[86]);
    EXPECT_EQ(read.owned.count(), 3u);
    // The stored distance counts in twos: 501 reads as 1002.
    EXPECT_EQ(read.condition.distance, 1002.0);
    EXPECT_EQ(read.condition.engine, 1234.5f);
    // Values that are no numbers come back as a new car's.
    EXPECT_EQ(read.condition.oil, 0.0f);
    EXPECT_EQ(read.condition.dirt, 0.0f);
    EXPECT_EQ(read.serial, 77u);

    // A record one byte short must be refused, not read past its end.
    record.pop_back();
    EXPECT_THROW(read_garage_car(record, database), FormatError);
}

}  // namespace
}  // namespace trov::game::ps2save
