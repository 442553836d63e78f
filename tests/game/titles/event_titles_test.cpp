// The readable names of the career's events, read from the career menus' panels.

#include "game/titles/event_titles.h"

#include <gmock/gmock.h>

#include "core/log/log.h"
#include "data/database/car_database.h"
#include "disc/files/volume.h"
#include "disc/vfs.h"
#include "game/data/catalog.h"
#include "sample/disc/memory_reader.h"
#include "sample/disc/volume_writer.h"
#include "sample/menu/file_writers.h"
#include "tests/support/log_capture.h"
#include "text/codec.h"

namespace trov::game {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::Pair;

// Most pages here need no link, so it defaults to empty. An item without one gets its title filed
// under its own name.
menu::MblItem item(std::string name, std::string focus_layer, std::string link = {}) {
    menu::MblItem each;
    each.name = std::move(name);
    each.focus_layer = std::move(focus_layer);
    each.link = std::move(link);
    return each;
}

menu::MblPage page(std::string name, std::uint16_t scene, std::vector<menu::MblItem> items) {
    menu::MblPage each;
    each.name = std::move(name);
    each.scene = scene;
    each.items = std::move(items);
    return each;
}

menu::Element text_element(std::string name, std::string text, std::string class_name = {}) {
    menu::Element element;
    element.name = std::move(name);
    element.text = menu::ElementText{.text = std::move(text)};
    // The class is set only when one is given, so a plain element keeps the field's default.
    if (!class_name.empty()) {
        element.class_name = std::move(class_name);
    }
    return element;
}

// Elements and widgets stay in separate lists because titles are looked for in both, by element
// name in the first and by class in the second.
menu::Layer layer(std::string name, std::vector<menu::Element> elements,
                  std::vector<menu::Element> widgets = {}) {
    return {std::move(name), std::move(elements), std::move(widgets)};
}

/// The career menus of a disc, in a volume of their own.
class CareerMenus {
public:
    // Each member is built on the one before it: the reader on the bytes, the volume on the
    // reader, and the file system on a pointer to the volume.
    explicit CareerMenus(sample::VolumeFiles files)
        : part_(sample::write_volume(files)),
          reader_(part_),
          volume_(reader_, 0, part_.size(), "ZV3.VOL"),
          vfs_(&volume_) {}

