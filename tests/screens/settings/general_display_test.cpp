/*
 * Checks the general and display settings pages and the helper functions that turn stored values
 * into list entries. The page tests go round a loop: put a value into the configuration or call a
 * row's callback, build the page again, then compare the row's text or the saved key. The new
 * build matters because a row keeps the value it showed when it was made. The helper tests need no
 * application and call the index and scale functions with plain numbers.
 */
#include <gmock/gmock.h>

#include "app/updates/updates.h"
#include "screens/settings/pages/display_page.h"
#include "screens/settings/pages/general_page.h"
#include "tests/screens/settings/page_fixture.h"

namespace trov::test {
namespace {

using settings::DisplayPage;
using settings::GeneralPage;
using settings::Row;

class GeneralSettings : public SettingsPageTest {};

TEST_F(GeneralSettings, WithoutADiscTheLanguageSaysSoAndTheDefaultUnitHasNoSuffix) {
    GeneralPage page;
    build(page);
    EXPECT_EQ(row("Language").value, "No disc");
    EXPECT_EQ(row("Speed units").value, "Disc default");
}

TEST_F(GeneralSettings, ChoicesWriteTheirKeysAndTheDefaultsRemoveThem) {
    GeneralPage page;
    build(page);
    row("Speed units").on_change(1);
    EXPECT_EQ(key("race", "units"), "kmh");
    // The step back has to start from the unit just chosen, and the old row still stands on the
    // default.
    build(page);
    row("Speed units").on_change(-1);
    // "(none)" is what the fixture's key() gives for a missing entry, so returning to the default
    // must delete the key rather than store a default value.
    EXPECT_EQ(key("race", "units"), "(none)");
    row("Split screen").on_change(1);
    EXPECT_EQ(key("race", "split"), "horizontal");
    build(page);
    row("Split screen").on_change(-1);
    EXPECT_EQ(key("race", "split"), "(none)");
    row("Expert mode").on_change(1);
    EXPECT_EQ(key("game", "expert_mode"), "on");
    build(page);
    // The step is 1 both times, because a toggle asks for the opposite of what it showed. Without
    // the build above, it would ask for "on" again.
    row("Expert mode").on_change(1);
    EXPECT_EQ(key("game", "expert_mode"), "(none)");
}

TEST_F(GeneralSettings, StoredValuesAreReadInAnyCase) {
    struct Case {
        const char* section;
        const char* key;
        const char* value;
        const char* label;
        const char* shown;
    };
    // Known words match in any letter case, while unknown ones such as "sideways" and "maybe" fall
    // back to the text shown for the default.
    const Case cases[] = {
        {"race", "split", "VERTICAL", "Split screen", "Side by side"},
        {"race", "split", "sideways", "Split screen", "As ZV3"},
        {"online", "liveries", "SHOW", "Other players' liveries", "Download"},
        {"online", "liveries", "maybe", "Other players' liveries", "Ask"},
        {"app", "start", "Hub", "Start in", "Developer options"},
    };
    GeneralPage page;
    for (const Case& c : cases) {
        app->config.set(c.section, c.key, c.value);
        build(page);
        EXPECT_EQ(row(c.label).value, c.shown) << c.value;
    }
    // A missing key must read like an unknown word, as the "maybe" case did.
    app->config.remove("online", "liveries");
    build(page);
    EXPECT_EQ(row("Other players' liveries").value, "Ask");
}

TEST_F(GeneralSettings, AnAidKeepsTheOtherAsItWas) {
    GeneralPage page;
    build(page);
    row("TCS").on_change(1);
    // Built again between the two aids, so that the second change starts from a page that already
    // shows the first one.
    build(page);
    row("ASM").on_change(1);
    build(page);
    EXPECT_EQ(row("TCS").value, "Off");
    EXPECT_EQ(row("ASM").value, "Off");
    row("ASM").on_change(-1);
    build(page);
    EXPECT_EQ(row("TCS").value, "Off");
    // Back at its default, ASM loses its key while the one for TCS stays, so each aid is stored
    // apart from the other.
    EXPECT_EQ(key("game", "new_car_asm"), "(none)");
    EXPECT_EQ(key("game", "new_car_tcs"), "off");
}

TEST_F(GeneralSettings, WithoutACareerOnlyTheExpertToggleShows) {
    app->config.set("game", "expert_mode", "on");
    GeneralPage page;
    build(page);
    // A step of 0 still flips a toggle. The two calls turn the mode off and on again, and the page
    // is built after each.
    row("Expert mode").on_change(0);
    build(page);
    row("Expert mode").on_change(0);
    build(page);
    EXPECT_EQ(find("Race length"), nullptr);
    // Stops the test on a negative index, which the cast below would turn into a huge one.
    ASSERT_GE(page.focus_row(), 0);
    // Compares addresses, not labels, since the heading above the toggle may carry the same text;
    // find() passes headings over.
    EXPECT_EQ(&tools.rows.rows.at(static_cast<std::size_t>(page.focus_row())), find("Expert mode"))
        << "the toggle keeps the focus, not its heading";
}

TEST_F(GeneralSettings, TheUpdateRowsFollowTheCheckAndALauncherHidesTheDownloadRows) {
    GeneralPage page;
    Updates& check = updates();
    // The Updates object is reached by reference and outlives the page, so its launcher flag is
    // kept here and put back at the end.
    const bool launcher = check.launcher;
    check.launcher = false;
    build(page);
    EXPECT_NE(find("Check for updates at startup"), nullptr);
    EXPECT_FALSE(row("Download update").enabled);
    EXPECT_EQ(row("Download update").value, "Up to date");
    EXPECT_EQ(row("Latest release").value.substr(0, 7), "Unknown");
    EXPECT_EQ(row("Online play needs").value, "Any version");
    row("Check for updates at startup").on_change(1);
    build(page);
    EXPECT_FALSE(row("Check for updates at startup").on);
    EXPECT_EQ(key("online", "update_check"), "off");

    check.launcher = true;
    build(page);
    EXPECT_NE(find("Online version check"), nullptr);
    EXPECT_EQ(find("Download update"), nullptr);
    EXPECT_EQ(find("Release notes"), nullptr);
    check.launcher = launcher;
    // Still looks at the rows built with the launcher flag on; putting the flag back does not
    // change a list already made.
    EXPECT_NE(find("Show what you're playing"), nullptr);
}

// From entry 1 on, the number is the index plus 5: entry 26 means 31 opponents, and 31 leads back
// to 26. A stored 3 is below the smallest field offered, so it lands on entry 1, which stands for
// 6.
TEST(ExpertOpponents, EntriesStoreTheNumberTheyShowAndSmallFieldsShowAsSix) {
    EXPECT_EQ(settings::opponents_of(0), 0);
    EXPECT_EQ(settings::opponents_of(1), 6);
    EXPECT_EQ(settings::opponents_of(26), 31);
    EXPECT_EQ(settings::opponents_index(0), 0);
    EXPECT_EQ(settings::opponents_index(3), 1);
    EXPECT_EQ(settings::opponents_index(31), 26);
}

TEST(DisplayScales, TheAutomaticEntrySitsBeforeTheFirstFactorNotBelowIt) {
    const settings::ScaleChoices desktop = settings::scale_choices(1, 1, 4, std::nullopt);
    EXPECT_THAT(desktop.texts,
                testing::ElementsAre("50%", "60%", "70%", "75%", "80%", "90%", "Auto (100%)",
                                     "100%", "125%", "150%", "200%", "300%", "400%"));
    const auto chosen = [](const settings::ScaleChoices& choices) {
        // A negative index becomes a very large one in this cast, so the size check below catches
        // it as well and gives "(none)".
        const auto index = static_cast<std::size_t>(choices.index);
        return index < choices.texts.size() ? choices.texts[index] : "(none)";
    };
    EXPECT_EQ(chosen(desktop), "Auto (100%)");
    EXPECT_EQ(desktop.values.at(static_cast<std::size_t>(desktop.index)), "auto");
    // 0.72 lies 0.02 from 70% and 0.03 from 75%, so the nearer entry wins.
    EXPECT_EQ(chosen(settings::scale_choices(1, 1, 4, 0.72f)), "70%");
    // 1.375 is 0.125 away from both 125% and 150%.
    EXPECT_EQ(chosen(settings::scale_choices(1, 1, 4, 1.375f)), "125%") << "halfway: the earlier";
    // The limit of 3.2768 drops the 400% entry, and a stored factor of 4 then shows as the largest
    // one left.
    const settings::ScaleChoices wide = settings::scale_choices(1, 1, 3.2768f, 4.0f);
    EXPECT_EQ(wide.texts.back(), "300%");
    EXPECT_EQ(chosen(wide), "300%");
    // An automatic factor of up to 1.5 still has its entry before 100%, not beside 150%.
    const std::vector<std::string> up_to = settings::scale_choices(1, 1.5f, 4, std::nullopt).texts;
    const auto automatic = std::ranges::find(up_to, "Auto (up to 150%)");
    // These two checks stop the test before an end iterator could be read below.
    ASSERT_NE(automatic, up_to.end());
    ASSERT_NE(std::next(automatic), up_to.end());
    EXPECT_EQ(*std::next(automatic), "100%");
}

TEST(DisplayLevels, MsaaAndAnisotropyPickTheEntryAtOrBelowTheLevel) {
    // Level 6 falls between 4 and 8 and takes the 4 at index 2. A level below the whole list, such
    // as 0, gives the first entry.
    EXPECT_EQ(settings::msaa_index({1, 2, 4, 8}, 6), 2);
    EXPECT_EQ(settings::msaa_index({1, 2, 4, 8}, 0), 0);
    EXPECT_EQ(settings::anisotropy_index(16), 4);
    // The entries double from 1 to 16, so 12 falls back to 8 at index 3, and 3 falls back to 2 at
    // index 1.
    EXPECT_EQ(settings::anisotropy_index(12), 3);
    EXPECT_EQ(settings::anisotropy_index(3), 1);
    EXPECT_EQ(settings::anisotropy_index(1), 0);
}

class DisplaySettings : public SettingsPageTest {};

TEST_F(DisplaySettings, WithoutAGpuItsRowsAreGreyButShowTheirStoredValues) {
    // No sample count in the list is 6, so the row has to show the entry below it, 4x.
    app->config.set("video", "msaa", "6");
    DisplayPage page;
    build(page);
    EXPECT_EQ(row("Anti-aliasing (MSAA)").value, "4x");
    EXPECT_FALSE(row("Anti-aliasing (MSAA)").enabled);
    EXPECT_FALSE(row("Motion trail in replays").enabled);
    EXPECT_EQ(row("Motion trail in replays").help,
              "Needs the 3D renderer (turn it on and restart).");
    EXPECT_FALSE(row("Gamma").enabled);
    EXPECT_EQ(find("Graphics driver"), nullptr);
}

TEST_F(DisplaySettings, NumbersAreWrittenAsNumbersAndSwitchesAsOnOrOff) {
    DisplayPage page;
    build(page);
    row("Anisotropic filtering").on_change(-1);
    // Each step counts from the entry shown at the last build, so two steps down need a build
    // between them.
    build(page);
    row("Anisotropic filtering").on_change(-1);
    EXPECT_EQ(key("video", "anisotropy"), "1");
    row("VSync").on_change(1);
    EXPECT_EQ(key("video", "vsync"), "off");
    row("Heat haze in replays").on_change(1);
    EXPECT_EQ(key("video", "heat_haze"), "on");
}

TEST_F(DisplaySettings, MsaaWritesTheChosenSampleCountAndTheAutomaticScalesWriteAuto) {
    app->config.set("video", "msaa", "6");
    DisplayPage page;
    build(page);
    // One step up from the 4x shown for the stored 6 gives 8, so the step starts at the entry and
    // not at the raw number.
    row("Anti-aliasing (MSAA)").on_change(1);
    EXPECT_EQ(key("video", "msaa"), "8");
    build(page);
    EXPECT_EQ(row("Anti-aliasing (MSAA)").value, "8x");
    // A step may cover several entries: three down from 8x is the first one, stored as 1 and shown
    // as "Off".
    row("Anti-aliasing (MSAA)").on_change(-3);
    EXPECT_EQ(key("video", "msaa"), "1");
    build(page);
    EXPECT_EQ(row("Anti-aliasing (MSAA)").value, "Off");

    app->config.set("video", "render_scale", "0.9");
    build(page);
    EXPECT_EQ(row("3D resolution").value, "90%");
    // The automatic entry stands between 90% and 100%, so two steps up from 0.9 store first "auto"
    // and then "1.0".
    row("3D resolution").on_change(1);
    EXPECT_EQ(key("video", "render_scale"), "auto");
    build(page);
    EXPECT_TRUE(row("3D resolution").value.starts_with("Auto ("));
    row("3D resolution").on_change(1);
    EXPECT_EQ(key("video", "render_scale"), "1.0");

    app->config.set("video", "gpu", "off");
    build(page);
    row("3D renderer (SDL_GPU)").on_change(1);
    EXPECT_EQ(key("video", "gpu"), "auto");
    build(page);
    row("3D renderer (SDL_GPU)").on_change(1);
    // Turning the renderer off writes "0", even though "off" was read as off just before.
    EXPECT_EQ(key("video", "gpu"), "0");
}

TEST_F(DisplaySettings, AGammaNearOneReadsAsTheDefaultAndOtherwiseOffersAReset) {
    DisplayPage page;
    // As a hand-written configuration can keep it; the page's own setter rounds to 1.
    app->config.set("video", "gamma", "1.0004");
    // The gamma row shows what the display holds, so the new text must be loaded into it before
    // the build.
    app->display.load();
    build(page);
    EXPECT_EQ(row("Gamma").value, "1.00 (default)");
    EXPECT_EQ(find("Reset gamma to 1.00"), nullptr);
    // Both values print as 1.00, but 1.004 is far enough from 1 to lose the "(default)" mark and
    // to bring the reset row.
    app->config.set("video", "gamma", "1.004");
    app->display.load();
    build(page);
    EXPECT_EQ(row("Gamma").value, "1.00");
    EXPECT_NE(find("Reset gamma to 1.00"), nullptr);
}

TEST_F(DisplaySettings, VsyncIsOffOnlyForOffOrZeroAndTheRendererOnlyForZeroOrOff) {
    DisplayPage page;
    // Words that mean nothing here, even "no", leave VSync on.
    for (const char* text : {"no", "1", "yes", "On"}) {
        app->config.set("video", "vsync", text);
        build(page);
        EXPECT_TRUE(row("VSync").on) << text;
    }
    for (const char* text : {"0", "off", "OFF"}) {
        app->config.set("video", "vsync", text);
        build(page);
        EXPECT_FALSE(row("VSync").on) << text;
    }
    for (const char* text : {"OFF", "0"}) {
        app->config.set("video", "gpu", text);
        build(page);
        EXPECT_FALSE(row("3D renderer (SDL_GPU)").on) << text;
    }
    app->config.set("video", "gpu", "auto");
    build(page);
    // The reference points into the row list, so it must not be used after another build, which
    // clears that list.
    Row& renderer = row("3D renderer (SDL_GPU)");
    EXPECT_TRUE(renderer.on);
    EXPECT_TRUE(renderer.restart);  // on, but this run has no GPU
    renderer.on_change(1);
    EXPECT_EQ(key("video", "gpu"), "0");
}

}  // namespace
}  // namespace trov::test
