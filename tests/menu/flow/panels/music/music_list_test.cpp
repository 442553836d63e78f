/*
 * Runs the race's music list on generated songs, with no disc: pad ticks, taps and drawing go into
 * MusicListPage, and focus, song order, scroll, requests and sounds are read back. MusicListLayout
 * supplies the measures, taken from template elements or from defaults when there is no layer.
 * Focus counts the songs from 0, and the row after the last one is the mode row with its two
 * buttons; the tab row above has the constant kTabRow. Heights grow upward, so the top of a list
 * is y + h and lower rows have smaller y.
 */
#include <gtest/gtest.h>

#include <vector>

#include "menu/flow/pad_bits.h"
#include "menu/flow/panels/music/music_list_page.h"

namespace trov::menu::flow {
namespace {

using Sounds = MusicListPage::Sounds;

// Ids start at 100 here and in tracks_for, so song i finds track i. Songs keep the default enabled
// state, which is on, and shuffle is off so that a test can see it switched on.
race::RacePlaylist playlist(int count) {
    race::RacePlaylist list;
    for (int i = 0; i < count; ++i) {
        list.songs.push_back({.id = static_cast<std::uint64_t>(100 + i)});
    }
    list.shuffle = false;
    return list;
}

// Odd tracks have an artist and even ones don't, which gives both forms of a row's text.
std::vector<MusicTrack> tracks_for(int count) {
    std::vector<MusicTrack> tracks;
    for (int i = 0; i < count; ++i) {
        tracks.push_back({.id = static_cast<std::uint64_t>(100 + i),
                          .title = "Song " + std::to_string(i),
                          .artist = i % 2 ? "Band" : ""});
    }
    return tracks;
}

// The text part is set on each element, so that labels have one to take a row's text and alignment
// from.
Element box_element(std::string name, Box box) {
    Element element{.name = std::move(name), .x = box.x, .y = box.y, .w = box.w, .h = box.h};
    element.text = ElementText{};
    return element;
}

/// Templates of a smaller list than the defaults describe.
Layer templates() {
    Layer layer{.name = "hidden"};
    // The row label_check_box at x 40 is what the offsets are measured from. The check marks stand
    // at 0, 0, because no offset in the layout test comes from them.
    layer.elements = {
        box_element("label_check_box", {40, 300, 400, 20}),
        box_element("label_check_focus", {40, 300, 400, 20}),
        box_element("check_box", {42, 302, 16, 16}),
        box_element("check_on", {0, 0, 16, 16}),
        box_element("check_off", {0, 0, 16, 16}),
        box_element("check_on_focus", {0, 0, 16, 16}),
        box_element("check_off_focus", {0, 0, 16, 16}),
        box_element("label_box", {64, 300, 376, 20}),
        box_element("label_focus", {64, 300, 376, 20}),
        box_element("mode_select_box", {40, 200, 400, 30}),
        box_element("button_straight", {200, 204, 90, 20}),
        box_element("button_straight_focus", {200, 204, 90, 20}),
        box_element("button_shuffle", {300, 202, 96, 22}),
        box_element("button_shuffle_focus", {300, 202, 96, 22}),
        box_element("pop_label_check_box", {36, 100, 408, 28}),
        box_element("pop_check_box", {36, 100, 28, 28}),
        box_element("pop_label_box", {68, 100, 372, 28}),
    };
    return layer;
}

class MusicListTest : public testing::Test {
protected:
    // No layer means the default layout: rows 24 high, and a bar of 32 for the modes or tabs. The
    // positions and scroll values in the tests are counted in these.
    void open(int count, float height = 240) {
        page.open(playlist(count), tracks_for(count), true, MusicListLayout::from(nullptr, height));
    }

    // Passes the same bits for both pad arguments, so each call counts as a new press: ten calls
    // with Down move ten rows, with no release between them.
    void tick(std::uint16_t bits) { page.tick(bits, bits, sounds); }

