/*
 * Drives a SavePage through ticks, taps, typed names and direct operations, then checks its state,
 * cursor, messages, sounds and draw list. A test fills `listed` and opens the page with a backend
 * that hands out that vector and records operations in `calls`. Where a file window is needed,
 * install_dialogs supplies one that logs requests in `shown` and delivers `answer`. A button held
 * since the opening does not count, so tests tick once with 0 before they press anything. Drawing
 * and tapping use the layout from card_scene, where y grows upward.
 */
#include <gtest/gtest.h>

#include "menu/flow/pad_bits.h"
#include "menu/flow/panels/save_page.h"

namespace trov::menu::flow {
namespace {

using File = SavePage::File;
using Mode = SavePage::Mode;
using Op = SavePage::Op;
using State = SavePage::State;

struct Call {
    Mode mode;
    Op op;
    std::string path;
    std::string text;
};

// The path is derived from the label, so `calls` can tell files apart by path as long as their
// labels differ. Fields not set here, such as `damaged` and `enabled`, keep their defaults.
File save(std::string label, bool current = false) {
    return {.kind = File::game_save, .path = label + ".sav", .current = current, .label = label};
}

// Labels count from 1 while the cursor counts from 0: the file under cursor 1 is "GAME 2".
std::vector<File> saves(int count) {
    std::vector<File> list;
    for (int i = 0; i < count; ++i) {
        list.push_back(save("GAME " + std::to_string(i + 1)));
    }
    return list;
}

// The class name is set only for a non-empty tag; otherwise the element keeps its default one.
Element named(std::string name, Box box, std::string tag = {}) {
    Element element{.name = std::move(name), .x = box.x, .y = box.y, .w = box.w, .h = box.h};
    if (!tag.empty()) {
        element.class_name = std::move(tag);
    }
    element.text = ElementText{};
    return element;
}

/// A memory-card layout with the two panel views and the templates the page draws with.
MenuScene card_scene() {
    Layer main{.name = "defaultLayer"};
    main.elements = {named("title_bar_slot1", {20, 400, 300, 20}, "title_bar_slot1"),
                     named("title_bar_slot2", {340, 400, 280, 20}, "title_bar_slot2"),
                     named("title_base", {20, 424, 200, 20})};
    // Each view has room for three rows of four 64-unit icons placed 70 apart. The first spans x
    // 20 to 312 and y 100 to 322, and the positions expected in the drawing and tapping tests are
    // worked out from those edges.
    main.widgets = {named("icon_view_slot1", {20, 100, 292, 222}, "icon_view_slot1"),
                    named("icon_view_slot2", {340, 100, 292, 222}, "icon_view_slot2"),
                    named("pt_free_slot1", {20, 80, 292, 16}, "pt_free_slot1"),
                    named("pt_free_slot2", {340, 80, 292, 16}, "pt_free_slot2")};
    // These icons are looked up by name and drawn at boxes the page computes, so their position of
    // 0, 0 here has no bearing on the result.
    Layer templates{.name = "hidden"};
    for (const char* icon :
         {"icon_new", "icon_unknown", "icon_damage", "icon_setting", "icon_game", "icon_blank",
          "icon_cursor", "op1_window", "op1_m_load", "op1_m_load_sel", "op1_m_copy",
          "op1_m_copy_sel", "op1_m_write", "op1_m_write_sel", "op1_m_delete", "op1_m_delete_sel",
          "op1_m_comment", "op1_m_comment_sel", "title_file_operation"}) {
        templates.elements.push_back(named(icon, {0, 0, 128, 26}));
    }
    Layer confirm{.name = "confirm"};
    confirm.elements = {named("confirm_window", {170, 150, 300, 150})};
    confirm.widgets = {named("confirm_text_delete", {180, 250, 280, 20}),
                       named("confirm_icon_face", {180, 170, 64, 64}),
                       named("confirm_m_ok", {260, 160, 80, 24}),
                       named("confirm_m_ok_sel", {260, 160, 80, 24}),
                       named("confirm_m_cancel", {360, 160, 80, 24}),
                       named("confirm_m_cancel_sel", {360, 160, 80, 24})};
    MenuScene scene;
    scene.pmb.pages.push_back({.name = "file_operation", .layers = {main, templates, confirm}});
    return scene;
}

class SavePageTest : public testing::Test {
protected:
    // The dialogs are shared by the whole process, and those of install_dialogs capture the
    // fixture. Clearing them on both sides keeps one test's window out of the next and leaves no
    // callback pointing at a destroyed fixture.
    void SetUp() override { set_file_dialogs({}); }
    void TearDown() override { set_file_dialogs({}); }

