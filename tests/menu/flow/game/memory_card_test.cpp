/*
 * Follows the menus from the title page into the replay theater, the logger and the saving of a
 * game, and back. MemoryCardFlow adds the needed sets to the sample disc and answers the theater's
 * questions itself, noting the mode of each one; SaveNaming does the same for the save hooks. The
 * tests walk there by pad presses, so they depend on the order of the items on the pages. They
 * then compare the request or the noted operation with what was chosen.
 */
#include <gmock/gmock.h>

#include "menu/flow/panels/theater_backend.h"
#include "sample/menu/flow_pages.h"
#include "tests/menu/flow/game/sample_flow.h"

namespace trov::menu::flow {
namespace {

using ::testing::ElementsAre;

/// The sample menus with a plain memory-card set, the logger, and a theater of three replays,
/// the first two of one course.
class MemoryCardFlow : public SampleFlow {
public:
    MemoryCardFlow() {
        sample::MenuSetWriter card("memorycard");
        card.bare_page("file_operation", kWholeCanvas);
        card.bare_page("demo_loader", kWholeCanvas);
        sample::add_name_entry_page(card, "Name the save");
        card.add_to(disc);
        sample::add_logger_menus(disc);
        // The backend captures this fixture, so the destructor has to put an empty one in its
        // place before the fixture is gone.
        set_theater_backend({.entries = [this](int mode) {
            modes.push_back(mode);
            std::vector<TheaterEntry> entries;
            for (const char* course : {"crestpark", "crestpark", "harbour"}) {
                // The size is read before the entry is added, so the paths are r0 and r1 on
                // crestpark and r2 on harbour.
                entries.push_back({.path = "r" + std::to_string(entries.size()),
                                   .playable = true,
                                   .info = {{"course_id", course}, {"car", "Arden"}}});
            }
            return entries;
        }});
    }

    ~MemoryCardFlow() { set_theater_backend({}); }

    /// From the title page to the replay theater's page, and an item of it.
    void theater_item(int item) {
        // The item is the number of presses down on the theater's page: 1 reaches the
        // demonstrations and 2 the logger. The walk starts the flow itself, so a test need not.
        started();
        press(pad::kDown);
        press(pad::kDown);
        press(pad::kConfirm);
        for (int i = 0; i < item; ++i) {
            press(pad::kDown);
        }
        press(pad::kConfirm);
    }

    std::vector<int> modes;
};

TEST(TheaterFlow, PlaysTheChosenDemonstrationAndComesStraightBack) {
    MemoryCardFlow fixture;
    fixture.theater_item(1);
    EXPECT_EQ(fixture.page(), "memorycard:demo_loader");
    EXPECT_TRUE(fixture.flow.theater());
    // The list was asked for once, with mode 1; the logger's tracks below ask with mode 0.
    EXPECT_THAT(fixture.modes, ElementsAre(1));
    // One step right goes from r0 to r1, the path that the request then carries as both its code
    // and its record code.
    fixture.press(pad::kRight);
    fixture.press(pad::kConfirm);
    fixture.settle();
    const std::optional<GameRequest> request = fixture.flow.outputs.take_request();
    ASSERT_TRUE(request);
    EXPECT_EQ(std::tie(request->action, request->code, request->record_code, request->page),
              std::tuple("theater_demo", "r1", "r1", "replay_theater"));
    // No tick follows this call: the theater's page is already open and no countdown is running,
    // unlike the forty-tick wait of a switch.
    fixture.flow.game_finished();
    EXPECT_EQ(fixture.page(), "zv_mode:replay_theater");
    EXPECT_EQ(fixture.flow.countdown(), 0);
}

TEST(TheaterFlow, BackFromTheDemonstrationsFocusesTheirItem) {
    MemoryCardFlow fixture;
    fixture.theater_item(1);
    fixture.press(pad::kCancel);
    fixture.settle();
    EXPECT_EQ(fixture.page(), "zv_mode:replay_theater");
    EXPECT_EQ(focused_item(fixture.flow), "demonstration");
    EXPECT_FALSE(fixture.flow.theater());
}

TEST(LoggerFlow, LoadsTracksAndPlaysThemTogetherOnlyOnOneCourse) {
    MemoryCardFlow fixture;
    GameFlow& flow = fixture.flow;
    fixture.theater_item(2);
    ASSERT_EQ(fixture.page(), "logger:top");
    flow.outputs.take_sounds();
    // No track is loaded yet, so confirming this item only gives the "disable" sound and stages
    // nothing.
    fixture.press(pad::kLeft);
    fixture.press(pad::kConfirm);
    EXPECT_THAT(flow.outputs.take_sounds(), ElementsAre("disable"));
    EXPECT_FALSE(flow.staged_request());

    // Opens a track's list, picks an entry and walks the focus back to where it began, so that
    // calls can follow one another. The lambda must return void because ASSERT_EQ leaves it with a
    // plain return; a failure there ends the lambda, not the test.
    const auto load = [&](int item, int entry) {
        for (int i = 0; i < item; ++i) {
            fixture.press(pad::kRight);
        }
        fixture.press(pad::kConfirm);
        for (int i = 0; i < entry; ++i) {
            fixture.press(pad::kRight);
        }
        fixture.press(pad::kConfirm);
        ASSERT_EQ(fixture.page(), "logger:top");
        for (int i = 0; i < item; ++i) {
            fixture.press(pad::kLeft);
        }
    };
    // The second track becomes r2 on harbour and the first r0 on crestpark, so the two courses
    // differ. The request made from the next item carries r0 alone, with graph 1.
    load(3, 2);
    load(2, 0);
    // Both tracks come from the saved replays, never the demonstrations.
    EXPECT_THAT(fixture.modes, ElementsAre(0, 0));
    fixture.press(pad::kRight);
    fixture.press(pad::kConfirm);
    fixture.settle();
    std::optional<GameRequest> request = flow.outputs.take_request();
    ASSERT_TRUE(request);
    EXPECT_EQ(
        std::tie(request->action, request->replay_path, request->second_replay, request->graph),
        std::tuple("logger", "r0", "", 1));
    flow.game_finished();
    EXPECT_EQ(fixture.page(), "logger:top");
    // Back from item 1 to item 0, the place that load() counts from.
    fixture.press(pad::kLeft);

    // Now the second track is r1, on crestpark like r0, and confirming item 0 sends both with
    // graph 0.
    load(3, 1);
    fixture.press(pad::kConfirm);
    fixture.settle();
    request = flow.outputs.take_request();
    ASSERT_TRUE(request);
    EXPECT_EQ(std::tie(request->replay_path, request->second_replay, request->graph),
              std::tuple("r0", "r1", 0));
}

/// The memory-card flow on the title page, with one empty slot whose name starts as "AB"; the
/// operations run are noted as "op:name".
class SaveNaming : public MemoryCardFlow {
public:
    // The hooks are emptied by the destructor of SampleFlow, so this class needs none of its own.
    SaveNaming() {
        ZvModeHooks hooks;
        hooks.save_page_files = [](SavePage::Mode) {
            return std::vector<SavePage::File>{{.kind = SavePage::File::empty_slot, .label = "AB"}};
        };
        hooks.save_run = [this](SavePage::Mode, SavePage::Op op, const SavePage::File&,
                                const std::string& name) {
            runs.push_back(std::to_string(static_cast<int>(op)) + ":" + name);
            return 0;
        };
        set_zv_mode_hooks(std::move(hooks));
    }

