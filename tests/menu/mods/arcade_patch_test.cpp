/*
 * Checks that a mod car gets its own elements on the arcade car page, modelled on those of a disc
 * car. Each test builds a page with one disc car, fills the shared mod menu plan with a database
 * holding the mod car, and patches the scene. The new elements are then looked up by the mod car's
 * label in the page's first layer.
 */
#include <gmock/gmock.h>

#include "data/mod_files/mod_car_def.h"
#include "disc/release/region.h"
#include "menu/mods/arcade_layout.h"
#include "menu/mods/plan/mod_menu_plan.h"
#include "mods/cars/mod_cars.h"
#include "sample/cars/database.h"
#include "tests/menu/mods/menu_fixture.h"
#include "tests/support/temp_dir.h"
#include "video/png.h"

namespace trov::game {
namespace {

using test::element_named;
using test::layer;
using test::layout_page;
using test::picture_element;
using test::text_element;

// The same text serves as the mods' list the reader returns and as part of the plan's key, so the
// two agree.
constexpr const char* kCars = "fixture\tcars/x.ini\n";

/// The sample's database with one arcade mod car, handed to the plan as if the menus had loaded it.
ReadFn arcade_car(const std::string& logo) {
    auto db = std::make_shared<data::CarDatabase>(sample::sample_database().load());
    const std::string text =
        "[car]\nlabel = corvan_zr\nname = Corvan ZR\nmaker = Corvan\ndonor = arden_coupe_99\n"
        "[dealer]\nlogo = " +
        logo + "\n[arcade]\nclass = A\n";
    std::string error;
    const std::optional<data::ModCarDef> def = data::parse_mod_car(text, &error);
    EXPECT_TRUE(def) << error;
    EXPECT_TRUE(def && data::add_mod_car(*db, *def, &error, nullptr)) << error;
    db->decode();
    // The plan is shared state, so whatever an earlier test left in it is cleared first.
    mod_menu::plan() = {};
    mod_menu::plan().database = db;
    // The key joins the region and the mods' list. It has to match what the reader returns, or the
    // plan would not take this hand-filled database as current.
    mod_menu::plan().key = std::string(region_key(Region::ntsc_u)) + "\n" + kCars;
    return test::files_reader({{"mods/.cars", to_bytes(as_bytes(std::string(kCars)))}});
}

/// A car page whose disc car is shown large by `full`, with its strip icon.
menu::MenuScene car_page(menu::Element full) {
    return test::scene_of({layout_page(
        "ar/select_car", {},
        {layer("hidden", {std::move(full), picture_element("arden_coupe_99_mini", 44, 30)})})});
}

const menu::Element* hidden_element(const menu::MenuScene& scene, std::string_view name) {
    return element_named(scene.pmb.pages.at(0).layers.at(0).elements, name);
}

// The disc car's large element is a text here, so the mod car copies its type, font and position
// and changes only the words.
TEST(ArcadeCarPatch, TheModCarIsNamedLikeTheDiscCarsOnAPageThatNamesThemInText) {
    menu::Element name = text_element("arden_coupe_99", "Arden Coupe");
    name.type = 1;
    name.text->font = "title#1";
    name.x = 170;
    menu::MenuScene scene = car_page(name);
    patch_arcade_layout(arcade_car(""), scene);

    ASSERT_NE(hidden_element(scene, "corvan_zr_mini"), nullptr);
    const menu::Element* full = hidden_element(scene, "corvan_zr");
    ASSERT_NE(full, nullptr);
    ASSERT_TRUE(full->text);
    EXPECT_EQ(full->text->text, "Corvan ZR");
    EXPECT_EQ(full->text->font, "title#1");
    EXPECT_EQ(full->type, 1);
    EXPECT_EQ(full->x, 170);
    EXPECT_FALSE(full->image);
}

// Runs the same page twice, with a logo that can be read and with a path where no file exists. The
// logo is recognised by its width of 3 pixels; without it the element drops its picture and shows
// the car's name.
TEST(ArcadeCarPatch, APictureTemplateTakesTheLogoElseTheName) {
    test::TempDir folder;
    const std::string logo =
        folder.write("logo.png", video::encode_png(3, 2, std::vector<std::uint32_t>(6, ~0u)));
    for (const std::string& path : {logo, folder.path("missing.png")}) {
        menu::MenuScene scene = car_page(picture_element("arden_coupe_99"));
        patch_arcade_layout(arcade_car(path), scene);
        const menu::Element* full = hidden_element(scene, "corvan_zr");
        ASSERT_NE(full, nullptr) << path;
        if (path == logo) {
            ASSERT_TRUE(full->image);
            EXPECT_EQ(scene.images.at(full->image->index).width, 3);
        } else {
            EXPECT_FALSE(full->image);
            ASSERT_TRUE(full->text);
            EXPECT_EQ(full->text->text, "Corvan ZR");
        }
    }
}

}  // namespace
}  // namespace trov::game
