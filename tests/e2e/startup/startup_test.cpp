#include <gmock/gmock.h>

#include <algorithm>
#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "app/ui/colors.h"
#include "core/files/host_files.h"
#include "tests/e2e/support/game.h"
#include "tests/support/project_paths.h"

namespace trov::test {
namespace {

using testing::EndsWith;
using testing::HasSubstr;
using testing::Not;
using testing::StartsWith;

constexpr Color kErrorBox{60, 26, 26};

/// The documents a text points its reader to, as `docs/...md` paths.
std::vector<std::string> documents_named(const std::string& text) {
    static const std::regex document(R"(docs/[A-Za-z_/]+\.md)");
    std::vector<std::string> paths;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), document);
         it != std::sregex_iterator(); ++it) {
        paths.push_back(it->str());
    }
    return paths;
}
constexpr Color kDiscLine{20, 22, 29};

class Startup : public testing::Test {
protected:
    Shot shot(Game::Arguments args, Game::Variables variables = {}) const {
        args.push_back("--no-gpu");
        variables.emplace("TROV_SHOT_FRAME", "4");
        // The opening movie runs on its own clock; these pictures are of what follows it.
        variables.emplace("TROV_SKIP_MOVIES", "1");
        return game.shot(args, variables);
    }

    const Game game = Game::without_display();
};

