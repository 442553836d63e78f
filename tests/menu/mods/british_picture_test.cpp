/*
 * Checks which languages replace a maker's badge on the dealer map with the one from the British
 * layout. Two layouts that differ only in the badge's colour are patched under several language
 * codes, and the pixels show which badge was used.
 */
#include <gtest/gtest.h>

#include "menu/files/by_name.h"
#include "menu/mods/career_layout.h"
#include "sample/menu/layout.h"
#include "tests/menu/mods/menu_fixture.h"

namespace trov::game {
namespace {

constexpr menu::Box kBadge = {456, 360, 48, 32};
constexpr const char* kBritishPath = "menu/BR/zv_mode1.pmb";

/// A one-page layout of the English dealer map whose "vauxhall" item is a flat picture.
Bytes dealer_map(std::uint32_t colour) {
    sample::Layout layout;
    menu::Page& page = layout.add_page("cd/cd_eng");
    page.items.push_back(layout.picture("vauxhall", kBadge, sample::Picture(8, 8, colour), 1));
    return layout.write();
}

// Follows the item's image index to the pixels. Both lookups are dereferenced unchecked, so the
// scene must hold the page and the item.
const menu::MenuImage& badge_of(const menu::MenuScene& scene) {
    const menu::Page& page = *menu::find_by_name(scene.pmb.pages, "cd/cd_eng");
    return scene.images.at(menu::find_by_name(page.items, "vauxhall")->image->index);
}

// FR and GR take the British badge, while BR, US and JP keep their own even with the British file
// at hand. The last case, FR without that file, must keep its own too.
TEST(BritishMakerPicture, OnlyTheOtherEuropeanLayoutsTakeTheBritishOne) {
    const Bytes british = dealer_map(sample::rgb(0x1F3F8F));
    const Bytes own = dealer_map(sample::rgb(0x707070));
    const menu::MenuScene british_scene = menu::MenuScene::load(british, kBritishPath);
    const menu::MenuScene own_scene = menu::MenuScene::load(own, "own");
    // If the two badges looked alike, the cases below would pass whichever one was taken.
    ASSERT_NE(badge_of(british_scene).pixels, badge_of(own_scene).pixels);
    struct Case {
        const char* language;
        bool british_file;
        bool taken;
    };
    const Case cases[] = {
        {"FR", true, true},  {"GR", true, true},  {"BR", true, false},
        {"US", true, false}, {"JP", true, false}, {"FR", false, false},
    };
    for (const Case& each : cases) {
        // The language file holds just the two letters of the code, without a terminating zero.
        std::map<std::string, Bytes> files = {
            {"disc/.language", Bytes(each.language, each.language + 2)}};
        if (each.british_file) {
            files[kBritishPath] = british;
        }
        // Patching changes the scene, so each case starts from a freshly loaded one.
        menu::MenuScene scene = menu::MenuScene::load(own, "menu/X/zv_mode1.pmb");
        patch_career_layout(1, test::files_reader(files), scene);
        const menu::MenuImage& expected =
            each.taken ? badge_of(british_scene) : badge_of(own_scene);
        EXPECT_EQ(badge_of(scene).pixels, expected.pixels)
            << each.language << (each.british_file ? "" : " without the British layout");
    }
}

}  // namespace
}  // namespace trov::game
