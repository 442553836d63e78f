/*
 * Follows a career session through its files: starting, loading, saving, holding runs that are not
 * booked yet, and the operations of the save page. The Session fixture points the data folder at a
 * temporary one and resets the global career menu state. There start_session leaves the session
 * and the save library, and the free functions under test find them there. Tests then compare two
 * things that may differ on purpose, the career in memory and the file on the disk. WriteFault
 * makes a write fail, and LogCapture gives the messages to check.
 */
#include <gmock/gmock.h>

#include <cmath>

#include "core/files/host_files.h"
#include "core/process/environment.h"
#include "disc/vfs.h"
#include "game/folders/save_files.h"
#include "game/folders/save_folder.h"
#include "game/folders/save_library.h"
#include "game/shop/goods.h"
#include "menu/career/career_menu_state.h"
#include "menu/career/saves/save_page_backend.h"
#include "menu/career/saves/session_runs.h"
#include "menu/career/session_start.h"
#include "menu/career/zv_mode_session.h"
#include "tests/support/disc/sample_vfs.h"
#include "tests/support/log_capture.h"
#include "tests/support/temp_dir.h"
#include "tests/support/write_fault.h"

namespace trov::game {
namespace {

using testing::EndsWith;
using testing::HasSubstr;
using testing::StartsWith;
using SavePage = menu::flow::SavePage;

/// A reader over the sample disc, with another disc key when one is given.
ReadFn disc(std::string key = "") {
    // The key is captured by value because the returned reader outlives this call. Only the path
    // "disc/.key" is answered from it; other reads go to the sample disc.
    return [key](const std::string& path) -> std::optional<Bytes> {
        if (!key.empty() && path == "disc/.key") {
            return to_bytes(key);
        }
        return test::sample_vfs().read(path);
    };
}

// Gives each test an empty data folder and a cleared global state. Nothing is opened until start()
// is called, so a test can first put files or environment variables in place.
class Session : public testing::Test {
protected:
    Session() {
        // Members are built before this body runs, so the folder already exists when its path is
        // published.
        set_env("TROV_DATA_DIR", dir.path());
        // Either variable, if inherited from the shell, would change where or whether the session
        // saves.
        unset_env("TROV_ZVMODE_SAVE");
        unset_env("TROV_ZVMODE_NOSAVE");
        career_menu_state() = CareerMenuState{};
    }

    ~Session() override {
        // The state is global and would carry this session into the next test. It is cleared while
        // the folder still exists, since members are destroyed after this body.
        career_menu_state() = CareerMenuState{};
        unset_env("TROV_DATA_DIR");
        unset_env("TROV_ZVMODE_NOSAVE");
    }

    /// Starts the career again as a new run of the program would.
    ZvModeSession& start(const ReadFn& read = disc()) {
        // References from an earlier start() dangle from here on. The rest of the state is kept; a
        // test that wants it cleared too assigns a new CareerMenuState first.
        career_menu_state().session.reset();
        career_menu_state().library.reset();
        std::string error;
        EXPECT_TRUE(zv_menu::start_session(read, &error)) << error;
        return *zv_mode_session();
    }

