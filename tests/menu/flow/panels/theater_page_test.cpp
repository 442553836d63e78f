/*
 * Checks TheaterPage, a grid of replays eight columns wide with three full rows in view. The
 * fixture opens it on a generated list and feeds it button words through tick, whose result says
 * whether to open the focused entry, leave or stay. Deleting goes through a backend shared by the
 * whole process, which the fixture clears before and after each test. The last test draws the page
 * into a list and checks boxes, clipping and texts.
 */
#include <gtest/gtest.h>

#include "menu/flow/pad_bits.h"
#include "menu/flow/panels/theater_page.h"

namespace trov::menu::flow {
namespace {

std::vector<TheaterEntry> replays(int count) {
    std::vector<TheaterEntry> list;
    for (int i = 0; i < count; ++i) {
        list.push_back({.path = "replay" + std::to_string(i), .deletable = true, .playable = true});
    }
    return list;
}

class TheaterPageTest : public testing::Test {
protected:
    void SetUp() override { set_theater_backend({}); }
    void TearDown() override { set_theater_backend({}); }

    // The tick with nothing held lets the first press after opening count as new. Tests that look
    // only at the opened state, or need a list of their own, call page.open directly.
    void open(int count, int focus) {
        page.open(TheaterPage::Mode::replays, replays(count), focus);
        page.tick(0, sounds);
    }

    // The answer is taken from the tick with the button down; the result of the release is
    // dropped.
    int press(std::uint16_t bits) {
        const int answer = page.tick(bits, sounds);
        page.tick(0, sounds);
        return answer;
    }