    // `list` reads `listed` when it is called, not when the backend is made, so a change to the
    // vector is seen at the next listing. `act` gives the same `answer` for every operation,
    // success unless a test asks otherwise.
    SavePage::Backend backend(int answer = SavePage::kDone) {
        return {.list = [this](Mode) { return listed; },
                .act =
                    [this, answer](Mode mode, Op op, const File& file, const std::string& text) {
                        calls.push_back({mode, op, file.path, text});
                        return answer;
                    }};
    }

    /// A platform window that records what it is asked and answers with `answer`.
    void install_dialogs() {
        set_file_dialogs(
            {.show = [this](FileDialogs::Kind kind,
                            const std::string& suggested) { shown.emplace_back(kind, suggested); },
             .take = [this] { return std::exchange(answer, std::nullopt); },
             .cancel = [this] { ++cancels; },
             .display_name = {}});
    }

    /// Presses and lets go, so that the next press counts as new.
    void press(std::uint16_t bits) {
        page.tick(bits, sounds);
        page.tick(0, sounds);
    }

    SavePage page;
    std::vector<File> listed;
    std::vector<Call> calls;
    SavePage::Sounds sounds;
    std::vector<std::pair<FileDialogs::Kind, std::string>> shown;
    // Nullopt means the window is still open, while an empty string means it was closed without a
    // choice. The page treats the two differently: it waits on the first and goes back on the
    // second.
    std::optional<std::string> answer;
    int cancels = 0;
};

TEST_F(SavePageTest, OpensOnTheSaveInPlayAndSeesNoButtonHeldWhileOpening) {
    listed = saves(5);
    listed[2].current = true;
    page.open(Mode::save_game, backend(), "");
    EXPECT_EQ(page.cursor(), 2);
    // Confirm is already down on the first tick after opening, as when the press that led here has
    // not been let go. It must not open the operations; only the press after the release does.
    page.tick(pad::kConfirm, sounds);
    EXPECT_EQ(page.state(), State::browsing);
    page.tick(0, sounds);
    page.tick(pad::kConfirm, sounds);
    EXPECT_EQ(page.state(), State::operations);
    EXPECT_EQ(page.ops(), (std::vector<Op>{Op::write, Op::rename, Op::copy}));
}

TEST_F(SavePageTest, AnEmptySettingPageWithoutDialogsRefusesConfirm) {
    page.open(Mode::load_setting, backend(), "");
    EXPECT_TRUE(page.extras().empty());
    page.tick(0, sounds);
    press(pad::kConfirm);
    // Sounds pile up over all the ticks, so equality with a single "disable" also shows that
    // opening and releasing played nothing.
    EXPECT_EQ(sounds, (SavePage::Sounds{"disable"}));
}

// The panel shows three rows of four. Twelve files fill it exactly and leave nothing to scroll,
// while a thirteenth starts a fourth row and allows a scroll of 1.
TEST_F(SavePageTest, TheFirstPanelScrollsOnlyWithMoreThanTwelveFiles) {
    for (const auto& [count, most] : {std::pair{12, 0}, std::pair{13, 1}}) {
        listed = saves(count);
        page.open(Mode::manage, backend(), "");
        page.tick(0, sounds);
        // Four presses are more than either list has rows to move through, so the scroll is read
        // at its furthest point and also shown not to run past it.
        for (int i = 0; i < 4; ++i) {
            press(pad::kDown);
        }
        EXPECT_EQ(page.scroll(), most) << count << " files";
    }
}

TEST_F(SavePageTest, AHeldDirectionRepeatsAfterThirtyOneFramesThenEveryFour) {
    // Forty files make ten rows, enough that the four expected moves do not end at the bottom of
    // the list.
    listed = saves(40);
    page.open(Mode::manage, backend(), "");
    page.tick(0, sounds);
    std::vector<int> moved_at;
    for (int frame = 0; frame < 44; ++frame) {
        const int before = page.cursor();
        // The key is down for frames 0 to 39. The press moves at once, the first repeat comes at
        // 31, and then 35 and 39 follow. The released frames run on past 43, where the next repeat
        // would fall, to show that letting go stops it.
        page.tick(frame < 40 ? pad::kDown : 0, sounds);
        if (page.cursor() != before) {
            moved_at.push_back(frame);
        }
    }
    EXPECT_EQ(moved_at, (std::vector<int>{0, 31, 35, 39}));
}

TEST_F(SavePageTest, RightFromTheLastColumnReachesTheSidePanelAndLeftComesBack) {
    // Set before the page opens, because the side panel's import item goes through the file
    // window.
    install_dialogs();
    listed = saves(8);
    page.open(Mode::load_game, backend(), "");
    page.tick(0, sounds);
    // From cursor 4, three presses to the right reach 7, the last column of the second row.
    // Starting on that row matters: it shows that coming back from the side panel does not return
    // to the row that was left.
    press(pad::kDown);  // File 4: the second row.
    for (int i = 0; i < 3; ++i) {
        press(pad::kRight);
    }
    EXPECT_EQ(page.cursor(), 7);
    press(pad::kRight);
    EXPECT_EQ(page.panel(), 1);
    EXPECT_EQ(page.cursor(), 0);
    EXPECT_EQ(page.focused()->label, "Import a save");
    press(pad::kLeft);
    EXPECT_EQ(page.panel(), 0);
    EXPECT_EQ(page.cursor(), 3);  // Column 3 of the first visible row: the side item sits there.
}

TEST_F(SavePageTest, ADamagedSaveOnlyDeletesAndTheQuestionStartsOnCancel) {
    listed = {save("BROKEN")};
    listed[0].damaged = true;
    page.open(Mode::load_game, backend(), "");
    // Even in a page opened for loading, damage takes every other operation away, so erase sits
    // first and needs no moves to reach.
    EXPECT_EQ(page.ops(), (std::vector<Op>{Op::erase}));
    page.tick(0, sounds);
    press(pad::kConfirm);
    // The first press opened the operations and this one picks erase, which asks before it acts.
    press(pad::kConfirm);
    EXPECT_EQ(page.state(), State::confirming);
    EXPECT_TRUE(page.confirm_cancel());
    press(pad::kConfirm);
    EXPECT_EQ(page.state(), State::operations);
    EXPECT_TRUE(calls.empty());
    // Asking again puts the selection back on cancel, so the Left that follows is needed to reach
    // the accepting button.
    press(pad::kConfirm);
    press(pad::kLeft);
    press(pad::kConfirm);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].op, Op::erase);
}

