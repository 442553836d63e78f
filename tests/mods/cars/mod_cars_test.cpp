/*
 * Checks how car definitions from mod files become records of the sample database, how they are
 * refused, and how records exported from another disc are taken in. A test parses text or writes
 * files to a temporary folder, adds them through add_mod_car or a loader, then compares raw bytes
 * and decoded cars with the donor's. Direct calls report through an error string, while the
 * loaders go on past a bad file and put its reason in db.mod_problems. A car points at its parts
 * by record id, so many checks ask which ids stay shared and which are new.
 */
#include "mods/cars/mod_cars.h"

#include <gmock/gmock.h>

#include "data/database/car_database.h"
#include "data/database/mod_car.h"
#include "data/tables/car_records_file.h"
#include "disc/db/containers.h"
#include "sample/cars/database.h"
#include "sample/disc/db_writer.h"
#include "tests/support/log_capture.h"
#include "tests/support/temp_dir.h"

namespace trov::data {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::SizeIs;
using testing::StartsWith;

constexpr const char* kDonor = "arden_coupe_99";

// Two curve points lie within one hundred rpm, and the raw entry sets a byte of the brake record
// by its offset.
constexpr const char* kCoupe = R"([car]
label = zr
name = ZR
maker = Corvan
donor = arden_coupe_99
price = 42000
[body]
weight_kg = 1080
length_mm = 4380
[powertrain]
power_kw = 210
max_rpm = 8200
curve = 1000:190, 4000:300, 4040:310, 8200:260
[drivetrain]
drive = AWD
gears = 3.3, 2.1, 1.5, 1.15
final_drive = 4.1
[tires]
size = 225/40R18
grip_pct = 104
[paints]
Orange = #E8601C
[raw.brake]
17 = 30
)";

constexpr const char* kElectric = R"([car]
label = volt
name = Volt
donor = arden_coupe_99
[body]
weight_kg = 1420
[powertrain]
type = electric
torque_nm = 380
power_kw = 160
max_rpm = 14000
[drivetrain]
gears = 8.2
)";

// A text that does not parse fails the test but still yields an empty definition, so the caller
// never reads an empty optional.
ModCarDef definition(std::string_view text) {
    std::string error;
    std::optional<ModCarDef> def = parse_mod_car(text, &error);
    EXPECT_TRUE(def) << error;
    return def.value_or(ModCarDef{});
}

class ModCars : public testing::Test {
protected:
    // Returns the reason for a refusal, or an empty string once the car is in.
    std::string add(std::string_view text) {
        std::string error;
        if (!add_mod_car(db, definition(text), &error, nullptr)) {
            return error;
        }
        // Decoding again brings the cars and parts that the tests look up in line with the new
        // records.
        db.decode();
        return {};
    }

    // Gives the record fitted to the car, which is the donor's own where the mod changed nothing
    // in that table. The label must name a car already in db.
    RawRecord own(TableId table, std::string_view label) const {
        return db.fitted(db.car(label)->parts, table);
    }

    // gtest builds the fixture anew for a test, so a car added in one does not reach another.
    CarDatabase db = sample::sample_database().load();
};