    TheaterPage page;
    TheaterPage::Sounds sounds;
};

TEST_F(TheaterPageTest, OpeningKeepsTheFocusInTheListAndItsRowInView) {
    struct Case {
        int count;
        int focus;
        int cursor;
        int scroll;
    };
    // Focus 25 of 10 entries is pulled back to 9, and -2 to 0; an empty list gives cursor 0 as
    // well. Entry 39 is in row 4, so the scroll must be 2 for rows 2 to 4 to be in view.
    for (const Case& c :
         {Case{10, 25, 9, 0}, Case{40, 39, 39, 2}, Case{0, 3, 0, 0}, Case{5, -2, 0, 0}}) {
        page.open(TheaterPage::Mode::replays, replays(c.count), c.focus);
        EXPECT_EQ(page.cursor(), c.cursor) << c.count << " entries, focus " << c.focus;
        EXPECT_EQ(page.scroll(), c.scroll) << c.count << " entries, focus " << c.focus;
    }
}

TEST_F(TheaterPageTest, TheCursorStaysOnTheGrid) {
    open(13, 7);
    // Cursor 7 is the last column, and Right does not wrap to entry 8 in the next row.
    press(pad::kRight);
    EXPECT_EQ(page.cursor(), 7);
    // Straight down would be 15, past the last entry, so the cursor settles on 12. Up then takes 8
    // off and gives 4, not the column it started from.
    press(pad::kDown);
    EXPECT_EQ(page.cursor(), 12);  // The last of a partly filled row.
    press(pad::kDown);
    EXPECT_EQ(page.cursor(), 12);
    press(pad::kUp);
    EXPECT_EQ(page.cursor(), 4);
    // Four presses but two sounds: those that could not move the cursor stay silent.
    EXPECT_EQ(sounds, (TheaterPage::Sounds{"cursor", "cursor"}));
}

TEST_F(TheaterPageTest, DeletingAsksFirstWithCancelSelected) {
    int removed = 0;
    set_theater_backend({.entries = {}, .remove = [&removed](const TheaterEntry&) {
                             ++removed;
                             return true;
                         }});
    // Entry 24 is alone in the fourth row. Removing it leaves three full rows, so both the cursor
    // and the scroll have to come back, to 23 and 0.
    open(25, 24);
    EXPECT_EQ(page.scroll(), 1);
    press(pad::kStart);
    EXPECT_TRUE(page.confirming());
    press(pad::kConfirm);
    EXPECT_FALSE(page.confirming());
    EXPECT_EQ(removed, 0);
    press(pad::kStart);
    // The question starts on cancel each time, as the confirm above showed, so this move is needed
    // before the deletion goes ahead.
    press(pad::kLeft);
    press(pad::kConfirm);
    EXPECT_EQ(removed, 1);
    EXPECT_EQ(page.entries().size(), 24u);
    EXPECT_EQ(page.cursor(), 23);
    EXPECT_EQ(page.scroll(), 0);
}

TEST_F(TheaterPageTest, AFailedDeleteKeepsTheEntryAndAnEntryThatCannotPlayIsRefused) {
    std::vector<TheaterEntry> listed = replays(3);
    listed[1].playable = false;
    page.open(TheaterPage::Mode::replays, listed, 1);
    page.tick(0, sounds);
    press(pad::kStart);
    press(pad::kLeft);
    // Drops the sounds of the moves so far, so that the check sees just what the failed deletion
    // plays.
    sounds.clear();
    press(pad::kConfirm);  // No back end to delete with.
    EXPECT_EQ(sounds, (TheaterPage::Sounds{"disable"}));
    EXPECT_FALSE(page.confirming());
    EXPECT_EQ(page.entries().size(), 3u);
    // The focus is still on entry 1, which is not playable, so confirm gives 0 and the page stays.
    // Entry 0, one to the left, opens.
    EXPECT_EQ(press(pad::kConfirm), 0);
    press(pad::kLeft);
    EXPECT_EQ(press(pad::kConfirm), TheaterPage::kOpen);
    EXPECT_EQ(press(pad::kCancel), TheaterPage::kLeft);
}

Element named(std::string name, Box box) {
    Element element{.name = std::move(name), .x = box.x, .y = box.y, .w = box.w, .h = box.h};
    element.text = ElementText{};
    return element;
}

TEST_F(TheaterPageTest, TheGridIsClippedToItsViewAndTheDetailsTakeTheirPrefix) {
    Layer main{.name = "defaultLayer"};
    main.elements = {named("title_bar", {20, 400, 600, 20}),
                     named("title_base", {20, 424, 200, 20})};
    main.widgets = {named("icon_view_slot1", {20, 100, 574, 250})};
    Layer templates{.name = "hidden"};
    for (const char* name : {"icon_replay", "icon_license", "icon_best_replay", "icon_blank",
                             "icon_cursor", "title_load_replay"}) {
        templates.elements.push_back(named(name, {0, 0, 64, 64}));
    }
    Layer info{.name = "info_best_replay"};
    info.elements = {named("info_back", {20, 20, 600, 60})};
    // The focused entry is a best replay, which fills the `b_` fields. The `r_` one has the same
    // box and the same key, so it would show up in `texts` if the prefix were ignored.
    info.widgets = {named("b_pt_course", {30, 40, 200, 16}), named("b_pt_time", {30, 20, 200, 16}),
                    named("r_pt_course", {30, 40, 200, 16})};
    MenuScene scene;
    scene.pmb.pages.push_back({.name = "demo_loader", .layers = {main, templates, info}});
    const MenuSet::PageRef ref{.scene = &scene, .page = 0};

    auto listed = replays(9);
    listed[8].kind = TheaterEntry::best_replay;
    // An empty value produces no text, so "time" is missing from the expected list although its
    // field exists.
    listed[8].info = {{"course", "Crest Park"}, {"time", ""}};
    page.open(TheaterPage::Mode::replays, listed, 8);
    // The list already holds the title bar's draw when the page gets it, and the bar's text must
    // still turn up exactly once.
    std::vector<ElementDraw> list = {{.element = &scene.pmb.pages[0].layers[0].elements[0]}};
    page.draw(ref, {}, list);

    std::vector<const ElementDraw*> icons;
    std::vector<std::string> texts;
    for (const ElementDraw& draw : list) {
        // The cursor's picture shares the prefix but is no slot, and counting it would upset the
        // indexes below.
        if (draw.element->name.starts_with("icon_") && draw.element->name != "icon_cursor") {
            icons.push_back(&draw);
        }
        if (draw.text_override) {
            texts.push_back(draw.element->name + "=" + *draw.text_override);
        }
    }
    // Four rows of eight: three fit the view and the fourth is only partly visible. The nine
    // entries come first and blanks fill the rest.
    ASSERT_EQ(icons.size(), 32u);
    EXPECT_EQ(icons[8]->element->name, "icon_best_replay");
    // Slots start 7 in from the view's left and top edges and lie 70 apart. Entry 8 opens the
    // second row: x = 20 + 7 = 27 and y = 350 - 7 - 64 - 70 = 209. Slot 31 ends up at y 69, below
    // the view's bottom edge of 100, which is why it needs the clip box.
    EXPECT_EQ(icons[8]->box, (Box{27, 209, 64, 64}));
    EXPECT_EQ(icons[31]->box, (Box{517, 69, 64, 64}));
    EXPECT_TRUE(icons[31]->clip);
    EXPECT_EQ(icons[31]->clip_box, (Box{20, 100, 574, 250}));
    EXPECT_EQ(texts, (std::vector<std::string>{"title_bar=REPLAY", "title_load_replay=Load replay",
                                               "b_pt_course=Crest Park"}));
}

}  // namespace
}  // namespace trov::menu::flow