    test::TempDir dir;
};

TEST_F(Session, AFirstSessionLeavesASaveAndMarksItCurrent) {
    // The disc key picks the user folder, so the two rounds save in different places and neither
    // finds the other's career.
    for (const char* key : {"us", "jp"}) {
        career_menu_state() = CareerMenuState{};
        ZvModeSession& session = start(disc(key));
        const std::string folder = SaveLibrary::user_dir(key);
        EXPECT_EQ(session.save_path, folder + "zvmode.sav") << key;
        std::string error;
        ASSERT_TRUE(session.save(&error)) << error;
        const std::string text = *read_host_text(session.save_path);
        // The first line carries the format's version and the last one marks the save as complete;
        // a file without that last line is refused in the next test.
        EXPECT_THAT(text, StartsWith("TROV-ZVMODE 1\n"));
        EXPECT_THAT(text, EndsWith("end\n"));
        // Holds the bare file name with a newline, not the whole path.
        EXPECT_EQ(*read_host_text(folder + "current.txt"), "zvmode.sav\n");

        // Capturing starts after the first session, so the message must come from the second
        // start. That start also destroys the object behind "session".
        const test::LogCapture log;
        start(disc(key));
        EXPECT_THAT(log.text(), HasSubstr("vi vedu: loaded " + folder + "zvmode.sav"));
    }
}

TEST_F(Session, UnreadableSavesStartANewCareerAndStayWhole) {
    // One damage each: the closing "end" is absent, the version is another one, and a complete
    // file holds "nan" where a number belongs.
    const std::string kBad[] = {
        "TROV-ZVMODE 1\ncredits 5\n",
        "TROV-ZVMODE 2\nend\n",
        "TROV-ZVMODE 1\ncar 1 c 0 - -\n cond nan 0 0 0\nend\n",
    };
    for (const std::string& bad : kBad) {
        career_menu_state() = CareerMenuState{};
        const std::string path = SaveLibrary::user_dir("us") + "zvmode.sav";
        host_make_dir(SaveLibrary::user_dir("us"));
        ASSERT_TRUE(write_host_text(path, bad));
        const test::LogCapture log;
        ZvModeSession& session = start();
        // Day 1 is a new career's, which shows that nothing of the damaged file was taken over.
        EXPECT_EQ(session.mode.state.day, 1u);
        EXPECT_THAT(log.warnings(), HasSubstr("vi vedu: cannot read " + path));
        const std::size_t kept_at = log.warnings().find("kept as ");
        ASSERT_NE(kept_at, std::string::npos) << log.warnings();
        // "kept as " has eight characters, so the name starts eight further on and runs to the end
        // of that line.
        std::string aside = log.warnings().substr(kept_at + 8);
        aside = aside.substr(0, aside.find('\n'));
        EXPECT_EQ(*read_host_text(aside), bad);
        // The new career is saved under the session's path, and the file set aside must come
        // through with its bytes unchanged.
        ASSERT_TRUE(session.save());
        EXPECT_EQ(*read_host_text(aside), bad);
        // Removed so that the next round does not meet the file kept by this one.
        host_remove(aside);
    }
}

TEST_F(Session, AFailedSaveKeepsTheOldFile) {
    ZvModeSession& session = start();
    ASSERT_TRUE(session.save());
    const std::string before = *read_host_text(session.save_path);
    // Set only after the good save, so that there is an old file to lose when the next write
    // fails.
    const test::WriteFault fault(WriteStep::write);
    // Makes the career differ from the file; an overwritten save could not equal the text read
    // before.
    session.mode.state.credits = 777;
    const test::LogCapture log;
    save_license_run("L0B0001", 0, 30.0);
    EXPECT_THAT(log.warnings(), HasSubstr("vi vedu: save failed: cannot write "));
    EXPECT_EQ(*read_host_text(session.save_path), before);
}

TEST_F(Session, AWinSavedByARunSurvivesLaterSaves) {
    ZvModeSession& session = start();
    save_license_run("L0B0001", 0, 30.0);
    // A worse retry, and a save from the menus before the result is booked.
    save_license_run("L0B0001", 2, 45.0);
    ASSERT_TRUE(session.save());
    // Read back from the disk on purpose: the save has the held medal 0 merged in, although the
    // career in memory still says -1, no medal. Merging must keep the better of the two runs, 0
    // and not 2.
    const std::optional<GameState> saved = read_save(session.save_path);
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->licenses[0].medal, 0);
    EXPECT_EQ(session.mode.state.licenses[0].medal, -1) << "the menus book the result";
}

TEST_F(Session, ARaceKeepsItsBestRunOnEachCourse) {
    ZvModeSession& session = start();
    // hold_run answers whether the run was kept. Places count from 0 and lower is better, and
    // races are compared within the same kind, code and course.
    const auto keep = [&](PendingRun::Kind kind, const char* course, std::int32_t place) {
        return session.hold_run({.kind = kind, .code = "c", .course = course, .place = place});
    };
    EXPECT_TRUE(keep(PendingRun::single_race, "a", 2));
    EXPECT_FALSE(keep(PendingRun::single_race, "a", 2)) << "no better";
    EXPECT_FALSE(keep(PendingRun::single_race, "a", 4));
    EXPECT_TRUE(keep(PendingRun::single_race, "b", 4)) << "another course";
    EXPECT_TRUE(keep(PendingRun::single_race, "a", 0));
    EXPECT_TRUE(keep(PendingRun::race, "", 5)) << "a career race of the same code";
    EXPECT_TRUE(keep(PendingRun::license, "", 0));
    EXPECT_TRUE(keep(PendingRun::license, "", 0)) << "every licence run is held";
    std::vector<std::pair<std::string, std::int32_t>> kept;
    // Taking removes the runs from the session. The five kept calls after the first on course "a"
    // leave one run for "a" and one for "b" here, because place 0 replaced place 2.
    for (const PendingRun& run : session.take_pending_runs(PendingRun::single_race, "c")) {
        kept.emplace_back(run.course, run.place);
    }
    EXPECT_EQ(kept, (std::vector<std::pair<std::string, std::int32_t>>{{"a", 0}, {"b", 4}}));
    // One career race and two licence runs remain, as only the single races were taken.
    EXPECT_EQ(session.pending_runs().size(), 3u);
}

TEST_F(Session, SavingOffWritesNoSave) {
    set_env("TROV_ZVMODE_NOSAVE", "1");
    ZvModeSession& session = start();
    // A licence run and a race are both tried, since each saves by itself when saving is on.
    save_license_run("L0B0001", 0, 30.0);
    menu::flow::GameResult race;
    race.action = "go_race";
    race.finished = true;
    race.position = 1;
    race.code = "r";
    save_race_run(race, "");
    EXPECT_FALSE(host_path_exists(session.save_path));
}

TEST_F(Session, TheSavePageListsNewestFirstAndKeepsTheSaveInPlay) {
    ZvModeSession& session = start();
    ASSERT_TRUE(session.save());
    SaveLibrary& library = *save_library();
    ASSERT_TRUE(library.create(GameState{}, "GAME"));

    const auto rows = zv_menu::save_page_files(SavePage::Mode::save_game);
    // Two saves and the empty slot, which comes first. Its label is "GAME 2" because "GAME" is
    // already taken.
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].kind, SavePage::File::empty_slot);
    EXPECT_EQ(rows[0].label, "GAME 2");
    const auto current = std::find_if(rows.begin(), rows.end(),
                                      [](const SavePage::File& row) { return row.current; });
    ASSERT_NE(current, rows.end());
    // Erasing the save in play is refused with 3; 0 means done.
    EXPECT_EQ(zv_menu::save_run(SavePage::Mode::manage, SavePage::Op::erase, *current, ""), 3);
    EXPECT_TRUE(host_path_exists(session.save_path));

    // Saving into the new slot switches the career to its file.
    EXPECT_EQ(zv_menu::save_run(SavePage::Mode::save_game, SavePage::Op::save_new, rows[0], "Run"),
              0);
    // The session object stays the same and only its path changes, so the reference from start()
    // is still good.
    EXPECT_EQ(session.save_path, library.dir() + "Run.sav");
    EXPECT_EQ(library.current(), session.save_path);
    const auto after = zv_menu::save_page_files(SavePage::Mode::load_game);
    ASSERT_EQ(after.size(), 4u);
}

