// What the career's menus sell and race, and the makers' countries they give the database.

#include "game/data/catalog.h"

#include <gtest/gtest.h>

#include "data/database/car_database.h"
#include "menu/files/mbl_file.h"
#include "sample/menu/file_writers.h"
#include "tests/data/sample_car_database.h"

namespace trov::game {
namespace {

// Action and link default to empty, so one helper makes plain labels, items that act and items
// that lead to another page.
menu::MblItem item(std::string name, std::string action = {}, std::string link = {}) {
    menu::MblItem each;
    each.name = std::move(name);
    each.action = std::move(action);
    each.link = std::move(link);
    return each;
}

menu::MblPage page(std::string name, std::vector<menu::MblItem> items) {
    menu::MblPage each;
    each.name = std::move(name);
    each.items = std::move(items);
    return each;
}

/// Two dealers in two countries, three race pages and two licence pages.
menu::MblFile career_menus() {
    menu::MblFile file;
    // The first page leads to the countries and these lead to the dealers, so a car's country is
    // found by following links. The arden cars are sold in both countries on purpose. The race and
    // licence pages are told apart by their names, r/ and lc/.
    file.pages = {
        page("cd/cd", {item("Nordland", "", "cd/north"), item("Isola", "", "cd/south")}),
        page("cd/north", {item("dealer", "", "cd/arden")}),
        page("cd/south", {item("dealer", "", "cd/halvik"), item("again", "", "cd/arden2")}),
        page("cd/arden",
             {item("_arden_coupe_99", "set_car_code"), item("_no_such_car", "set_car_code"),
              item("x", "set_focus_parts"), item("tyres", "set_focus_parts")}),
        page("cd/arden2", {item("arden_wren_01", "set_car_code")}),
        page("cd/halvik", {item("halvik_jarl_98", "set_car_code")}),
        page("r/pro", {item("Sprint cup", "", "r/pro/sprint")}),
        page("r/pro/sprint", {item("G_h_01", "set_race_code"), item("G_h_02", "set_race_code"),
                              item("G_h_00", "set_race_code_champ")}),
        page("r/pro/pro", {item("G_h_09", "set_race_code")}),           // the league's page
        page("r/pro/sprint_entry", {item("G_h_08", "set_race_code")}),  // an entry page
        page("r/pro/rerun", {item("G_h_02", "set_race_code")}),         // a code again
        page("r/pro/empty", {item("nothing")}),
        page("lc/lc_b", {item("L0B0001", "go_license"), item("L0B0002", "go_license")}),
        page("lc/lc_a", {item("back")}),
    };
    return file;
}

// Built once and shared, hence const. The test that writes countries into a database makes its
// own.
const data::CarDatabase& sample_database() {
    static const data::CarDatabase database = test::sample_car_database();
    return database;
}

TEST(Catalog, DealersSeriesAndLicences) {
    const Catalog catalog = Catalog::from_mbl(career_menus(), &sample_database());
    // Two cars come from cd/arden and one each from cd/arden2 and cd/halvik. The unknown car is
    // kept in the list as well.
    ASSERT_EQ(catalog.dealer_cars.size(), 4u);
    EXPECT_EQ(catalog.dealer_cars[0].country, "Nordland");
    EXPECT_EQ(catalog.dealer_cars[0].label, "arden_coupe_99") << "the database has it without '_'";
    EXPECT_EQ(catalog.dealer_cars[1].label, "_no_such_car") << "nor with: the name stays";
    EXPECT_EQ(catalog.dealer_cars[2].country, "Isola");
    // The page sets its focus parts twice, and the later item is the one kept.
    EXPECT_EQ(catalog.focus_parts.at("cd/arden"), "tyres");

    // The sprint page and the rerun page make the two series. The league's own page, the entry
    // page and the page without race codes make none.
    ASSERT_EQ(catalog.series.size(), 2u);
    EXPECT_EQ(catalog.series[0].category, "pro");
    EXPECT_EQ(catalog.series[0].name, "Sprint cup");
    EXPECT_EQ(catalog.series[0].champ, "G_h_00");
    // series_for answers a pointer into the catalog's own list, so the addresses are compared, and
    // the catalog must outlive the pointer.
    EXPECT_EQ(catalog.series_for("G_h_01"), &catalog.series[0]);
    EXPECT_EQ(catalog.series_for("G_h_02"), &catalog.series[1]) << "the later page wins";
    EXPECT_EQ(catalog.series_for("G_h_09"), nullptr);
    EXPECT_EQ(catalog.series_for("G_h_08"), nullptr);

    ASSERT_NE(catalog.license("b"), nullptr);
    EXPECT_EQ(catalog.license("b")->tests.size(), 2u);
    // The page lc_a is there but starts no test, so it makes no licence.
    EXPECT_EQ(catalog.license("a"), nullptr);
    // A car can be looked up by the menu's spelling or by the database's.
    EXPECT_EQ(catalog.dealer_car("_arden_coupe_99"), catalog.dealer_car("arden_coupe_99"));

    const Catalog without = Catalog::from_mbl(career_menus(), nullptr);
    EXPECT_EQ(without.dealer_cars[1].label, "no_such_car") << "no database: '_' always goes";
}

TEST(Catalog, TheFirstDealerOfAMakerGivesItsCountry) {
    const data::CarDatabase& database = sample_database();
    const Catalog catalog = Catalog::from_mbl(career_menus(), &database);
    const std::map<std::uint16_t, std::string> countries = maker_countries(catalog, database);
    // This car is sold on the Isola page, while another car of the same maker is sold in Nordland,
    // which comes first. Countries are kept by maker, so both cars get Nordland.
    const data::Car* arden = database.car("arden_wren_01");
    const data::Car* halvik = database.car("halvik_jarl_98");
    ASSERT_TRUE(arden && halvik);
    EXPECT_EQ(countries.at(arden->maker), "Nordland") << "not Isola, where it is sold again";
    EXPECT_EQ(countries.at(halvik->maker), "Isola");
}

TEST(Catalog, TheCareerMenusGiveTheDatabaseItsCountriesAfterTheModsPatchThem) {
    // A copy of its own, because load_maker_countries writes into the database.
    data::CarDatabase database = test::sample_car_database();
    const Bytes menus = sample::write_mbl(career_menus().pages);
    // Answers for the career menus' path alone, so the load succeeds only if it asks for exactly
    // that file.
    const ReadFn read = [&](const std::string& path) {
        return path == "menu/zv_mode.mbl" ? std::optional<Bytes>(menus) : std::nullopt;
    };
    std::string patched;
    // Renames the first country after the file is read and before the countries are taken from it.
    // The new name must therefore reach the database, and the set is named after the file, without
    // folder or extension.
    const MblPatch patch = [&](const std::string& set, const ReadFn&, menu::MblFile& file) {
        patched = set;
        file.pages[0].items[0].name = "Northmark";
    };
    ASSERT_TRUE(load_maker_countries(read, database, patch));
    EXPECT_EQ(patched, "zv_mode");
    EXPECT_EQ(database.maker_countries.at(database.car("arden_wren_01")->maker), "Northmark");
}

TEST(Catalog, WithoutTheCareerMenusTheDatabaseIsLeftAlone) {
    data::CarDatabase database;
    // An entry made beforehand shows that a failed load neither clears nor replaces what the
    // database holds.
    database.maker_countries = {{7, "kept"}};
    const ReadFn nothing = [](const std::string&) { return std::optional<Bytes>(); };
    EXPECT_FALSE(load_maker_countries(nothing, database));
    // Two bytes are too short for a menu file. The damage is answered with false, as a missing
    // file is, and no exception reaches the caller.
    const ReadFn damaged = [](const std::string&) { return std::optional<Bytes>(Bytes{1, 2}); };
    EXPECT_FALSE(load_maker_countries(damaged, database));
    EXPECT_EQ(database.maker_countries.at(7), "kept");
}

}  // namespace
}  // namespace trov::game
