/*
 * Feeds CarDatabase archives made by the sample writer and checks the decoded cars, parts, courses
 * and events. A reader function hands out file bytes by path, `load` picks the archive by its
 * suffix, and the tests then query the result. Several tests unpack the archive, change its tables
 * and pack it again to provoke another order or a refusal. The last two tests need no database:
 * they check region codes and the sorting of mod files.
 */
#include "data/database/car_database.h"

#include <gmock/gmock.h>

#include "data/mod_files/mod_list.h"
#include "sample/cars/car_parts.h"
#include "sample/cars/database.h"
#include "sample/disc/db_writer.h"
#include "tests/support/log_capture.h"

namespace trov::data {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using Files = sample::DatabaseWriter::Files;

constexpr const char* kArchive = "database/paramdb_us.db";

// The returned function holds `files` by reference, so the map must outlive it, and later edits to
// the map are seen. An absent path gives an empty optional, not an exception.
ReadFn reader_of(const Files& files) {
    return [&](const std::string& path) {
        return files.contains(path) ? std::optional(files.at(path)) : std::nullopt;
    };
}

void edit_tables(Files& files, const std::function<void(std::vector<Bytes>&)>& edit) {
    // The tables are copied out of the archive's bytes first, so `edit` may resize, reorder or
    // drop them before the archive is overwritten.
    std::vector<Bytes> tables;
    for (const ByteSpan table : db::parse_archive(files.at(kArchive))) {
        tables.push_back(to_bytes(table));
    }
    edit(tables);
    files[kArchive] = sample::write_archive(tables);
}

/// The offsets here are spelt out, so that the sample's writer and the reader cannot share a slip.
TEST(CarDatabase, DecodesRecordsLaidOutByHand) {
    sample::DatabaseWriter writer;
    auto& car = writer.add_record(TableId::car, {}).u64(0, 77).u16(232, writer.string("unnamed"));
    car.u16(228, writer.unistring("Latin"))
        .u16(242, writer.unistring("Japanese"))
        .u16(224, 5)
        .u32(236, 70000);
    // Part ids are eight bytes wide and start at offset 8, after the car's own id. Slot 5 is
    // therefore at 48 and slot 18 at 152.
    car.u64(8 + 8 * 5, db::id_hash("body")).u64(8 + 8 * 18, db::id_hash("box"));
    writer.add(TableId::racing_modify, "body").u64(24, writer.label("shape")).u16(54, 1800);
    // Ratios are stored in thousandths: 3500 is read as 3.5 and the final drive 4100 as 4.1.
    writer.add(TableId::gear, "box").u8(17, 9).u16(20, 3500).u16(34, 4100).u32(44, 900);
    writer.add(TableId::course, "L_1").u8(8, 2).u16(12, writer.unistring("-"));
    auto& event = writer.add(TableId::event, "E").u8(409, 7).u8(437, 4).u64(400, kNoneId);
    // An event has 32 entry slots from offset 16. Slots holding kNoneId are skipped, while 12345
    // has no known label and is listed as "?".
    for (std::size_t slot = 0; slot < 32; ++slot) {
        event.u64(16 + 8 * slot, slot == 3 ? 12345 : kNoneId);
    }
    // This must follow the loop, which has just filled slot 0 with kNoneId.
    event.u64(16, writer.label("rival")).u64(488, db::id_hash("RACE_MODE_0_400"));

    CarDatabase db;
    db.load(reader_of(writer.files("")), "");
    ASSERT_TRUE(db.car("unnamed"));
    EXPECT_EQ(db.car_by_model("shape"), db.car("unnamed"));
    EXPECT_EQ(db.cars[0].latin_name, "Latin");
    const CarSummary summary = db.summarize(db.cars[0]);
    EXPECT_EQ(summary.name, "Japanese");
    EXPECT_EQ(summary.price, 70000u);
    EXPECT_EQ(summary.width_mm, 1800);
    EXPECT_THAT(summary.ratios, ElementsAre(3.5f, 0, 0, 0, 0, 0, 0));
    EXPECT_EQ(summary.final_drive, 4.1f);
    EXPECT_EQ(db.part(TableId::gear, db::id_hash("box"))->price, 900u);
    // The body record exists and supplied the width above, yet `part` does not answer for its
    // table.
    EXPECT_FALSE(db.part(TableId::racing_modify, db::id_hash("body")));
    // A course name of "-" is read as no name.
    EXPECT_EQ(db.courses.at(0).name, "");
    EXPECT_EQ(db.courses[0].surface, 2);
    EXPECT_THAT(db.event("E")->entries, ElementsAre("rival", "?"));
    EXPECT_EQ(db.event("E")->race_mode, "RACE_MODE_0_400");
    EXPECT_EQ(db.event("E")->laps, 7);

    // The car's maker is 5. Without a country for it the caller's fallback comes back; "uk" then
    // settles the side.
    EXPECT_EQ(db.driver_side(db.cars[0], DriverSide::unset), DriverSide::unset);
    db.maker_countries[5] = "uk";
    EXPECT_EQ(db.driver_side(db.cars[0], DriverSide::unset), DriverSide::right);
}

TEST(CarDatabase, TellsTheLastSixTablesApartInAnyOrder) {
    Files files = sample::sample_database().files("_us");
    // Tables 30 to 35 are reversed, so the car table moves from 30 to 35. The lookups below fail
    // if a table is still taken by its usual place.
    edit_tables(
        files, [](std::vector<Bytes>& tables) { std::reverse(tables.begin() + 30, tables.end()); });
    // The capture has to exist before `load`, or the message would be missed.
    const test::LogCapture log;
    CarDatabase db;
    db.load(reader_of(files));
    EXPECT_THAT(log.text(), HasSubstr("keeps its last six tables in another order"));
    EXPECT_EQ(db.place_of(TableId::car), 35u);
    EXPECT_EQ(db.variant("arden_coupe_99_ai")->car, "arden_coupe_99");
    EXPECT_EQ(db.arcade_cars.at(0).label, "arden_coupe_99_arc");
    EXPECT_EQ(db.regulations.at(0).cars.size(), db.cars.size());
}

TEST(CarDatabase, APalDiscGetsTheUsMedalTimes) {
    sample::DiscContent disc(sample::pal_variant());
    sample::add_database(disc);
    const test::LogCapture log;
    CarDatabase pal;
    pal.load(disc.reader());
    EXPECT_EQ(pal.language, text::Language::BR);
    EXPECT_THAT(log.text(), HasSubstr("the US medal times for 58 events"));
    const CarDatabase us = sample::sample_database().load();
    EXPECT_TRUE(std::ranges::equal(pal.event("L0B0001")->record, us.event("L0B0001")->record));
}

// Each attempt replaces the error of the one before, and a successful load clears it. The edits
// add up: the undersized car table is still there when a table is removed, so the last message
// shows that the table count is checked before the records.
TEST(CarDatabase, AFailedLoadSaysWhy) {
    Files files = sample::sample_database().files("_us");
    CarDatabase db;
    EXPECT_FALSE(db.try_load(reader_of(files), "_eu"));
    EXPECT_EQ(db.player_error(), "database/paramdb_eu.db not found");
    EXPECT_TRUE(db.try_load(reader_of(files)));
    EXPECT_EQ(db.error, "");
    edit_tables(files,
                [](std::vector<Bytes>& tables) { tables[30] = sample::write_table(200, {{}}); });
    EXPECT_FALSE(db.try_load(reader_of(files)));
    EXPECT_EQ(db.error, "car record too small");
    edit_tables(files, [](std::vector<Bytes>& tables) { tables.pop_back(); });
    EXPECT_FALSE(db.try_load(reader_of(files)));
    EXPECT_EQ(db.error, "paramdb: expected 36 tables, found 35");
}

// A stored record replaces the one with the same id, or is added when its id is new, but the
// decoded lists change only at `decode`. Storing the first car again and then a copy under a new
// id thus adds one car, not two.
TEST(CarDatabase, StoredRecordsOutliveAMoveAndShowAfterDecoding) {
    CarDatabase first = sample::sample_database().load();
    const std::size_t cars = first.cars.size();
    Bytes record = to_bytes(first.cars[0].record);
    // The length is deliberately not the record size; the stored copy must come back with kSize
    // bytes.
    record.resize(300);
    store_le<std::uint16_t>(record, car_field::kYear, 2050);
    first.put_record(TableId::car, record);
    store_le<std::uint64_t>(record, 0, first.names.add("copy"));
    first.put_record(TableId::car, record);
    EXPECT_FALSE(first.car("copy"));

    CarDatabase db = std::move(first);
    db.decode();
    EXPECT_EQ(db.cars.size(), cars + 1);
    EXPECT_EQ(db.cars[0].year, 2050);
    EXPECT_EQ(db.car("copy")->record.size(), car_field::kSize);
    // The copy carries the same part ids, and so the same model, but the lookup still gives the
    // first car.
    EXPECT_EQ(db.car_by_model("arden_coupe"), &db.cars[0]);
}

TEST(CarDatabase, ListsPartsByStageAndPicksTheEngineSound) {
    sample::DatabaseWriter writer = sample::sample_database();
    const std::string car = "halvik_fjell_00";
    writer.add_part(TableId::muffler, "loud", car, 3, 30);
    writer.add_part(TableId::muffler, "also stage 1", car, 1, 10);
    const CarDatabase db = writer.load();
    std::vector<std::uint32_t> prices;
    for (const PartInfo& part : db.parts_for(TableId::muffler, car)) {
        prices.push_back(part.price);
    }
    // Parts are ordered by stage, not price, and equal stages keep their table order. The added
    // stage 1 part at 10 follows the 1600 one, and "loud", at stage 3, comes last.
    EXPECT_THAT(prices, ElementsAre(1600, 10, 3200, 5600, 30));

    const PartIds& parts = db.car(car)->parts;
    const EngineSoundPick pick = db.engine_sound(
        part_id(parts, TableId::engine), db::id_hash("loud"), part_id(parts, TableId::turbine_kit));
    EXPECT_EQ(pick.sound_id, sample::sample_car(car).engine.sound_id);
    EXPECT_EQ(pick.variant, 7);
    EXPECT_EQ(db.engine_sound(0, 0, 0).variant, 0);
}

TEST(CarDatabase, RegionCodesOfferACarToSomeLanguages) {
    using enum text::Language;
    // The character at index `code` is 1 where the car is offered: for JP these are codes 0, 2, 4,
    // 6, 7 and 9.
    const std::pair<text::Language, const char*> offers[] = {
        {JP, "1010101101"}, {US, "1011001011"}, {BR, "1100110011"}, {FR, "1010110011"}};
    for (const auto& [language, by_code] : offers) {
        for (std::uint8_t code = 0; code < 10; ++code) {
            // The code is widened to int because a std::uint8_t would be printed as a character.
            EXPECT_EQ(car_region_offered(code, language), by_code[code] == '1')
                << text::language_code(language) << int{code};
        }
    }
}

// The folder directly above the file decides, so x.ini counts as a car file in spite of the
// "makers" and "events" higher up. A line without a tab is skipped, and mods keep the order of
// first appearance, with the two lines of "b" merged.
TEST(ModList, AFileIsSortedByItsOwnFolder) {
    const auto mods = parse_mod_list(
        "b\t/makers/events/cars/x.ini\nno tab\na\t/m/a/events/e.ini\nb\t/m/b/makers/k.ini\n");
    ASSERT_EQ(mods.size(), 2u);
    EXPECT_THAT(mods[0].cars, ElementsAre("/makers/events/cars/x.ini"));
    EXPECT_THAT(mods[0].makers, ElementsAre("/m/b/makers/k.ini"));
    EXPECT_THAT(mods[1].events, ElementsAre("/m/a/events/e.ini"));
}

}  // namespace
}  // namespace trov::data