TEST_F(ModCars, ABuiltCarHasItsDonorsRecordsChangedAsItsFileSays) {
    ASSERT_EQ(add(kCoupe), "");
    const Car* car = db.car("zr");
    ASSERT_NE(car, nullptr);
    const Car* donor = db.car(kDonor);
    EXPECT_EQ(car->price, 42000u);
    EXPECT_EQ(car->maker_name, "Corvan");
    const CarSummary summary = db.summarize(*car);
    EXPECT_EQ(summary.weight_kg, 1080);
    EXPECT_EQ(summary.length_mm, 4380);
    // The file sets no width, so the donor's stays.
    EXPECT_EQ(summary.width_mm, db.summarize(*donor).width_mm);
    EXPECT_THAT(summary.ratios, ElementsAre(3.3f, 2.1f, 1.5f, 1.15f));
    EXPECT_FLOAT_EQ(summary.final_drive, 4.1f);
    EXPECT_EQ(summary.power_ps, 286);  // 210 kW
    // Offset 60 holds the index of a text, not the speed itself.
    EXPECT_EQ(summary.power_rpm, db.unistrings.at(own(TableId::engine, "zr").u16(60)));
    EXPECT_EQ(own(TableId::engine, "zr").u8(87), 3);  // 4000 and 4040 share a hundred
    // The top speed of the engine is stored in hundreds: 8200 rpm becomes 82.
    EXPECT_EQ(own(TableId::engine, "zr").u8(69), 82);
    EXPECT_EQ(own(TableId::brake, "zr").u8(17), 30);
    EXPECT_EQ(own(TableId::drivetrain, "zr").u8(20), 2);
    // Parts the car has no own record of stay shared with the donor.
    EXPECT_EQ(part_id(car->parts, TableId::steer), part_id(donor->parts, TableId::steer));
    EXPECT_NE(part_id(car->parts, TableId::engine), part_id(donor->parts, TableId::engine));
    const RawRecord front = own(TableId::front_tire, "zr");
    const RawRecord size = db.raw(TableId::tire_size, front.u64(24));
    // 225/40R18 is stored as the rim, 18, then 40 / 5 = 8 and 225 / 5 = 45.
    EXPECT_THAT(std::vector<int>({size.u8(8), size.u8(9), size.u8(10)}), ElementsAre(18, 8, 45));
    ASSERT_TRUE(db.raw(TableId::arcade_car, db::id_hash("zr")));

    const ModCar* mod = db.mod_car("zr");
    ASSERT_NE(mod, nullptr);
    EXPECT_EQ(mod->donor, kDonor);
    ASSERT_THAT(mod->paints, SizeIs(1));
    EXPECT_EQ(mod->paints[0].name, "Orange");
    EXPECT_FALSE(mod->electric);
    EXPECT_EQ(mod->arcade_class.starts_with("CLASS_"), true);
    EXPECT_EQ(mod->length_mm, 4380u);
}

TEST_F(ModCars, AnElectricCarHasAMotorAndOneReduction) {
    ASSERT_EQ(add(kElectric), "");
    const Car* car = db.car("volt");
    ASSERT_NE(car, nullptr);
    for (const TableId table : {TableId::muffler, TableId::turbine_kit, TableId::clutch,
                                TableId::flywheel, TableId::intercooler}) {
        // Part id 0 leaves the slot empty, so nothing from the donor is fitted there.
        EXPECT_EQ(part_id(car->parts, table), 0u) << table_name(table);
    }
    const RawRecord engine = own(TableId::engine, "volt");
    EXPECT_EQ(db.unistrings.at(engine.u16(16)), "Electric");
    EXPECT_EQ(db.unistrings.at(engine.u16(18)), "Motor");
    EXPECT_EQ(db.unistrings.at(engine.u16(64)), "0rpm");
    EXPECT_EQ(engine.u8(68), 0);
    EXPECT_EQ(engine.u16(22), 0);
    EXPECT_EQ(own(TableId::drivetrain, "volt").u16(22), 12);
    const CarSummary summary = db.summarize(*car);
    // The lone gear of 8.2 moves into the final drive and the gearbox keeps a ratio of 1, so the
    // overall reduction is still 8.2.
    EXPECT_THAT(summary.ratios, ElementsAre(1.0f));
    EXPECT_FLOAT_EQ(summary.final_drive, 8.2f);
    const ModCar* mod = db.mod_car("volt");
    ASSERT_NE(mod, nullptr);
    EXPECT_TRUE(mod->electric);
    EXPECT_GT(mod->regen_torque_nm, 0);
    EXPECT_GT(mod->regen_kw, 0);
    // Regeneration stays within 70 percent of the motor's power, here 112 kW.
    EXPECT_LE(mod->regen_kw, 0.7f * 160);
    EXPECT_EQ(mod->whine_level, 1.0f);
}