TEST_F(Session, RenamingTheSaveInPlayMakesItsNewFileCurrent) {
    // No "current.txt": the session reaches the library's only save by falling back to it.
    ASSERT_TRUE(SaveLibrary(SaveLibrary::user_dir("us"), true).create(GameState{}, "Old"));
    ZvModeSession& session = start();
    SaveLibrary& library = *save_library();
    ASSERT_EQ(session.save_path, library.dir() + "Old.sav");
    ASSERT_EQ(library.current(), "");
    const SavePage::File row{
        SavePage::File::game_save, session.save_path, true, true, false, "Old", {}};
    EXPECT_EQ(zv_menu::save_run(SavePage::Mode::manage, SavePage::Op::rename, row, "New"), 0);
    EXPECT_EQ(session.save_path, library.dir() + "New.sav");
    // Renaming also records the new name as current; the fallback to a single save would stop
    // working once a second one exists.
    EXPECT_EQ(library.current(), session.save_path);
    EXPECT_FALSE(host_path_exists(library.dir() + "Old.sav"));
}

TEST_F(Session, ALoadThatCannotSaveTheCareerLeftBehindIsRefused) {
    ZvModeSession& session = start();
    ASSERT_TRUE(session.save());
    SaveLibrary& library = *save_library();
    std::string other;
    // The third argument receives the path of the file created.
    ASSERT_TRUE(library.create(GameState{}, "Other", &other));
    const std::string path = session.save_path;
    const test::WriteFault fault(WriteStep::write);
    SavePage::File row{SavePage::File::game_save, other, true, false, false, "Other", {}};
    // The career in play is saved before another takes its place. With that write failing, the
    // load answers 3 and the session stays on its own file; a new game is refused the same way.
    EXPECT_EQ(zv_menu::save_run(SavePage::Mode::load_game, SavePage::Op::load, row, ""), 3);
    EXPECT_EQ(session.save_path, path);
    EXPECT_EQ(zv_menu::save_run(SavePage::Mode::load_game, SavePage::Op::new_game, row, "New"), 3);
    EXPECT_EQ(session.save_path, path);
}

