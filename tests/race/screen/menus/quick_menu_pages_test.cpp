// The race screen's side of the pre-race and quick menus: pages, texts and the options panels.

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "race/screen/menus/quick_menu_pages.h"

namespace trov::race_screen {
namespace {

TEST(QuickMenuLayout, ThePageOfEachRun) {
    // The flag before selects between the page shown ahead of the run and the one shown after it.
    struct Case {
        QuickMenuRun run;
        bool before;
        const char* page;
    };
    // The championship and arcade runs are copies of this one with a single member changed, so a
    // different page can only come from that member.
    const QuickMenuRun field{.from_menu = true, .has_field = true, .mode = "go_race"};
    QuickMenuRun champ = field;
    champ.championship_round = 2;
    QuickMenuRun arcade = field;
    arcade.mode = "single_race";
    // Runs with vexlin_menus get pages of their own, whatever else is set. In a machine test the
    // page name takes the event code without its M, in lower case, followed by the 1 that ends
    // each page name here: "M1000" gives mt_1000 and then 1, and "MMAX" gives mt_max1. Zero laps
    // give the same free-run page before and after the run, while 2 laps give the limited one.
    // With a field, career_preset moves the result from the arc page to the zv page.
    const Case cases[] = {
        {{.vexlin_menus = true, .licence = true}, false, "vexlin_qm_license1.pmb"},
        {{.vexlin_menus = true, .licence = true, .licence_lead = true},
         true,
         "vexlin_qm_license_lead1.pmb"},
        {{.vexlin_menus = true, .mode = "single_race"}, false, "vexlin_qm_arc_single1.pmb"},
        {{.licence = true}, true, "qm_zv_license1.pmb"},
        {{.split_screen = true, .has_field = true}, false, "qm_arc_2p_result1.pmb"},
        {{.from_menu = true, .mode = "go_machine_test", .event_code = "M1000"},
         false,
         "qm_zv_mt_10001.pmb"},
        {{.from_menu = true, .mode = "go_machine_test", .event_code = "MMAX"},
         false,
         "qm_zv_mt_max1.pmb"},
        {{.from_menu = true, .mode = "go_machine_test", .event_code = "M400"},
         true,
         "qm_zv_mt_4001.pmb"},
        {{.laps = 0}, true, "qm_arc_tt_free1.pmb"},
        {{.laps = 0}, false, "qm_arc_tt_free1.pmb"},
        {{.laps = 2}, false, "qm_arc_tt_ltd1.pmb"},
        {champ, false, "qm_zv_result_champ1.pmb"},
        {arcade, false, "qm_arc_result1.pmb"},
        {field, false, "qm_zv_result1.pmb"},
        {{.has_field = true, .career_preset = true}, false, "qm_zv_result1.pmb"},
        {{.has_field = true}, false, "qm_arc_result1.pmb"},
        {champ, true, "qm_zv_event_champ1.pmb"},
        {field, true, "qm_zv_event1.pmb"},
    };
    for (const Case& c : cases) {
        // Many cases leave the mode empty, so the expected page is printed too, to tell which case
        // failed.
        EXPECT_EQ(quick_menu_layout(c.run, c.before), c.page) << c.run.mode << " " << c.page;
    }
}

TEST(QuickMenuPages, BeforeTheRunAndTheTextsOfThePage) {
    EXPECT_TRUE(menu_before_run({.mode = "go_license"}));
    EXPECT_TRUE(menu_before_run({.mode = "time_trial"}));
    EXPECT_FALSE(menu_before_run({.mode = "single_race"}));
    // The single race that has no menu before it in the plain menus has one with vexlin_menus, and
    // quick_race takes it away again.
    EXPECT_TRUE(menu_before_run({.vexlin_menus = true, .from_menu = true, .mode = "single_race"}));
    EXPECT_FALSE(menu_before_run(
        {.vexlin_menus = true, .from_menu = true, .quick_race = true, .mode = "single_race"}));
    EXPECT_TRUE(course_time_trial({.from_menu = true, .mode = "go_free_run"}));
    EXPECT_FALSE(course_time_trial({.from_menu = true, .has_field = true, .mode = "free_run"}));

    EXPECT_EQ(laps_text(1, "Lap", "Laps"), "1 Lap");
    EXPECT_EQ(laps_text(3, "Lap", "Laps"), "3 Laps");
    EXPECT_EQ(licence_page_name("L0S0001", false), "l0s0001");
    // With the flag set the name is not just put in lower case: it takes an "lc" prefix followed
    // by six digits.
    EXPECT_EQ(licence_page_name("L0S0004", true), "lc000004");
    EXPECT_STREQ(kLicenceTimeElements[2], "qm_license_time_bronz");

    std::string script = "replay+start";
    // The item is cut from the caller's string together with its plus sign, so repeated calls walk
    // through the script. Taking the last item leaves the string empty.
    EXPECT_EQ(take_scripted_item(script), "replay");
    EXPECT_EQ(take_scripted_item(script), "start");
    EXPECT_EQ(script, "");
}

TEST(QuickMenuPages, TheResultListOfEachRun) {
    using race::ResultList;
    struct Case {
        QuickMenuRun run;
        ResultList list;
    };
    // Without a field the list is standings, even for a career preset or go_race. With one, a
    // championship round outranks the masked list that go_race would otherwise give.
    const Case cases[] = {
        {{.has_field = true}, ResultList::standings},
        {{.has_field = true, .career_preset = true}, ResultList::masked},
        {{.career_preset = true}, ResultList::standings},
        {{.from_menu = true, .has_field = true, .mode = "go_race", .championship_round = 1},
         ResultList::championship},
        {{.from_menu = true, .has_field = true, .mode = "go_race"}, ResultList::masked},
        {{.from_menu = true, .has_field = true, .mode = "single_race"}, ResultList::standings},
        {{.from_menu = true, .mode = "go_race"}, ResultList::standings},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(quick_result_list(c.run), c.list) << c.run.mode << " " << c.run.has_field;
    }
}

// A list reused from frame to frame and filled again follows the rig's cameras as they are now.
TEST(OptionPanels, ACameraListFilledAgainFollowsTheRig) {
    std::vector<race::CustomCamera> custom = {{.id = 7, .name = "Low"}, {.id = 9, .name = "High"}};
    // The rig's own cameras are counted rather than written as a number, so the sizes below hold
    // if that set changes.
    const std::vector<CameraChoice> fixed = camera_choices({});
    std::vector<CameraChoice> reused;
    fill_camera_choices(reused, custom);
    ASSERT_EQ(reused.size(), fixed.size() + 2);
    custom = {{.id = 11, .name = "Roof"}};
    fill_camera_choices(reused, custom);
    // The second list is shorter on purpose. Appending without clearing would give three entries
    // beyond the fixed ones, and overwriting without shrinking would leave two.
    ASSERT_EQ(reused.size(), fixed.size() + 1) << "the rig's own, then its one custom camera";
    EXPECT_EQ(reused.front().name, fixed.front().name);
    EXPECT_EQ(reused.back().id, 11);
    EXPECT_EQ(reused.back().name, "Roof");
}

using OptionRows = std::vector<std::pair<std::string, std::string>>;

/// The row of this label, as the panel's changes number them, or -1.
std::int32_t row_named(const OptionRows& rows, std::string_view label) {
    // The first match wins, so this relies on labels being unique within a panel.
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (rows[i].first == label) {
            return static_cast<std::int32_t>(i);
        }
    }
    return -1;
}

/// The value shown beside this label, or "(none)".
std::string shown(const OptionRows& rows, std::string_view label) {
    const std::int32_t row = row_named(rows, label);
    // The sign is checked before the cast, because -1 as a size_t would index far past the end.
    return row < 0 ? "(none)" : rows[static_cast<std::size_t>(row)].second;
}

// Each change is asked for by the row the panel shows, and the row then shows it.
TEST(OptionPanels, RowsAndChanges) {
    const std::vector<CameraChoice> cameras =
        camera_choices({{.id = 7, .name = "Low"}, {.id = 9, .name = "High"}});
    ASSERT_EQ(cameras.size(), camera_choices({}).size() + 2);
    OptionState state;
    // The rows are built anew from the state at each call, so a reading always shows the changes
    // made before it.
    const auto options = [&](bool split_screen) {
        return option_rows(state, OptionPanel::options, split_screen, cameras);
    };
    // The row number is looked up in the panel as shown for that split_screen value, because a row
    // such as "2P split" exists in only one of the two forms.
    const auto change = [&](std::string_view label, std::int32_t step, bool split_screen = false) {
        const std::int32_t row = row_named(options(split_screen), label);
        EXPECT_GE(row, 0) << label;
        return change_option(state, row, step, cameras);
    };
    // The settings panel stays at its single row even when split screen is on.
    EXPECT_EQ(option_rows(state, OptionPanel::settings, true, cameras),
              (OptionRows{{"Transmission", "AT"}}));
    EXPECT_EQ(options(false).front(), (OptionRows::value_type{"Transmission", "AT"}));
    EXPECT_EQ(shown(options(false), "Music"), "ON");
    EXPECT_EQ(row_named(options(false), "2P split"), -1) << "only in split screen";
    EXPECT_EQ(shown(options(true), "2P split"), "Horizontal");

    change("Transmission", -1);
    EXPECT_FALSE(state.automatic_gearbox);
    EXPECT_EQ(shown(options(false), "Transmission"), "MT");
    change("Transmission", 1);
    EXPECT_TRUE(state.automatic_gearbox);
    for (const char* label : {"Music", "Vibration", "Display"}) {
        change(label, 1);
        EXPECT_EQ(shown(options(false), label), "OFF") << label;
    }

    // The camera row skips the replay view and wraps from the last custom camera to chase.
    state.live_camera_mode = 4;
    // From 4 the step passes over 5, the replay view, and lands on 6, the mode shared by the
    // custom cameras. custom_camera then tells them apart by id: 7 first, and the next step
    // changes only the id, to 9. One more step leaves the list's end and returns to mode 0. The
    // true result tells the caller that the camera changed.
    EXPECT_TRUE(change("Camera", 1));
    EXPECT_EQ(state.live_camera_mode, 6);
    EXPECT_EQ(state.custom_camera, 7);
    EXPECT_EQ(shown(options(false), "Camera"), "Low");
    change("Camera", 1);
    EXPECT_EQ(state.custom_camera, 9);
    change("Camera", 1);
    EXPECT_EQ(state.live_camera_mode, 0);
    change("Camera", -1);
    EXPECT_EQ(state.custom_camera, 9);
    // Mode 5 has no place in the list to step from, so the result is the first choice and not the
    // neighbour 6.
    state.live_camera_mode = 5;  // not offered: the first choice
    change("Camera", 1);
    EXPECT_EQ(state.live_camera_mode, 0);

    // Split screen must be passed here, or the row would not be found. The preset's name and the
    // horizontal flag describe the same choice and have to change together.
    change("2P split", 1, true);
    EXPECT_EQ(state.split_preset, "vertical");
    EXPECT_FALSE(state.split_horizontal);
    EXPECT_EQ(shown(options(true), "2P split"), "Vertical");
}

}  // namespace
}  // namespace trov::race_screen