TEST_F(ModCars, CarsThatCannotBeBuiltAddNothing) {
    const std::string head = "[car]\nname = X\n";
    const std::pair<std::string, std::string> cases[] = {
        {head + "label = arden_wren_01\ndonor = arden_coupe_99\n",
         "label 'arden_wren_01' is already a disc car"},
        {head + "label = x1\ndonor = nobody\n", "donor 'nobody' is not a car on this disc"},
        {head + "label = x2\ndonor = arden_coupe_99\n[powertrain]\ncurve = 1000:100, 1030:90\n",
         "[powertrain] curve needs at least two distinct points (100 rpm apart)"},
        {head + "label = x3\ndonor = arden_coupe_99\n[raw.steer]\n20 = 1\n",
         "[raw.steer]: the car has no own record in that table"},
        {head + "label = x4\ndonor = arden_coupe_99\n[raw.engine]\n8 = 1\n",
         "[raw.engine]: offset out of range"},
    };
    // Counted before the refusals, so that a car left half added would show in the checks at the
    // end.
    const std::size_t cars = db.table(TableId::car).records.size();
    // Points at 1000 and 1030 rpm fall into one hundred and leave a single point. The steer record
    // is still the one shared with the donor, so a raw write there would change the donor too.
    // Offset 8 lies in the first 16 bytes of a part record, which hold its own id and its car's.
    for (const auto& [text, expected] : cases) {
        std::string error;
        EXPECT_FALSE(add_mod_car(db, definition(text), &error, nullptr)) << text;
        EXPECT_EQ(error, expected);
    }
    // zr is in the database from here on, yet it cannot serve as a donor because it is itself a
    // mod car.
    ASSERT_EQ(add(kCoupe), "");
    std::string error;
    EXPECT_FALSE(
        add_mod_car(db, definition("[car]\nlabel = y\nname = Y\ndonor = zr\n"), &error, nullptr));
    EXPECT_EQ(error, "donor 'zr' is a mod car; use a disc car");
    EXPECT_EQ(db.table(TableId::car).records.size(), cars + 1);
    EXPECT_THAT(db.mod_cars, SizeIs(1));
}

TEST_F(ModCars, ALaterDefinitionOfALabelReplacesTheCar) {
    ASSERT_EQ(add(kCoupe), "");
    std::string again = kCoupe;
    // 16 is the length of the replaced text; the label stays the same, which is what makes this a
    // replacement and not a second car.
    again.replace(again.find("weight_kg = 1080"), 16, "weight_kg = 1200");
    ASSERT_EQ(add(again), "");
    EXPECT_THAT(db.mod_cars, SizeIs(1));
    EXPECT_EQ(db.summarize(*db.car("zr")).weight_kg, 1200);
}

TEST(ArcadeClass, BandsOfWeightPerHorsepower) {
    struct Case {
        std::string given;
        float weight;
        float power;
        const char* expected;
        int race_variant;
    };
    // With auto, weight over power picks the class: 1200 / 300 = 4 gives A, 2.1 gives S, 9 gives
    // C, and a car of no power ends in C as well. A named class wins over that result: for the
    // same car, a agrees with it and gets race variant 1, b goes against it and gets 0.
    const Case cases[] = {
        {"auto", 1200, 300, "CLASS_A", 1}, {"a", 1200, 300, "CLASS_A", 1},
        {"b", 1200, 300, "CLASS_B", 0},    {"auto", 210, 100, "CLASS_S", 1},
        {"auto", 900, 100, "CLASS_C", 1},  {"auto", 1000, 0, "CLASS_C", 1},
        {"none", 1000, 100, "", 0},        {"dirt", 1000, 100, "CLASS_DIRT", 0},
    };
    for (const Case& c : cases) {
        ModCarDef def;
        def.arcade_class = c.given;
        def.level = 4;
        ModCar car;
        choose_arcade_class(def, c.weight, c.power, car);
        EXPECT_EQ(car.arcade_class, c.expected) << c.given << " " << c.weight;
        EXPECT_EQ(car.race_variant, c.race_variant) << c.given << " " << c.weight;
        // The level is carried over whatever the class, even when there is none.
        EXPECT_EQ(car.arcade_level, 4);
    }
}

TEST(ArcadeSettings, StockSettingsAreHeldInTheirRanges) {
    // The filler 0xEE tells bytes that were written from bytes left alone.
    Bytes arcade(272, 0xEE);
    Bytes lsd(40, 0);
    lsd[18] = 5;  // low
    lsd[19] = 2;  // value below the range
    lsd[20] = 9;  // high
    Bytes tcsc(20, 0);
    tcsc[17] = 7;
    tcsc[18] = 4;
    // The callback hands out a part's record by slot, or nullopt for a part the car lacks. Its
    // spans point into the two arrays above, which outlive the call.
    stock_arcade_settings(arcade, [&](std::size_t slot) -> std::optional<ByteSpan> {
        if (slot == slot_of(TableId::lsd)) {
            return ByteSpan(lsd);
        }
        if (slot == slot_of(TableId::tcsc)) {
            return ByteSpan(tcsc);
        }
        return std::nullopt;
    });
    // 2 lies below the range of 5 to 9 and is raised to 5.
    EXPECT_EQ(arcade[232], 5);
    // The result is the 4 of byte 18, not the 7 of byte 17.
    EXPECT_EQ(arcade[264], 4);
    // A missing part still writes its setting, as 0 in place of the filler.
    EXPECT_EQ(arcade[240], 0);  // no suspension
    EXPECT_EQ(arcade[265], 0);  // no ascc
    EXPECT_EQ(arcade[239], 0xEE);
}