TEST_F(Session, ASaveThatCannotBeSetAsideIsNeverWrittenOver) {
    // A file name so long that no longer name can be made beside it: it cannot be moved aside.
    const std::string stem(240, 'n');
    // The lengths matter: 240 letters and ".sav" make 244 characters and " 2.sav" makes 246, both
    // within the 255 that common file systems allow, so the session can still find a free name for
    // itself.
    const std::string path = dir.path(stem + ".sav");
    ASSERT_TRUE(write_host_text(path, "damaged"));
    set_env("TROV_ZVMODE_SAVE", path);
    const test::LogCapture log;
    ZvModeSession& session = start();
    EXPECT_THAT(log.warnings(), HasSubstr("nor keep it: cannot move " + path));
    // The session moves to another file, so the save below cannot reach the damaged one.
    EXPECT_EQ(session.save_path, dir.path(stem + " 2.sav"));
    ASSERT_TRUE(session.save());
    EXPECT_EQ(*read_host_text(path), "damaged");
    // The fixture's destructor leaves this variable alone, so the test clears it.
    unset_env("TROV_ZVMODE_SAVE");
}

TEST_F(Session, OnlyTheReadersOwnWordsMeanANewerVersion) {
    start();
    // The folder puts the words "version 2" into both paths. An error message that quotes the path
    // must not be taken for one about a newer format.
    const std::string folder = dir.path("version 2 saves");
    host_make_dir(folder);
    const std::string damaged = folder + "/old.sav";
    ASSERT_TRUE(write_host_text(damaged, "not a save"));
    const std::string newer = folder + "/new.sav";
    ASSERT_TRUE(write_host_text(newer, "TROV-ZVMODE 3\nend\n"));
    const auto load = [](const std::string& path) {
        const SavePage::File row{SavePage::File::game_save, path, true, false, false, "x", {}};
        return zv_menu::save_run(SavePage::Mode::load_game, SavePage::Op::load, row, "");
    };
    // 1 says that the file cannot be read, 2 that a newer version wrote it.
    EXPECT_EQ(load(damaged), 1);
    EXPECT_EQ(load(newer), 2);
}

TEST_F(Session, AnExportNeverWritesOverAFileTheDialogDidNotName) {
    ZvModeSession& session = start();
    ASSERT_TRUE(session.save());
    const SavePage::File row{
        SavePage::File::game_save, session.save_path, true, true, false, "x", {}};
    const std::string chosen = dir.path("export");
    // The export adds its extension to the chosen name, so the file really written is one that the
    // user was never asked about. It exists here, and the export must answer 3 and leave it.
    ASSERT_TRUE(write_host_text(chosen + ".psu", "someone's file"));
    EXPECT_EQ(zv_menu::save_run(SavePage::Mode::manage, SavePage::Op::export_psu, row, chosen), 3);
    EXPECT_EQ(*read_host_text(chosen + ".psu"), "someone's file");
    // No "export.raw" exists yet, so the same chosen name is accepted for this format.
    EXPECT_EQ(zv_menu::save_run(SavePage::Mode::manage, SavePage::Op::export_raw, row, chosen), 0);
    EXPECT_EQ(read_host_file(chosen + ".raw")->size(), 70464u);

    // Imported back under the console's folder name, it takes the console's name for a game.
    const std::string console = dir.path("BUTROV-00001GAMEDATA.raw");
    ASSERT_TRUE(host_rename(chosen + ".raw", console));
    // An import belongs to no save: its row is an action with an empty path, and the file comes in
    // as the last argument.
    const SavePage::File entry{SavePage::File::action, "", true, false, false, "", {}};
    EXPECT_EQ(zv_menu::save_run(SavePage::Mode::manage, SavePage::Op::import, entry, console), 0);
    EXPECT_TRUE(host_path_exists(save_library()->dir() + "PS2 GAME.sav"));
}

TEST_F(Session, ASetupWhosePartsDifferLoadsWhatFitsAndWarnsTheSettingPages) {
    ZvModeSession& session = start();
    GarageCar car;
    car.code = "arden_coupe_99";
    session.setting_car = car;
    SettingFile same;
    same.code = car.code;
    SettingFile other_parts = same;
    // The car's parts keep their defaults, so this one slot is the whole difference between the
    // two setups.
    other_parts.parts[static_cast<std::size_t>(part_slot(data::TableId::gear))] = 7;
    session.mode.state.setting_files = {same, other_parts};
    const auto load = [](int index) {
        // For a setup the row's path holds no path but the index into setting_files, written as
        // text.
        const SavePage::File row{
            SavePage::File::setting_file, std::to_string(index), true, false, false, "", {}};
        return zv_menu::save_run(SavePage::Mode::load_setting, SavePage::Op::load, row, "");
    };

    EXPECT_EQ(load(0), 0);
    EXPECT_EQ(career_menu_state().setting_popup, "");
    // Still 0: differing parts do not stop the load, they only leave a popup. The matching setup
    // goes first because it has to find the popup empty.
    EXPECT_EQ(load(1), 0);
    EXPECT_EQ(career_menu_state().setting_popup, "load_warning");
}

}  // namespace
}  // namespace trov::game
