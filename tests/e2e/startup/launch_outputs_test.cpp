// A switch of the game that writes a file (a --shot picture, a 3D capture, the race trace) never
// writes over the disc the run opens or another file it reads, by any name.

#include <gmock/gmock.h>

#include <filesystem>

#include "core/files/host_files.h"
#include "tests/e2e/support/game.h"

namespace trov::test {
namespace {

using testing::HasSubstr;

struct Launch {
    const char* what;
    Game::Arguments args;
    Game::Variables variables;
    /// The file that the run would have written over.
    std::string kept;
};

TEST(LaunchOutputs, ASwitchThatWouldWriteOverTheDiscOrASaveEndsTheRunFirst) {
    const Game game = Game::without_display();
    // The run ends before it opens the disc, so any bytes stand for one.
    const std::string disc = game.data.write("discs/game.iso", "a disc image");
    const std::string save = game.data.write("career.sav", "TROV-ZVMODE 1\nend\n");
    const std::string link = game.data.path("discs/link.iso");
    std::filesystem::create_symlink(disc, link);
    const std::string second_name = game.data.path("discs/second.iso");
    std::filesystem::create_hard_link(disc, second_name);
    const std::string numbered = game.data.path("shot-1.png");
    std::filesystem::create_symlink(disc, numbered);

    const Launch launches[] = {
        {"the disc as the shot", {disc, "--shot", disc}, {}, disc},
        {"a link to the disc as the shot", {disc, "--shot", link}, {}, disc},
        {"the disc by a second name", {disc, "--shot", second_name}, {}, disc},
        {"a numbered shot that leads to the disc",
         {disc, "--shot", game.data.path("shot.png")},
         {{"TROV_SHOT_COUNT", "3"}},
         disc},
        {"the race trace over the disc",
         {disc, "--env", "TROV_RACE_TRACE=" + link, "--shot", game.data.path("shot.png")},
         {},
         disc},
        {"the shot over the career save",
         {disc, "--shot", save},
         {{"TROV_ZVMODE_SAVE", save}},
         save},
    };
    for (const Launch& launch : launches) {
        const Bytes before = read_host_file(launch.kept).value();
        const ProcessResult result = game.run(launch.args, launch.variables);
        EXPECT_EQ(result.status, 1) << launch.what << "\n" << result.err;
        EXPECT_THAT(result.err, HasSubstr("is not written over")) << launch.what;
        EXPECT_EQ(read_host_file(launch.kept), before) << launch.what;
    }
    EXPECT_FALSE(host_path_exists(game.data.path("shot.png")));
}

TEST(LaunchOutputs, TheRememberedDiscIsReadToo) {
    const Game game = Game::without_display();
    const std::string disc = game.data.write("discs/game.iso", "a disc image");
    game.data.write("config.ini", "[game]\ndisc = " + disc + "\n");
    const ProcessResult result = game.run({"--shot", disc});
    EXPECT_EQ(result.status, 1) << result.err;
    EXPECT_THAT(result.err, HasSubstr(disc + " is read by this command, and is not written over"));
    EXPECT_EQ(read_host_file(disc), to_bytes("a disc image"));
}

}  // namespace
}  // namespace trov::test
