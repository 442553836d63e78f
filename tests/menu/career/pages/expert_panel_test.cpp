/*
 * Checks the expert panel on race entry pages: when it shows, how taps and keys reach it, and how
 * the chosen rules are put into words. The fixture starts a career and opens an entry page; the
 * panel then depends on the global expert mode and reports changes through menu_state(). The text
 * functions read the session's expert settings, so the wording can be tested without touching the
 * panel.
 */
#include <gmock/gmock.h>

#include "game/options/career_options.h"
#include "menu/career/career_menu_state.h"
#include "menu/career/pages/expert_panel.h"
#include "menu/career/zv_mode_session.h"
#include "tests/menu/career/sample_career.h"
#include "tests/menu/played_menu.h"

namespace trov::game::zv_menu {
namespace {

using testing::StartsWith;

sample::MenuSetWriter entry_menu() {
    sample::MenuSetWriter set("test");
    menu::flow::list_page(set, 1);
    set.bare_page("r/beginner/sun_entry", {100, 300, 300, 100}).finish("go", "", "go_race");
    return set;
}

class ExpertPanel : public testing::Test {
protected:
    // Members are initialised in declaration order, so the career is running before the body opens
    // the page.
    ExpertPanel() : menu(entry_menu()), session(&career.start()) {
        menu.controller.open("r/beginner/sun_entry");
        menu.settle();
    }

    // Expert mode is global and outlives the fixture; left on, it would make the first checks of
    // another test fail.
    ~ExpertPanel() override { set_expert_mode(false); }

    test::SampleCareer career;
    menu::flow::PlayedMenu menu;
    ZvModeSession* session = nullptr;
};

TEST_F(ExpertPanel, ShowsOnEntryPagesInExpertModeOnly) {
    EXPECT_FALSE(expert_panel_shown(menu.controller));
    EXPECT_EQ(expert_panel_tap(menu.controller, 100, 70), 0);
    EXPECT_EQ(arcade_expert_text(false), "");
    set_expert_mode(true);
    EXPECT_TRUE(expert_panel_shown(menu.controller));
    // A tap at height 40 misses the panel and changes nothing. One at 57 hits it, returns 1, marks
    // the change and queues a sound.
    EXPECT_EQ(expert_panel_tap(menu.controller, 100, 40), 0);
    EXPECT_FALSE(menu_state().expert_changed);
    EXPECT_EQ(expert_panel_tap(menu.controller, 100, 57), 1);
    EXPECT_TRUE(menu_state().expert_changed);
    EXPECT_THAT(menu_state().event_sounds, testing::ElementsAre("ok"));
    // Cleared so that the next check sees the effect of the key and not that of the tap.
    menu_state().expert_changed = false;
    expert_panel_key(menu.controller, 0x080);
    EXPECT_TRUE(menu_state().expert_changed);
}

TEST_F(ExpertPanel, TheLinesSayWhatTheRulesDo) {
    set_expert_mode(true);
    // With no rule changed the line says so, instead of listing defaults.
    EXPECT_EQ(arcade_expert_text(false), "Expert: original rules (SELECT)");
    session->mode.state.expert = {
        .race_length = 2, .tire_wear = 3, .opponents = 1, .catch_up = false};
    EXPECT_EQ(arcade_expert_text(false),
              "Expert: 2x laps, 1 opponent, tire wear 3x, no catch-up (SELECT)");
    // Passing true leaves the opponents out, although the setting is still 1.
    EXPECT_EQ(arcade_expert_text(true), "Expert: 2x laps, tire wear 3x, no catch-up (SELECT)");
    const std::string line = expert_panel_text(session->mode, "G_e_sun_0001");
    EXPECT_THAT(line, StartsWith("Expert: "));
    // Matches both "1 opponent" and a plural, so the test does not depend on the event's field
    // size.
    EXPECT_THAT(line, testing::HasSubstr(" opponent"));
    EXPECT_THAT(line, testing::EndsWith("no catch-up (SELECT)"));
    // An unknown event has no laps, opponents or wear to describe, so only the catch-up rule
    // remains.
    EXPECT_EQ(expert_panel_text(session->mode, "no such event"), "Expert: no catch-up (SELECT)");
}

}  // namespace
}  // namespace trov::game::zv_menu