TEST_F(SavePageTest, ExportSuggestsTheLabelOrZv3WithTheFormatsExtension) {
    install_dialogs();
    // The first label is empty and takes the fallback name, the second is used as it is. Both get
    // the extension of the chosen format.
    listed = {save(""), save("MY CAREER")};
    page.open(Mode::manage, backend(), "");
    page.tick(0, sounds);
    for (int target = 0; target < 2; ++target) {
        if (target > 0) {
            press(pad::kRight);
        }
        ASSERT_EQ(page.cursor(), target);
        press(pad::kConfirm);  // The operations.
        for (int i = 0; i < 3; ++i)
            press(pad::kDown);  // Rename, copy, delete, export.
        ASSERT_EQ(page.ops()[page.op_cursor()], Op::export_menu);
        press(pad::kConfirm);  // The formats.
        press(pad::kDown);     // The card image.
        press(pad::kConfirm);
        EXPECT_EQ(page.state(), State::waiting);
        // No answer was given, so the page is still waiting; cancelling here also tells the window
        // to close, which `cancels` counts once per pass. Two more cancels lead through the
        // operations back to browsing, where the next pass can move the cursor.
        press(pad::kCancel);
        EXPECT_EQ(page.state(), State::formats);
        press(pad::kCancel);
        press(pad::kCancel);
    }
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0], std::pair(FileDialogs::Kind::export_save, std::string("ZV3.ps2")));
    EXPECT_EQ(shown[1].second, "MY CAREER.ps2");
    EXPECT_EQ(cancels, 2);
}

