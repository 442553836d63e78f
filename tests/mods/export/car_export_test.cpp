/*
 * Exports cars and stock wheels from a sample disc into mod folders and checks what lands on the
 * host's file system. The car tests go through a fixture that pairs one in-memory car database
 * with one temporary folder, and a test that needs an unusual car edits the database first and
 * exports afterwards. Results are read back as ini text, as the list of written files, or by
 * loading the export into a second database. Failing exports are checked for their message and for
 * leaving nothing behind.
 */
#include "mods/export/car_export.h"

#include <gmock/gmock.h>

#include "core/files/host_files.h"
#include "core/text/strings.h"
#include "data/database/car_database.h"
#include "data/database/mod_car.h"
#include "data/database/parts.h"
#include "disc/disc.h"
#include "mods/cars/mod_cars.h"
#include "mods/export/stock_wheels.h"
#include "sample/cars/car_models.h"
#include "sample/cars/catalogue.h"
#include "tests/data/sample_car_database.h"
#include "tests/support/disc/sample_vfs.h"
#include "tests/support/temp_dir.h"

namespace trov::data {
namespace {

using testing::Contains;
using testing::HasSubstr;
using testing::IsEmpty;

constexpr const char* kCar = "halvik_jarl_98";

class ModCarExports : public testing::Test {
protected:
    // Every call writes to the same cars_us folder with the same suffix, so a second call in one
    // test exports on top of the first. The refusal tests pass `error` to read the message.
    std::optional<CarExport> export_one(const std::string& label, std::string* error = nullptr) {
        return export_car(db, test::sample_vfs().reader(), label, folder.path("cars_us"), "us",
                          "Sample", error);
    }

