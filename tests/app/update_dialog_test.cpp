/*
 * Drives the update dialog through its opening, pad input, pointer events and drawing, and looks
 * at the state it leaves. Opening picks the kind of prompt and the first focus, drawing lays out
 * the button rectangles, and pointer events are matched against those, so a test must draw before
 * it clicks. The state is one object for the whole process, which the base fixture resets around
 * each test. Links are not opened in these runs but logged, and the tests read them there.
 */
#include <SDL3/SDL_events.h>
#include <gmock/gmock.h>

#include "app/ui/ui.h"
#include "core/process/environment.h"
#include "tests/app/update_fixture.h"
#include "tests/support/log_capture.h"
#include "tests/support/menu_presses.h"
#include "tests/support/project_paths.h"

namespace trov::test {
namespace {

using testing::HasSubstr;
using enum PadButton;

constexpr const char* kRelease = "https://example.invalid/r/download/v1/{asset}";

class UpdateDialog : public UpdateTest {
protected:
    // The tests run as version 0.9.5, so 1.0.0 counts as newer. No minimum is set, which makes the
    // prompt an offer rather than a requirement.
    void SetUp() override {
        start({sample_disc_path()});
        state.latest = version(1, 0, 0);
        state.url = kRelease;
    }

    /// One frame of the dialog's own input with this button pressed.
    void press(PadButton button) {
        // The input stays on the application after the call, so the button still counts as held
        // until a test replaces it.
        app->menu_input = pressing(pad_bit(button), pad_bit(button));
        state.dialog_update(*app);
    }

    void draw() { state.dialog_render(*app->ui); }

    // SDL_Event is a union, so the position has to go into the member that belongs to the event
    // type.
    static SDL_Event mouse(SDL_EventType type, float x, float y) {
        SDL_Event event{};
        event.type = type;
        if (type == SDL_EVENT_MOUSE_MOTION) {
            event.motion.x = x;
            event.motion.y = y;
        } else {
            event.button.button = SDL_BUTTON_LEFT;
            event.button.x = x;
            event.button.y = y;
        }
        return event;
    }