    /// From the title page to the name entry of a new save.
    GameFlow& naming() {
        // Four steps down reach the save item. The first confirm opens the slot list, and the
        // second takes its only slot, which is empty and so leads to the name entry.
        GameFlow& flow = started();
        for (int i = 0; i < 4; ++i) {
            press(pad::kDown);
        }
        press(pad::kConfirm);
        EXPECT_EQ(page(), "memorycard:file_operation");
        press(pad::kConfirm);
        EXPECT_EQ(page(), "memorycard:name_entry");
        return flow;
    }

    std::vector<std::string> runs;
};

TEST(SaveFlow, TypesTheNameOfANewSaveAndReturnsToTheTitle) {
    SaveNaming fixture;
    GameFlow& flow = fixture.naming();
    std::vector<std::string>& runs = fixture.runs;
    // Cancel erases the last letter, and each round then types the key one further right: "AB"
    // becomes "A", then "AB", then "ABC".
    fixture.press(pad::kCancel);
    for (int i = 0; i < 2; ++i) {
        fixture.press(pad::kRight);
        fixture.press(pad::kConfirm);
    }
    EXPECT_EQ(fixture.page(), "memorycard:name_entry");
    // Start only jumps to the end key; the confirm after it ends the entry and runs the save.
    fixture.press(pad::kStart);
    fixture.press(pad::kConfirm);
    EXPECT_THAT(runs, ElementsAre("1:ABC"));
    // Confirms whatever pages follow the save until the title is back. The bound stops a flow that
    // never gets there, and the check after the loop reports it.
    for (int i = 0; i < 100 && fixture.page() != "zv_mode:root"; ++i) {
        fixture.press(pad::kConfirm);
    }
    EXPECT_EQ(fixture.page(), "zv_mode:root");
    EXPECT_EQ(focused_item(flow), "save");
}

TEST(SaveFlow, TakesANameTypedOnTheKeyboardBesideThePadsKeys) {
    SaveNaming fixture;
    GameFlow& flow = fixture.naming();
    // A key of the page chosen with the pad, then letters typed: each goes in as the key that
    // types it, one the page has no key for is skipped, and the cursor waits on the end key.
    fixture.press(pad::kCancel);
    fixture.press(pad::kRight);
    fixture.press(pad::kConfirm);
    // The name stands at "AB" here. It grows to "ABc", "ABc " and "ABc D", with "#" left out.
    flow.type_text("c #D");
    fixture.settle();
    ASSERT_TRUE(flow.controller()->focused());
    EXPECT_EQ(flow.controller()->focused()->item->name, "free_command");
    fixture.press(pad::kConfirm);
    EXPECT_THAT(fixture.runs, ElementsAre("1:ABc D"));
}

TEST(SaveFlow, DropsWhatIsTypedOffTheNameEntry) {
    SaveNaming fixture;
    GameFlow& flow = fixture.started();
    flow.type_text("xy");
    fixture.settle();
    // Starts the flow again and walks to the name entry. If the earlier text had been kept, "xy"
    // would turn up in the saved name, which has to be the slot's own "AB".
    fixture.naming();
    fixture.press(pad::kStart);
    fixture.press(pad::kConfirm);
    EXPECT_THAT(fixture.runs, ElementsAre("1:AB"));
}

}  // namespace
}  // namespace trov::menu::flow