TEST(ModCarFiles, BadFilesAreLeftOutWithTheirReasons) {
    CarDatabase db = sample::sample_database().load();
    const test::TempDir folder;
    const std::string good = folder.write("mod/cars/zr.ini", kCoupe);
    const std::string nameless =
        folder.write("mod/cars/nameless.ini", "[car]\nlabel = q\ndonor = arden_coupe_99\n");
    // A device that never ends, so it has to be refused and not read to its end.
    const std::string device = "/dev/zero";
    const test::LogCapture log;
    // The bad files stand on both sides of the good one, which shows that a failure does not stop
    // the loop.
    load_mod_car_files(db, {nameless, good, device}, "mod", nullptr);
    EXPECT_NE(db.car("zr"), nullptr);
    EXPECT_EQ(db.mod_car("zr")->definition, good);
    EXPECT_THAT(db.mod_problems,
                ElementsAre(nameless + ": [car] name is required", device + ": cannot read"));
    EXPECT_THAT(log.text(), HasSubstr("Mod car " + nameless + ": [car] name is required"));
    EXPECT_THAT(log.text(), HasSubstr("Mod car 'zr' (ZR) from mod"));
}

/// The sample database with a table whose records are cut short, as a damaged disc holds it.
CarDatabase database_with_short(TableId cut, std::size_t size) {
    const sample::DatabaseWriter::Files files = sample::sample_database().files("_us");
    const std::string archive = "database/paramdb_us.db";
    std::vector<Bytes> tables;
    for (const ByteSpan table : db::parse_archive(files.at(archive))) {
        const db::Table parsed = db::Table::parse(table);
        // The number of tables already rebuilt is the index of the current one.
        const bool short_one = tables.size() == index_of(cut);
        std::vector<Bytes> records;
        for (const ByteSpan record : parsed.records) {
            // The size must not exceed the table's record size, as first() can only cut.
            records.push_back(to_bytes(short_one ? record.first(size) : record));
        }
        // The table declares the cut size too, so the archive still loads and the damage shows
        // only when a field past the cut is used.
        tables.push_back(
            sample::write_table(short_one ? size : parsed.record_size, records, parsed.word4));
    }
    sample::DatabaseWriter::Files damaged = files;
    damaged[archive] = sample::write_archive(tables);
    CarDatabase database;
    // Loading reads from the changed map, and a path it does not hold counts as absent.
    database.load([&](const std::string& path) {
        return damaged.contains(path) ? std::optional(damaged.at(path)) : std::nullopt;
    });
    return database;
}

TEST(ModCarFiles, ACarWhoseBodyIsNoGlbIsLeftOutWhenItsModIsScanned) {
    CarDatabase db = sample::sample_database().load();
    const test::TempDir folder;
    // The model path counts from the mod's folder, one above cars, which is where the test writes
    // body.glb.
    const std::string body = std::string(kCoupe) + "\n[model]\nfile = body.glb\n";
    // An empty file, a bare glTF header and text in another format. The header's length of 12 is
    // given because its zero bytes would end a plain C string; it claims 255 bytes in a file of
    // 12.
    const std::pair<const char*, std::string> cases[] = {
        {"empty", ""},
        {"cut", std::string("glTF\x02\0\0\0\xff\0\0\0", 12)},
        {"other", "solid cube\nendsolid\n"},
    };
    std::vector<std::string> paths;
    for (const auto& [name, bytes] : cases) {
        folder.write(std::string(name) + "/body.glb", bytes);
        paths.push_back(folder.write(std::string(name) + "/cars/zr.ini", body));
    }
    const test::LogCapture log;
    load_mod_car_files(db, paths, "mod", nullptr);
    // All three files define zr, so one that slipped through would be found here.
    EXPECT_EQ(db.car("zr"), nullptr);
    ASSERT_EQ(db.mod_problems.size(), 3u);
    for (std::size_t i = 0; i < paths.size(); ++i) {
        EXPECT_THAT(db.mod_problems[i],
                    StartsWith(paths[i] + ": model body.glb is no glTF binary that can be read ("));
    }
    EXPECT_THAT(log.warnings(), HasSubstr("Mod car " + paths[0] + ": model body.glb is no glTF"));
}

