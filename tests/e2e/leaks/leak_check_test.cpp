// A race and a run of the disc's menus, with the 3D renderer, end without a word from the leak
// checker, which judges them in the sanitizer build. Kept short, as that build runs them on the
// software rasterizer.

#include <gmock/gmock.h>

#include <cstdlib>

#include "tests/e2e/support/game.h"
#include "tests/support/project_paths.h"

namespace trov::test {
namespace {

using testing::HasSubstr;
using testing::Not;

/// The Vulkan loader unloads the system's software driver after probing it and again at the end,
/// and the memory that the driver's own data still held then reads as lost: not ours to free.
/// Loaded ahead of the program, the driver stays for the whole run, so the leak checker sees what
/// it holds. The sanitizer's runtime must then let another library come first.
Game::Variables keep_the_vulkan_driver() {
#if defined(__SANITIZE_ADDRESS__)
    const char* options = std::getenv("ASAN_OPTIONS");
    return {{"LD_PRELOAD", "libvulkan_lvp.so"},
            {"ASAN_OPTIONS", std::string(options ? options : "") + ":verify_asan_link_order=0"}};
#else
    return {};
#endif
}

TEST(LeakCheck, ARaceAndAMenuRunLeakNothing) {
    const Game game(keep_the_vulkan_driver());
    const Game::Arguments light = {"--msaa", "1", "--render-scale", "0.5"};
    Game::Arguments race = {sample_disc_path(), "--screen", "race"};
    race.insert(race.end(), light.begin(), light.end());
    const ProcessResult raced =
        game.run(race, {{"TROV_RACE", "course=crestpark,laps=1,auto=1,warp=200,quit=1"}});
    EXPECT_EQ(raced.status, 0) << raced.err;
    EXPECT_THAT(raced.err, Not(HasSubstr("LeakSanitizer"))) << raced.err;
    EXPECT_THAT(game.log(), HasSubstr("Closed normally"));

    Game::Arguments menus = {sample_disc_path(), "--shot", game.data.path("menu.png")};
    menus.insert(menus.end(), light.begin(), light.end());
    const ProcessResult shown = game.run(menus, {{"TROV_SHOT_FRAME", "30"}});
    EXPECT_EQ(shown.status, 0) << shown.err;
    EXPECT_THAT(shown.err, Not(HasSubstr("LeakSanitizer"))) << shown.err;
    EXPECT_THAT(game.log(), HasSubstr("Screenshot saved: "));
}

}  // namespace
}  // namespace trov::test
