// The mods page lists what lies in the mods folder now, not what lay there when the disc opened:
// a folder the player copies in while the game runs shows when the page opens, and, while the page
// is open, when the player comes back to the window.

#include <gmock/gmock.h>

#include <SDL3/SDL_events.h>

#include <algorithm>

#include "disc/vfs.h"
#include "mods/screens/mods_screen.h"
#include "tests/app/app_fixture.h"
#include "tests/support/project_paths.h"

namespace trov::test {
namespace {

class ModsFolder : public AppTest {
protected:
    void SetUp() override {
        data.write("mods/alpha/mod.ini", "[mod]\nname = Alpha\n");
        start({sample_disc_path()});
    }

    /// The player copies a mod folder in, outside the game.
    void copy_in(const std::string& id) {
        data.write("mods/" + id + "/mod.ini", "[mod]\nname = " + id + "\n");
    }

    bool listed(const std::string& id) const {
        const std::vector<ModInfo> mods = app->vfs->mods();
        return std::ranges::any_of(mods, [&](const ModInfo& mod) { return mod.id == id; });
    }
};

TEST_F(ModsFolder, AFolderCopiedInBeforeThePageOpensIsListed) {
    copy_in("beta");
    ASSERT_FALSE(listed("beta"));
    app->push(make_mods_screen());
    frame();
    frame();
    EXPECT_TRUE(listed("alpha"));
    EXPECT_TRUE(listed("beta"));
}

TEST_F(ModsFolder, AFolderCopiedInWhileThePageIsOpenIsListedWhenTheWindowComesBack) {
    app->push(make_mods_screen());
    frame();
    frame();
    copy_in("gamma");
    frame();
    EXPECT_FALSE(listed("gamma"));
    SDL_Event focus{};
    focus.type = SDL_EVENT_WINDOW_FOCUS_GAINED;
    app->screens.back()->on_event(*app, focus);
    frame();
    EXPECT_TRUE(listed("gamma"));
}

}  // namespace
}  // namespace trov::test