    // Presses on one button, moves, and lets go on the other; the same rectangle twice makes an
    // ordinary click. The offset of 2 puts the point inside the button rather than on its corner.
    void click(const UiRect& from, const UiRect& to) {
        state.dialog_event(*app, mouse(SDL_EVENT_MOUSE_BUTTON_DOWN, from.x + 2, from.y + 2));
        state.dialog_event(*app, mouse(SDL_EVENT_MOUSE_MOTION, to.x + 2, to.y + 2));
        state.dialog_event(*app, mouse(SDL_EVENT_MOUSE_BUTTON_UP, to.x + 2, to.y + 2));
    }
};

TEST_F(UpdateDialog, ArrowsMoveBetweenTheButtonsAndLaterRemembersTheVersion) {
    state.open_dialog();
    EXPECT_EQ(state.prompt_kind, net::UpdatePrompt::offered);
    // Focus 0 is the download, 1 is later and 2 is the notes below them. Right has nowhere to go
    // from the notes, and up leads from there to the download, even when later was focused before.
    EXPECT_EQ(state.focus, 0);
    press(Right);
    EXPECT_EQ(state.focus, 1);
    press(Down);
    EXPECT_EQ(state.focus, 2);
    press(Right);
    EXPECT_EQ(state.focus, 2);
    press(Up);
    EXPECT_EQ(state.focus, 0);
    press(Right);
    press(Cross);
    EXPECT_FALSE(state.dialog_open);
    EXPECT_TRUE(state.wait_release);
    // The press that closed the dialog must not reach the screen below as well.
    EXPECT_TRUE(app->menu_input.swallowing());
    EXPECT_EQ(saved_config().get_or("online", "update_dismissed"), "1.0.0");

    // The dialog keeps the input until the button is let go.
    state.dialog_update(*app);
    EXPECT_TRUE(state.wait_release);
    app->menu_input = {};
    state.dialog_update(*app);
    EXPECT_FALSE(state.wait_release);

    // The dismissed version no longer raises the dialog by itself, but opening it by hand still
    // works.
    state.update_due();
    EXPECT_FALSE(state.due);
    state.open_dialog();
    EXPECT_TRUE(state.dialog_open);
}

TEST_F(UpdateDialog, CancelDismissesAndDownloadDoesNot) {
    LogCapture log;
    state.open_dialog();
    press(Circle);
    EXPECT_FALSE(state.dialog_open);
    EXPECT_EQ(state.dismissed, version(1, 0, 0));

    // Circle is still held from the first half, so the wait is cleared by hand before the second
    // opening.
    state.dismissed = {};
    state.wait_release = false;
    state.open_dialog();
    press(Start);
    EXPECT_FALSE(state.dialog_open);
    EXPECT_EQ(state.dismissed, version(0, 0, 0));
    EXPECT_THAT(log.text(),
                HasSubstr("Windowless run: not opening "
                          "https://example.invalid/r/download/v1/trov-linux-x86_64.tar.gz"));
}

TEST_F(UpdateDialog, UnderALauncherOnlyInforms) {
    state.launcher = true;
    // Under a launcher a mere offer does not open; a required update does, with later as its one
    // button and so the first focus.
    state.open_dialog(net::UpdatePrompt::offered);
    EXPECT_FALSE(state.dialog_open);
    state.min_online = version(0, 9, 6);
    state.open_dialog(net::UpdatePrompt::required);
    EXPECT_EQ(state.focus, 1);
    for (const PadButton button : {Left, Right, Down}) {
        press(button);
        EXPECT_EQ(state.focus, 1);
    }
    draw();
    EXPECT_EQ(state.download_rect.w, 0);
    EXPECT_EQ(state.notes_rect.w, 0);
    // The one button fills the panel: 340 less a padding of 14 on both sides is 312. Buttons that
    // are not offered have zero width.
    EXPECT_EQ(state.later_rect.w, 340 - 2 * 14);
}

TEST_F(UpdateDialog, WithoutALinkItOnlyInforms) {
    state.url.clear();
    state.open_dialog();
    ASSERT_TRUE(state.dialog_open);
    EXPECT_EQ(state.focus, 1);
    press(Left);
    EXPECT_EQ(state.focus, 1);
    draw();
    EXPECT_EQ(state.download_rect.w, 0);
    EXPECT_EQ(state.later_rect.w, 340 - 2 * 14);
}

TEST_F(UpdateDialog, PointersActOnTheButtonTheyWentDownAndCameUpOn) {
    LogCapture log;
    state.open_dialog();
    draw();
    // Copied while the dialog is open, so the last check can still point to where the button was.
    const UiRect later = state.later_rect;
    const UiRect download = state.download_rect;
    const UiRect notes = state.notes_rect;

    // Going down on one button and up on another triggers neither.
    click(later, download);
    EXPECT_TRUE(state.dialog_open);
    state.dialog_event(*app, mouse(SDL_EVENT_MOUSE_MOTION, notes.x + 2, notes.y + 2));
    EXPECT_EQ(state.focus, 2);
    press(Cross);
    EXPECT_TRUE(state.dialog_open);
    // The line break ends the match after the notes address; without it the longer download link
    // would match too.
    EXPECT_THAT(log.text(), HasSubstr("Windowless run: not opening https://example.invalid/r\n"));

    click(later, later);
    EXPECT_FALSE(state.dialog_open);
    EXPECT_EQ(state.dismissed, version(1, 0, 0));
    // Drawing the closed dialog must leave nothing to click.
    draw();
    EXPECT_FALSE(state.dialog_clickable(later.x + 2, later.y + 2));
}

TEST_F(UpdateDialog, ThePanelFitsTheCanvas) {
    state.open_dialog();
    Ui& ui = *app->ui;
    struct Case {
        float width;
        bool touch;
        float panel;
    };
    // The panel is 340 wide, or 440 for touch, and a narrow canvas shrinks it: 300 leaves 268, a
    // margin of 16 on both sides. Its first button then starts at 16 + 14 = 30.
    for (const Case c : {Case{640, false, 340}, Case{640, true, 440}, Case{300, false, 268}}) {
        ui.width = c.width;
        ui.touch = c.touch;
        draw();
        const float padding = c.touch ? 18 : 14;
        EXPECT_EQ(state.download_rect.x, std::floor((c.width - c.panel) / 2) + padding);
        EXPECT_EQ(state.later_rect.x + state.later_rect.w - state.download_rect.x,
                  c.panel - 2 * padding);
    }
    ui.width = 640;
    ui.touch = false;

    // Without a separate notes page there are two buttons, and down does nothing.
    state.url = "https://example.invalid/r";
    draw();
    EXPECT_EQ(state.notes_rect.w, 0);
    press(Down);
    EXPECT_EQ(state.focus, 0);
}

TEST_F(UpdateDialog, ARequiredUpdateNamesWhatOnlinePlayNeeds) {
    state.latest = version(1, 2, 0);
    state.min_online = version(0, 9, 6);
    state.open_dialog();
    // Version 0.9.5 is below both numbers, and the requirement wins over the offer. The version
    // shown is still the latest, not the minimum.
    EXPECT_EQ(state.prompt_kind, net::UpdatePrompt::required);
    EXPECT_EQ(state.shown, version(1, 2, 0));
    EXPECT_FALSE(state.due);
}

TEST_F(UpdateDialog, OpensByItselfOverTheHubAndHoldsTheScreenBelow) {
    LogCapture log;
    state.update_due();
    ASSERT_TRUE(state.due);
    // Becoming due only marks the dialog; the next frame opens it.
    frame();
    EXPECT_TRUE(state.dialog_open);
    EXPECT_THAT(log.text(), HasSubstr("Update dialog: update available"));

    // The hub would quit on Triangle; the dialog takes it as its cancel.
    app->menu_input = pressing(pad_bit(Triangle), pad_bit(Triangle));
    // The dialog has to see the input before the frame does, or Triangle would reach the hub.
    state.dialog_update(*app);
    frame();
    EXPECT_FALSE(state.dialog_open);
    EXPECT_FALSE(app->quitting());
    state.update_due();
    frame();
    EXPECT_FALSE(state.dialog_open);
}

}  // namespace
}  // namespace trov::test
