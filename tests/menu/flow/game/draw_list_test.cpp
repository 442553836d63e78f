/*
 * Checks the list of element draws that the flow hands out for a frame: the layout of a keyboard
 * page, the frames that draw nothing, and the texts and extra draws that career hooks add. Tests
 * look draws up by element name with `draw_of` and compare places with `drawn_x`. Pages must be on
 * the disc before the flow starts on them.
 */
#include <gmock/gmock.h>

#include "sample/menu/layout.h"
#include "tests/menu/flow/game/flow_fixture.h"

namespace trov::menu::flow {
namespace {

/// The first draw of an element of that name; fails the test when there is none.
const ElementDraw& draw_of(const std::vector<ElementDraw>& list, std::string_view name) {
    // The result refers into `list`, so the list must be kept in a variable for as long as the
    // draw is used.
    const auto found = std::ranges::find_if(list, [name](const ElementDraw& draw) {
        return draw.element && draw.element->name == name;
    });
    if (found == list.end()) {
        ADD_FAILURE() << "no draw of " << name;
        // Static, so that the reference stays valid after the return and the test can go on after
        // the recorded failure.
        static const ElementDraw kNone;
        return kNone;
    }
    return *found;
}

float drawn_x(const ElementDraw& draw) {
    // A draw's own box takes precedence over its element's x, and the offset is added in either
    // case.
    return (draw.has_box ? draw.box.x : draw.element ? draw.element->x : 0) + draw.offset.x;
}

/// A name-entry page: a row of one key, a row of two, the typed name and its cursor.
void add_name_entry(sample::DiscContent& disc) {
    sample::MenuSetWriter names("names");
    sample::PageWriter page = names.page("name_entry", "Name");
    page.choice("multi_a", "", {{"A", "input_text"}});
    page.choice("multi_b", "", {{"B", "input_text"}, {"C", "input_text"}});
    Layer& layer = sample::layer_of(page.page);
    layer.widgets.push_back(sample::blank("menu", {100, 50, 440, 300}, 40));
    Element box = sample::label("text", {60, 380, 300, 24}, "ABCDE", {}, 40);
    box.class_name = "text_box";
    box.type = 1;
    layer.widgets.push_back(std::move(box));
    // The cursor sits on the hidden layer with its box at 0, 0; its place on the page comes from
    // the typed text.
    sample::layer_of(page.page, kHiddenLayer)
        .elements.push_back(sample::blank("cursor", {0, 0, 4, 20}));
    names.add_to(disc);
}

TEST(DrawList, LaysOutTheKeyboardAndPlacesTheCursor) {
    FlowFixture fixture;
    add_name_entry(fixture.disc);
    ZvModeHooks hooks;
    hooks.name_cursor = [] { return 3; };
    set_zv_mode_hooks(std::move(hooks));
    GameFlow& flow = fixture.flow;
    // A fixed width of 10 a character makes the cursor's place predictable: the 3 characters
    // before it measure 30.
    flow.connect({.measure_text = [](const std::string&, const std::string& text) {
        return 10.0f * static_cast<float>(text.size());
    }});
    flow.start("names", "name_entry");
    fixture.settle();

    const std::vector<ElementDraw> list = flow.draw_list();
    constexpr float kCentre = 100 + 440 / 2;
    // The menu box is centred on 100 + 220 = 320, so the first keys of the two rows start at 97
    // and 294.
    EXPECT_FLOAT_EQ(drawn_x(draw_of(list, "multi_a_0")), kCentre - 223);
    EXPECT_FLOAT_EQ(drawn_x(draw_of(list, "multi_b_0")), kCentre - 26);
    const ElementDraw& cursor = draw_of(list, "cursor");
    // The text box's x of 60, the measured 30 and a fixed 13 give 103.
    EXPECT_FLOAT_EQ(cursor.box.x, 60 + 30 + 13);
    EXPECT_FLOAT_EQ(cursor.depth, draw_of(list, "text").depth + 0.01f);
}

TEST(DrawList, EmptyDuringTransitionsAndGames) {
    FlowFixture fixture;
    GameFlow& flow = fixture.started();
    EXPECT_FALSE(flow.draw_list().empty());
    flow.switch_control("other", "top", -1);
    // Checked before settling, while the switch is still under way; the list fills again once the
    // new page is shown.
    EXPECT_TRUE(flow.draw_list().empty());
    fixture.settle();
    EXPECT_FALSE(flow.draw_list().empty());
    flow.request_race({}, {});
    fixture.settle();
    EXPECT_TRUE(flow.in_game());
    EXPECT_TRUE(flow.draw_list().empty());
}

TEST(DrawList, CareerTextsReplaceAndExpansionsFollowTheirWidget) {
    FlowFixture fixture;
    ZvModeHooks hooks;
    hooks.widget_text = [](const std::string& page, const Element& element) {
        // An empty optional leaves the element's own text in place, as "arcade" shows below. The
        // page name comes without its control, hence "root!".
        return element.name == "career" ? std::optional<std::string>(page + "!") : std::nullopt;
    };
    int extra = 0;
    hooks.extra_draws = [&](const MenuController&, std::vector<ElementDraw>&) { ++extra; };
    set_zv_mode_hooks(std::move(hooks));
    GameFlow& flow = fixture.started();
    const std::vector<ElementDraw> list = flow.draw_list();
    EXPECT_EQ(*draw_of(list, "career").text_override, "root!");
    EXPECT_FALSE(draw_of(list, "arcade").text_override);
    // One call of `draw_list` runs the extra draws hook once.
    EXPECT_EQ(extra, 1);
}

}  // namespace
}  // namespace trov::menu::flow