    // GoogleTest builds a new fixture for each test, so records that one test overwrites here, and
    // files it writes, do not reach the next.
    CarDatabase db = test::sample_car_database();
    test::TempDir folder;
};

TEST_F(ModCarExports, AnExportedCarLoadsOnAnotherDatabaseWithItsOwnRecords) {
    const std::optional<CarExport> result = export_one(kCar);
    ASSERT_TRUE(result);
    EXPECT_EQ(result->id, "halvik_jarl_98_us");
    EXPECT_THAT(result->files, Contains("cars/halvik_jarl_98_us.records"));
    EXPECT_THAT(result->files, Contains("files/cars/day/halvik_jarl_us"));
    EXPECT_THAT(result->files, Contains("mod.ini"));
    const std::string ini = folder.read_text("cars_us/cars/halvik_jarl_98_us.ini");
    EXPECT_THAT(ini, HasSubstr("records = cars/halvik_jarl_98_us.records        ; every record"));
    EXPECT_THAT(ini, HasSubstr("\n[paints]                      ; its model's colours"));
    // The exclamation mark excludes a disc: the car already exists on the us disc it came from, so
    // its mod is meant for the others.
    EXPECT_THAT(folder.read_text("cars_us/mod.ini"), HasSubstr("discs = !us\n"));

    // This database starts from the same sample and has no car with the _us id, so finding one
    // below proves that it came from the exported files.
    CarDatabase other = test::sample_car_database();
    load_mod_car_files(other, {folder.path("cars_us/cars/halvik_jarl_98_us.ini")}, "cars_us",
                       nullptr);
    ASSERT_THAT(other.mod_problems, IsEmpty());
    const Car* copy = other.car("halvik_jarl_98_us");
    ASSERT_NE(copy, nullptr);
    const CarSummary original = db.summarize(*db.car(kCar));
    const CarSummary exported = other.summarize(*copy);
    EXPECT_EQ(exported.weight_kg, original.weight_kg);
    EXPECT_EQ(exported.power_ps, original.power_ps);
    EXPECT_EQ(exported.ratios, original.ratios);
    EXPECT_EQ(exported.model, "halvik_jarl_us");
    // Equal figures alone could come from a copy that still points at the original's parts. A
    // different engine id shows that the copy brought a record of its own.
    EXPECT_NE(part_id(copy->parts, TableId::engine), part_id(db.car(kCar)->parts, TableId::engine));
    EXPECT_TRUE(other.mod_car("halvik_jarl_98_us")->from_records);
}

TEST_F(ModCarExports, ThePaintsKeepTheDiscsColourNames) {
    ASSERT_TRUE(export_one(kCar));
    const std::string ini = folder.read_text("cars_us/cars/halvik_jarl_98_us.ini");
    const std::vector<sample::CarDescription>& cars = sample::sample_cars();
    const auto car = std::ranges::find(cars, std::string(kCar), &sample::CarDescription::label);
    ASSERT_NE(car, cars.end());
    // The paints are looked up by the car's position in the sample list, hence the iterator
    // difference.
    for (const sample::CarPaint& paint : sample::sample_paints(car - cars.begin())) {
        // The leading line break ties the name to the start of a line and the trailing one ends
        // the value after six digits, so a colour 0x00FF10 has to appear as #00FF10 with its zeros
        // kept.
        EXPECT_THAT(ini, HasSubstr("\n" + paint.name + strprintf(" = #%06X\n", paint.rgb)));
    }
}

TEST_F(ModCarExports, ACarItsDiscSellsNoPartsForBorrowsThoseOfTheMostAlikeCar) {
    const std::uint64_t owner = db::id_hash(kCar);
    for (std::size_t index = 0; index < kTableCount; ++index) {
        const auto table = static_cast<TableId>(index);
        if (!is_part_table(table)) {
            continue;
        }
        // The loop walks a copy of the record list, because put_record writes to the same table
        // while the loop is running.
        for (const ByteSpan record : std::vector(db.table(table).records)) {
            const std::size_t price = price_offset(table, record.size());
            // The owner's hash is eight bytes at offset 8, so a record needs 16 bytes before it
            // can be read. The price takes four: in a 16-byte record a price offset of 12 fits,
            // while 13 would end at 17 and the record is passed over.
            if (record.size() >= 16 && read_u64(record, 8) == owner && price + 4 <= record.size()) {
                Bytes unpriced = to_bytes(record);
                // Only the price is cleared and the record stays in its table, yet a part priced
                // at zero no longer counts as sold, as the Keep export below shows.
                store_le<std::uint32_t>(unpriced, price, 0);
                db.put_record(table, std::move(unpriced));
            }
        }
    }
    const auto export_with = [&](ExportOptions::Shop shop) {
        return export_car(db, test::sample_vfs().reader(), kCar, folder.path("cars_us"), "us",
                          "sample.iso", nullptr, {shop});
    };
    const std::optional<CarExport> kept = export_with(ExportOptions::Shop::Keep);
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->shop_parts, 0);
    // Same car, same database and same folder as the Keep export: only the shop option differs, so
    // the parts and the donor must come from Fill.
    const std::optional<CarExport> filled = export_with(ExportOptions::Shop::Fill);
    ASSERT_TRUE(filled);
    EXPECT_GT(filled->shop_parts, 0);
    EXPECT_FALSE(filled->shop_donor.empty());
    EXPECT_NE(filled->shop_donor, kCar);
    ASSERT_FALSE(filled->notes.empty());
    EXPECT_THAT(filled->notes[0], HasSubstr("its disc sells no tuning parts for it"));
}

TEST_F(ModCarExports, OnlyTheSamplesWorksCarGoesWithoutTuningParts) {
    struct Case {
        const char* car;
        ExportOptions::Shop shop;
        bool filled;
    };
    constexpr const char* kWorksCar = "halvik_stilett_01";
    // Fill borrows only where the car has no parts of its own: it gives the works car a donor but
    // leaves kCar, whose parts the disc sells, without one. Auto accepts that the works car has
    // none, and Keep never borrows in these cases.
    const Case cases[] = {{kWorksCar, ExportOptions::Shop::Fill, true},
                          {kWorksCar, ExportOptions::Shop::Auto, false},
                          {kWorksCar, ExportOptions::Shop::Keep, false},
                          {kCar, ExportOptions::Shop::Fill, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.car);
        const std::optional<CarExport> result =
            export_car(db, test::sample_vfs().reader(), c.car, folder.path("cars_us"), "us",
                       "sample.iso", nullptr, {c.shop});
        ASSERT_TRUE(result);
        EXPECT_EQ(result->shop_parts > 0, c.filled);
        EXPECT_EQ(!result->shop_donor.empty(), c.filled);
    }
}

TEST_F(ModCarExports, ASecondExportKeepsTheModDescription) {
    ASSERT_TRUE(export_one(kCar));
    // The player's edit is stood in for by a text the exporter would not write, so any rewrite of
    // mod.ini would show. The second export must also leave the file out of its list of written
    // files.
    write_host_text(folder.path("cars_us/mod.ini"), "[mod]\nname = Mine\n");
    const std::optional<CarExport> again = export_one(kCar);
    ASSERT_TRUE(again);
    EXPECT_THAT(again->files, testing::Not(Contains("mod.ini")));
    EXPECT_EQ(folder.read_text("cars_us/mod.ini"), "[mod]\nname = Mine\n");
}

TEST_F(ModCarExports, OnlyDiscCarsAreExported) {
    std::string error;
    EXPECT_FALSE(export_one("nobody", &error));
    EXPECT_EQ(error, "nobody is not a car on this disc");
    // The refusal comes before any folder is made, or at least leaves none.
    EXPECT_FALSE(host_path_exists(folder.path("cars_us")));
    // The suffix keeps letters and digits in lower case and drops the rest. When nothing is left,
    // as with two dashes, it falls back to "disc", so ids never end in an empty suffix.
    EXPECT_EQ(export_suffix("US-1!"), "us1");
    EXPECT_EQ(export_suffix("--"), "disc");
    EXPECT_EQ(export_mod_id("jp"), "cars_jp");
}

TEST(CarExportSource, TheDiscsTitleElseItsSerialElseItsKey) {
    struct Case {
        const char* title;
        const char* serial;
        const char* source;
    };
    const Case cases[] = {
        {"Duvaro 3", "TROV_000.01", "Duvaro 3"},
        {"", "TROV_000.01", "TROV_000.01"},
        {"", "", "us"},
    };
    for (const Case& c : cases) {
        DiscInfo disc;
        disc.title = c.title;
        disc.serial = c.serial;
        disc.key = "us";
        EXPECT_EQ(export_source(disc), c.source) << c.title << "/" << c.serial;
    }
}

TEST_F(ModCarExports, AModelNameThatWouldLeaveTheModFolderFailsTheExport) {
    const data::Car& car = *db.car(kCar);
    // The record is copied, changed and put back. Bytes 24 to 31 hold the id of the model's name,
    // so pointing them at a new name changes the model and leaves the rest of the record as it
    // was.
    Bytes body = to_bytes(db.fitted(car.parts, TableId::racing_modify).bytes());
    store_le<std::uint64_t>(body, 24, db.names.add("../../outside"));
    db.put_record(TableId::racing_modify, std::move(body));
    std::string error;
    EXPECT_FALSE(export_one(kCar, &error));
    // The suffix is added to the name before the write is refused, which is why the message ends
    // in _us.
    EXPECT_EQ(error, "cannot write the model ../../outside_us");
    EXPECT_FALSE(host_path_exists(folder.path("outside_us")));
    EXPECT_FALSE(host_path_exists(folder.path("cars_us"))) << "nothing of the car is left";
    // Listing the root of the temporary folder catches a leftover under any name, not only the two
    // paths checked above.
    EXPECT_THAT(host_dir_entries(folder.path()), IsEmpty()) << "nor of its staging";
}

TEST_F(ModCarExports, StockWheelsComeAndGo) {
    const std::string mod = folder.path("wheels_us");
    std::string error;
    EXPECT_FALSE(can_export_stock_wheel(test::sample_vfs(), "no_such_rim", &error));
    EXPECT_EQ(error, "the disc has no rim no_such_rim");
    // The label gets _stock added to the rim's name, so 27 letters would become 33 characters.
    EXPECT_FALSE(
        export_stock_wheel(mod, "us", "Sample", std::string(27, 'a'), "Halvik", "", &error));
    EXPECT_EQ(error, "no rim name the wheel shop can use");
    EXPECT_FALSE(export_stock_wheel(mod, "us", "Sample", "halvik_jarl", "--", "", &error));
    EXPECT_EQ(error, "no maker to sell it under");
    // Brackets and line breaks have a meaning in an ini file. Each is turned into a dash in the
    // text below, so neither the maker nor the car's name can open a section or start a line.
    ASSERT_TRUE(
        export_stock_wheel(mod, "us", "Sample", "halvik_jarl", "Hal[vik]", "Jarl\nGT", &error))
        << error;
    EXPECT_TRUE(stock_wheel_exported(mod, "halvik_jarl"));
    // An empty rim name with the _stock ending gives exactly this file name, so looking for the
    // file alone would answer yes.
    folder.write("wheels_us/wheels/_stock.ini", "[wheel]\n");
    EXPECT_FALSE(stock_wheel_exported(mod, "")) << "no rim name, however its file is named";
    // With the stray file gone, halvik_jarl is the mod's only wheel, and removing it at the end
    // must take the whole mod folder along.
    host_remove(mod + "/wheels/_stock.ini");
    EXPECT_EQ(folder.read_text("wheels_us/wheels/halvik_jarl_stock.ini"),
              "; Jarl-GT's stock wheels\n[wheel]\nlabel = halvik_jarl_stock\nbrand = Hal-vik-\n"
              "model = disc:halvik_jarl\nfor_sale = yes\n");
    // Unlike an exported car, the wheel is tied to its own disc, because its model line refers to
    // a rim on that disc instead of a copied file.
    EXPECT_THAT(folder.read_text("wheels_us/mod.ini"), HasSubstr("discs = us\n"));
    EXPECT_TRUE(remove_stock_wheel(mod, "halvik_jarl", &error));
    EXPECT_FALSE(host_path_exists(mod));
}

}  // namespace
}  // namespace trov::data
