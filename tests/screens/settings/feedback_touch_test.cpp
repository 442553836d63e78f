/*
 * Drives the force feedback and touch settings pages against a running application, checking what
 * their rows show and what their callbacks change. A test sets the state first, then builds the
 * page into the fixture's tools, calls a row's callback and reads the result from the input state,
 * the touch controls or the saved configuration. The rumble tests need one step more: they pass
 * time to the page through after_build, in seconds, in place of real frames.
 */
#include <gmock/gmock.h>

#include "input/input_manager.h"
#include "screens/settings/pages/feedback_page.h"
#include "screens/settings/pages/touch_page.h"
#include "tests/screens/settings/page_fixture.h"

namespace trov::test {
namespace {

using settings::FeedbackPage;
using settings::TouchPage;

class FeedbackSettings : public SettingsPageTest {
protected:
    const ForceFeedbackConfig& forces() const {
        return app->input->feedback.force_feedback.config();
    }
    void set_forces(const ForceFeedbackConfig& forces) {
        app->input->feedback.force_feedback.set_config(forces);
    }
};

constexpr const char* kBelowTheSwitch[] = {
    "Trigger effects",       "Trigger resistance", "Throttle buzz",  "Wheel force feedback",
    "Wheel force",           "Wheel strength",     "Steering force", "Centring spring",
    "Understeer lightening", "Invert wheel force",
};

TEST_F(FeedbackSettings, TheSwitchesGreyTheRowsTheyCut) {
    FeedbackPage page;
    // The settings go in before the build, because a row's enabled flag is a plain field filled in
    // while the page builds.
    set_forces({.enabled = false});
    build(page);
    for (const char* label : kBelowTheSwitch) {
        EXPECT_FALSE(row(label).enabled) << label;
    }
    // The main switch keeps its default here, so the grey rows come from the trigger switch and
    // the wheel mode. Wheel strength must stay usable, which shows that neither greys the whole
    // list.
    set_forces({.triggers = false, .wheel_mode = "zv3"});
    build(page);
    EXPECT_FALSE(row("Trigger resistance").enabled);
    EXPECT_FALSE(row("Throttle buzz").enabled);
    EXPECT_FALSE(row("Understeer lightening").enabled);
    EXPECT_TRUE(row("Wheel strength").enabled);
    EXPECT_EQ(row("Centring spring").help,
              "A plain spring at every speed, as a wheel's own (ZV3 sends none), 0% for the force "
              "alone.");
}

TEST_F(FeedbackSettings, AChangeKeepsEveryOtherFieldAsShown) {
    FeedbackPage page;
    set_forces({.invert = true, .strength = 1.5f});
    build(page);
    row("Throttle buzz").on_change(1);
    // Starts from the defaults and repeats the two stored values, so comparing whole structs
    // catches a callback that resets a field it was not asked to change.
    ForceFeedbackConfig expected;
    expected.strength = 1.5f;
    expected.invert = true;
    expected.throttle_buzz = 0.55f;
    EXPECT_EQ(forces().throttle_buzz, 0.55f);
    EXPECT_EQ(forces(), expected);
    row("Rumble").on_change(1);
    // The step back must start from the new rumble choice, so the row is built again before it is
    // moved.
    build(page);
    row("Rumble").on_change(-1);
    EXPECT_EQ(app->input->players[0].rumble, "auto");
    EXPECT_EQ(key("ffb", "throttle_buzz").substr(0, 4), "0.55");
}

TEST_F(FeedbackSettings, ATestCutShortStillEndsTheRumble) {
    // Held by pointer so that the page can be destroyed while the rumble is still running.
    auto page = std::make_unique<FeedbackPage>();
    build(*page);
    row("Test rumble").on_activate();
    page->after_build(*app, tools, 0.1);
    EXPECT_EQ(app->input->players[0].rumble_request.large, 200);
    page.reset();
    EXPECT_EQ(app->input->players[0].rumble_request.large, 0);
    EXPECT_EQ(app->input->players[0].rumble_request.small, 0);
}

TEST_F(FeedbackSettings, TheTestRunsHalfASecond) {
    FeedbackPage page;
    build(page);
    row("Test rumble").on_activate();
    // 29 frames make 29/60, about 0.483 s, so the rumble still runs; the 2/60 added below bring it
    // to about 0.517 s, past the half second.
    for (int frame = 0; frame < 29; ++frame) {
        page.after_build(*app, tools, 1.0 / 60);
    }
    EXPECT_EQ(app->input->players[0].rumble_request.small, 200);
    page.after_build(*app, tools, 2.0 / 60);
    EXPECT_EQ(app->input->players[0].rumble_request.small, 0);
}

TEST_F(FeedbackSettings, TheOtherPlayersTestEndsTheFirstOnesRumble) {
    FeedbackPage page;
    build(page);
    std::vector<std::function<void()>> tests;
    // Both players' rows carry the same label and row() returns the first match, so the callbacks
    // are collected by hand.
    for (const settings::Row& each : tools.rows.rows) {
        if (each.label == "Test rumble") {
            tests.push_back(each.on_activate);
        }
    }
    ASSERT_EQ(tests.size(), 2u);
    tests[0]();
    page.after_build(*app, tools, 0.1);
    tests[1]();
    page.after_build(*app, tools, 0.1);
    EXPECT_EQ(app->input->players[0].rumble_request.large, 0);
    EXPECT_EQ(app->input->players[1].rumble_request.large, 200);
}

class TouchSettings : public SettingsPageTest {};

TEST_F(TouchSettings, AChangeKeepsTheMovedControlsAndOnADesktopTheRowsAreGreyButWork) {
    // The placement and the tilt range differ from what the controls held, so a page that wrote
    // back defaults would fail the comparison with this copy.
    TouchConfig moved = app->touch.controls.config;
    TouchPlacement placement;
    placement.anchor = TouchPlacement::Anchor::left;
    moved.set_placement("drive.gas", placement);
    moved.tilt_range = 33;
    app->touch.controls.configure(moved);
    TouchPage page;
    build(page);
    EXPECT_EQ(row("Tilt range").value, "33 deg");
    EXPECT_EQ(row("Customize layout...").value, "Custom");
    EXPECT_TRUE(row("Size").dimmed);
    EXPECT_EQ(row("Size").value, "100%");
    row("Tilt range").on_change(1);
    EXPECT_EQ(app->touch.controls.config.tilt_range, 34);
    EXPECT_EQ(app->touch.controls.config.placements, moved.placements);
    EXPECT_EQ(row("On this computer").value, "Only used with a touchscreen");
}

}  // namespace
}  // namespace trov::test
