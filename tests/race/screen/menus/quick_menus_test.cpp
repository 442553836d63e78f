// The race screen's quick menus on the sample disc's pages: what opens, and what the choices ask.

#include <gtest/gtest.h>

#include <algorithm>

#include "app/ui/input/menu_input.h"
#include "race/menus/common/menu_time.h"
#include "race/screen/menus/quick_menus.h"
#include "tests/race/pictures/canvas.h"
#include "tests/support/log_capture.h"
#include "text/game_fonts.h"

namespace trov::race_screen {
namespace {

using Kind = QuickCommand::Kind;

class QuickMenusTest : public testing::Test {
protected:
    void SetUp() override { fonts_.load(race::test::sample_vfs(), canvas_.renderer()); }

    QuickMenuOpen time_trial() {
        QuickMenuOpen open;
        open.vfs = &race::test::sample_vfs();
        open.renderer = canvas_.renderer();
        open.fonts = &fonts_;
        open.kind = race::RunKind::free_run;
        open.rows = {{"Me", "1'02.000", true, 0, {}}};
        return open;
    }

    /// Runs the menu for a second of frames, giving the first command.
    QuickCommand run(QuickMenus& menus) {
        for (int frame = 0; frame < 60; ++frame) {
            if (const QuickCommand command = menus.update(0, 1.0 / 60);
                command.kind != Kind::none || menus.quick_menu_state != 0) {
                return command;
            }
        }
        return {};
    }

    race::test::Canvas canvas_;
    text::GameFonts fonts_;
};

TEST_F(QuickMenusTest, AfterARunTheScriptedChoicesComeOneByOne) {
    QuickMenus menus;
    menus.items.replay = true;
    ASSERT_TRUE(menus.open_quick(time_trial()));
    EXPECT_TRUE(menus.quick_menu_shown);
    EXPECT_EQ(menus.quick_menu.rows.size(), 1u);

    menus.script = "replay+start";
    QuickCommand command = run(menus);
    EXPECT_EQ(command.kind, Kind::replay);
    EXPECT_TRUE(command.scripted);
    EXPECT_TRUE(command.stop_behind);
    EXPECT_TRUE(command.restore);
    EXPECT_FALSE(menus.quick_menu_shown);

    menus.replay_refused();
    command = run(menus);
    EXPECT_EQ(command.kind, Kind::start);
    EXPECT_FALSE(command.restore);
}

TEST_F(QuickMenusTest, PanelsAndDisabledItems) {
    QuickMenus menus;
    ASSERT_TRUE(menus.open_quick(time_trial()));
    const test::LogCapture log;
    menus.script = "save_replay";  // withheld without a replay
    EXPECT_EQ(run(menus).kind, Kind::none);
    EXPECT_NE(log.text().find("Quick menu: save_replay is disabled"), std::string::npos);
    const std::vector<std::string> sounds = menus.take_sounds();
    EXPECT_NE(std::find(sounds.begin(), sounds.end(), "disable"), sounds.end());

    menus.script = "records";
    const QuickCommand records = run(menus);
    EXPECT_EQ(records.kind, Kind::records);
    EXPECT_FALSE(records.stop_behind);

    OptionState options;
    const std::vector<CameraChoice> cameras = camera_choices({});
    menus.quick_menu_state = 2;
    MenuInput right;
    right.pressed = pad_bit(PadButton::Right);
    menus.update_panel(right, options, cameras, false);
    EXPECT_FALSE(options.automatic_gearbox);
    MenuInput back;
    back.pressed = pad_bit(PadButton::Circle);
    menus.update_panel(back, options, cameras, false);
    EXPECT_EQ(menus.quick_menu_state, 0);
}

TEST_F(QuickMenusTest, APreRaceListHasBlankTimesAndLaps) {
    QuickMenus menus;
    QuickMenuOpen open = time_trial();
    open.run = {.from_menu = true, .has_field = true, .mode = "go_race"};
    open.kind = race::RunKind::career_race;
    open.laps = 3;
    open.rows.push_back({"Rival", "1'01.000", false, 0, {}});
    ASSERT_TRUE(menus.open_prerace(open));
    EXPECT_TRUE(menus.prerace_menu);
    ASSERT_EQ(menus.quick_menu.rows.size(), 2u);
    EXPECT_EQ(menus.quick_menu.rows[1].time, race::kBlankMenuTime);
    EXPECT_EQ(menus.quick_menu.marker_texts["qm_laps"], "3 Laps");
    EXPECT_TRUE(menus.kept_rows);
}

TEST_F(QuickMenusTest, WithoutAPageTheMenuIsNotShown) {
    QuickMenus menus;
    QuickMenuOpen open = time_trial();
    open.vfs = nullptr;
    const test::LogCapture log;
    EXPECT_FALSE(menus.open_quick(open));
    EXPECT_FALSE(menus.quick_menu_shown);
    EXPECT_NE(log.warnings().find("Quick menu: no page"), std::string::npos);
    EXPECT_FALSE(menus.open_prerace(open));
    EXPECT_FALSE(menus.prerace_menu);
}

}  // namespace
}  // namespace trov::race_screen