TEST_F(Startup, HelpAndTheProbeTouchNothing) {
    const ProcessResult help = game.run({"disc.iso", "--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_THAT(help.out, StartsWith("Trovale 0.9.5\n\nUsage: trov [disc.iso|disc.chd]"));
    EXPECT_THAT(help.out, HasSubstr("  --probe-3d gles|gles_driver"));
    const std::vector<std::string> documents = documents_named(help.out);
    EXPECT_THAT(documents, testing::Contains("docs/dev/RACE.md"));
    for (const std::string& document : documents) {
        EXPECT_TRUE(std::filesystem::is_regular_file(source_path(document))) << document;
    }
    EXPECT_EQ(game.run({"--probe-3d", "gles"}).status, 1);
    EXPECT_EQ(game.run({"--probe-3d", "vulkan"}).status, 1) << "any kind is probed, and fails";
    EXPECT_TRUE(host_dir_entries(game.data.path()).empty());
}

TEST_F(Startup, WithoutADiscShowsTheSetupScreenAndKeepsTheLastLog) {
    const Shot setup = shot({});
    EXPECT_EQ(setup.at(30, 135), colors::kAccent);
    EXPECT_THAT(game.log(), EndsWith("Closed normally\n"));
    EXPECT_THAT(game.log(), Not(HasSubstr("3D rendering unavailable")));

    const std::string first_log = game.log();
    EXPECT_EQ(shot({}).pixels, setup.pixels);
    EXPECT_EQ(game.data.read_text("trov.prev.log"), first_log);
}

TEST_F(Startup, FallsBackTo2DWhenThereIsNoGpu) {
    game.shot({}, {{"TROV_SHOT_FRAME", "1"}});
    EXPECT_THAT(game.log(), HasSubstr("3D rendering unavailable; continuing with the 2D renderer"));
}

TEST_F(Startup, WithADiscShowsTheHubAndRemembersIt) {
    EXPECT_EQ(shot({sample_disc_path(), "--hub"}).at(5, 30), kDiscLine);
    const IniDocument config = game.config();
    EXPECT_EQ(config.get("game", "disc"), sample_disc_path());
    EXPECT_EQ(config.get("game", "recent1"), sample_disc_path());
    ASSERT_TRUE(config.find("disc_library"));
    EXPECT_EQ(config.find("disc_library")->entries.size(), 1u);
}

TEST_F(Startup, AConfigurationTooLargeToReadIsKeptAsItIs) {
    const std::string path = game.data.write("config.ini", "[game]\nkeep = this\n");
    const std::uintmax_t size = IniDocument::kLargestFile + 1;
    std::filesystem::resize_file(path, size);
    // Opening a disc is remembered in the configuration, which would save it over the file.
    shot({sample_disc_path(), "--hub"});
    EXPECT_THAT(game.log(), HasSubstr("config.ini is not read: 16777217 bytes, more than 16777216; "
                                      "it is kept as it is"));
    EXPECT_EQ(std::filesystem::file_size(path), size);
    EXPECT_THAT(game.data.read_text("config.ini"), StartsWith("[game]\nkeep = this\n"));
}

/// The brightest red of the pixels in a box of the 640 by 360 canvas.
int brightest_red(const Shot& shot, float left, float top, float right, float bottom) {
    int brightest = 0;
    for (float y = top; y < bottom; y += 0.5f) {
        for (float x = left; x < right; x += 0.5f) {
            brightest = std::max<int>(brightest, shot.at(x, y).r);
        }
    }
    return brightest;
}

TEST_F(Startup, TheHomeMenusOwnEntriesAreDrawnAsLiveAsItsScreens) {
    // Back from the developer options to the home menu.
    const Shot hub = shot({sample_disc_path(), "--hub"}, {{"TROV_KEY_SCRIPT", "tap:Escape"}});
    ASSERT_EQ(hub.at(5, 30), kDiscLine);
    // "Mods" and, below it, "Quit", each label in the middle column's cell.
    const int screen = brightest_red(hub, 226, 70, 260, 80);
    EXPECT_GT(screen, 200);
    EXPECT_EQ(brightest_red(hub, 226, 130, 260, 140), screen);
}

TEST_F(Startup, WithADiscStartsInTheDiscsMenus) {
    // The title page opens behind the menus' first transition.
    const Shot menus = shot({sample_disc_path()}, {{"TROV_SHOT_FRAME", "60"}});
    const std::string log = game.log();
    // The opening movie goes first (skipped here), and gives way to the menus.
    EXPECT_THAT(log, Not(HasSubstr("boot: no zv3menu screen registered")));
    EXPECT_THAT(log, Not(HasSubstr("zv3menu: cannot")));
    // The edge of the title page's exit button, in the bar left of the menus.
    EXPECT_EQ(menus.at(6.5f, 320), colors::kOutline);
    EXPECT_NE(shot({sample_disc_path(), "--hub"}).at(6.5f, 320), colors::kOutline);
}

TEST_F(Startup, TheMenusStoreTheOptionsAndThePalDiscsLanguage) {
    shot({sample_disc_path()}, {{"TROV_ZV3MENU_OPEN", "option:sound/sound"},
                                {"TROV_ZV3MENU_SCRIPT", "wait:20,right,wait:20"}});
    EXPECT_EQ(game.config().get("options", "menu_bgm"), "off");

    // French is the second of the language page's two choices.
    const std::string pal = sample_disc_path("sample-pal.iso");
    shot({pal}, {{"TROV_ZV3MENU_SCRIPT", "wait:30,down,wait:10,cross,wait:30"},
                 {"TROV_SHOT_FRAME", "120"}});
    EXPECT_EQ(game.config().get("zv3menu", "lang_eu"), "FR");
    // The next start goes straight to the title page, in French.
    const Shot french = shot({pal}, {{"TROV_SHOT_FRAME", "60"}});
    EXPECT_EQ(french.at(6.5f, 320), colors::kOutline);
    EXPECT_NE(french.pixels, shot({pal}, {{"TROV_SHOT_FRAME", "60"}, {"TROV_LANG", "BR"}}).pixels);
}

TEST_F(Startup, AModThatBreaksTheTitleMenusGetsTheirErrorPage) {
    game.data.write("mods/junk/files/menu/zv_mode.mbl", "no menu file");
    const Shot error = shot({sample_disc_path()});
    EXPECT_THAT(game.log(), HasSubstr("WARN  zv3menu: not an mbl menu flow file"));
    EXPECT_NE(error.pixels, shot({sample_disc_path(), "--hub"}).pixels);
}

TEST_F(Startup, AnUnknownOptionOrScreenOrANonNumericSampleCountIsAUsageError) {
    const std::pair<Game::Arguments, const char*> cases[] = {
        {{"--bogus"}, "trov: unknown option --bogus\n"},
        {{sample_disc_path(), "--screen", "nosuch"}, "trov: no screen is called nosuch\n"},
        {{"--screen"}, "trov: --screen needs a value\n"},
        {{"--msaa", "x"}, "trov: --msaa takes a whole number, not \"x\"\n"},
        {{"--msaa", "4x"}, "trov: --msaa takes a whole number, not \"4x\"\n"},
    };
    for (const auto& [args, error] : cases) {
        const ProcessResult result = game.run(args);
        EXPECT_EQ(result.status, 2) << error;
        EXPECT_THAT(result.err, StartsWith(error));
        EXPECT_THAT(result.err, HasSubstr("Usage: trov [disc.iso|disc.chd]"));
    }
    // A preset that ends a race, on a run that starts none, would wait for ever.
    const std::pair<Game::Arguments, Game::Variables> presets[] = {
        {{sample_disc_path(), "--no-gpu"}, {{"TROV_RACE", "auto=1,warp=200,laps=1,quit=1"}}},
        {{sample_disc_path(), "--no-gpu", "--env", "TROV_RACE=auto=1,exit_laps=1"}, {}},
    };
    for (const auto& [args, variables] : presets) {
        const ProcessResult result = game.run(args, variables);
        EXPECT_EQ(result.status, 2);
        EXPECT_THAT(result.err, StartsWith("trov: TROV_RACE's "));
        EXPECT_THAT(result.err, HasSubstr("= ends a race, and nothing starts one: add --screen "
                                          "race\n\nUsage: trov [disc.iso|disc.chd]"));
    }
    EXPECT_TRUE(host_dir_entries(game.data.path()).empty()) << "nothing started";

    // A script of presses may start a race from the menus, and the preset ends it there. Any
    // whole number is a sample count, and the other values run as the settings read them: a
    // scale clamped, a bad scale or pace the default, an --env without '=' nothing.
    Game::Arguments args = {"--msaa",         "0",    "--msaa",         "3",
                            "--msaa",         "16",   "--render-scale", "0.25",
                            "--render-scale", "5",    "--render-scale", "half",
                            "--pace",         "fast", "--env",          "TROV_SKIP_MOVIES"};
    args.insert(args.begin(), {sample_disc_path(), "--no-gpu"});
    args.insert(args.end(), {"--shot", game.data.path("shot.png")});
    const ProcessResult scripted = game.run(
        args,
        {{"TROV_RACE", "auto=1,quit=1"}, {"TROV_KEY_SCRIPT", "wait:1"}, {"TROV_SHOT_FRAME", "2"}});
    EXPECT_EQ(scripted.status, 0) << scripted.err;
}

TEST_F(Startup, AScriptedRunWhoseDiscDoesNotOpenFailsAndSaysWhy) {
    const std::string notes = game.data.write("notes.iso", "no disc");
    // A picture is still taken, of the error, but the run failed.
    const ProcessResult shot_run =
        game.run({notes, "--no-gpu", "--pace", "off", "--shot", game.data.path("shot.png")},
                 {{"TROV_SHOT_FRAME", "4"}});
    EXPECT_EQ(shot_run.status, 1);
    const Shot error{video::decode_png(game.data.read("shot.png"), 16384)};
    EXPECT_EQ(error.at(318, 60), kErrorBox);
    EXPECT_THAT(game.log(), HasSubstr("Could not open disc: "));
    EXPECT_THAT(game.log(), HasSubstr("The scripted run needs the disc, which did not open: "));

    const ProcessResult race = game.run({notes, "--no-gpu", "--screen", "race"},
                                        {{"TROV_RACE", "course=crestpark,auto=1,quit=1"}});
    EXPECT_EQ(race.status, 1);
    EXPECT_THAT(game.log(), HasSubstr("The scripted run needs the disc, which did not open: "));
}

TEST_F(Startup, AScriptedRaceThatCannotBeDrawnFailsAndSaysWhy) {
    const std::string failed =
        "The scripted run could not do what it was asked: The time trial "
        "needs the 3D renderer (GPU unavailable)";
    // The disc opens, but a race cannot be drawn without the 3D renderer: its first frame and
    // its quit both know, and the log says it once.
    const ProcessResult undrawn = game.run({sample_disc_path(), "--no-gpu", "--screen", "race"},
                                           {{"TROV_RACE", "course=crestpark,auto=1,quit=1"}});
    EXPECT_EQ(undrawn.status, 1);
    const std::string quit_log = game.log();
    EXPECT_THAT(quit_log, HasSubstr(failed));
    EXPECT_EQ(quit_log.find(failed), quit_log.rfind(failed)) << quit_log;

    // A shot of a race with no end of its own, and no display for the 3D renderer: the picture of
    // the page that it falls back to is taken, and the run fails all the same.
    const Shot page =
        game.shot({sample_disc_path(), "--screen", "race"},
                  {{"TROV_RACE", "course=crestpark,event=ANST0001,auto=1,warp=20,pause=1"},
                   {"TROV_SHOT_FRAME", "4"}},
                  1);
    EXPECT_EQ(page.width, 1280u);
    const std::string log = game.log();
    EXPECT_THAT(log, HasSubstr("3D rendering unavailable"));
    EXPECT_THAT(log, HasSubstr(failed));
    EXPECT_THAT(log, HasSubstr("Closed normally"));
}

TEST_F(Startup, AScriptedRaceFromTheMenusThatCannotStartFailsAndSaysWhy) {
    const std::string failed =
        "The scripted run could not do what it was asked: The time trial "
        "needs the 3D renderer (GPU unavailable)";
    // The quick race's script starts a race from the menus, whose start comes a frame after its
    // load and fails there without the 3D renderer. The page that says so is taken, and the run
    // fails, saying why once.
    const Game::Arguments quick_race = {sample_disc_path(), "--screen", "quickrace", "--no-gpu"};
    game.shot(quick_race, {{"TROV_QUICKRACE", "event=ANST0001,start"}, {"TROV_SHOT_FRAME", "20"}},
              1);
    const std::string shot_log = game.log();
    EXPECT_THAT(shot_log, HasSubstr("Race: could not start the menu's race: "));
    EXPECT_THAT(shot_log, HasSubstr(failed));
    EXPECT_EQ(shot_log.find(failed), shot_log.rfind(failed)) << shot_log;
    EXPECT_THAT(shot_log, HasSubstr("Closed normally"));

    // With no picture to end it, the race's own quit still comes while the page shows.
    Game::Arguments unpaced = quick_race;
    unpaced.insert(unpaced.end(), {"--pace", "off"});
    const ProcessResult quit =
        game.run(unpaced, {{"TROV_QUICKRACE", "event=ANST0001,start"}, {"TROV_RACE", "quit=1"}});
    EXPECT_EQ(quit.status, 1);
    EXPECT_THAT(game.log(), HasSubstr(failed));
}

TEST_F(Startup, ASoundDeviceThatIsNotThereFallsBackToTheDefaultAndLeaksNothing) {
    game.data.write("config.ini", "[audio]\ndevice = nosuchdevice\n");
    // The device's lookups run on a thread of ours, and the sanitizers look for what leaked.
    // Without the 3D renderer the race itself cannot start, which fails the run all the same.
    const ProcessResult race = game.run({sample_disc_path(), "--no-gpu", "--screen", "race"},
                                        {{"TROV_RACE", "course=crestpark,auto=1,quit=1"}});
    EXPECT_THAT(race.err, Not(HasSubstr("LeakSanitizer"))) << race.err;
    EXPECT_THAT(game.log(), HasSubstr("Audio output: system default"));
    EXPECT_THAT(game.log(), HasSubstr("Closed normally"));
}

TEST_F(Startup, AScriptedClickWorksTheScreen) {
    const Shot untouched = shot({});
    EXPECT_NE(shot({}, {{"TROV_POINTER_SCRIPT", "wait:1;click:100 135"}}).pixels, untouched.pixels);
    EXPECT_THAT(game.log(), HasSubstr("Windowless run: no file dialog"));
}

TEST_F(Startup, AKeyedShotRunNamesItsF12PicturesByTheGamesClock) {
    // The fixed clock begins at one second and steps a sixtieth a frame: F12, tapped on the
    // fourth frame, is read on the fifth, which is at 1083 ms in every run however long it took.
    std::vector<std::string> names;
    for (int run = 0; run < 2; ++run) {
        const std::string folder = game.data.path("screenshots");
        std::filesystem::remove_all(folder);
        shot({}, {{"TROV_KEY_SCRIPT", "wait:3;tap:F12;wait:3"}, {"TROV_SHOT_FRAME", "8"}});
        for (const HostDirEntry& entry : host_dir_entries(folder)) {
            names.push_back(entry.name);
        }
    }
    EXPECT_THAT(names, testing::ElementsAre("trov-1083.png", "trov-1083.png"));
}

TEST_F(Startup, SeveralPicturesAreNumberedInTheirFileNames) {
    host_make_dir(game.data.path("a.b"));
    const ProcessResult result = game.run({"--no-gpu", "--shot", game.data.path("a.b/out")},
                                          {{"TROV_SHOT_FRAME", "2"}, {"TROV_SHOT_COUNT", "3"}});
    EXPECT_EQ(result.status, 0);
    const auto pictures = host_dir_entries(game.data.path("a.b"));
    ASSERT_EQ(pictures.size(), 3u);
    EXPECT_EQ(pictures[0].name, "out-0");
    EXPECT_EQ(pictures[2].name, "out-2");
}

TEST_F(Startup, APictureThatCannotBeSavedFailsTheRun) {
    const std::string path = game.data.path("missing/a.png");
    EXPECT_EQ(game.run({"--no-gpu", "--shot", path}, {{"TROV_SHOT_FRAME", "1"}}).status, 1);
    EXPECT_THAT(game.log(), HasSubstr("Screenshot not saved"));
}

// As on a server: no display of any kind, and no video driver named.
ProcessResult run_without_any_display(const TempDir& data, const Game::Arguments& args) {
    std::vector<std::string> command{"env",
                                     "-u",
                                     "DISPLAY",
                                     "-u",
                                     "WAYLAND_DISPLAY",
                                     "-u",
                                     "SDL_VIDEO_DRIVER",
                                     "timeout",
                                     "--signal=KILL",
                                     "120",
                                     program_path("trov")};
    command.insert(command.end(), args.begin(), args.end());
    return run(command, {{"TROV_DATA_DIR", data.path()}, {"TROV_SHOT_FRAME", "2"}});
}

TEST_F(Startup, AWindowlessRunNeedsNoDisplayButAWindowedOneDoes) {
    const std::string path = game.data.path("shot.png");
    const ProcessResult windowless =
        run_without_any_display(game.data, {"--headless", "--no-gpu", "--shot", path});
    EXPECT_EQ(windowless.status, 0) << game.log();
    EXPECT_TRUE(host_path_exists(path));
    EXPECT_THAT(game.log(), HasSubstr("drawing off screen"));

    const ProcessResult windowed =
        run_without_any_display(game.data, {"--visible", "--no-gpu", "--shot", path});
    EXPECT_EQ(windowed.status, 1);
    EXPECT_THAT(game.log(), HasSubstr("SDL_Init failed"));
}

TEST_F(Startup, ADataFolderGivenAsAnArgumentGetsTheLogToo) {
    const TempDir other;
    shot({"--env", "TROV_DATA_DIR=" + other.path()});
    EXPECT_TRUE(host_path_exists(other.path("trov.log")));
    EXPECT_FALSE(host_path_exists(game.data.path("trov.log")));
}

TEST_F(Startup, ACrashLeavesItsCauseInTheLog) {
    const std::pair<std::string, const char*> cases[] = {{"segv", "Crashed: SIGSEGV"},
                                                         {"abort", "Closed by abort()"},
                                                         {"throw", "Closed by an uncaught error"}};
    for (const auto& [kind, note] : cases) {
        EXPECT_NE(game.run({"--headless", "--env", "TROV_CRASH_TEST=" + kind}).status, 0);
        EXPECT_THAT(game.log(), HasSubstr(note));
        EXPECT_THAT(game.log(), Not(HasSubstr("Closed normally")));
    }
}

}  // namespace
}  // namespace trov::test
