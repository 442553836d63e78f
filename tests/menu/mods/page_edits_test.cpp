/*
 * Checks the small helpers behind the menu patches one at a time: region and prefix look-ups,
 * picture and text changes on a single element, and loading picture files into a scene.
 */
#include "menu/mods/plan/page_edits.h"

#include <gmock/gmock.h>

#include "tests/menu/mods/menu_fixture.h"
#include "tests/support/log_capture.h"
#include "tests/support/temp_dir.h"
#include "video/png.h"

namespace trov::game::mod_menu {
namespace {

using testing::HasSubstr;

TEST(ModMenuRegions, KnowOnlyTheDiscsRegionPages) {
    EXPECT_STREQ(region_page("uk"), "eng");
    EXPECT_STREQ(region_page("gr"), "ger");
    EXPECT_STREQ(region_page("aus"), "aus");
    // "au" is the start of the known "aus" and still gives null, so a region has to match as a
    // whole.
    EXPECT_EQ(region_page("au"), nullptr);
    EXPECT_EQ(region_page(""), nullptr);
    EXPECT_TRUE(starts("", ""));
    EXPECT_TRUE(starts("m_x", "m_"));
    EXPECT_FALSE(starts("m", "m_"));
}

TEST(ModMenuEdits, SetPictureReachesDirectAlternatesOnly) {
    menu::Element element = test::picture_element("tile");
    // Makes three levels: tile, its alternate, and an alternate of that one. The last must keep
    // its picture and its type bit.
    element.alts[0].alts.push_back(test::picture_element("deep"));
    set_picture(element, 0);
    // A negative index takes the picture away again, along with the type bit that goes with it.
    set_picture(element, -1);
    EXPECT_FALSE(element.image);
    EXPECT_FALSE(element.alts[0].image);
    EXPECT_EQ(element.alts[0].type & 1, 0);
    EXPECT_TRUE(element.alts[0].alts[0].image);
    EXPECT_EQ(element.alts[0].alts[0].type & 1, 1);

    set_name_text(element, "Name");
    EXPECT_EQ(element.type & 7, 4);
    EXPECT_TRUE(element.alts.empty());
    EXPECT_EQ(element.text->font, "sw_20#1");
    set_text(element, "Other");
    EXPECT_EQ(element.text->text, "Other");
    menu::Element bare = test::picture_element("bare");
    // An element without text stays without it: set_text changes existing text and does not create
    // any.
    set_text(bare, "ignored");
    EXPECT_FALSE(bare.text);
}

TEST(ModMenuEdits, AddPictureRefusesMissingAndOversizedFiles) {
    const test::TempDir folder;
    menu::MenuScene scene = test::scene_of({});
    // A valid PNG of one row, refused for its width of 9000 and not for being unreadable.
    const std::string wide =
        folder.write("wide.png", video::encode_png(9000, 1, std::vector<std::uint32_t>(9000, ~0u)));
    const std::string good =
        folder.write("good.png", video::encode_png(2, 3, std::vector<std::uint32_t>(6, ~0u)));
    const test::LogCapture log;
    EXPECT_EQ(add_picture(scene, ""), -1);
    EXPECT_EQ(add_picture(scene, folder.path("none.png")), -1);
    EXPECT_EQ(add_picture(scene, wide), -1);
    EXPECT_THAT(log.warnings(), HasSubstr("mod menus: missing picture " + folder.path("none.png")));
    EXPECT_THAT(log.warnings(), HasSubstr("mod menus: " + wide + ": "));
    // The scene starts with one picture and the three refusals added none, so the first good file
    // gets index 1.
    EXPECT_EQ(add_picture(scene, good), 1);
    EXPECT_EQ(scene.images[1].height, 3u);
}

}  // namespace
}  // namespace trov::game::mod_menu