    const Vfs& vfs() const { return vfs_; }

private:
    // Members are initialised in the order of declaration, so this order must stay as it is.
    // Moving part_ below reader_ or volume_ would have them built on bytes that don't exist yet.
    Bytes part_;
    sample::MemoryReader reader_;
    Volume volume_;
    Vfs vfs_;
};

/// Two series panels on one layout, and a licence page on a second.
sample::VolumeFiles career_files() {
    // The scene number of a page matches the number in its layout's file name: scene 1 goes with
    // zv_mode1.pmb and scene 2 with zv_mode2.pmb. Scene 3 has no layout on this disc, and the
    // items of "top" name no focus layer, so neither adds a title.
    const Bytes flow = sample::write_mbl({
        page("top", 0, {item("go", "", "r/pro/sprint"), item("go2", "", "r/beginner/cup")}),
        page("r/pro", 1,
             {item("sprint", "s_sprint", "r/pro/sprint"), item("cup", "s_cup", "r/beginner/cup"),
              item("blank", "s_blank", "r/pro/blank"), item("none", "")}),
        page("lc/b", 2, {item("L0B0001", "s_b1")}),
        page("lc/missing", 3, {item("L0B0002", "s_b2")}),
    });
    // Each layer covers one way to a title. s_sprint has a license_title element, which wins over
    // its event_text widget. s_cup has no such element, so its event_text widgets count, and the
    // later one replaces "First". s_blank has nothing to offer and must yield no entry.
    const Bytes series = sample::write_pmb(
        {{"r/pro",
          {},
          {layer("s_sprint", {text_element("license_title_x", "Sprint Cup")},
                 {text_element("w", "ignored", "event_text")}),
           layer("s_cup", {text_element("other", "not a title")},
                 {text_element("a", "First", "event_text"),
                  text_element("b", text::encode_game_text(U"Caf\u00e9 Cup"), "event_text")}),
           layer("s_blank", {})}}},
        {});
    const Bytes licence = sample::write_pmb(
        {{"lc/b", {}, {layer("s_b1", {text_element("license_title", "B-1")})}}}, {});
    // The layouts exist for US only, while the menu flow is shared by all regions.
    return {
        {"menu/zv_mode.mbl", {flow}},
        {"menu/US/zv_mode1.pmb", {series}},
        {"menu/US/zv_mode2.pmb", {licence}},
    };
}

// The title of the item "cup" is filed under its link, r/beginner/cup, though the item sits on the
// page r/pro. L0B0001 has no link and is filed under its name. The accented letter of the cup's
// title comes out as a hyphen.
TEST(GameMenuTitles, PanelsGiveTheirItemsTitlesInAsciiForm) {
    const CareerMenus disc(career_files());
    const test::LogCapture log;
    EXPECT_THAT(game_menu_titles(disc.vfs(), "US"),
                ElementsAre(Pair("L0B0001", "B-1"), Pair("r/beginner/cup", "Caf- Cup"),
                            Pair("r/pro/sprint", "Sprint Cup")));
    // A page whose layout is absent is passed over without a warning; only a damaged layout is
    // reported.
    EXPECT_EQ(log.warnings(), "");
    EXPECT_THAT(game_menu_titles(disc.vfs(), "FR"), ElementsAre());
}

// The two titles from the first layout survive when the second can't be read. Only the licence
// title is lost.
TEST(GameMenuTitles, ADamagedLayoutEndsTheReadingWithAWarning) {
    sample::VolumeFiles files = career_files();
    files["menu/US/zv_mode2.pmb"] = {to_bytes("not a layout")};
    const CareerMenus disc(files);
    const test::LogCapture log;
    EXPECT_EQ(game_menu_titles(disc.vfs(), "US").size(), 2u);
    EXPECT_THAT(log.warnings(), HasSubstr("VI Vedu menu titles: "));

    // A disc without any menu files gives an empty result, not a failure.
    const CareerMenus empty({});
    EXPECT_THAT(game_menu_titles(empty.vfs(), "US"), ElementsAre());
}

// The menus link to sprint first and to the cup second, which are entries 2 and 1 of the
// catalogue. Both are linked again from a later page but are listed once. Entry 0 has no link and
// follows at the end.
TEST(OrderedSeries, MenuOrderFirstThenTheRestOfTheCatalogue) {
    Catalog catalog;
    catalog.series = {{.page = "r/x/other"}, {.page = "r/beginner/cup"}, {.page = "r/pro/sprint"}};
    const CareerMenus disc(career_files());
    const std::vector<const RaceSeries*> order = ordered_series(disc.vfs(), catalog);
    ASSERT_EQ(order.size(), 3u);
    // The result points into the catalogue's own list, so it holds only while that list is neither
    // resized nor destroyed.
    EXPECT_EQ(order[0], &catalog.series[2]);
    EXPECT_EQ(order[1], &catalog.series[1]);
    EXPECT_EQ(order[2], &catalog.series[0]);

    // Without menus the catalogue's order is kept as it is.
    const CareerMenus empty({});
    const std::vector<const RaceSeries*> plain = ordered_series(empty.vfs(), catalog);
    EXPECT_THAT(plain, ElementsAre(&catalog.series[0], &catalog.series[1], &catalog.series[2]));
}

TEST(ModEventTitles, ASeriesThatStartsWithAModEventTakesItsTitle) {
    data::CarDatabase database;
    data::ModEvent event;
    event.title = "Caf\u00e9 Night";
    event.series = "X_night";
    event.race_ids = {"X_night_1", "X_night_2"};
    database.add_mod_event(event);
    // This event has no title, to show that an empty title is still applied.
    data::ModEvent untitled;
    untitled.series = "X_blank";
    untitled.race_ids = {"X_blank_1"};
    database.add_mod_event(untitled);

    Catalog catalog;
    // Only the first event of a series counts. The sprint has X_night_1 in second place and keeps
    // its disc title, the night series starts with it and takes "Caf- Night", and a series without
    // events gets no entry.
    catalog.series = {{.page = "r/pro/sprint", .events = {"G_h_01", "X_night_1"}},
                      {.page = "r/custom/night", .events = {"X_night_1"}},
                      {.page = "r/custom/blank", .events = {"X_blank_1"}},
                      {.page = "r/custom/none"}};
    // The blank series starts with a disc title so that the test can see it replaced by the mod
    // event's empty one.
    MenuTitles titles = {{"r/pro/sprint", "Sprint Cup"}, {"r/custom/blank", "Disc title"}};
    add_mod_event_titles(titles, catalog, database);
    EXPECT_THAT(titles,
                ElementsAre(Pair("r/custom/blank", ""), Pair("r/custom/night", "Caf- Night"),
                            Pair("r/pro/sprint", "Sprint Cup")));
}

TEST(EventLabels, LeagueTitlesAndLicenceTestLabels) {
    // The part after "r/" picks the heading. A part without a heading of its own is shown with a
    // capital first letter, as with "starter", and an empty part gives an empty heading.
    const std::pair<const char*, const char*> leagues[] = {
        {"r/pro/sprint", "Professional League"},
        {"r/starter", "Starter"},
        {"abc", "Abc"},
        {"r//x", ""},
        {"r/dirt", "Rally Events"},
    };
    for (const auto& [path, heading] : leagues) {
        EXPECT_EQ(league_title(path), heading) << path;
    }
    // The two characters after the L name the class, with a leading 0 dropped, and the digits
    // after them give the number: LIA0010 becomes IA-10. Reading stops at the first character that
    // isn't a digit, so 00x1 counts as 0. An id one character short comes back unchanged.
    const std::pair<const char*, const char*> tests[] = {
        {"L0S0001", "S-1"},
        {"LIA0010", "IA-10"},
        {"L0b00x1", "b-0"},
        {"L0S001", "L0S001"},
    };
    for (const auto& [id, label] : tests) {
        EXPECT_EQ(license_test_label(id), label) << id;
    }
    // A character outside ASCII becomes a single hyphen however many bytes it takes: three for the
    // first one here, two for the second.
    EXPECT_EQ(ascii_form("a\xE3\x81\x82z\xC3\xA9"), "a-z-");
}

}  // namespace
}  // namespace trov::game