TEST(ModCarFiles, ACarThatADamagedDiscRecordSpoilsIsLeftOut) {
    // zr sets a tyre size and grip and so needs bytes past the cut at 32; plain changes neither,
    // and is built from the same damaged disc.
    CarDatabase db = database_with_short(TableId::front_tire, 32);
    const test::TempDir folder;
    const std::string spoilt = folder.write("mod/cars/zr.ini", kCoupe);
    const std::string plain = folder.write(
        "mod/cars/plain.ini", "[car]\nlabel = plain\nname = Plain\ndonor = arden_coupe_99\n");
    load_mod_car_files(db, {spoilt, plain}, "mod", nullptr);
    EXPECT_EQ(db.car("zr"), nullptr);
    EXPECT_NE(db.car("plain"), nullptr);
    EXPECT_THAT(db.mod_problems, ElementsAre(spoilt + ": read past end of buffer"));
}

TEST(ModMakers, MakerFilesNeedANameAndARegion) {
    CarDatabase db;
    const test::TempDir folder;
    const std::string good =
        folder.write("mod/makers/Corvan.ini",
                     "[maker]\nname = Corvan ; the name\nregion = IT\nicon = logo.png\n");
    const std::string far =
        folder.write("mod/makers/far.ini", "[maker]\nname = Far\nregion = au\n");
    const std::string dotted =
        folder.write("mod/makers/a.b.ini", "[maker]\nname = Dot\nregion = jp\n");
    for (const std::string& path : {good, far, dotted}) {
        load_mod_maker_file(db, path, "mod", nullptr);
    }
    // The key is the file name in lower case, the text after the semicolon is dropped from the
    // name, and the region is lowered to it. The region au is turned down, and a.b.ini is left out
    // although it gives both a name and a region.
    ASSERT_THAT(db.mod_makers, SizeIs(1));
    EXPECT_EQ(db.mod_makers[0].key, "corvan");
    EXPECT_EQ(db.mod_makers[0].name, "Corvan");
    EXPECT_EQ(db.mod_makers[0].region, "it");
    EXPECT_EQ(db.mod_makers[0].icon, folder.path("mod/logo.png"));
    EXPECT_THAT(db.mod_problems, SizeIs(2));
    // An absolute path stays as it is, a file outside the cars folder resolves against its own
    // folder, and an empty path stays empty instead of turning into a folder.
    EXPECT_EQ(mod_car_path("m/cars/x.ini", "/abs.png"), "/abs.png");
    EXPECT_EQ(mod_car_path("m/other/x.ini", "a.png"), "m/other/a.png");
    EXPECT_EQ(mod_car_path("m/cars/x.ini", ""), "");
}

}  // namespace
}  // namespace trov::data

