/*
 * Runs the real program on its viewer screen and checks the picture it saves, the log it leaves
 * and the file it exports. Each test has a Game, and so a data folder, of its own. view() must run
 * first, because the helpers then read that game's log to choose which pipeline and filtering
 * lines to expect.
 */
#include <gmock/gmock.h>

#include <string>

#include "core/color/rgba.h"
#include "core/files/host_files.h"
#include "model/gltf/import/plain/glb_import.h"
#include "tests/e2e/support/game.h"

namespace trov::test {
namespace {

using testing::HasSubstr;
using testing::Not;

constexpr std::uint32_t kKeyingColor = pack_rgba(255, 0, 255);
constexpr std::uint32_t kOutlineColor = pack_rgba(140, 242, 140);

// The software rasterizer builds each pipeline at its first draw; elsewhere the game warms the
// list.
bool on_software_rasterizer(const Game& game) {
    // Reads what a run has logged, so it can answer only after view() has run on the same game.
    return game.log().find("anisotropic filtering off on the software rasterizer") !=
           std::string::npos;
}

std::string pipelines_line(const Game& game, const std::string& warm_line) {
    return on_software_rasterizer(game) ? "3D pipelines: each built at its first use" : warm_line;
}

Shot view(const Game& game, const std::string& setup, const std::string& msaa) {
    return game.shot({"--screen", "viewer", "--msaa", msaa},
                     {{"TROV_VIEWER", "spin=0,clean=1,key=1," + setup}});
}

TEST(Viewer, DrawsTheSamePictureEveryTime) {
    const Game game;
    const Shot first = view(game, "item=1", "4");
    // The software rasterizer filters without anisotropy, whose footprint it walks unbounded.
    const bool software = on_software_rasterizer(game);
    ASSERT_THAT(game.log(),
                HasSubstr(software ? "3D renderer: SDL_GPU vulkan, MSAA 4x, anisotropy 1x"
                                   : "3D renderer: SDL_GPU vulkan, MSAA 4x, anisotropy 4x"));
    // The 12 are the whole difference between this list at 4x and the wire test's at 1x: 298 - 12
    // = 286.
    EXPECT_THAT(game.log(),
                HasSubstr(pipelines_line(game, "to warm: 298 (12 for the ghost's half samples)")));
    EXPECT_THAT(game.log(),
                HasSubstr("Viewer: loaded 'Environment map + unlit pyramid' (2 meshes"));
    EXPECT_THAT(game.log(), Not(HasSubstr("failed")));
    EXPECT_EQ(first.at(5, 5), (Color{255, 0, 255}));
    const Color sphere = first.at(260, 165);
    EXPECT_GT(sphere.r, sphere.b);
    // Finds the same item by a word of its title, in a second run; one differing pixel is enough
    // to fail.
    EXPECT_TRUE(view(game, "find=pyramid", "4").pixels == first.pixels);
}

TEST(Viewer, WireShowsNothingButLines) {
    const Game game;
    const Shot shot = view(game, "item=0,wire=2", "1");
    ASSERT_THAT(game.log(), HasSubstr("3D renderer: SDL_GPU vulkan, MSAA 1x"));
    EXPECT_THAT(game.log(),
                HasSubstr(pipelines_line(game, "to warm: 286 (0 for the ghost's half samples)")));
    const auto lines = std::ranges::count(shot.pixels, kOutlineColor);
    EXPECT_GT(lines, 1000);
    // Outline and background must add up to the whole picture, so a pixel of any third colour,
    // such as a blended edge, makes the sum fall short. An empty background would pass this too,
    // hence the minimum of lines above.
    EXPECT_EQ(lines + std::ranges::count(shot.pixels, kKeyingColor), std::ssize(shot.pixels));
}

TEST(Viewer, ExportsWhatItShowsAsBinaryGltf) {
    const Game game;
    view(game, "item=0,export=1", "1");
    EXPECT_THAT(game.log(), HasSubstr("Viewer: saved "));
    const std::string folder = game.data.path("exports/test_scene");
    const auto files = host_dir_entries(folder);
    // Stops the test here on failure, since files[0] is read next.
    ASSERT_EQ(files.size(), 1u);
    EXPECT_TRUE(files[0].name.ends_with(".glb")) << files[0].name;
    const Bytes glb = game.data.read("exports/test_scene/" + files[0].name);
    EXPECT_FALSE(load_glb(glb, {}, "export").meshes.at(0).indices.empty());
}

}  // namespace
}  // namespace trov::test
