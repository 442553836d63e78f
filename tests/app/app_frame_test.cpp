/*
 * Checks what App and FrameLoop do around the screens: opening the first ones from the arguments,
 * applying queued pushes and pops, limiting the time step, passing events on and storing settings.
 * Many tests put a probe on top of the program's own screen, hook its update or read its events,
 * and run single frames. Others write into the temporary data folder before start(), since that is
 * when the files are read, and look at config.ini afterwards.
 */
#include <SDL3/SDL_timer.h>
#include <gmock/gmock.h>

#include "app/ui/ui.h"
#include "core/files/host_files.h"
#include "core/process/environment.h"
#include "input/input_manager.h"
#include "net/launch/launch_session.h"
#include "tests/app/app_fixture.h"
#include "tests/support/project_paths.h"

namespace trov::test {
namespace {

using testing::ElementsAre;
using AppFrame = AppTest;

TEST_F(AppFrame, StartsOnTheScreensThatTheArgumentsAskFor) {
    for (const char* id : {"boot", "zv3menu", "online", "browser", "jukebox"}) {
        register_probe(id);
    }
    register_probe("settings", true, false);
    const std::string disc = sample_disc_path();
    // Each row pairs arguments with the stack they lead to, bottom first. In the second row
    // jukebox is asked for without the disc it is registered as needing, so the program's own
    // screen stays alone. The --join row comes last because its session request is still waiting
    // after the loop, while the check at the top of the loop expects none.
    const std::pair<std::vector<std::string>, std::vector<std::string>> cases[] = {
        {{"--screen", "settings"}, {"own", "settings"}},
        {{"--screen", "jukebox"}, {"own"}},
        {{disc}, {"own", "boot"}},
        {{"--msaa", "2", "--hub"}, {"own", "own"}},
        {{"--host", "--screen", "unknown"}, {"own"}},
        {{"--screen", "jukebox", "--browse", "a/b"}, {"own", "browser@a/b", "jukebox"}},
        {{"--join", "ABCD1234"}, {"own", "zv3menu", "online"}},
    };
    for (const auto& [args, screens] : cases) {
        EXPECT_FALSE(launch_session_requested());
        start(args);
        EXPECT_EQ(stack(), screens) << testing::PrintToString(args);
    }
    EXPECT_EQ(take_launch_session().code, "ABCD1234");
}

TEST_F(AppFrame, TakesMoreArgumentsFromAFile) {
    register_probe("settings", true, false);
    // One argument stands on each line: the spaces and the carriage return round --screen are
    // dropped and the empty line is skipped. TROV_LANG=b=c is split at its first equals sign,
    // which leaves "b=c", and the entry with an empty name does not keep the App from starting.
    data.write("args.txt", " --screen \r\n\nsettings\n--env\nTROV_LANG=b=c\n--env\n=x\n");
    start();
    EXPECT_THAT(stack(), ElementsAre("own", "settings"));
    EXPECT_EQ(env("TROV_LANG"), "b=c");
}

TEST_F(AppFrame, PopsBeforeItPushesAndEndsWithTheLastScreen) {
    register_probe("first", true, false);
    register_probe("second");
    start({"--screen", "first"});
    top().on_update = [](App& app, double) {
        // The push is queued before the pop, yet the pop takes "first" away and "second" stays.
        // Had the calls been applied in their own order, the pop would have removed "second".
        app.push_screen("second");
        app.pop();
    };
    EXPECT_EQ(frame(), SDL_APP_CONTINUE);
    EXPECT_THAT(stack(), ElementsAre("own", "second"));

    // Five pops are more than the two screens on the stack. The frame must end the program and
    // bring the count back to 0 instead of carrying the rest over.
    top().on_update = [](App& app, double) { app.pending_pops += 5; };
    EXPECT_EQ(frame(), SDL_APP_SUCCESS);
    EXPECT_EQ(app->pending_pops, 0);
}

TEST_F(AppFrame, NeverStepsMoreThanATenthOfASecond) {
    register_probe("probe", true, false);
    start({"--screen", "probe"});
    double step = 0;
    top().on_update = [&](App&, double dt) { step = dt; };
    // A wait of 120 ms makes the next real step at least 0.12 s, so the probe can see exactly 0.1
    // only if the step is cut.
    SDL_Delay(120);
    frame();
    EXPECT_EQ(step, 0.1);
}

TEST_F(AppFrame, FiltersThePlayersInputButNotTheScripts) {
    register_probe("probe", true, false);
    start({"--screen", "probe", "--env", "TROV_POINTER_SCRIPT=wait:1;blur"});
    // Drops what the first frame inside start() delivered, so that the checks see later events
    // alone.
    top().events.clear();
    SDL_Event key{.type = SDL_EVENT_KEY_DOWN};
    // The key goes through SDL's queue as a player's would, while the focus loss comes from the
    // script. Two frames leave time for the script's wait and then its blur.
    SDL_PushEvent(&key);
    frame();
    frame();
    EXPECT_THAT(top().events,
                testing::Contains(testing::Field(&SDL_Event::type, SDL_EVENT_WINDOW_FOCUS_LOST)));
    EXPECT_THAT(
        top().events,
        testing::Not(testing::Contains(testing::Field(&SDL_Event::type, SDL_EVENT_KEY_DOWN))));
}

TEST_F(AppFrame, HandsScreensCanvasCoordinatesAndHandlesItsOwnKeys) {
    register_probe("probe", true, false);
    start({"--screen", "probe"});
    app->event({.motion = {.type = SDL_EVENT_MOUSE_MOTION,
                           .windowID = SDL_GetWindowID(app->window),
                           .x = 640,
                           .y = 100}});
    // The event was given in window coordinates, and the probe gets it on the canvas: 640 becomes
    // 320.
    EXPECT_EQ(top().events.back().motion.x, 320);

    app->event({.key = {.type = SDL_EVENT_KEY_DOWN, .key = SDLK_F11}});
    app->event({.key = {.type = SDL_EVENT_KEY_DOWN, .key = SDLK_F12}});
    frame();
    frame();
    EXPECT_TRUE(saved_config().is_on("video", "fullscreen"));
    EXPECT_EQ(host_dir_entries(data.path("screenshots")).size(), 1u);
}

TEST_F(AppFrame, LaysOutAPhoneClearOfItsCameraAndCorners) {
    start({"--env", "TROV_PHONE=1"});
    EXPECT_TRUE(app->ui->touch);
    EXPECT_EQ(app->ui->width, 585);
    EXPECT_EQ(app->ui->safe, (UiRect{21, 9, 555, 252}));
}

TEST_F(AppFrame, StoresOnlyAGammaThatDoesSomething) {
    start();
    // 3 is above the range and is stored as its upper end, "2.00". 1.0004 counts as 1, which
    // changes nothing, so the key is removed from the file.
    app->display.set_gamma(3);
    EXPECT_EQ(saved_config().get("video", "gamma"), "2.00");
    app->display.set_gamma(1.0004f);
    EXPECT_EQ(app->display.gamma(), 1);
    EXPECT_FALSE(saved_config().get("video", "gamma"));
}

/// The game never writes the Xbox driver's key, and a player's own value stays in the file.
TEST_F(AppFrame, KeepsTheXboxDriverOfThePlayersFile) {
    data.write("config.ini", "[input]\nxbox_driver = XInput\n");
    start();
    EXPECT_TRUE(app->input->devices.xinput_driver);
    app->save_config();
    EXPECT_EQ(saved_config().get("input", "xbox_driver"), "XInput");
}

TEST_F(AppFrame, MovesTheSavesToAChosenFolderAndBack) {
    const TempDir other;
    data.write("saves/a.sav", "career");
    start();
    game::SaveFolderCopy copy;
    // The target is a regular file, so the change is refused and the default folder stays in use.
    EXPECT_FALSE(app->folders.set_save_folder(other.write("file", "no folder"), &copy));
    EXPECT_FALSE(app->folders.save_folder_chosen());

    ASSERT_TRUE(app->folders.set_save_folder(other.path(), &copy));
    EXPECT_EQ(copy.saves, 1);
    // A new App knows the folder from the saved settings alone, which proves that the choice was
    // stored.
    start();
    EXPECT_EQ(app->folders.save_folder(), other.path() + "/");

    // Choosing the data folder itself means going back to the default, so the key leaves
    // config.ini.
    ASSERT_TRUE(app->folders.set_save_folder(data.path()));
    EXPECT_FALSE(app->folders.save_folder_chosen());
    EXPECT_FALSE(saved_config().get("saves", "folder"));
}

}  // namespace
}  // namespace trov::test
