/*
 * Tests how the app opens, remembers, replaces and closes a disc, and what has to be dropped along
 * with it: screens, languages, mods, a course built ahead and the career menus. Most tests start
 * the app on a sample disc, change one thing by a drop or a direct call, and then look at the
 * screen stack and the app's state. Calling start again within a test checks what was saved.
 */
#include <gmock/gmock.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <thread>

#include "disc/disc.h"
#include "disc/vfs.h"
#include "game/data/zv_data.h"
#include "menu/career/career_menu_state.h"
#include "menu/career/menu_lifecycle.h"
#include "model/texture/pack/pack.h"
#include "race/scene/course/course_ahead.h"
#include "tests/app/allocation_fault.h"
#include "tests/app/app_fixture.h"
#include "tests/support/project_paths.h"

namespace trov::test {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

class AppDisc : public AppTest {
protected:
    AppDisc() {
        for (const char* id : {"boot", "zv3menu", "language"}) {
            register_probe(id);
        }
    }

    // Runs a frame after the event, so the expectations that follow see the app's state after that
    // frame.
    void drop(const std::string& path) {
        app->event({.drop = {.type = SDL_EVENT_DROP_FILE, .data = path.c_str()}});
        frame();
    }

    const std::string ntsc = sample_disc_path();
    const std::string pal = sample_disc_path("sample-pal.iso");
};

TEST_F(AppDisc, IsRememberedByItsAbsolutePath) {
    // The path given is relative and detours through a folder name and back, so the canonical path
    // expected below cannot be a plain copy of it. The second start names no disc and has to find
    // the remembered one.
    start({"nowhere/../" + std::filesystem::relative(ntsc).string()});
    start();
    ASSERT_TRUE(app->disc);
    EXPECT_THAT(app->discs.recent(), ElementsAre(std::filesystem::canonical(ntsc)));
    EXPECT_EQ(app->discs.record(app->discs.recent()[0])->serial, app->disc->info().serial);
}

TEST_F(AppDisc, ThatHasGoneIsReported) {
    // Written before the start so that the app meets the missing disc while starting up.
    data.write("config.ini", "[game]\ndisc = /gone.iso\n");
    start();
    EXPECT_FALSE(app->disc);
    EXPECT_THAT(app->disc_error, HasSubstr("File not found"));
    EXPECT_EQ(app->disc_error_path, "/gone.iso");
}

TEST_F(AppDisc, DroppedOnTheWindowReplacesTheScreensUnlessItIsRefused) {
    start();
    drop(ntsc);
    EXPECT_THAT(stack(), ElementsAre("own", "boot"));

    // A weak pointer, because a shared one would keep the disc alive and the expiry checked at the
    // end could not happen.
    const std::weak_ptr<Disc> first = app->disc;
    // The zip leaves no disc error, while the text file does; neither may disturb the open disc or
    // its screens.
    drop("/a mod.zip");
    EXPECT_EQ(app->disc_error, "");
    drop(data.write("notes.txt", "no disc"));
    EXPECT_NE(app->disc_error, "");
    EXPECT_THAT(stack(), ElementsAre("own", "boot"));
    EXPECT_EQ(app->disc, first.lock());

    bool outlived_its_screens = false;
    // Runs while the old screen is being destroyed and records whether the old disc still exists
    // then. Screens have to go first and the disc after them, which the last two expectations
    // check together.
    top().on_destroy = [&] { outlived_its_screens = !first.expired(); };
    drop(ntsc);
    EXPECT_THAT(stack(), ElementsAre("own", "zv3menu"));
    EXPECT_EQ(app->disc_error_path, "");
    EXPECT_TRUE(outlived_its_screens);
    EXPECT_TRUE(first.expired());
}

TEST_F(AppDisc, ThatFailsHalfWayLeadsBackToTheSetupScreen) {
    start({ntsc});
    // The condition holds only between the moment a disc is set and the moment its file system
    // exists. The first allocation in that gap fails, which leaves the opening of the second disc
    // half done.
    fail_allocation_when([this] { return app->disc && !app->vfs; });
    drop(pal);
    // Neither disc may remain: the old one was already given up, and the new one did not finish
    // opening.
    EXPECT_FALSE(app->disc);
    EXPECT_THAT(stack(), ElementsAre("own"));
    EXPECT_EQ(app->disc_error_path, pal);
    EXPECT_NE(app->disc_error, "");

    press(PadButton::Cross);  // the disc that was open is the first one offered
    EXPECT_THAT(stack(), ElementsAre("own", "boot"));
}

TEST_F(AppDisc, WithSeveralLanguagesAsksUntilOneIsChosen) {
    // The two menu folders come from a mod and make BR and FR available, so there is a choice to
    // ask about.
    for (const std::string code : {"BR", "FR"}) {
        data.write("mods/menus/files/menu/" + code + "/zv_mode3.pmb", "page");
    }
    data.write("mods/menus/mod.ini", "[mod]\nname = Menus\n");
    start({pal});
    EXPECT_THAT(stack(), ElementsAre("own", "language"));
    // A language is in force before anyone has chosen, which is why `chosen` is checked separately
    // below.
    EXPECT_EQ(app->language(), "BR");
    // Lower case, a language without a menu folder, and an empty code: none of them may count as a
    // choice.
    for (const char* refused : {"fr", "KR", ""}) {
        app->set_language(refused);
    }
    EXPECT_FALSE(app->disc_language.chosen());

    app->set_language("FR");
    EXPECT_EQ(saved_config().get("zv3menu", "lang_eu"), "FR");
    // KR is not available, so the saved FR stays in force. The next start asks for BR, which is
    // available and takes precedence over the saved choice.
    start({"--env", "TROV_LANG=KR"});
    EXPECT_EQ(app->language(), "FR");
    start({"--env", "TROV_LANG=BR"});
    EXPECT_EQ(app->language(), "BR");
    EXPECT_THAT(stack(), ElementsAre("own", "boot"));
}

TEST_F(AppDisc, KeepsAModSwitchedOff) {
    start({ntsc});
    data.write("mods/extra/mod.ini", "[mod]\nname = Extra\n");
    data.write("mods/extra/files/extra.txt", "text");
    data.write("mods/extra/textures/0123456789abcdef.png", "picture");
    // The mod was written after the start, so the app has to look again before its texture and
    // file show up.
    app->rescan_mods();
    EXPECT_TRUE(texture_pack::current_pack());
    EXPECT_TRUE(app->vfs->exists("extra.txt"));
    app->set_mod_enabled("extra", false);
    EXPECT_FALSE(texture_pack::current_pack());
    EXPECT_FALSE(app->vfs->exists("extra.txt"));
    // A new start must find the mod still switched off, which shows that the choice was saved.
    start();
    EXPECT_FALSE(app->vfs->exists("extra.txt"));
}

TEST_F(AppDisc, ACourseBuiltAheadIsDroppedBeforeTheModsChange) {
    start({ntsc});
    std::atomic<int> builds = 0;
    const auto slow_build = [&builds] {
        // The delay makes it likely that the build is still running when the change comes, so the
        // count below tells whether the change waited for it.
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
        ++builds;
        return std::make_unique<race::CourseAhead>();
    };
    for (const auto& change : std::vector<std::function<void()>>{
             [&] { app->rescan_mods(); }, [&] { app->set_mod_enabled("extra", false); }}) {
        const int before = builds;
        race::start_course_ahead(app->vfs.get(), "courses/a", "a", true, slow_build);
        change();
        EXPECT_EQ(builds, before + 1) << "the build had finished before the files changed";
        // Nothing to take means that the finished course was discarded, not kept with data from
        // before the change.
        EXPECT_EQ(race::take_course_ahead(app->vfs.get(), "courses/a", "a", true), nullptr);
    }
}

/// Marks the career menu state so that a test can tell a closed career (the whole record made
/// afresh) from reloaded career data (only the data dropped).
void mark_career_menus() {
    game::zv_menu::MenuState& state = game::zv_menu::menu_state();
    state.free_run_course = "kept";
    state.data = std::make_shared<game::ZvData>();
}

TEST_F(AppDisc, EndsTheCareerMenusWhenTheirLanguageSaveFolderOrDiscGoes) {
    for (const std::string code : {"BR", "FR"}) {
        data.write("mods/menus/files/menu/" + code + "/zv_mode3.pmb", "page");
    }
    data.write("mods/menus/mod.ini", "[mod]\nname = Menus\n");
    start({pal});
    const TempDir other;
    struct Change {
        const char* name;
        std::function<void()> run;
        bool closes;
    };
    // The first two set what is already in force and must leave the menus open. Closing the disc
    // comes last, so the other changes run while it is open.
    const std::vector<Change> changes = {
        {"the language in force again", [&] { app->set_language(app->language()); }, false},
        {"the save folder in use again", [&] { app->folders.set_save_folder(data.path()); }, false},
        {"another language", [&] { app->set_language("FR"); }, true},
        {"another save folder", [&] { app->folders.set_save_folder(other.path()); }, true},
        {"the disc closed", [&] { app->close_disc(); }, true},
    };
    for (const Change& change : changes) {
        // Marked anew for each change, because one that closes the career wipes the marks.
        mark_career_menus();
        change.run();
        EXPECT_EQ(game::zv_menu::menu_state().free_run_course.empty(), change.closes)
            << change.name;
        EXPECT_EQ(game::zv_menu::menu_state().data == nullptr, change.closes) << change.name;
    }
    // The menu state is global and outlives the app of this test, so the marks are cleared for the
    // tests that follow.
    game::reset_zv_mode_menu_for_tests();
}

TEST_F(AppDisc, ReloadsTheCareerDataWhenTheModsChange) {
    start({ntsc});
    for (const auto& change : std::vector<std::function<void()>>{
             [&] { app->rescan_mods(); }, [&] { app->set_mod_enabled("extra", false); }}) {
        mark_career_menus();
        change();
        // Only the data goes. The marked course name survives, which tells a reload from a closed
        // career.
        EXPECT_FALSE(game::zv_menu::menu_state().data);
        EXPECT_EQ(game::zv_menu::menu_state().free_run_course, "kept");
    }
    game::reset_zv_mode_menu_for_tests();
}

}  // namespace
}  // namespace trov::test