// The message drops the directory and adds the format's extension where the path has none, so
// "/home/p/career" is reported as "career.raw". A name is held to 40 characters: the 50 of the
// long one become 37 and three dots.
TEST_F(SavePageTest, AnExportNamesTheWrittenFileCutToFit) {
    install_dialogs();
    listed = {save("A")};
    page.open(Mode::manage, backend(), "");
    const std::string long_name(50, 'x');
    ASSERT_EQ(page.cursor(), 0);
    // Calling run directly skips the file window and passes the path as if it had been chosen
    // there.
    page.run(Op::export_psu, "/home/p/" + long_name);
    EXPECT_EQ(page.state(), State::complete);
    EXPECT_EQ(page.message(), "Exported as " + std::string(37, 'x') + "...");
    page.run(Op::export_raw, "/home/p/career");
    EXPECT_EQ(page.message(), "Exported as career.raw");
}

TEST_F(SavePageTest, ImportGoesThroughTheFileWindowAndAnEmptyAnswerGoesBack) {
    install_dialogs();
    listed = {save("A")};
    page.open(Mode::load_game, backend(), "");
    page.tick(0, sounds);
    // With a single file there is no column to the right of it, so one press already reaches the
    // side panel.
    press(pad::kRight);
    ASSERT_EQ(page.panel(), 1);
    press(pad::kConfirm);
    EXPECT_EQ(shown.back(), std::pair(FileDialogs::Kind::open_save, std::string()));
    page.tick(0, sounds);
    EXPECT_EQ(page.state(), State::waiting);
    // Until now `take` gave nullopt and the page kept waiting. The empty string ends the wait
    // without calling the backend, and the side item keeps the focus, so the next confirm opens
    // the window again.
    answer = "";
    page.tick(0, sounds);
    EXPECT_EQ(page.state(), State::browsing);
    EXPECT_TRUE(calls.empty());
    press(pad::kConfirm);
    answer = "/home/p/card.ps2";
    page.tick(0, sounds);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].op, Op::import);
    // The chosen file arrives as the operation's text; `path` belongs to the focused item.
    EXPECT_EQ(calls[0].text, "/home/p/card.ps2");
    EXPECT_EQ(page.panel(), 0);  // The list is read again from its start.
}

TEST_F(SavePageTest, NamesAreCutToSixteenBytesWithoutSplittingACharacterOrKeepingBlanks) {
    struct Case {
        std::string typed;
        std::string label;
    };
    // The limit is in bytes. Fifteen letters and a two-byte character make 17, and a cut at 16
    // would keep half of that character, so it is dropped whole and 15 bytes remain. With fourteen
    // letters the same character ends exactly at 16 and stays.
    const Case cases[] = {
        {"ABCDEFGHIJKLMNOPQRST", "ABCDEFGHIJKLMNOP"},
        {"ab   ", "ab"},
        {"ABCDEFGHIJKLMNO\xC3\xA9", "ABCDEFGHIJKLMNO"},
        {"ABCDEFGHIJKLMN\xC3\xA9", "ABCDEFGHIJKLMN\xC3\xA9"},
    };
    for (const auto& c : cases) {
        // A default File is the empty slot: confirming it asks for a name instead of opening the
        // operations.
        listed = {File{}};
        calls.clear();
        page.open(Mode::save_game, backend(), "");
        page.tick(0, sounds);
        press(pad::kConfirm);
        ASSERT_EQ(page.state(), State::naming);
        page.name_done(true, c.typed);
        ASSERT_EQ(calls.size(), 1u);
        EXPECT_EQ(calls[0].op, Op::save_new);
        EXPECT_EQ(calls[0].text, c.label);
        // name_done runs the operation, but the page reports that it is finished only through the
        // next tick.
        EXPECT_EQ(page.tick(0, sounds), SavePage::kFinished);
    }
}

