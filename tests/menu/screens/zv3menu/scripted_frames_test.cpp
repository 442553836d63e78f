// The disc's menus played by a frame-counted script, with the 3D renderer: the script's steps all
// run within one frame of the program, and each is drawn as a frame of its own.

#include <gtest/gtest.h>

#include "core/process/environment.h"
#include "render/gpu/device/gpu_context.h"
#include "tests/app/app_fixture.h"
#include "tests/support/project_paths.h"

namespace trov::test {
namespace {

class ScriptedMenus : public AppTest {
protected:
    ScriptedMenus() {
        gpu = true;
        // The GPU needs a real display: the tests run under a virtual X server.
        unset_env("SDL_VIDEO_DRIVER");
        set_env("TROV_SKIP_MOVIES", "1");
    }
    ~ScriptedMenus() override {
        stop();
        for (const char* name : {"TROV_SKIP_MOVIES", "TROV_ZV3MENU_SCRIPT"}) {
            unset_env(name);
        }
    }
};

// SDL's renderer hands its drawing to the GPU only at the end of a frame of the program. Were the
// steps' drawing one batch, the batch would hold a few hundred pages' worth, and SDL keeps the
// room of the largest batch each time one is in flight, for as long as the program runs.
TEST_F(ScriptedMenus, EachStepOfTheScriptIsAFrameOfTheGpus) {
    // The steps that settle the menus before any script, then 30 more, a press and its release
    // (onto the arcade page) and 58 more.
    constexpr std::uint64_t kSteps = 30 + 30 + 2 + 58;
    set_env("TROV_ZV3MENU_SCRIPT", "wait:30,cross,wait:58");
    // The menus play their whole script in their first frame.
    start({sample_disc_path(), "--screen", "zv3menu"});
    ASSERT_TRUE(app->gpu) << "no 3D renderer here";
    EXPECT_EQ(app->gpu->frame_number(), kSteps + 1) << "the script's steps and the program's frame";
}

}  // namespace
}  // namespace trov::test
