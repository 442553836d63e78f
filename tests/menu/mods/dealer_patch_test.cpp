/*
 * Checks how mod cars and mod makers are added to the dealer's menus. The tests fill a car
 * database, hand it to the shared mod menu plan, patch the page flow and then the page layout, and
 * look up the new pages, items and layers by name. The plan accepts the database because its key
 * is built from the same region and mods' list that the reader supplies. The last tests cover the
 * plan itself: when it keeps its database, when it builds another and when it has none.
 */
#include <gmock/gmock.h>

#include "data/mod_files/mod_car_def.h"
#include "disc/release/region.h"
#include "menu/mods/dealer_flow.h"
#include "menu/mods/dealer_layout.h"
#include "menu/mods/plan/mod_menu_plan.h"
#include "mods/cars/mod_cars.h"
#include "sample/cars/database.h"
#include "tests/menu/mods/menu_fixture.h"
#include "tests/support/log_capture.h"
#include "tests/support/temp_dir.h"
#include "video/png.h"

namespace trov::game {
namespace {

using test::element_named;
using test::flow_item;
using test::flow_page;
using test::item_names;
using test::page_named;
using testing::ElementsAre;
using testing::HasSubstr;

constexpr const char* kCars = "fixture\tcars/x.ini\n";

// The [dealer] section is written only for a car not for sale, so a test may append a [dealer]
// section of its own to the text of any other car.
std::string car_file(const std::string& label, const std::string& maker, bool for_sale = true) {
    return "[car]\nlabel = " + label + "\nname = " + label + "\nmaker = " + maker +
           "\ndonor = arden_coupe_99\n" + (for_sale ? "" : "[dealer]\nfor_sale = no\n");
}

/// The sample's dealer with a hand-filled mod database handed to the plan under its key.
class DealerPatch : public testing::Test {
protected:
    // The tests use these pages by index: 1 is the English region, 2 the Arden maker page and 3
    // its car page. The last argument of a page is the one it goes back to.
    DealerPatch() {
        flow.pages = {
            flow_page("cd/cd", {flow_item("uk", "cd/cd_eng"), flow_item("de", "cd/cd_ger")}),
            flow_page("cd/cd_eng", {flow_item("arden", "cd/cd_eng_arden")}, "cd/cd"),
            flow_page("cd/cd_eng_arden",
                      {flow_item("arden_coupe_99", "cd/cd_eng_arden_car", "set_car_code"),
                       flow_item("_arden_wren_01", "cd/cd_eng_arden_car", "set_car_code")},
                      "cd/cd_eng"),
            flow_page("cd/cd_eng_arden_car", {flow_item("buy", "00cmn/cd_buy_sure")},
                      "cd/cd_eng_arden"),
            flow_page("cd/cd_ger", {}, "cd/cd"),
        };
        // These layer names tie a flow item to its layers in the layout, where the layout test
        // uses them as patterns for the new cars and makers.
        flow.pages[1].items[0].slide_layer = "m_arden";
        flow.pages[1].items[0].focus_layer = "s_arden";
        flow.pages[2].items[0].slide_layer = "m_coupe";
        flow.pages[2].items[0].focus_layer = "s_coupe";
    }

    void add_car(const std::string& text) {
        // A failed ASSERT in a helper leaves only the helper, so the calling test would go on
        // without the car.
        std::string error;
        const std::optional<data::ModCarDef> def = data::parse_mod_car(text, &error);
        ASSERT_TRUE(def) << error;
        ASSERT_TRUE(data::add_mod_car(*db, *def, &error, nullptr)) << error;
        db->decode();
    }

    void add_maker(const std::string& key, const std::string& name, const std::string& region) {
        db->add_mod_maker({.key = key, .name = name, .region = region, .description = "About"});
    }

    /// Hands the database to the plan, as if the menus had loaded it.
    void hand_over() {
        mod_menu::plan() = {};
        mod_menu::plan().database = db;
        // The region and the list must match what reader() supplies, or the plan would build its
        // own database in place of this one.
        mod_menu::plan().key = std::string(region_key(Region::ntsc_u)) + "\n" + kCars;
    }

    ReadFn reader() const {
        return test::files_reader({{"mods/.cars", to_bytes(as_bytes(std::string(kCars)))}});
    }