namespace trov::data {
namespace {

/// The sample coupe's own records under another label, as an export from another disc holds them,
/// with one shared record that this disc has in another form.
CarRecordFile exported_coupe(const CarDatabase& db, const std::string& label) {
    const std::uint64_t donor = db::id_hash(kDonor);
    CarRecordFile file;
    // Renames a copy of a record and computes its id again, since an id is the hash of the name.
    // The name must contain the donor's label, or replace() would throw.
    const auto relabelled = [&](TableId table, ByteSpan record) {
        std::string name = db.names.name(read_u64(record, 0));
        name.replace(name.find(kDonor), std::string_view(kDonor).size(), label);
        Bytes bytes = to_bytes(record);
        store_le<std::uint64_t>(bytes, 0, db::id_hash(name));
        // Elsewhere offset 8 holds the owning car, but in a car record it is the first part slot,
        // and writing there would lose the part.
        if (table != TableId::car) {
            store_le<std::uint64_t>(bytes, 8, db::id_hash(label));
        }
        return CarRecordFile::Record{table, name, std::move(bytes), {}};
    };
    Bytes car = to_bytes(db.car(kDonor)->record);
    for (std::size_t index = 0; index < kPieceTableCount; ++index) {
        const auto table = static_cast<TableId>(index);
        for (const ByteSpan record : db.table(table).records) {
            // The size is tested first so that both ids can be read. A record must belong to the
            // donor and carry its label in the name, which is the text relabelled() replaces.
            if (record.size() >= 16 && read_u64(record, 8) == donor &&
                db.names.name(read_u64(record, 0)).find(kDonor) != std::string::npos) {
                file.records.push_back(relabelled(table, record));
                const std::size_t slot = slot_of(table);
                // Only the fitted record is repointed; others that the donor owns in this table
                // are exported without being fitted. A table with no part slot has nothing to
                // repoint.
                if (slot < kPartSlots && read_u64(car, 8 + 8 * slot) == read_u64(record, 0)) {
                    store_le<std::uint64_t>(car, 8 + 8 * slot,
                                            read_u64(file.records.back().data, 0));
                }
            }
        }
    }
    // The car goes in after its parts, once its slots hold their new ids.
    file.records.push_back(relabelled(TableId::car, car));
    const ByteSpan size = db.table(TableId::tire_size).records.front();
    file.records.push_back(
        {TableId::tire_size, db.names.name(read_u64(size, 0)), to_bytes(size), {}});
    // Flipping the last byte keeps the name and id but changes the content, so the record cannot
    // simply be taken for the one on the disc.
    file.records.back().data.back() ^= 0xFF;
    return file;
}

TEST(ExportedCars, AreAddedUnderTheirOwnIdsAndRelabelWhatDiffers) {
    CarDatabase db = sample::sample_database().load();
    const test::TempDir folder;
    folder.write("mod/gt.trovcar", serialize_car_records(exported_coupe(db, "import_gt")));
    const std::string path = folder.write(
        "mod/cars/gt.ini",
        "[car]\nlabel = import_gt\nname = Import GT\nmaker = Halvik\nrecords = gt.trovcar\n"
        "[sound]\nbank = sounds/gt\n[raw.engine]\n69 = 90\n");
    const std::size_t sizes = db.table(TableId::tire_size).records.size();
    // The same file is loaded twice: the second pass replaces the car and must not add the changed
    // tyre size again, so the table grows by one record in all.
    load_mod_car_files(db, {path, path}, "mod", nullptr);
    ASSERT_THAT(db.mod_problems, IsEmpty());
    const Car* car = db.car("import_gt");
    ASSERT_NE(car, nullptr);
    EXPECT_EQ(db.summarize(*car).weight_kg, db.summarize(*db.car(kDonor)).weight_kg);
    EXPECT_EQ(db.fitted(car->parts, TableId::engine).u8(69), 90);
    EXPECT_EQ(db.table(TableId::tire_size).records.size(), sizes + 1);
    const ModCar* mod = db.mod_car("import_gt");
    ASSERT_NE(mod, nullptr);
    EXPECT_TRUE(mod->from_records);
    EXPECT_EQ(mod->sound_bank, folder.path("mod/sounds/gt"));
    // The bank is found through the engine's id, which is the car's own and not the donor's.
    EXPECT_EQ(db.engine_sound(part_id(car->parts, TableId::engine), 0, 0).bank, mod->sound_bank);
    EXPECT_FALSE(mod->arcade_class.empty());
}

TEST(ExportedCars, RecordsThatClashWithTheDiscAreRefused) {
    CarDatabase db = sample::sample_database().load();
    const test::TempDir folder;
    CarRecordFile file = exported_coupe(db, "import_gt");
    const auto chassis =
        std::ranges::find(file.records, TableId::chassis, &CarRecordFile::Record::table);
    // The exported chassis takes the name and id of the donor's, a record the disc already holds
    // for another car.
    const std::uint64_t disc_chassis = part_id(db.car(kDonor)->parts, TableId::chassis);
    chassis->name = db.names.name(disc_chassis);
    store_le<std::uint64_t>(chassis->data, 0, disc_chassis);
    folder.write("mod/gt.trovcar", serialize_car_records(file));
    const std::string head = "[car]\nlabel = import_gt\nname = Import GT\n";
    const std::pair<std::string, std::string> cases[] = {
        {head + "records = gt.trovcar\n",
         "its part " + chassis->name + " is a record of another car on this disc"},
        {head + "records = none.trovcar\n", "cannot read its records file none.trovcar"},
        {head + "records = cars/gt.ini\n", "cars/gt.ini: not a car records file"},
    };
    for (const auto& [text, expected] : cases) {
        ModCarDef def = definition(text);
        // Parsing from a string leaves no path, and the records file is looked for relative to it.
        // The last case names this very file, which exists but holds no records.
        def.path = folder.write("mod/cars/gt.ini", text);
        std::string error;
        EXPECT_FALSE(add_mod_car(db, def, &error, nullptr));
        EXPECT_EQ(error, expected);
    }
    EXPECT_EQ(db.car("import_gt"), nullptr);
}

}  // namespace
}  // namespace trov::data