    MusicListPage page;
    Sounds sounds;
};

TEST(MusicListLayout, MeasuresTheTemplatesAgainstTheRow) {
    const Layer layer = templates();
    const MusicListLayout layout = MusicListLayout::from(&layer, 200);
    EXPECT_EQ(layout.list_height, 200);
    EXPECT_EQ(layout.row_w, 400);
    EXPECT_EQ(layout.row_h, 20);
    // Offsets are differences from the row: the check box gives 42 - 40 = 2, the label 64 - 40 =
    // 24, the shuffle button 300 - 40 = 260.
    EXPECT_EQ(layout.check_dx, 2);
    EXPECT_EQ(layout.check_dy, 2);
    EXPECT_EQ(layout.label_dx, 24);
    EXPECT_EQ(layout.tabs_h, 30);
    EXPECT_EQ(layout.straight_dx, 160);
    EXPECT_EQ(layout.shuffle_dx, 260);
    // 6 is the distance from the top of the mode box, 200 + 30, down to the top of the button, 202
    // + 22.
    EXPECT_EQ(layout.button_dy, 6);  // The shuffle button's measures win.
    EXPECT_EQ(layout.button_w, 96);
    EXPECT_EQ(layout.pop_row_dx, -4);
    // Both offsets of the picked-up row count from the normal row's x of 40: 36 - 40 = -4 and 68 -
    // 40 = 28. The label's is not taken from the popped row at 36, which would give 32.
    EXPECT_EQ(layout.pop_label_dx, 28);
    EXPECT_EQ(layout.pop_label_h, 28);

    const MusicListLayout defaults = MusicListLayout::from(nullptr, 200);
    EXPECT_EQ(defaults.row_w, 580);
    EXPECT_EQ(defaults.shuffle_dx, 317);
}

TEST_F(MusicListTest, RowTextsNameTheArtistOnlyWhenThereIsOne) {
    open(2);
    EXPECT_EQ(page.text(0), "Song 0");
    EXPECT_EQ(page.text(1), "Song 1 - Band");
    // Row 2 is the mode row here, which has no song and so no text.
    EXPECT_EQ(page.text(2), "");
    race::RacePlaylist unknown = playlist(1);
    unknown.songs[0].id = 999;  // No such track: the first stands in.
    page.open(unknown, tracks_for(2), true, MusicListLayout::from(nullptr, 240));
    EXPECT_EQ(page.track(0), 0);
}

TEST_F(MusicListTest, TheCheckBoxSwitchesASongAndItsPreview) {
    open(3);
    EXPECT_EQ(page.preview_row(), 0);
    tick(pad::kConfirm);
    EXPECT_FALSE(page.songs()[0].enabled);
    // A song that is switched off has no preview, and -1 stands for none, even though the cursor
    // is still on its row.
    EXPECT_EQ(page.preview_row(), -1);
    tick(pad::kConfirm);
    EXPECT_TRUE(page.songs()[0].enabled);
    // Switching the song on again asks for the preview of row 0. Taking the request clears it, so
    // the caller starts it once.
    EXPECT_EQ(page.take_preview(), 0);
    EXPECT_EQ(page.take_preview(), std::nullopt);  // Asked for once.
    tick(pad::kDown);
    EXPECT_EQ(page.preview_row(), 1);
    race::RacePlaylist stored = playlist(3);
    tick(pad::kDown);
    tick(pad::kDown);   // The mode row.
    tick(pad::kRight);  // Shuffled.
    // The page works on its own copy of the playlist; commit writes the changes into the one
    // passed in, which had shuffle off.
    page.commit(stored);
    EXPECT_TRUE(stored.shuffle);
}

TEST_F(MusicListTest, WithoutTabsUpFromTheFirstSongIsRefused) {
    open(3);
    page.set_tabs({"Original"}, 0, true);
    EXPECT_EQ(page.focus(), 0);
    // Here the tab row can't be reached, so Up on the first song leaves the focus in place and
    // only sounds "disable".
    tick(pad::kUp);
    EXPECT_EQ(page.focus(), 0);
    EXPECT_EQ(sounds.back(), "disable");
    page.set_tabs({"Original", "Custom"}, 1, false);
    tick(pad::kUp);
    EXPECT_EQ(page.focus(), MusicListPage::kTabRow);
    EXPECT_EQ(page.preview_row(), -1);
    // From tab 1 the left shoulder asks for tab 0. The page only records the wish, and its owner
    // fetches it with take_tab_request.
    tick(pad::kL1);
    EXPECT_EQ(page.take_tab_request(), 0);
}

TEST_F(MusicListTest, AShoulderJumpMovesByOneRowLessThanTheListShows) {
    // A height of 20 rows makes a jump of 19: the focus goes 0, 19, 38, and the next jump would
    // reach 57 but stops at 50. Jumping back gives 50 - 19 = 31.
    open(50, 20 * 24);
    tick(pad::kR2);
    EXPECT_EQ(page.focus(), 19);
    tick(pad::kR2);
    tick(pad::kR2);
    EXPECT_EQ(page.focus(), 50);  // The mode row at most.
    tick(pad::kR2);
    EXPECT_EQ(sounds.back(), "disable");
    tick(pad::kL2);
    EXPECT_EQ(page.focus(), 31);
}

TEST_F(MusicListTest, MovingTheCursorScrollsTheListInFourFrames) {
    open(30, 10 * 24);
    for (int i = 0; i < 10; ++i) {
        tick(pad::kDown);
    }
    EXPECT_EQ(page.focus(), 10);
    const float target = page.scroll_target();
    EXPECT_GT(target, 0);
    // The focused row is kept in the middle of the view when it moves toward the edge.
    EXPECT_FLOAT_EQ(24 * 10 - target, (10 * 24 - 24) / 2.0f);
    for (int i = 0; i < 4; ++i) {
        tick(0);
    }
    EXPECT_FLOAT_EQ(page.scroll(), target);
    // Thirty more steps from row 10 are ten more than the list has; the focus stops on the mode
    // row, 30.
    for (int i = 0; i < 30; ++i) {
        tick(pad::kDown);
    }
    for (int i = 0; i < 4; ++i) {
        tick(0);
    }
    EXPECT_EQ(page.focus(), 30);
    // The content is 30 rows of 24 plus the mode row of 32, 752 in all; less the view's 240, the
    // last scroll position is 512.
    EXPECT_FLOAT_EQ(page.scroll(), 30 * 24 + 32 - 10 * 24);  // Never past the content's end.
}

TEST_F(MusicListTest, DiscSongsAndOwnSongsNeverMix) {
    // The final 2 sets the boundary: rows 0 and 1 are disc songs, rows 2 to 4 the player's own. A
    // song being moved can't cross it.
    page.open(playlist(5), tracks_for(5), true, MusicListLayout::from(nullptr, 240), 2);
    tick(pad::kDown);
    tick(pad::kRight);  // The title: confirming it picks the song up.
    tick(pad::kConfirm);
    ASSERT_TRUE(page.moving());
    tick(pad::kDown);
    EXPECT_EQ(sounds.back(), "disable");
    EXPECT_EQ(page.songs()[1].id, 101u);
    // Song 101 changes places with 100, and the focus goes along with the moved song.
    tick(pad::kUp);
    EXPECT_EQ(page.songs()[0].id, 101u);
    EXPECT_EQ(page.focus(), 0);
    tick(pad::kConfirm);
    EXPECT_FALSE(page.moving());
    EXPECT_EQ(sounds.back(), "select");

    const Box area{0, 0, 580, 240};
    ASSERT_EQ(page.focus(), 0);
    ASSERT_EQ(page.columns()[0], 1);  // The title stays focused with the song it moved.
    tick(pad::kConfirm);
    // The point lies 4 * 24 + 5 = 101 below the top, inside row 4. With a song picked up, a tap
    // carries it toward that row instead of just moving the cursor.
    EXPECT_TRUE(page.tap(area, 100, 240 - 24 * 4 - 5, sounds));  // Row 4, among the own songs.
    EXPECT_EQ(page.focus(), 1);                                  // Stopped at the boundary.
    EXPECT_EQ(page.songs()[1].id, 101u);
}

TEST_F(MusicListTest, ThePointerFindsRowsColumnsAndTabs) {
    open(3);
    page.set_tabs({"Original", "Custom", "Both"}, 0, false);
    const Box area{20, 100, 580, 240};
    int column = 0;
    // The area starts at x 20, so 10 lies outside it on the left.
    EXPECT_EQ(page.row_at(area, 10, 200, column), MusicListPage::kNoRow);
    // The area's top is 340 and the tab bar takes 32, so row 0 begins at 308 and this point is 5
    // below its upper edge.
    EXPECT_EQ(page.row_at(area, 30, 340 - 32 - 5, column), 0);
    EXPECT_EQ(column, 0);
    EXPECT_EQ(page.row_at(area, 60, 340 - 32 - 24 - 5, column), 1);
    EXPECT_EQ(column, 1);
    // Past three rows of 24 comes the mode row. The point is 10 into it and 5 right of where the
    // shuffle button starts, hence column 1.
    EXPECT_EQ(page.row_at(area, 20 + 317 + 5, 340 - 32 - 72 - 10, column), 3);
    EXPECT_EQ(column, 1);
    // 40 below the last song is past the mode row's 32, so nothing is there although the point is
    // still inside the area.
    EXPECT_EQ(page.row_at(area, 20 + 317 + 5, 340 - 32 - 72 - 40, column), MusicListPage::kNoRow);

    // The bar at the list's top: three tabs alike, then the two mode buttons at its right end,
    // left to right and apart, each found where it stands.
    const int tabs = 3;
    std::vector<Box> bar;
    for (int i = 0; i < tabs + 2; ++i) {
        // tab_box counts the tabs first, 0 to 2, then straight play as 3 and shuffle as 4; row_at
        // reports the same numbers as the column.
        bar.push_back(page.tab_box(area, i));
    }
    EXPECT_GE(bar.front().x, area.x);
    EXPECT_LE(bar.back().x + bar.back().w, area.x + area.w);
    EXPECT_GT(bar.back().x + bar.back().w, area.x + area.w - 10) << "shuffle ends the bar";
    for (int i = 0; i < tabs + 2; ++i) {
        const Box& box = bar[static_cast<std::size_t>(i)];
        EXPECT_EQ(box.y, bar.front().y) << i;
        EXPECT_GT(box.y + box.h, area.y + area.h - 32) << i << " in the list's top bar";
        EXPECT_LE(box.y + box.h, area.y + area.h) << i;
        if (i > 0) {
            const Box& left = bar[static_cast<std::size_t>(i - 1)];
            EXPECT_LT(left.x + left.w, box.x) << i;
        }
        if (i < tabs) {
            EXPECT_FLOAT_EQ(box.w, bar.front().w) << i;
        }
        EXPECT_EQ(page.row_at(area, box.x + box.w / 2, box.y + box.h / 2, column),
                  MusicListPage::kTabRow)
            << i;
        EXPECT_EQ(column, i);
    }

    const Box& custom = bar[1];
    EXPECT_TRUE(page.tap(area, custom.x + custom.w / 2, custom.y + custom.h / 2, sounds));
    EXPECT_EQ(page.focus(), MusicListPage::kTabRow);
    EXPECT_EQ(page.take_tab_request(), 1);
}

TEST_F(MusicListTest, AnEmptyListDrawsOnlyItsModeRow) {
    const Layer layer = templates();
    page.open(playlist(0), {}, true, MusicListLayout::from(&layer, 200));
    const Element widget = box_element("music_list", {40, 100, 400, 200});
    // The widget's alpha must carry over to each element drawn for it, as must its box for
    // clipping.
    const ElementDraw list{.element = &widget, .alpha = 0.5f};
    std::vector<ElementDraw> out;
    page.draw(&layer, list, out);
    std::vector<std::string> names;
    for (const ElementDraw& draw : out) {
        names.push_back(draw.element->name);
        EXPECT_EQ(draw.alpha, 0.5f);
    }
    // With no songs the mode row is row 0 and has the cursor. Shuffle is off, so the straight
    // button is drawn in its focus form.
    EXPECT_EQ(names, (std::vector<std::string>{"label_check_focus", "button_straight_focus",
                                               "button_shuffle"}));
    // With no songs above it the mode row stands at the list's top, and a tap on its
    // straight-play button finds that button.
    const Box& straight = out[1].box;
    EXPECT_EQ(out[1].clip_box, widget.box());
    EXPECT_TRUE(widget.box().contains(straight.x, straight.y));
    EXPECT_TRUE(widget.box().contains(straight.x + straight.w, straight.y + straight.h));
    // The list's top is at 300, so the button's upper edge must be above 268.
    EXPECT_GT(straight.y + straight.h, widget.y + widget.h - 32);
    int column = -1;
    EXPECT_EQ(
        page.row_at(widget.box(), straight.x + straight.w / 2, straight.y + straight.h / 2, column),
        0)
        << "the mode row follows the songs";
    EXPECT_EQ(column, 0);

    page.set_tabs({"Original", "Custom"}, 1, false);
    // Starts a new list, so that the labels counted below come from the second drawing alone.
    out.clear();
    page.draw(&layer, list, out);
    int tab_labels = 0;
    for (const ElementDraw& draw : out) {
        if (draw.text_override &&
            (*draw.text_override == "Original" || *draw.text_override == "Custom")) {
            ++tab_labels;
            EXPECT_EQ(draw.text_inset, 0);
            EXPECT_EQ(draw.element->text->align & ElementText::kAlignMask, 4);
        }
    }
    EXPECT_EQ(tab_labels, 2);
}

TEST_F(MusicListTest, ARowShowsItsTextInsetAndThePickedUpSongPops) {
    const Layer layer = templates();
    page.open(playlist(2), tracks_for(2), true, MusicListLayout::from(&layer, 200));
    // One step right goes from the check box to the title; confirming there picks the song up,
    // while on the check box it would switch the song off.
    page.side(1, sounds);
    page.confirm(sounds);
    ASSERT_TRUE(page.moving());
    const Element widget = box_element("music_list", {40, 100, 400, 200});
    std::vector<ElementDraw> out;
    page.draw(&layer, {.element = &widget}, out);
    const ElementDraw* pop = nullptr;
    for (const ElementDraw& draw : out) {
        if (draw.element->name == "pop_label_box") {
            pop = &draw;
        }
        EXPECT_NE(draw.element->name, "label_check_focus");  // No cursor while moving.
    }
    ASSERT_NE(pop, nullptr);
    EXPECT_EQ(*pop->text_override, "Song 0");
    EXPECT_EQ(pop->text_inset, 10);
    // The row's middle is 10 below the list's top of 300. The popped label, 28 high, is centred on
    // it, so it spans 276 to 304 and rises over the top by 4.
    EXPECT_EQ(pop->box, (Box{40 + 28, 300 - 10 + 14 - 28, 372, 28}));
}

}  // namespace
}  // namespace trov::menu::flow
