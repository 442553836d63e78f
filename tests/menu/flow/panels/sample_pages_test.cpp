/*
 * Draws the save, theater and music list pages from the sample disc's scenes and checks which
 * elements come out and whether long texts fit. A test loads a scene with scene_of, points
 * PageRefs at it, brings a page into the wanted state with open, tick or run, and draws it.
 * names_of then reduces the draws to names, and holds compares them with those expected. PageRef
 * keeps a pointer to the scene, so the scene has to outlive the refs and the drawing.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "menu/flow/menu_set.h"
#include "menu/flow/pad_bits.h"
#include "menu/flow/panels/music/music_list_page.h"
#include "menu/flow/panels/save_page.h"
#include "menu/flow/panels/theater_page.h"
#include "tests/support/disc/sample_vfs.h"
#include "tests/support/menu/text_spill.h"

// The sample disc's pages hold every template that the engine's own pages draw with: a missing
// one would only leave a hole in the picture.

namespace trov::menu::flow {
namespace {

using Mode = SavePage::Mode;
using State = SavePage::State;

MenuScene scene_of(const std::string& set) {
    return MenuScene::load(test::sample_vfs(), MenuSet::pmb_path("US", set, 1));
}

// Order and repeats are lost, which is enough to ask whether a template was used at all. It reads
// the element of each draw, so there must be one.
std::set<std::string> names_of(const std::vector<ElementDraw>& draws) {
    std::set<std::string> names;
    for (const ElementDraw& draw : draws) {
        names.insert(draw.element->name);
    }
    return names;
}

// Names the first element that is missing and stops there; the EXPECT_TRUE around the call adds
// which check it was.
bool holds(const std::set<std::string>& names, std::initializer_list<const char*> wanted) {
    for (const char* name : wanted) {
        if (!names.contains(name)) {
            ADD_FAILURE() << "no " << name;
            return false;
        }
    }
    return true;
}

TEST(SamplePages, TheMemoryCardPageHasEveryPanelMenuAndMessage) {
    const MenuScene scene = scene_of("memorycard");
    const MenuSet::PageRef ref{.scene = &scene, .page = scene.pmb.find_page("file_operation")};
    ASSERT_GE(ref.page, 0);
    // A file dialog that does nothing takes the place of a real one. It is set for the whole
    // program, so the end of the test clears it again.
    set_file_dialogs({.show = [](FileDialogs::Kind, const std::string&) {}});
    SavePage::File damaged{.kind = SavePage::File::game_save, .damaged = true, .label = "OLD"};
    // The three files bring out different icons: an empty entry, a good save and a damaged one.
    // The panel opens on the save marked current, index 1, so OK acts on it without a move.
    std::vector<SavePage::File> files = {
        {}, {.kind = SavePage::File::game_save, .current = true, .label = "GAME 1"}, damaged};
    files[1].info = {{"g_pt_day", "42"}, {"g_pt_money", "123,456"}};
    // The backend's lambda holds this by reference, so a new value here decides how the next
    // operation ends.
    int answer = SavePage::kDone;
    const SavePage::Backend backend = {.list = [&](Mode) { return files; },
                                       .act = [&](Mode, SavePage::Op, const SavePage::File&,
                                                  const std::string&) { return answer; }};
    SavePage save;
    save.open(Mode::load_game, backend, "");
    SavePage::Sounds sounds;
    // A press is one tick with the button and one without, so that the next press counts as new.
    const auto press = [&](SavePage& page, std::uint16_t bits) {
        page.tick(bits, sounds);
        page.tick(0, sounds);
    };
    const auto drawn = [&](const SavePage& page) {
        std::vector<ElementDraw> list;
        page.draw(ref, list);
        return names_of(list);
    };
    save.tick(0, sounds);  // Keys held as the page opens count only once let go.
    EXPECT_TRUE(holds(drawn(save), {"title_file_operation", "pt_free_slot1", "icon_new",
                                    "icon_game", "icon_damage", "icon_unknown", "icon_blank",
                                    "icon_cursor", "g_pt_day", "g_pt_money", "cap_g_pt_day"}));
    press(save, pad::kConfirm);  // The current save's operations.
    ASSERT_EQ(save.state(), State::operations);
    // The ending _sel marks the entries the cursor is not on: it stands on Load, which is drawn as
    // op1_m_load, while the others have the ending.
    EXPECT_TRUE(
        holds(drawn(save), {"op1_window", "op1_m_load", "op1_m_comment_sel", "op1_m_copy_sel"}));
    for (int i = 0; i < 3; ++i) {
        press(save, pad::kDown);  // Rename, copy, export.
    }
    press(save, pad::kConfirm);
    ASSERT_EQ(save.state(), State::formats);
    // The formats have no templates of their own names here: the chosen one is drawn with the copy
    // entry's element and the others with its _sel form.
    EXPECT_TRUE(holds(drawn(save), {"op1_m_copy", "op1_m_copy_sel"}));
    // Runs the export directly with a path, since the dialog would never give one. The backend
    // answers kDone, which leads to the complete state.
    save.run(SavePage::Op::export_psu, "/home/p/career");
    ASSERT_EQ(save.state(), State::complete);
    EXPECT_TRUE(holds(drawn(save), {"working_window", "working_text_complete", "working_m_ok"}));
    // Either failure of a load ends in the error state. The newer version comes last, so the
    // drawing below shows its message.
    for (const int result : {SavePage::kCannotWrite, SavePage::kNewerVersion}) {
        answer = result;
        save.run(SavePage::Op::load, "");
        ASSERT_EQ(save.state(), State::error);
    }
    EXPECT_TRUE(
        holds(drawn(save), {"readerror_window", "readerror_text_version_error", "readerror_m_ok"}));
    // The same answer that gave a read error window for a load gives the write error window for a
    // copy.
    answer = SavePage::kCannotWrite;
    save.run(SavePage::Op::copy, "");
    EXPECT_TRUE(holds(drawn(save), {"writeerror_window", "writeerror_m_ok"}));
    press(save, pad::kConfirm);  // Back to the panel.
    press(save, pad::kRight);    // The damaged save.
    press(save, pad::kConfirm);
    ASSERT_EQ(save.state(), State::operations);
    // For a damaged save the cursor starts on delete, so the next OK goes straight to the
    // question.
    EXPECT_TRUE(holds(drawn(save), {"op1_m_delete"}));
    press(save, pad::kConfirm);
    ASSERT_EQ(save.state(), State::confirming);
    // OK has the _sel form here, so cancel is the one selected: deleting needs a deliberate move
    // to OK.
    EXPECT_TRUE(holds(drawn(save), {"confirm_window", "confirm_text_delete", "confirm_m_ok_sel",
                                    "confirm_m_cancel"}));

    // Saving over another save asks first, with OK selected.
    const std::vector<SavePage::File> other = {{.kind = SavePage::File::game_save, .label = "B"}};
    SavePage overwrite;
    // The backend has no act, because the test stops at the question and never writes.
    overwrite.open(Mode::save_game, {.list = [&](Mode) { return other; }, .act = {}}, "");
    overwrite.tick(0, sounds);
    press(overwrite, pad::kConfirm);
    press(overwrite, pad::kConfirm);  // Write.
    ASSERT_EQ(overwrite.state(), State::confirming);
    EXPECT_TRUE(holds(drawn(overwrite), {"confirm2_window", "confirm2_text_overwrite",
                                         "confirm2_m_ok", "confirm2_m_cancel_sel"}));
    // Right moves from OK to cancel, and the _sel ending changes sides with it.
    press(overwrite, pad::kRight);
    EXPECT_TRUE(holds(drawn(overwrite), {"confirm2_m_ok_sel", "confirm2_m_cancel"}));
    set_file_dialogs({});
}

TEST(SamplePages, TheTheaterPageHasItsIconsAndBothDetailPanels) {
    const MenuScene scene = scene_of("memorycard");
    const MenuSet::PageRef page{.scene = &scene, .page = scene.pmb.find_page("demo_loader")};
    // The question's window is drawn from the memory card page, so the theater needs this second
    // page besides its own.
    const MenuSet::PageRef dialog{.scene = &scene, .page = scene.pmb.find_page("file_operation")};
    ASSERT_GE(page.page, 0);
    TheaterPage theater;
    // One entry of each kind brings out the three icons; the third keeps the default kind. Only
    // the first may be deleted, and the cursor starts on it.
    theater.open(
        TheaterPage::Mode::replays,
        {{.kind = TheaterEntry::best_replay, .deletable = true, .info = {{"course", "Crest Park"}}},
         {.kind = TheaterEntry::licence_replay},
         {.info = {{"time", "1'02\"345"}}}},
        0);
    TheaterPage::Sounds sounds;
    const auto press = [&](std::uint16_t bits) {
        theater.tick(bits, sounds);
        theater.tick(0, sounds);
    };
    theater.tick(0, sounds);  // Keys held as the page opens count only once let go.
    press(pad::kStart);       // The question to delete it, with cancel selected.
    press(pad::kLeft);        // OK.
    ASSERT_TRUE(theater.confirming());
    ASSERT_FALSE(theater.confirm_cancel());
    std::vector<ElementDraw> list;
    theater.draw(page, dialog, list);
    // A best replay shows its details with b_ elements, so its "course" goes to b_pt_course. OK is
    // selected, hence the cancel entry with _sel.
    EXPECT_TRUE(holds(names_of(list), {"title_load_replay", "icon_best_replay", "icon_license",
                                       "icon_replay", "icon_blank", "icon_cursor", "b_pt_course",
                                       "confirm_window", "confirm_m_ok", "confirm_m_cancel_sel"}));
    // Cancel closes the question, and two steps right reach the third entry. Its details use the
    // r_ elements, so "time" goes to r_pt_time.
    press(pad::kCancel);
    press(pad::kRight);
    press(pad::kRight);
    ASSERT_EQ(theater.cursor(), 2);
    list.clear();
    theater.draw(page, dialog, list);
    EXPECT_TRUE(holds(names_of(list), {"r_pt_time", "cap_r_pt_time"}));
}

TEST(SamplePages, AnEmptyTheaterSaysThereIsNothingToChoose) {
    const MenuScene scene = scene_of("memorycard");
    const MenuSet::PageRef page{.scene = &scene, .page = scene.pmb.find_page("demo_loader")};
    ASSERT_GE(page.page, 0);
    // Tracks share their line with replays; demonstrations have their own. Each case also names
    // the line that must stay away.
    struct Case {
        TheaterPage::Mode mode;
        const char* line;
        const char* not_shown;
    };
    for (const Case& c :
         {Case{TheaterPage::Mode::replays, "info_no_replays", "info_no_demonstrations"},
          Case{TheaterPage::Mode::tracks, "info_no_replays", "info_no_demonstrations"},
          Case{TheaterPage::Mode::demonstrations, "info_no_demonstrations", "info_no_replays"}}) {
        TheaterPage theater;
        theater.open(c.mode, {}, 0);
        std::vector<ElementDraw> list;
        // An empty PageRef will do for the dialog, since no question is open.
        theater.draw(page, {}, list);
        const std::set<std::string> names = names_of(list);
        EXPECT_TRUE(holds(names, {c.line})) << static_cast<int>(c.mode);
        EXPECT_FALSE(names.contains(c.not_shown));
        EXPECT_FALSE(names.contains("icon_cursor"));

        // Once there is an entry, its details take the place of the line.
        theater.open(c.mode, {{.info = {{"time", "1'02\"345"}}}}, 0);
        list.clear();
        theater.draw(page, {}, list);
        EXPECT_FALSE(names_of(list).contains(c.line));
    }
}

TEST(SamplePages, ASavedReplaysDetailsTellHowToDeleteIt) {
    const MenuScene scene = scene_of("memorycard");
    const MenuSet::PageRef page{.scene = &scene, .page = scene.pmb.find_page("demo_loader")};
    ASSERT_GE(page.page, 0);
    struct Case {
        TheaterPage::Mode mode;
        TheaterEntry entry;
        bool told;
    };
    const TheaterEntry saved{.deletable = true, .playable = true};
    const TheaterEntry demonstration{.kind = TheaterEntry::best_replay, .playable = true};
    // What may be deleted gets the hint: the saved entry in both its modes, but not the
    // demonstration, which isn't deletable.
    for (const Case& c : {Case{TheaterPage::Mode::replays, saved, true},
                          Case{TheaterPage::Mode::tracks, saved, true},
                          Case{TheaterPage::Mode::demonstrations, demonstration, false}}) {
        TheaterPage theater;
        theater.open(c.mode, {c.entry}, 0);
        std::vector<ElementDraw> list;
        theater.draw(page, {}, list);
        const auto hint = std::find_if(list.begin(), list.end(), [](const ElementDraw& draw) {
            return draw.element->name == "hint_delete";
        });
        // An assertion and not an expectation, because the lines below read through hint, which is
        // the end of the list when nothing was found.
        ASSERT_EQ(hint != list.end(), c.told) << static_cast<int>(c.mode);
        if (c.told) {
            ASSERT_TRUE(hint->element->text);
            EXPECT_NE(hint->element->text->text.find("START (the P key): delete"),
                      std::string::npos);
        }
    }
}

/// As wide as a text of that many letters gets.
std::string widest(std::size_t letters) {
    return std::string(letters, 'W');
}

// Takes the list by value, since the insets are applied to it before measuring. The result is
// empty when all texts fit; otherwise a failed check prints each element and how far it runs over.
std::string spills_of(std::vector<ElementDraw> list) {
    apply_text_inset(list);
    std::string spills;
    for (const test::SpilledText& spill : test::spilled_texts(list)) {
        spills += spill.element + " by " + std::to_string(spill.over) + "; ";
    }
    return spills;
}

TEST(SamplePages, TheLongestNamesAndTitlesStayInsideTheirFields) {
    const MenuScene scene = scene_of("memorycard");
    const MenuSet::PageRef theater_page{.scene = &scene,
                                        .page = scene.pmb.find_page("demo_loader")};
    const MenuSet::PageRef card_page{.scene = &scene,
                                     .page = scene.pmb.find_page("file_operation")};
    ASSERT_GE(theater_page.page, 0);
    ASSERT_GE(card_page.page, 0);

    // A mod's course and cars may have names of any length, a title has at most 40 letters.
    const std::string name = widest(80);
    const std::vector<std::pair<std::string, std::string>> info = {
        {"course", name},       {"car", name + " / " + name},
        {"power", "9999PS"},    {"time", "99'59\"999"},
        {"laps", "99"},         {"mode", "Time Trial"},
        {"date", "2027/12/31"}, {"comment", widest(40)}};
    // The two kinds use different detail panels, so each has to be measured.
    for (const int kind : {TheaterEntry::replay, TheaterEntry::best_replay}) {
        TheaterPage theater;
        theater.open(TheaterPage::Mode::replays, {{.kind = kind, .info = info}}, 0);
        std::vector<ElementDraw> list;
        theater.draw(theater_page, card_page, list);
        EXPECT_EQ(spills_of(list), "") << "kind " << kind;
    }

    // A save's and a setting file's names have at most 40 letters; the credits run to nine
    // figures.
    SavePage::File game{.kind = SavePage::File::game_save, .current = true, .label = widest(40)};
    game.info = {{"g_pt_license", "IA"},           {"g_pt_cars", "9999"},
                 {"g_pt_g_achievement", "100.0%"}, {"g_pt_day", "99999"},
                 {"g_pt_money", "999,999,999"},    {"g_pt_size", "9999KB"},
                 {"g_pt_date", "2027/12/31 23:59"}};
    SavePage::File setting{.kind = SavePage::File::setting_file, .label = widest(40)};
    setting.info = {{"s_pt_car", name},
                    {"s_pt_comment", widest(40)},
                    {"s_pt_date", "2027/12/31 23:59"},
                    {"s_pt_power", "9999PS"}};
    for (const auto& [mode, file] :
         {std::pair{Mode::load_game, game}, std::pair{Mode::load_setting, setting}}) {
        // The backend's lambda refers to this list, so it is declared before the page and lives as
        // long.
        const std::vector<SavePage::File> files = {file};
        SavePage save;
        save.open(mode, {.list = [&](Mode) { return files; }, .act = {}}, "");
        std::vector<ElementDraw> list;
        save.draw(card_page, list);
        EXPECT_EQ(spills_of(list), "") << "mode " << static_cast<int>(mode);
    }
}

TEST(SamplePages, TheMusicListsTemplatesLineItsModeButtonsUpWithTheTabRow) {
    const MenuScene scene = scene_of("option");
    const int index = scene.pmb.find_page("music/music");
    ASSERT_GE(index, 0);
    const Page& page = scene.pmb.pages[index];
    const Layer* templates = find_layer(page.layers, kHiddenLayer);
    const Element* area = find_any(page, "song_edit");
    ASSERT_NE(templates, nullptr);
    ASSERT_NE(area, nullptr);
    const MusicListLayout layout = MusicListLayout::from(templates, area->h);
    EXPECT_EQ(layout.row_w, area->w);
    MusicListPage list;
    list.open({}, {}, true, layout);
    list.set_tabs({"Original", "Custom", "Both"}, 0, false);
    // With three tabs, boxes 3 and 4 are the straight and shuffle buttons. They must start at the
    // same x as in the mode row, or they would jump sideways as the list scrolls.
    EXPECT_EQ(list.tab_box(area->box(), 3).x, area->x + layout.straight_dx);
    EXPECT_EQ(list.tab_box(area->box(), 4).x, area->x + layout.shuffle_dx);
    std::vector<ElementDraw> out;
    list.draw(templates, {.element = area}, out);
    // There are no songs, so label_box and label_focus come from the tabs. The default playlist
    // lights the shuffle button, unlike one with shuffle set to false.
    EXPECT_TRUE(holds(names_of(out), {"label_check_focus", "label_box", "label_focus",
                                      "button_straight", "button_shuffle_focus"}));
}

}  // namespace
}  // namespace trov::menu::flow