TEST_F(SavePageTest, ABlankNameAbandonsNamingAndAGameSlotStartsANewGame) {
    listed = {File{}};
    page.open(Mode::load_game, backend(), "");
    page.tick(0, sounds);
    press(pad::kConfirm);
    // Once its blanks are trimmed nothing is left of this name, which counts as giving up, even
    // though the first argument is true.
    page.name_done(true, "   ");
    EXPECT_EQ(page.state(), State::browsing);
    EXPECT_TRUE(calls.empty());
    press(pad::kConfirm);
    page.name_done(true, "NEW");
    ASSERT_EQ(calls.size(), 1u);
    // The same empty slot that gives save_new in a saving page gives new_game in a loading one.
    EXPECT_EQ(calls[0].op, Op::new_game);
}

// The back end gives a save renamed onto another's name the first free number after it, and the
// page says so; a name of its own is taken without a word.
TEST_F(SavePageTest, ASaveRenamedOntoAnothersNameIsToldTheNameItGot) {
    struct Case {
        std::string typed;
        std::string given;
        std::string message;
    };
    const Case cases[] = {
        {"zvmode", "zvmode", ""},
        {"GAME 1", "GAME 1 2", "Another save is called GAME 1: this one is GAME 1 2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        listed = saves(2);
        const SavePage::Backend renames = {
            .list = [this](Mode) { return listed; },
            .act =
                [this, &c](Mode, Op op, const File& file, const std::string&) {
                    EXPECT_EQ(op, Op::rename);
                    // Only the backend's list is changed, so the page has to read it again to
                    // learn which name was given. The lookup needs the focused file's label to be
                    // in `listed` and to be unique.
                    std::ranges::find(listed, file.label, &File::label)->label = c.given;
                    return SavePage::kDone;
                }};
        page.open(Mode::save_game, renames, "");
        page.tick(0, sounds);
        press(pad::kRight);
        press(pad::kConfirm);
        press(pad::kDown);
        press(pad::kConfirm);  // rename
        ASSERT_EQ(page.state(), State::naming);
        page.name_done(true, c.typed);
        EXPECT_EQ(listed[1].label, c.given);
        // When the given name equals the typed one the page goes straight back to browsing. When
        // they differ it stops in `complete`, so the message can be read.
        EXPECT_EQ(page.state(), c.message.empty() ? State::browsing : State::complete);
        EXPECT_EQ(page.message(), c.message);
    }
}

TEST_F(SavePageTest, WithoutABackendEveryOperationEndsInTheWriteError) {
    listed = saves(1);
    // An empty `act` must turn into an error result rather than a call through an empty function.
    page.open(Mode::manage, {.list = [this](Mode) { return listed; }, .act = {}}, "");
    page.run(Op::copy, "");
    EXPECT_EQ(page.state(), State::error);
    EXPECT_EQ(page.result(), SavePage::kCannotWrite);
    page.tick(0, sounds);
    press(pad::kConfirm);
    EXPECT_EQ(page.state(), State::browsing);
}

TEST_F(SavePageTest, ATransferWithNothingToTransferShowsItsTextAndLeaves) {
    page.open(Mode::transfer, backend(), "");
    // The texts come after open, and with nothing listed the page shows the fourth.
    page.set_transfer_texts({"Move?", "Done.", "Already done.", "Nothing here."});
    EXPECT_EQ(page.state(), State::complete);
    EXPECT_EQ(page.message(), "Nothing here.");
    page.tick(0, sounds);
    page.tick(pad::kConfirm, sounds);
    // The answer belongs to the tick that saw the confirm, and the tick after it gives 0. The page
    // is opened a second time to catch kLeft on the right tick.
    EXPECT_EQ(page.tick(0, sounds), 0);
    page.open(Mode::transfer, backend(), "");
    page.set_transfer_texts({"Move?", "Done.", "Already done.", "Nothing here."});
    page.tick(0, sounds);
    EXPECT_EQ(page.tick(pad::kConfirm, sounds), SavePage::kLeft);
}

TEST_F(SavePageTest, TheIconsFillTheViewAndTheMenuStaysInsideIt) {
    listed = saves(5);
    listed[4].enabled = false;
    page.open(Mode::manage, backend(), "");
    const MenuScene scene = card_scene();
    const MenuSet::PageRef ref{.scene = &scene, .page = 0};
    std::vector<ElementDraw> list;
    page.draw(ref, list);
    const auto icons = [&list](std::string_view name) {
        std::vector<const ElementDraw*> found;
        for (const ElementDraw& draw : list) {
            if (draw.element && draw.element->name == name) {
                found.push_back(&draw);
            }
        }
        return found;
    };
    // Five files and seven blanks make up the twelve slots: empty ones are drawn too.
    ASSERT_EQ(icons("icon_game").size(), 5u);
    ASSERT_EQ(icons("icon_blank").size(), 7u);
    // Slots start 6 in from the left and top edges and lie 70 apart. Slot 1 has x = 20 + 6 + 70 =
    // 96 and y = 322 - 6 - 64 = 252; slot 4 starts the second row at x 26 and y 252 - 70 = 182.
    EXPECT_EQ(icons("icon_game")[1]->box, (Box{96, 252, 64, 64}));
    EXPECT_EQ(icons("icon_game")[4]->box, (Box{26, 182, 64, 64}));
    EXPECT_FLOAT_EQ(icons("icon_game")[4]->brightness, 0.5f);
    EXPECT_FLOAT_EQ(icons("icon_cursor")[0]->alpha, 0.25f);

    page.tick(0, sounds);
    for (int i = 0; i < 3; ++i) {
        press(pad::kRight);
    }
    press(pad::kConfirm);  // The fourth save's operations.
    ASSERT_EQ(page.cursor(), 3);
    ASSERT_EQ(page.state(), State::operations);
    list.clear();
    page.draw(ref, list);
    const Box window = icons("op1_window")[0]->box;
    // The right edge is held to 312 and the top to 322, which gives x = 312 - 256 = 56 and y = 322
    // - 140 = 182.
    EXPECT_EQ(window, (Box{56, 182, 256, 140}));   // Pushed left and down into the view.
    ASSERT_EQ(icons("op1_m_comment").size(), 1u);  // Rename is the selected row.
    // The `_sel` pictures belong to the rows that are not selected; the selected one uses the
    // plain name. Rows are 32 apart, so delete, the third, lies 64 below rename.
    EXPECT_EQ(icons("op1_m_copy_sel").size(), 1u);
    EXPECT_EQ(icons("op1_m_delete_sel").size(), 1u);
    EXPECT_EQ(icons("op1_m_comment")[0]->box.y, 322 - 36);
    EXPECT_EQ(icons("op1_m_delete_sel")[0]->box.y, 322 - 36 - 64);

    std::uint16_t out = 0;
    // This point is inside the window but on no row: the tap is used up without pressing anything,
    // so it cannot reach the icons behind. The next one lands on the first row and confirms it.
    EXPECT_TRUE(page.tap(ref, 60, 200, out, sounds));
    EXPECT_EQ(out, 0);
    EXPECT_TRUE(page.tap(ref, 173, 322 - 36 + 5, out, sounds));
    EXPECT_EQ(out, pad::kConfirm);
    out = 0;
    EXPECT_FALSE(page.hover(ref, 10, 10, sounds));
    // Outside the window a tap means cancel, while hovering there is not taken at all.
    EXPECT_TRUE(page.tap(ref, 10, 10, out, sounds));
    EXPECT_EQ(out, pad::kCancel);
}

TEST_F(SavePageTest, ATapMovesTheCursorAndASecondTapConfirms) {
    listed = saves(3);
    page.open(Mode::manage, backend(), "");
    const MenuScene scene = card_scene();
    const MenuSet::PageRef ref{.scene = &scene, .page = 0};
    std::uint16_t out = 0;
    sounds.clear();
    // Slot 2 covers x 166 to 230 and y 252 to 316. The cursor starts on slot 0, so the first tap
    // only moves it; confirming takes a tap on the slot that already has the cursor.
    EXPECT_TRUE(page.tap(ref, 170, 260, out, sounds));
    EXPECT_EQ(page.cursor(), 2);
    EXPECT_EQ(out, 0);
    EXPECT_EQ(sounds, (SavePage::Sounds{"cursor"}));
    EXPECT_TRUE(page.tap(ref, 170, 260, out, sounds));
    EXPECT_EQ(out, pad::kConfirm);
    EXPECT_FALSE(page.tap(ref, 250, 260, out, sounds));  // An empty slot.
}

}  // namespace
}  // namespace trov::menu::flow
