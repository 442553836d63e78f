/*
 * Drives the whole save editor against saves written to a library folder, and one page on its own
 * against altered career data. A test writes its saves, opens the editor, then sends button
 * presses, taps or events and reads the rows, the open save, the notice and the file on disk.
 * Edits stay in the open save until Start or the answer "Save" writes them. Rows are rebuilt as
 * pages change, so the tests look them up again by label after each action. The global career menu
 * state is reset around the tests that use a disc.
 */
#include <gmock/gmock.h>

#include <SDL3/SDL_events.h>

#include "core/files/host_files.h"
#include "game/folders/save_library.h"
#include "game/saves/save_text.h"
#include "menu/career/career_menu_state.h"
#include "menu/career/zv_mode_session.h"
#include "menu/flow/menu_set.h"
#include "screens/save_editor/pages/garage_page.h"
#include "screens/save_editor/save_editor_screen.h"
#include "tests/app/app_fixture.h"
#include "tests/app/screen_click.h"
#include "tests/support/menu_presses.h"
#include "tests/support/project_paths.h"
#include "tests/support/write_fault.h"

namespace trov::test {
namespace {

using save_editor::Row;
using save_editor::SaveEditorScreen;
using testing::EndsWith;
using testing::HasSubstr;
using testing::StartsWith;

// Builds a career on day 3 whose cars all share one code. The ride is an index into the garage, so
// an empty garage needs -1 instead of 0.
game::GameState career(std::size_t cars, std::int64_t credits = 123456) {
    game::GameState state;
    state.credits = credits;
    state.day = 3;
    for (std::size_t i = 0; i < cars; ++i) {
        game::GarageCar car;
        car.code = "arden_coupe_99";
        state.garage.push_back(car);
    }
    state.ride = cars > 0 ? 0 : -1;
    return state;
}

class SaveEditorWithoutDisc : public AppTest {};

TEST_F(SaveEditorWithoutDisc, OnlyTheProblemShowsAndBackLeaves) {
    start();
    SaveEditorScreen editor;
    editor.update(*app, 0);
    ASSERT_EQ(editor.rows().rows.size(), 1u);
    EXPECT_EQ(editor.rows().rows[0].label, "No disc is open.");
    EXPECT_EQ(editor.rows().selected, -1);
    // The count is compared with its earlier value, so pops already pending do not matter.
    const int pops = app->pending_pops;
    app->menu_input = test::pressing(pad_bit(PadButton::Triangle));
    editor.update(*app, 0);
    EXPECT_EQ(app->pending_pops, pops + 1);
}

class SaveEditorTest : public AppTest {
protected:
    void SetUp() override {
        // This state is global and outlives the fixture, so it is reset here and again in TearDown
        // to keep one test's career out of the next.
        game::career_menu_state() = {};
        start({sample_disc_path()});
        dir = game::SaveLibrary::user_dir("us");
    }
    void TearDown() override { game::career_menu_state() = {}; }

    /// A save of the library, written before the editor lists it.
    std::string add_save(const std::string& name, const game::GameState& state) {
        std::string path;
        EXPECT_TRUE(game::SaveLibrary(dir, true).create(state, name, &path));
        return path;
    }

    SaveEditorScreen& open_editor() {
        // The first update fills the list, so saves have to be added before this call.
        editor = std::make_unique<SaveEditorScreen>();
        editor->update(*app, 0);
        return *editor;
    }

    // Select stands for "no second button", so it cannot itself be sent as the second one. Both
    // buttons arrive in one update, and a further update without input follows, so that the page
    // has settled before the test reads it.
    void press(PadButton button, PadButton also = PadButton::Select) {
        app->menu_input = {};
        app->menu_input.pressed = pad_bit(button);
        if (also != PadButton::Select) {
            app->menu_input.pressed |= pad_bit(also);
        }
        editor->update(*app, 0);
        app->menu_input = {};
        editor->update(*app, 0);
    }