    // Shared with the plan rather than copied, so cars added after hand_over() are seen there as
    // well.
    std::shared_ptr<data::CarDatabase> db =
        std::make_shared<data::CarDatabase>(sample::sample_database().load());
    menu::MblFile flow;
};

// Covers one case per car: "ARDEN" finds the disc's maker whatever its letter case, hidden_car is
// not for sale, Corvan needs a new page, nobody sells "Nobody", and Farway's region "bel" has no
// page in this flow.
TEST_F(DealerPatch, PlacesCarsOnTheirMakersPageOrANewMakerPage) {
    add_car(car_file("xr", "ARDEN"));
    add_car(car_file("hidden_car", "Arden", false));
    add_car(car_file("zr", "Corvan"));
    add_car(car_file("lost", "Nobody"));
    add_car(car_file("far", "Farway"));
    add_maker("corvan", "Old Corvan", "uk");
    // Makers are matched by name, not by key: the car's "Corvan" passes over key corvan, named
    // "Old Corvan", and takes corvan2, whose name differs only in case.
    add_maker("corvan2", "corvan", "uk");
    add_maker("farway", "Farway", "bel");
    hand_over();
    const test::LogCapture log;
    patch_zv_flow(reader(), flow);

    EXPECT_THAT(log.text(), HasSubstr("mod menus: 1 mod car(s) at cd/cd_eng_arden"));
    EXPECT_THAT(log.text(), HasSubstr("mod menus: 1 mod car(s) at cd/cd_eng_corvan2"));
    EXPECT_THAT(log.warnings(), HasSubstr("mod menus: lost (Nobody): no dealer sells this maker"));
    EXPECT_THAT(item_names(flow.pages[2].items),
                ElementsAre("arden_coupe_99", "_arden_wren_01", "xr"));
    const menu::MblItem& xr = flow.pages[2].items[2];
    EXPECT_EQ(xr.link, "cd/cd_eng_arden_car");
    EXPECT_EQ(xr.slide_layer, "m_mod_xr");
    EXPECT_EQ(xr.focus_layer, "s_mod_xr");

    EXPECT_THAT(item_names(flow.pages[1].items), ElementsAre("arden", "mod_corvan2"));
    EXPECT_EQ(flow.pages[1].items[1].link, "cd/cd_eng_corvan2");
    // Five pages and two new ones make 7. Farway adds none.
    EXPECT_EQ(flow.pages.size(), 7u) << "the new maker's page and its car's";
    const menu::MblPage* maker = page_named(flow, "cd/cd_eng_corvan2");
    ASSERT_NE(maker, nullptr);
    EXPECT_EQ(maker->back, "cd/cd_eng");
    EXPECT_THAT(item_names(maker->items), ElementsAre("zr"));
    EXPECT_EQ(maker->items[0].link, "cd/cd_eng_corvan2_car");
    const menu::MblPage* car = page_named(flow, "cd/cd_eng_corvan2_car");
    ASSERT_NE(car, nullptr);
    EXPECT_EQ(car->back, "cd/cd_eng_corvan2");
    // The new car page offers the same items as the disc cars' page but goes back to the new
    // maker.
    EXPECT_THAT(item_names(car->items), ElementsAre("buy"));
}

// The flow is patched first and then passed to the layout patch, which has to add the matching
// elements and layers for each new item.
TEST_F(DealerPatch, LaysOutTheNewCarsAndMakers) {
    test::TempDir folder;
    const std::string thumb =
        folder.write("t.png", video::encode_png(3, 3, std::vector<std::uint32_t>(9, ~0u)));
    // A picture 9000 pixels wide is refused with a warning, which leads to the car's name being
    // shown where the logo would be.
    const std::string wide =
        folder.write("wide.png", video::encode_png(9000, 1, std::vector<std::uint32_t>(9000, ~0u)));
    add_car(car_file("xr", "Arden") + "[dealer]\nthumb = " + thumb + "\nlogo = " + wide +
            "\ndescription = Quick\n");
    add_car(car_file("zr", "Corvan"));
    add_maker("corvan", "Corvan", "uk");
    hand_over();
    patch_zv_flow(reader(), flow);

    using test::layer;
    using test::layout_page;
    using test::picture_element;
    using test::text_element;
    menu::Element price = text_element("coupe_price", "");
    price.class_name = "goods_car_price";
    // The pattern for a car's text layer: a logo, a description and a price widget. The new car's
    // layer keeps this order, so the checks below can go by index.
    menu::Layer second = layer("s_coupe", {picture_element("logo"), text_element("doc", "")});
    second.widgets.push_back(price);
    menu::MenuScene scene = test::scene_of({
        layout_page("cd/cd_eng", {picture_element("arden")},
                    {layer("m_arden", {picture_element("flag")}),
                     layer("s_arden", {picture_element("logo"), text_element("a", "x"),
                                       text_element("b", "y")})}),
        layout_page("cd/cd_eng_arden", {picture_element("arden_coupe_99")},
                    {layer("m_coupe", {picture_element("car")}), second,
                     layer("hidden", {picture_element("arden_coupe_99")})}),
        layout_page("cd/cd_eng_arden_car", {}, {}),
    });
    const test::LogCapture log;
    patch_zv_layout(reader(), scene, &flow);

    EXPECT_THAT(log.warnings(), HasSubstr("wide.png: "));
    const menu::Page& dealer = scene.pmb.pages[1];
    const menu::Element* item = element_named(dealer.items, "xr");
    ASSERT_TRUE(item && item->image);
    // The width of 3 identifies the thumb given in the car's file.
    EXPECT_EQ(scene.images.at(item->image->index).width, 3u);
    EXPECT_EQ(item->alts[0].name, "xr_a");
    // The step of 104 is the picture's height of 96 and 8 more, and it is negative because y grows
    // upwards on a page.
    EXPECT_EQ(item->y, -104.0f) << "after the page's only car, 96 high";
    const menu::Layer* text_layer = menu::find_layer(dealer.layers, "s_mod_xr");
    ASSERT_NE(text_layer, nullptr);
    EXPECT_EQ(text_layer->elements[0].text->text, "xr") << "the logo became the car's name";
    EXPECT_EQ(text_layer->elements[1].text->text, "Quick");
    // The widget's name follows its pattern, with the car's label in place of "coupe": coupe_price
    // becomes xr_price.
    EXPECT_EQ(text_layer->widgets[0].name, "xr_price");
    // Layer 2 is the page's "hidden" layer. It receives zr as well, although that car is sold on
    // another maker's page.
    EXPECT_TRUE(element_named(dealer.layers[2].elements, "zr")) << "logos of every mod car";

    EXPECT_EQ(scene.pmb.pages.size(), 5u) << "the new maker's page and its car's";
    const menu::Page* maker_page = page_named(scene.pmb, "cd/cd_eng_corvan");
    ASSERT_NE(maker_page, nullptr);
    EXPECT_EQ(maker_page->layers.size(), 3u) << "its own hidden layer and the car's two";
    ASSERT_TRUE(element_named(maker_page->items, "zr"));
    EXPECT_FALSE(element_named(maker_page->items, "zr")->image) << "a car without a thumb";
    EXPECT_NE(page_named(scene.pmb, "cd/cd_eng_corvan_car"), nullptr);

    const menu::Page& region = scene.pmb.pages[0];
    const menu::Element* maker_item = element_named(region.items, "mod_corvan");
    ASSERT_TRUE(maker_item);
    EXPECT_EQ(maker_item->y, -104.0f);
    const menu::Layer* maker_text = menu::find_layer(region.layers, "s_mod_corvan");
    ASSERT_NE(maker_text, nullptr);
    // The three elements follow s_arden: the logo gives way to the maker's name, the first text
    // takes the description and the second the name.
    ASSERT_EQ(maker_text->elements.size(), 3u);
    EXPECT_EQ(maker_text->elements[0].text->text, "Corvan");
    EXPECT_EQ(maker_text->elements[1].text->text, "About");
    EXPECT_EQ(maker_text->elements[2].text->text, "Corvan");
}

// The same list returns the very same database object, even with a car added since. Once the plan
// is forgotten, a reader without mods gets no database at all.
TEST_F(DealerPatch, KeepsTheSameDatabaseWhileTheModsStay) {
    hand_over();
    add_car(car_file("xr", "Arden"));
    EXPECT_EQ(mod_menu::database(reader()), db.get());
    forget_mod_menu_plan();
    EXPECT_FALSE(mod_menu::plan().database);
    EXPECT_EQ(mod_menu::database(test::files_reader({})), nullptr);
}

/// A disc of another region with the same mods: its own database, its region and the mods' list.
ReadFn pal_disc_reader() {
    // The region decides both the suffix of the database files and the region text the menus read,
    // so the two are taken from one RegionData.
    const RegionData pal{.region = Region::pal};
    std::map<std::string, Bytes> files =
        sample::sample_database(Region::pal).files(pal.db_suffix());
    files["disc/.region"] = to_bytes(as_bytes(pal.to_text()));
    files["mods/.cars"] = to_bytes(as_bytes(std::string(kCars)));
    return test::files_reader(std::move(files));
}

TEST_F(DealerPatch, AnotherRegionBuildsTheDatabaseAgainWithTheSameMods) {
    hand_over();
    add_car(car_file("xr", "Arden"));
    // Puts one entry in the plan, so that finding the list empty after the rebuild shows it was
    // cleared.
    mod_menu::plan().dealer_add("cd/cd_eng_arden");
    ASSERT_EQ(mod_menu::database(reader()), db.get());

    // The mods' list is the same as before and only the region differs, so the region part of the
    // key alone must cause the rebuild.
    const ReadFn pal = pal_disc_reader();
    data::CarDatabase* rebuilt = mod_menu::database(pal);
    ASSERT_NE(rebuilt, nullptr);
    EXPECT_NE(rebuilt, db.get());
    EXPECT_TRUE(mod_menu::plan().dealer_adds.empty()) << "the adds pointed into the old database";
    EXPECT_TRUE(mod_menu::plan().key.starts_with(std::string(region_key(Region::pal)) + "\n"));
    EXPECT_EQ(mod_menu::database(pal), rebuilt)
        << "cached while neither the region nor the mods change";
    // Drops the rebuilt database from the shared plan, so that it does not reach later tests.
    forget_mod_menu_plan();
}

}  // namespace
}  // namespace trov::game
