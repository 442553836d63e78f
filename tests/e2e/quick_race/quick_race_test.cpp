/*
 * Starts the real program on the sample disc with a scripted quick race and judges the run
 * afterwards by what it left: its log, its settings, its save files, its exit status and its
 * picture. The script travels in environment variables, and the frame set there for the picture
 * bounds how long the race has to get through its steps. Saves and mods a test needs are written
 * into the game's data folder before the run. Most checks match exact log text, so rewording a
 * message in the program breaks them.
 */
#include <gmock/gmock.h>

#include <filesystem>
#include <map>

#include "core/files/host_files.h"
#include "tests/e2e/support/game.h"
#include "tests/support/project_paths.h"

namespace trov::test {
namespace {

using testing::HasSubstr;
using testing::Not;

// The script asks for ANST0001 at level=2, yet the log must name AHST0001: the level picks another
// event than the one written in the script.
TEST(QuickRace, AHardRaceDrivesItselfToTheFinishAndComesBackToItsPage) {
    const Game game;
    game.shot({sample_disc_path(), "--screen", "quickrace", "--pace", "off", "--msaa", "1",
               "--render-scale", "0.5"},
              {{"TROV_QUICKRACE", "event=ANST0001,car=halvik_jarl_98,level=2,start"},
               {"TROV_RACE", "auto=1,warp=400,leave=1"},
               {"TROV_SHOT_FRAME", "240"}});
    const std::string log = game.log();
    EXPECT_THAT(log, HasSubstr("Quick race: Single Race - Class S (AHST0001) with halvik_jarl_98"));
    EXPECT_THAT(log, HasSubstr("Race: lap 3 halvik_jarl_98"));
    EXPECT_THAT(log, HasSubstr("result to the menus: single_race started 1 finished 1"));
    EXPECT_THAT(log, Not(HasSubstr(" ERROR ")));
    EXPECT_FALSE(game.config().find("saves")) << "a quick race records nothing";
}

/// Every file under a folder, by its path there, with its bytes.
std::map<std::string, std::string> files_under(const std::string& folder) {
    // Keyed by relative path, so comparing two of these maps shows a file added, removed or
    // renamed as well as one whose bytes changed. Folders without files don't show.
    std::map<std::string, std::string> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        if (entry.is_regular_file()) {
            const std::optional<Bytes> bytes = read_host_file(entry.path().string());
            files[std::filesystem::relative(entry.path(), folder).string()] =
                bytes ? std::string(as_text(*bytes)) : std::string("unreadable");
        }
    }
    return files;
}

TEST(QuickRace, ALicenceMedalWonWhileACareerIsOpenLeavesTheCareerSaveAsItWas) {
    const Game game;
    game.data.write("saves/zvmode.sav", "TROV-ZVMODE 1\ncredits 20000\nend\n");
    // Taken after the save is written and before the program starts, so any later difference is
    // the run's doing.
    const std::map<std::string, std::string> before = files_under(game.data.path("saves"));
    // The career's map page opens the career; two Escapes lead back to the home menu, whose Quick
    // race runs the first licence test with the computer at the wheel.
    game.shot({sample_disc_path(), "--screen", "zv3menu", "--msaa", "1", "--render-scale", "0.5"},
              {{"TROV_ZV3MENU_OPEN", "zv_mode:map"},
               {"TROV_KEY_SCRIPT",
                "wait:60;tap:Escape;wait:60;tap:Escape;wait:60;tap:Right;wait:10;tap:Return"},
               {"TROV_QUICKRACE", "event=L0B0001,start"},
               {"TROV_RACE", "auto=1,warp=150,leave=1"},
               {"TROV_SHOT_FRAME", "700"}});
    // The two ASSERTs come first because an untouched save proves nothing unless the career was
    // really loaded and the licence test really driven.
    const std::string log = game.log();
    ASSERT_THAT(log, HasSubstr("vi vedu: loaded ")) << "the career was open";
    ASSERT_THAT(log, HasSubstr("Licence L0B0001: finished in ")) << "the test was driven";
    EXPECT_THAT(log, HasSubstr("license result posted: L0B0001 medal 0 "));
    EXPECT_EQ(log.find("vi vedu: license "), std::string::npos) << "nothing saved of it";
    EXPECT_EQ(files_under(game.data.path("saves")), before) << "the career's saves, byte for byte";
}

TEST(QuickRace, ACustomRaceFastestFirstPutsTheLightestPerPowerOnPole) {
    const Game game = Game::without_display();
    // A car far lighter per horsepower than the disc's, whose stock cars all come out alike.
    game.data.write("mods/fast/mod.ini", "[mod]\nname = Fast\n");
    game.data.write("mods/fast/cars/rocket.ini",
                    "[car]\nlabel = rocket\nname = Rocket\ndonor = arden_wren_01\n"
                    "[powertrain]\npower_kw = 400\n");
    // Runs the race with the given order and returns the opponents' labels in the order the log
    // names them. Both calls share one game, and each must yield exactly three cars, so the log
    // may hold the latest run only.
    const auto starters = [&](const char* order) {
        game.run({sample_disc_path(), "--screen", "quickrace", "--no-gpu", "--shot",
                  game.data.path("shot.png")},
                 {{"TROV_QUICKRACE", std::string("page=custom,course=harbour,laps=1,") +
                                         "grid=arden_wren_01/halvik_jarl_98/rocket,order=" + order +
                                         ",start"},
                  {"TROV_SHOT_FRAME", "4"}});
        const std::string log = game.log();
        std::vector<std::string> cars;
        for (std::size_t at = log.find("Quick race: opponent "); at != std::string::npos;
             at = log.find("Quick race: opponent ", at + 1)) {
            // The marker is 21 characters long and has a ": " of its own after "race"; searching
            // from its end finds the one before the label, which then runs up to the next comma.
            const std::size_t from = log.find(": ", at + 21) + 2;
            cars.push_back(log.substr(from, log.find(',', from) - from));
        }
        return cars;
    };
    // Only rocket moves: the two stock cars tie and keep their places from the grid list, which
    // order=0 leaves as written.
    EXPECT_THAT(starters("1"), testing::ElementsAre("rocket", "arden_wren_01", "halvik_jarl_98"));
    EXPECT_THAT(starters("0"), testing::ElementsAre("arden_wren_01", "halvik_jarl_98", "rocket"));
}

TEST(QuickRace, AScriptedRaceThatCannotStartFailsTheRunAndSaysWhy) {
    struct Case {
        const char* script;
        bool junk_database;
        const char* reason;
    };
    const Case cases[] = {
        {"event=NOSUCH01,start", false, "Quick race: no event NOSUCH01"},
        {"event=ANST0001,start", true, "ZVAR: bad count"},
    };
    for (const Case& c : cases) {
        // A new game for each case keeps the junk database of one out of the others.
        const Game game;
        if (c.junk_database) {
            game.data.write("mods/junk/files/database/paramdb_us.db", Bytes(600, 0xA5));
        }
        const ProcessResult result =
            game.run({sample_disc_path(), "--screen", "quickrace", "--no-gpu", "--shot",
                      game.data.path("shot.png")},
                     {{"TROV_QUICKRACE", c.script}, {"TROV_SHOT_FRAME", "4"}});
        EXPECT_EQ(result.status, 1) << c.script;
        EXPECT_THAT(game.log(),
                    HasSubstr(std::string("could not do what it was asked: ") + c.reason))
            << c.script;
        EXPECT_TRUE(host_path_exists(game.data.path("shot.png"))) << "the picture is still taken";
    }
}

}  // namespace
}  // namespace trov::test
