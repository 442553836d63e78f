/*
 * Drives the mods page and the livery picker opened from it with pad presses, inside a running app
 * on the sample disc. Each fixture opens its page in SetUp, and the tests then judge a press by
 * what it changes: files in the mods folder, entries in the config, or the number of open screens.
 * The order of presses matters, since each one acts on the screen and selection the last one left.
 */
#include "mods/screens/new_livery_screen.h"

#include <gmock/gmock.h>

#include "core/files/host_files.h"
#include "mods/screens/mods_screen.h"
#include "tests/app/app_fixture.h"
#include "tests/support/project_paths.h"

namespace trov::test {
namespace {

using testing::HasSubstr;

class NewLiveryTest : public AppTest {
protected:
    void SetUp() override {
        start({sample_disc_path()});
        app->push(make_mods_screen());
        frame();
        // L1 on the mods page opens the picker, so the page has to be up and have run a frame
        // first.
        press(PadButton::L1);
        frame();
    }

    std::string liveries() const { return data.path("mods/my_liveries/liveries"); }
};

// The pointer finds the picker's makers as it finds the buttons of the screens around it.
TEST_F(NewLiveryTest, ThePickersCardsAreClickable) {
    int clickable = 0;
    for (float y = 0; y < 360; y += 4) {
        for (float x = 0; x < 640; x += 4) {
            clickable += app->top_screen()->clickable(x, y) ? 1 : 0;
        }
    }
    // The grid tries 160 by 90 points, 14400 in all, so a few small buttons around the picker
    // would not reach 100 hits.
    EXPECT_GT(clickable, 100);
}

TEST_F(NewLiveryTest, ChoosingACarWritesATemplateIntoMyLiveriesEachTimeAFreshFolder) {
    // Counted with the picker already open; leaving it at the end must therefore give one screen
    // fewer.
    const std::size_t screens = app->screens.size();
    press(PadButton::Cross);  // into the first maker's cars
    press(PadButton::Cross);  // this car, in its first paint
    const std::vector<HostDirEntry> written = host_dir_entries(liveries());
    ASSERT_EQ(written.size(), 1u);
    const std::string folder = liveries() + "/" + written[0].name;
    const std::string ini = read_host_text(folder + "/livery.ini").value_or("");
    // The match starts after the livery's first words, because those depend on which car the
    // picker lists first.
    EXPECT_THAT(ini, HasSubstr(" livery\nauthor = \nmodel = "));
    EXPECT_FALSE(host_dir_entries(folder + "/guides").empty());
    EXPECT_EQ(read_host_text(data.path("mods/my_liveries/mod.ini")),
              "[mod]\nname = My liveries\ndescription = Liveries made with New livery\n");

    press(PadButton::Square);  // another car: back to the picker
    press(PadButton::Cross);
    press(PadButton::Cross);
    EXPECT_EQ(host_dir_entries(liveries()).size(), 2u);
    // The same car and paint would give the same folder name, so the second one gets -2 and the
    // first livery is left alone.
    EXPECT_TRUE(host_path_exists(folder + "-2/livery.ini"));
    press(PadButton::Triangle);
    EXPECT_EQ(app->screens.size(), screens - 1);
}

}  // namespace
}  // namespace trov::test

namespace trov::test {
namespace {

class ModsScreenTest : public AppTest {
protected:
    void SetUp() override {
        data.write("mods/alpha/mod.ini", "[mod]\nname = Alpha\n");
        // The sample disc's key is us, so this mod excludes the very disc the test runs on.
        data.write("mods/beta/mod.ini", "[mod]\nname = Beta\ndiscs = !us\n");
        start({sample_disc_path()});
        app->push(make_mods_screen());
        frame();
    }
};

TEST_F(ModsScreenTest, SwitchesModsForThisDiscAndRemovesThemOnlyWhenAsked) {
    // With nothing stored yet a mod counts as on, so the first press writes "off" and the second
    // "on".
    press(PadButton::Cross);
    EXPECT_EQ(app->config.get("mods.us", "alpha"), "off");
    press(PadButton::Cross);
    EXPECT_EQ(app->config.get("mods.us", "alpha"), "on");

    press(PadButton::Down);
    press(PadButton::Cross);  // made for other discs: it stays as it is
    // No entry may be written at all, not even "off".
    EXPECT_FALSE(app->config.get("mods.us", "beta"));

    press(PadButton::Square);
    press(PadButton::Cross);  // the dialog opens on Cancel
    EXPECT_TRUE(host_path_exists(data.path("mods/beta/mod.ini")));
    press(PadButton::Square);
    // Right moves from Cancel to the button that removes the mod, and the whole folder goes with
    // it.
    press(PadButton::Right);
    press(PadButton::Cross);
    EXPECT_FALSE(host_path_exists(data.path("mods/beta")));
    EXPECT_TRUE(host_path_exists(data.path("mods/alpha/mod.ini")));
    EXPECT_EQ(ModsScreen::discs_text({"!us", "SLES-123"}), "not us, SLES-123");
}

}  // namespace
}  // namespace trov::test
