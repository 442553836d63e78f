/*
 * Builds small page sets in memory, drives a menu over them with pad input and checks the draws
 * the controller then lists: order, scene, box, offset, alpha, brightness and effect. Time is
 * counted in ticks, so the hold counts and the expected values belong together. The last test
 * feeds text_effects an age directly instead of running a menu.
 */
#include <gmock/gmock.h>

#include "menu/flow/controller/text_effects.h"
#include "tests/menu/played_menu.h"

namespace trov::menu::flow {
namespace {

using sample::MenuSetWriter;

// "sky" is never opened, only named as the backdrop, yet its element is listed first and keeps
// scene 2 of its own page. The popup's card comes last, above the item that opened it.
TEST(MenuDrawList, PopupCoversThePageAndBackdropComesFromItsOwnScene) {
    MenuSetWriter set("test");
    sample::PageWriter top = set.bare_page("top", kItemArea).popup("ask", "", "sure");
    top.flow.backdrop = "sky";
    sample::layer_of(set.bare_page("sky", kItemArea, 2).page).elements = {sample::blank("sun", {})};
    sample::layer_of(set.bare_page("sure", kItemArea).page).elements = {sample::blank("card", {})};
    PlayedMenu menu(set);
    menu.press(pad::kConfirm);

    std::vector<std::string> names;
    for (const ElementDraw& draw : menu.controller.draw_list()) {
        names.push_back(draw.element->name);
    }
    EXPECT_THAT(names, testing::ElementsAre("sun", "ask", "card"));
    EXPECT_EQ(menu.draws_of("sun").at(0).scene, menu.controller.set().scene(2));
}

// Alpha drops by 0.2 a tick and returns to 1.0 after 0.2, a cycle of five ticks.
TEST(MenuDrawList, ConfirmedItemFlashes) {
    MenuSetWriter set("test");
    list_page(set, 1).flow.flags = MblPage::kConfirmFeedback;
    PlayedMenu menu(set);
    for (const float alpha : {0.8f, 0.6f, 0.4f, 0.2f, 1.0f, 0.8f}) {
        menu.hold(pad::kConfirm, 1);
        EXPECT_EQ(menu.draws_of("0").at(0).alpha, alpha);
    }
}

TEST(MenuDrawList, SlideLayersChangePlacesWithTheFocus) {
    MenuSetWriter set("test");
    sample::PageWriter page = list_page(set, 2);
    for (MblItem& item : page.flow.items) {
        item.slide_layer = "layer" + item.name;
        Element picture = sample::blank("picture" + item.name, {});
        picture.flags = Element::kFadesOut;
        sample::layer_of(page.page, item.slide_layer).elements = {picture};
    }
    PlayedMenu menu(set);

    menu.hold(pad::kDown, 1);
    EXPECT_EQ(menu.draws_of("picture1").at(0).offset.y, -kCanvasHeight);
    menu.hold(0, 3);
    EXPECT_GT(menu.draws_of("picture0").at(0).offset.y, 0);
    // Three ticks after the move the old picture has lost 3/9 of its alpha; it must be gone by the
    // time the new one settles.
    EXPECT_FLOAT_EQ(menu.draws_of("picture0").at(0).alpha, 1 - 3 / 9.0f);
    menu.hold(0, 28);
    EXPECT_TRUE(menu.draws_of("picture0").empty());
    EXPECT_NEAR(menu.draws_of("picture1").at(0).offset.y, 0, 1);

    // Setting the focus from code skips the slide: the old picture vanishes with no tick in
    // between.
    menu.controller.set_focus(0);
    EXPECT_TRUE(menu.draws_of("picture1").empty());
    menu.controller.set_layer("layer1", 1);
    EXPECT_EQ(menu.draws_of("picture1").size(), 1u);
}

TEST(MenuDrawList, MarkersStandInForGlowAndDimming) {
    MenuSetWriter set("test");
    sample::PageWriter page = list_page(set, 2);
    page.page.items[0].alts.clear();
    // This menu has to be built before the marker widgets are added below, as they replace the
    // glow.
    EXPECT_EQ(PlayedMenu(set).draws_of("0").back().effect, MenuEffect::glow);

    sample::layer_of(page.page).widgets = {sample::blank("focus", {0, 0, 10, 10}),
                                           sample::blank("disable", {})};
    PlayedMenu menu(set);
    menu.controller.enabled_hook = [](auto&, const MblItem& item) { return item.name == "0"; };
    EXPECT_EQ(menu.draws_of("0").size(), 1u);
    EXPECT_EQ(menu.draws_of("focus").at(0).box, page.page.items[0].box().centred(10, 10));
    EXPECT_EQ(menu.draws_of("disable").at(0).box, page.page.items[1].box());
    EXPECT_EQ(menu.draws_of("1").at(0).brightness, 1);
}

TEST(MenuDrawList, TextScrollsAndTypesItselfOut) {
    // The literal is split so that the 4 is not read as another digit of the \xA1 escape.
    Element element = sample::label("", {0, 0, 100, 20},
                                    "a\xB0\xA1"
                                    "4567890",
                                    {}, 0);
    element.text->align = ElementText::kScrolling | ElementText::kTypewriter;
    // The limit counts bytes: 3 at age 2 takes in "a" and the whole two-byte character, and 10 is
    // the full text. The inset starts at the box width and shrinks by 100/240 a tick; at age 480
    // that would give -100, so 80 shows the scroll has wrapped.
    for (const auto& [age, inset, limit] :
         {std::tuple{0, 100.0f, 0}, {2, 100 - 200 / 240.0f, 3}, {480, 80.0f, 10}}) {
        ElementDraw draw;
        text_effects(draw, element, age);
        EXPECT_FLOAT_EQ(draw.text_inset, inset);
        EXPECT_EQ(draw.text_limit, limit);
    }
}

}  // namespace
}  // namespace trov::menu::flow