    /// A save's row may carry the mark of the save that the running career plays.
    Row* find(std::string_view label) {
        // The result points into the current rows and must not be kept over an update that
        // rebuilds them.
        for (Row& row : editor->rows().rows) {
            if (row.label == label || row.label == std::string(label) + "  (playing)") {
                return &row;
            }
        }
        return nullptr;
    }
    int index_of(std::string_view label) {
        const Row* row = find(label);
        // The rows lie in one contiguous block, so the distance from its start is the index; a
        // missing label gives -1.
        return row ? static_cast<int>(row - editor->rows().rows.data()) : -1;
    }
    /// Selects a row of the page on show and gives it one press.
    void on_row(std::string_view label, PadButton button) {
        const int index = index_of(label);
        // A failed ASSERT leaves only this helper, not the calling test, so later checks still run
        // without the press having been sent.
        ASSERT_GE(index, 0) << label;
        editor->rows().selected = index;
        press(button);
    }
    void tap(float x, float y) { click(*app, *editor, x, y); }
    // A file that cannot be read gives a fixed text instead of ending the test with an exception.
    std::string file(const std::string& path) { return read_host_text(path).value_or("(none)"); }

    std::string dir;
    std::unique_ptr<SaveEditorScreen> editor;
};

TEST_F(SaveEditorTest, WithoutSavesTheListSaysSoAndNothingIsSelected) {
    open_editor();
    EXPECT_NE(find("No saves yet"), nullptr);
    // The message is a row too, but one that cannot hold the selection.
    EXPECT_EQ(editor->rows().selected, -1);
}

TEST_F(SaveEditorTest, TheListShowsEachSaveWithItsSummaryAndTheUnreadableOneDisabled) {
    add_save("One", career(1));
    add_save("Two", career(2));
    ASSERT_TRUE(write_host_text(dir + "Broken.sav", "not a save"));
    open_editor();
    const Row* one = find("One");
    ASSERT_NE(one, nullptr);
    // Only the beginning is compared, as more text follows the car count. One car reads "1 car"
    // and two read "2 cars".
    EXPECT_THAT(one->value, StartsWith("Day 3   123,456 Cr.   1 car   "));
    EXPECT_THAT(find("Two")->value, HasSubstr("   2 cars   "));
    const Row* broken = find("Broken");
    ASSERT_NE(broken, nullptr);
    // An info row is skipped by the selection, so the broken save cannot be opened with the
    // buttons.
    EXPECT_EQ(broken->kind, Row::Kind::info);
    EXPECT_EQ(broken->value, "Cannot be read");
    EXPECT_FALSE(broken->enabled);
    EXPECT_THAT(broken->help, StartsWith("This save cannot be read ("));
}

TEST_F(SaveEditorTest, OnlySaveWritesAndTheFileThenDiffersInTheCreditsLineAlone) {
    const std::string path = add_save("Game", career(1));
    open_editor();
    on_row("Game", PadButton::Cross);
    ASSERT_TRUE(editor->open_save().is_open());
    EXPECT_EQ(editor->tab(), 0);
    EXPECT_EQ(editor->rows().selected_row()->label, "Credits");
    // Once there and back, so that the file is in the writer's own form.
    press(PadButton::Right);
    press(PadButton::Start);
    press(PadButton::Left);
    press(PadButton::Start);
    const std::string before = file(path);
    ASSERT_NE(before.find("credits 123456\n"), std::string::npos);

    press(PadButton::Start);  // nothing changed: nothing written
    EXPECT_FALSE(editor->open_save().dirty);
    // One step adds 10,000, taking 123,456 to 133,456 in the open save, while the file keeps its
    // old text until Start.
    press(PadButton::Right);
    EXPECT_TRUE(editor->open_save().dirty);
    EXPECT_EQ(find("Credits")->value, "133,456 Cr.");
    EXPECT_EQ(file(path), before);
    press(PadButton::Start);
    EXPECT_FALSE(editor->open_save().dirty);
    EXPECT_EQ(editor->notice().message, "Saved Game.");
    std::string after = file(path);
    const std::size_t line = after.find("credits 133456\n");
    ASSERT_NE(line, std::string::npos);
    // The changed text "credits 133456" is 14 characters long. Putting the old number back must
    // give the earlier file exactly, which shows that no other line changed.
    EXPECT_EQ(after.replace(line, 14, "credits 123456"), before);
}

TEST_F(SaveEditorTest, StartWithNothingChangedShowsNoMessage) {
    add_save("Game", career(1));
    open_editor();
    on_row("Game", PadButton::Cross);
    press(PadButton::Start);
    EXPECT_FALSE(editor->notice().showing());
}

TEST_F(SaveEditorTest, BackAsksAboutUnsavedChangesAndDiscardLeavesTheFileAlone) {
    const std::string path = add_save("Game", career(1));
    const std::string before = file(path);
    open_editor();
    on_row("Game", PadButton::Cross);
    press(PadButton::Triangle);  // unchanged: straight back, the save's row selected again
    EXPECT_FALSE(editor->open_save().is_open());
    EXPECT_EQ(editor->rows().selected, index_of("Game"));

    // Going back selected the save's row again, so Cross alone reopens it.
    press(PadButton::Cross);
    press(PadButton::Right);
    press(PadButton::Triangle);
    ASSERT_TRUE(editor->question().is_open());
    EXPECT_EQ(editor->question().text(), "Save the changes to Game?");
    // The highlight begins on "Save", the last answer; one step left is "Discard". Circle closes
    // the question and leaves the save open with its changes.
    EXPECT_EQ(editor->question().highlighted(), 2);
    press(PadButton::Circle);
    EXPECT_TRUE(editor->open_save().is_open());
    EXPECT_TRUE(editor->open_save().dirty);
    press(PadButton::Triangle);
    press(PadButton::Left);
    press(PadButton::Cross);
    EXPECT_FALSE(editor->open_save().is_open());
    EXPECT_EQ(file(path), before);
}

TEST_F(SaveEditorTest, AFailedWriteKeepsTheSaveOpenAndDirtyAndBackAsksAgain) {
    const std::string path = add_save("Game", career(1));
    const std::string before = file(path);
    open_editor();
    on_row("Game", PadButton::Cross);
    press(PadButton::Right);
    // The fault is set up after the save was created and edited, so it meets the editor's write
    // and not the library's. The object has a name so that it lives to the end of the test.
    const test::WriteFault fault(WriteStep::write);
    press(PadButton::Triangle);
    press(PadButton::Cross);  // "Save"
    EXPECT_TRUE(editor->open_save().is_open());
    EXPECT_TRUE(editor->open_save().dirty);
    EXPECT_THAT(editor->notice().message, StartsWith("Could not save: "));
    EXPECT_FALSE(editor->question().is_open());
    EXPECT_EQ(file(path), before);
    // The save is still dirty after the failed write, so leaving must ask once more.
    press(PadButton::Triangle);
    EXPECT_TRUE(editor->question().is_open());
}

TEST_F(SaveEditorTest, BackWithCrossInOneFrameOrTwoTapsInOneBatchNeverReachAClosedSave) {
    add_save("Game", career(1));
    open_editor();
    on_row("Game", PadButton::Cross);
    // Back is handled first and closes the save. The Cross of the same frame must neither act on a
    // row of that save nor open it again.
    press(PadButton::Triangle, PadButton::Cross);
    EXPECT_FALSE(editor->open_save().is_open());
    press(PadButton::Cross);
    press(PadButton::Right);
    // With unsaved changes Back opens the question instead, and the Right sent with it must not
    // stop that.
    press(PadButton::Triangle, PadButton::Right);
    EXPECT_TRUE(editor->question().is_open());
    press(PadButton::Left);
    press(PadButton::Cross);  // "Discard"
    ASSERT_FALSE(editor->open_save().is_open());

    // The first tap opens the save; the second lands on the page that replaced the list.
    const float y = editor->layout().list_rect.y + editor->layout().heading_height + 4;
    tap(40, y);
    tap(40, y);
    EXPECT_TRUE(editor->open_save().is_open());
    EXPECT_TRUE(editor->pad().open);
    EXPECT_EQ(editor->pad().title, "Credits");
}

TEST_F(SaveEditorTest, ATapActsWhereItsPressBegan) {
    add_save("Game", career(1));
    open_editor();
    on_row("Game", PadButton::Cross);
    const auto& layout = editor->layout();
    // Row tops are measured inside the list, so the list's position is added and the scroll taken
    // off to get a screen position.
    const float y = layout.list_rect.y - editor->rows().scroll +
                    editor->rows().row_top(layout, index_of("Credits")) + 4;
    // Pressed on the step-down end and let go a few units on, inside the middle.
    SDL_Event event{};
    event.type = SDL_EVENT_MOUSE_BUTTON_DOWN;
    event.button.button = SDL_BUTTON_LEFT;
    event.button.x = layout.value_x + 10;
    event.button.y = y;
    editor->on_event(*app, event);
    event.type = SDL_EVENT_MOUSE_BUTTON_UP;
    event.button.x = layout.value_x + 15;
    editor->on_event(*app, event);
    EXPECT_FALSE(editor->pad().open);
    // The point of the press decides, giving one step down from 123,456 to 113,456 and no pad.
    EXPECT_EQ(editor->open_save().state().credits, 113456);
}

TEST_F(SaveEditorTest, ThePageTabsWrapAndUpFromTheFirstRowFocusesThem) {
    add_save("Game", career(1));
    open_editor();
    on_row("Game", PadButton::Cross);
    // The pages are numbered 0 to 4, so L1 from the first wraps to the last and R1 wraps back.
    press(PadButton::L1);
    EXPECT_EQ(editor->tab(), 4);
    EXPECT_EQ(editor->rows().selected_row()->label, "Open every course and car");
    press(PadButton::R1);
    EXPECT_EQ(editor->tab(), 0);
    press(PadButton::Up);
    EXPECT_TRUE(editor->tab_focus());
    // While the tabs have the focus, Right changes the page instead of the selected row's value.
    // The focus then returns to the rows, on the first one that can be selected.
    press(PadButton::Right);
    EXPECT_EQ(editor->tab(), 1);
    EXPECT_FALSE(editor->tab_focus());
    EXPECT_EQ(editor->rows().selected_row()->label, "Add a car...");
}

TEST_F(SaveEditorTest, CareerCountersKeepTheirRules) {
    game::GameState state = career(1);
    state.races = 4;
    state.wins = 2;
    add_save("Game", state);
    open_editor();
    on_row("Game", PadButton::Cross);
    // The day begins at 3, so the first two presses reach 1 and the third has no effect.
    on_row("Day", PadButton::Left);
    on_row("Day", PadButton::Left);
    on_row("Day", PadButton::Left);
    EXPECT_EQ(find("Day")->value, "1");
    const std::uint64_t revision = editor->open_save().revision;
    on_row("Day", PadButton::Left);
    EXPECT_EQ(editor->open_save().revision, revision);  // Day stops at 1 unmarked
    on_row("Races won", PadButton::Cross);
    editor->pad().press(6);  // "7"
    editor->pad().press(save_editor::NumberPad::kOk);
    // The pad was pressed directly and not through the editor, so an update is needed before the
    // rows show the result.
    editor->update(*app, 0);
    // Wins may not exceed races, and the counter just edited prevails: 7 wins raise the races from
    // 4 to 7, and lowering the races to 6 takes the wins down to 6.
    EXPECT_EQ(find("Races entered")->value, "7");
    on_row("Races entered", PadButton::Left);
    EXPECT_EQ(find("Races won")->value, "6");
}

TEST_F(SaveEditorTest, TheResultPagesShowTheirEdgeCases) {
    add_save("Game", career(1));
    open_editor();
    on_row("Game", PadButton::Cross);
    editor->switch_page(4);
    // Switching the page does not go through the press helper, so the test runs the update that
    // brings up the new rows.
    editor->update(*app, 0);
    EXPECT_NE(find("Level 12: 0 cars"), nullptr);
    on_row("Open every course and car", PadButton::Cross);
    EXPECT_EQ(find("Level 12: 0 cars")->value, "Unlocked");
    const Row* courses = find("Courses open");
    ASSERT_NE(courses, nullptr);

    editor->switch_page(2);
    editor->update(*app, 0);
    on_row("Gold in every test", PadButton::Cross);
    // Counts the headings that carry the held mark, and is called again after each action because
    // the rows change.
    const auto held = [&] {
        int count = 0;
        for (const Row& row : editor->rows().rows) {
            count += row.kind == Row::Kind::heading && row.label.ends_with("  - held");
        }
        return count;
    };
    EXPECT_EQ(held(), 6);
    on_row("Clear every test", PadButton::Cross);
    EXPECT_EQ(held(), 0);
}

TEST_F(SaveEditorTest, TheRacesPageListsSeriesRoundsAndARaceOfNoSeriesApart) {
    add_save("Game", career(1));
    open_editor();
    on_row("Game", PadButton::Cross);
    editor->switch_page(3);
    editor->update(*app, 0);
    // The labels are copied as strings, so they stay valid when the steps below rebuild the rows.
    std::vector<std::string> labels;
    for (const Row& row : editor->rows().rows) {
        labels.push_back(row.label);
    }
    const auto rally = std::ranges::find(labels, "Rally Events");
    ASSERT_NE(rally, labels.end());
    ASSERT_NE(rally + 1, labels.end());
    EXPECT_THAT(rally[1], testing::Not(HasSubstr(" - "))) << "a series of one race has no number";
    EXPECT_THAT(labels, testing::Contains(EndsWith(" - Round 3")));
    EXPECT_THAT(labels, testing::Contains(EndsWith(" - Race 3")));
    // A race that belongs to no series comes last, under a heading of its own.
    ASSERT_EQ(labels.back(), "G_x_opn_0001");
    EXPECT_EQ(labels[labels.size() - 2], "Other results");

    // Stepping far right stops at the last place offered.
    const auto last_place = [&](std::string_view label) {
        Row* row = find(label);
        if (!row) {
            // The lambda returns a string, and ASSERT macros work only in functions that return
            // nothing, so the failure is added by hand.
            ADD_FAILURE() << label;
            return std::string();
        }
        // A hundred steps go past any list of places here and stop at its end. The row is looked
        // up again after the update, as the old pointer may no longer be valid.
        row->change(100);
        editor->update(*app, 0);
        return find(label)->value;
    };
    EXPECT_EQ(find("G_x_opn_0001")->value, "Not raced");
    EXPECT_EQ(last_place("G_x_opn_0001"), "7th") << "ten cars start, seven places are offered";
    const auto first_race = std::ranges::find_if(
        labels, [](const std::string& label) { return label.ends_with(" - Race 1"); });
    ASSERT_NE(first_race, labels.end());
    EXPECT_EQ(last_place(*first_race), "6th") << *first_race << " starts six cars";
    // Stored places count from 0, so "7th" is kept as 6.
    EXPECT_EQ(editor->open_save().state().race_best.at("G_x_opn_0001"), 6);
}

TEST_F(SaveEditorTest, PrizesBeyondAFullGarageAreCountedAsNotReceived) {
    // The garage holds 200 cars, so 198 leave room for exactly two prizes.
    add_save("Game", career(198));
    open_editor();
    on_row("Game", PadButton::Cross);
    editor->switch_page(3);
    editor->update(*app, 0);
    on_row("Win every race", PadButton::Cross);
    const Row* won = find("Win every race");
    ASSERT_NE(won, nullptr);
    const std::size_t races = editor->open_save().mode->data->result_codes.size();
    EXPECT_EQ(won->value, std::to_string(races) + " of " + std::to_string(races) + " won");
    editor->switch_page(2);
    editor->update(*app, 0);
    on_row("Gold in every test", PadButton::Cross);
    const Row* prizes = find("Receive prize cars");
    ASSERT_NE(prizes, nullptr);
    // The row's value begins with the number of waiting prizes, and atoi stops at the first
    // character that is not a digit. At least three are needed so that one stays out once two are
    // received.
    const int waiting = std::atoi(prizes->value.c_str());
    ASSERT_GE(waiting, 3) << prizes->value;
    on_row("Receive prize cars", PadButton::Cross);
    EXPECT_EQ(editor->open_save().state().garage.size(), 200u);
    EXPECT_THAT(editor->notice().message,
                EndsWith("The garage is full: " + std::to_string(waiting - 2) + " not received."));
    // Prizes are still waiting, but the row is disabled because the garage has no room.
    EXPECT_FALSE(find("Receive prize cars")->enabled);
}

TEST_F(SaveEditorTest, APaintWithoutALatinNameShowsItsPositionFromOne) {
    const std::string code = "arden_coupe_99";
    // The test loads career data of its own, so changing the names below does not touch the data
    // the app uses.
    auto data = std::make_shared<game::ZvData>();
    ASSERT_TRUE(data->load(menu::flow::vfs_reader(*app->vfs)));
    // Two paints are needed, one to keep a readable name and one to lose it.
    ASSERT_GE(data->color_count(code), 2);
    const int named = data->color_id(code, 0);
    const int unnamed = data->color_id(code, 1);
    data->color_names[static_cast<std::uint32_t>(named)].second = "Lagoon";
    data->color_names[static_cast<std::uint32_t>(unnamed)].second = "-skip";

    save_editor::CareerTexts texts;
    texts.career_data = data;
    save_editor::OpenSave save;
    // The mode has to exist before its state can be filled, and it shares the altered career data.
    save.mode = std::make_unique<game::ZvMode>(data);
    save.mode->state = career(1);
    save.mode->state.garage[0].color = 1;
    save_editor::NumberPad pad;
    Question question;
    save_editor::EditorRows rows{save, pad, question};
    save_editor::Notice notice;
    save_editor::GaragePage page(save, rows, texts, notice);
    // The page builds its rows for the car at this garage index, so it is set before the call.
    page.car = 0;
    page.build_car();
    const auto paint = std::ranges::find(rows.rows, "Paint", &Row::label);
    ASSERT_NE(paint, rows.rows.end());
    // The second paint has index 1 and no name that can be shown, so it reads "Paint 2".
    EXPECT_EQ(paint->value, "Paint 2");
    EXPECT_TRUE(paint->chip);
    paint->change(-1);
    // Building adds rows to those already there, so the old ones are cleared first. That ends the
    // life of the iterator above, and the paint row is searched for anew.
    rows.clear();
    page.build_car();
    EXPECT_EQ(std::ranges::find(rows.rows, "Paint", &Row::label)->value, "Lagoon");
}

TEST_F(SaveEditorTest, AFullGarageCannotAddAndACarPageEditsItsCarInPlace) {
    game::GameState state = career(200);
    // No car on the disc has this code, so the pages have to show the code itself as the car's
    // name.
    state.garage[1].code = "not_on_this_disc";
    state.garage[1].condition.dirt = 0.4f;
    state.ride = 0;
    add_save("Game", state);
    open_editor();
    on_row("Game", PadButton::Cross);
    editor->switch_page(1);
    editor->update(*app, 0);
    const Row* add = find("Add a car...");
    ASSERT_NE(add, nullptr);
    EXPECT_EQ(add->value, "200 of 200 cars");
    EXPECT_FALSE(add->enabled);
    EXPECT_EQ(add->help, "The garage is full (200 cars).");
    std::vector<const Row*> active;
    const Row* first_car = nullptr;
    bool in_cars = false;
    for (const Row& row : editor->rows().rows) {
        if (row.value.starts_with("Active car   ")) {
            active.push_back(&row);
        }
        // The heading sets the flag at the end of its own pass, so the row taken as the first car
        // is the one after it. The pointers hold because no update runs before they are compared.
        if (in_cars && !first_car) {
            first_car = &row;
        }
        in_cars = in_cars || (row.kind == Row::Kind::heading && row.label == "Cars, newest first");
    }
    ASSERT_EQ(active.size(), 1u);
    EXPECT_TRUE(active[0]->accent);
    EXPECT_EQ(active[0], first_car) << "the car ridden is the first listed";

    on_row("not_on_this_disc", PadButton::Cross);
    EXPECT_EQ(editor->garage().car, 1);
    EXPECT_EQ(find("Paint")->value, "Paint 1");
    // Dirt of 0.4 shows as 50%, so the full slider stands for 0.8. One step of 5% makes it 55%,
    // which is stored as 0.44.
    EXPECT_EQ(find("Dirt")->value, "50%");
    on_row("Dirt", PadButton::Right);
    EXPECT_FLOAT_EQ(editor->open_save().state().garage[1].condition.dirt, 0.44f);
    on_row("Active car", PadButton::Cross);
    EXPECT_EQ(editor->open_save().state().ride, 1);
    EXPECT_EQ(find("Active car")->value, "This car");

    on_row("Remove from the garage", PadButton::Cross);
    ASSERT_TRUE(editor->question().is_open());
    EXPECT_EQ(editor->question().text(), "Remove the not_on_this_disc from the garage?");
    // Circle refuses, and all 200 cars stay.
    press(PadButton::Circle);
    EXPECT_EQ(editor->open_save().state().garage.size(), 200u);
    on_row("Remove from the garage", PadButton::Cross);
    // The question does not open on the removing answer, so it takes a step to the right before
    // Cross confirms.
    press(PadButton::Right);
    press(PadButton::Cross);
    EXPECT_EQ(editor->open_save().state().garage.size(), 199u);
    // The page's car becomes -1 once its car is gone, which brings back the garage list, where 199
    // cars leave room to add one.
    EXPECT_EQ(editor->garage().car, -1);
    EXPECT_TRUE(find("Add a car...")->enabled);
}

}  // namespace
}  // namespace trov::test
