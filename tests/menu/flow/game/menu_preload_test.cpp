/*
 * Checks which scenes a page still needs and that a preload hands them over to the set, after
 * which nothing is missing.
 */
#include <gmock/gmock.h>

#include "menu/flow/menu_set.h"
#include "menu/flow/sets/menu_preload.h"
#include "sample/disc/content.h"
#include "sample/menu/menu_set_writer.h"

namespace trov::menu::flow {
namespace {

TEST(MenuPreload, ReadsThePageAndItsBackdropScenesOnce) {
    sample::MenuSetWriter writer("set");
    writer.page("one", "One", 1);
    writer.page("two", "Two", 2).flow.backdrop = "one";
    writer.page("three", "Three", 2).flow.backdrop = "two";
    sample::DiscContent disc;
    writer.add_to(disc);
    const MenuSet set(disc.reader(), "set", "US");

    // The page's own scene comes first, then that of its backdrop. For "three" both are scene 2,
    // listed once, and the backdrop's own backdrop is not followed, or 1 would appear too.
    EXPECT_THAT(MenuPreload::missing_scenes(set, "two"), ::testing::ElementsAre(2, 1));
    EXPECT_THAT(MenuPreload::missing_scenes(set, "three"), ::testing::ElementsAre(2));

    MenuPreload preload;
    // Scene 9 does not exist in the set; it is passed over and does not stop the other two.
    preload.start(disc.reader(), "US", "set", {2, 1, 9});
    preload.adopt([&](const std::string& control) { return control == "set" ? &set : nullptr; });
    EXPECT_FALSE(preload.running());
    EXPECT_TRUE(set.has_scene(1) && set.has_scene(2));
    EXPECT_FALSE(set.has_scene(9));
    EXPECT_TRUE(MenuPreload::missing_scenes(set, "two").empty());
}

}  // namespace
}  // namespace trov::menu::flow
