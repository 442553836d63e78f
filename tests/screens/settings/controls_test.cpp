/*
 * Checks the controls settings: the names given to pad targets and devices, the inputs listed
 * beside each action, and the rows that choose a device or a layout. Some cases call the text and
 * list helpers with made-up data; the others build the page for an application without pads and
 * compare its rows with the live bindings. Edits go through a capture or a guard before they reach
 * the bindings. Stored custom sets outlive a switch to a built-in layout, and several tests depend
 * on that difference between stored and in use.
 */
#include <gmock/gmock.h>

#include <SDL3/SDL_events.h>

#include "input/input_manager.h"
#include "screens/settings/pages/controls_page.h"
#include "tests/screens/settings/page_fixture.h"

namespace trov::test {
namespace {

using settings::ControlsPage;
using settings::InputCapture;
using Half = InputSource::Half;

InputSource key_source(SDL_Scancode code) {
    return {.kind = InputSource::Kind::Key, .index = code};
}

// Without a half the source is the whole axis, which can drive a target both ways; with one it
// counts as a single direction.
InputSource axis(int index, Half half = Half::None) {
    return {.kind = InputSource::Kind::GamepadAxis, .index = index, .half = half};
}

TEST(ControlsNames, AxesNameTheirHalvesAndButtonsTheirOwnNames) {
    EXPECT_EQ(settings::target_name(PadTarget::of(PadAxis::LX)), "Left stick X");
    EXPECT_EQ(settings::target_name(PadTarget::of(PadAxis::RX, Half::Negative)), "Right stick X -");
    EXPECT_EQ(settings::target_name(PadTarget::of(PadAxis::RY, Half::Positive)), "Right stick Y +");
    EXPECT_EQ(settings::target_name(PadTarget::of(PadButton::Cross)),
              pad_button_name(PadButton::Cross));
}

// values holds what is stored and texts what is shown, entry by entry, and index is the current
// choice's place in both. The order is auto, each connected name once, a saved device that is
// away, then the keyboard.
TEST(ControlsDevices, EachDeviceOnceASavedOneKeptAndTheKeyboardWhenThereIsOne) {
    using Texts = std::vector<std::string>;
    struct Case {
        const char* what;
        Texts connected;
        std::string current;
        bool keyboard;
        bool on_keyboard;
        Texts values;
        Texts texts;
        int index;
    };
    // The keyboard entry appears when a keyboard is reported or when it is already the choice, so
    // the current setting always has an entry to stand on. "(not connected)" is added to an absent
    // device once the player has fallen back to the keyboard; while a controller still drives, the
    // name stands alone.
    const Case cases[] = {
        {"two pads of one name give one entry",
         {"Pad", "Wheel", "Pad"},
         "auto",
         true,
         false,
         {"auto", "Pad", "Wheel", "keyboard"},
         {"Auto: Pad", "Pad", "Wheel", "Keyboard only"},
         0},
        {"a saved wheel that is away, while the player has fallen back to the keyboard",
         {"Pad"},
         "Gone Wheel",
         true,
         true,
         {"auto", "Pad", "Gone Wheel", "keyboard"},
         {"Auto: Pad", "Pad", "Gone Wheel (not connected)", "Keyboard only"},
         2},
        {"the same wheel while a controller still drives",
         {"Pad"},
         "Gone Wheel",
         true,
         false,
         {"auto", "Pad", "Gone Wheel", "keyboard"},
         {"Auto: Pad", "Pad", "Gone Wheel", "Keyboard only"},
         2},
        {"no keyboard and no device", {}, "auto", false, true, {"auto"}, {"Auto: Pad"}, 0},
        {"the keyboard chosen, though none is reported",
         {},
         "keyboard",
         false,
         true,
         {"auto", "keyboard"},
         {"Auto: Pad", "Keyboard only"},
         1},
        {"a connected device chosen is not listed twice",
         {"Pad"},
         "Pad",
         false,
         false,
         {"auto", "Pad"},
         {"Auto: Pad", "Pad"},
         1},
    };
    for (const Case& c : cases) {
        // "Pad" is passed as the name of the device that auto stands for, which is why "Auto: Pad"
        // appears even in the cases with nothing connected.
        const settings::DeviceChoices choices =
            settings::device_choices(c.connected, c.current, "Pad", c.keyboard, c.on_keyboard);
        EXPECT_EQ(choices.values, c.values) << c.what;
        EXPECT_EQ(choices.texts, c.texts) << c.what;
        EXPECT_EQ(choices.index, c.index) << c.what;
    }
}

class ControlsSettings : public SettingsPageTest {
protected:
    // Lists from the fixture's own profile, not from the application's bindings, so a test sees
    // just what it added with bind(). The application's input is passed along as well, for player
    // 0.
    std::string listed(const PadTarget& target, bool exact) {
        return settings::inputs(*app->input, 0, profile, target, exact);
    }
    void bind(const PadTarget& target, const InputSource& source) {
        profile.bindings.push_back({.target = target, .source = source});
    }

    Profile profile;
};

// Asked for the whole of RX, the list gives the stick first, then the key for + and the key for -,
// each marked with its sign. An exact request drops the entries bound to another half: the whole
// axis gives the stick alone, the negative half gives J without a mark.
TEST_F(ControlsSettings, AWholeAxisListsBothHalvesMarkedAndAnExactHalfOnlyItsOwn) {
    bind(PadTarget::of(PadAxis::RX), axis(2));
    bind(PadTarget::of(PadAxis::RX, Half::Positive), key_source(SDL_SCANCODE_L));
    bind(PadTarget::of(PadAxis::RX, Half::Negative), key_source(SDL_SCANCODE_J));
    bind(PadTarget::of(PadButton::Cross), key_source(SDL_SCANCODE_W));
    // The expected names come from describe(), so the test checks order and marks and doesn't
    // depend on how a key or an axis is worded.
    const std::string whole = app->input->bindings.describe(0, axis(2));
    const std::string right = app->input->bindings.describe(0, key_source(SDL_SCANCODE_L));
    const std::string left = app->input->bindings.describe(0, key_source(SDL_SCANCODE_J));
    EXPECT_EQ(listed(PadTarget::of(PadAxis::RX), false), whole + ", +" + right + ", -" + left);
    EXPECT_EQ(listed(PadTarget::of(PadAxis::RX), true), whole);
    EXPECT_EQ(listed(PadTarget::of(PadAxis::RX, Half::Negative), true), left);
    EXPECT_EQ(listed(PadTarget::of(PadButton::Cross), false),
              app->input->bindings.describe(0, key_source(SDL_SCANCODE_W)));
    EXPECT_EQ(listed(PadTarget::of(PadButton::Square), false), "");
}

TEST_F(ControlsSettings, AKeyboardPlayerShowsNothingInTheControllerColumn) {
    ControlsPage page;
    build(page);
    ASSERT_EQ(app->input->players[0].kind, DeviceKind::Keyboard);  // no pads here
    // value is the controller column and value2 the keyboard column; a keyboard player has text in
    // the second one alone.
    settings::Row& accelerate = row("Accelerate");
    EXPECT_EQ(accelerate.value, "");
    EXPECT_NE(accelerate.value2, "");
}

TEST_F(ControlsSettings, EscapeDuringACaptureBindsNothingAndAStickNeedsTwoWays) {
    ControlsPage page;
    build(page);
    const std::string before = row("Accelerate").value2;
    row("Accelerate").on_activate();
    InputCapture& capture = tools.capture;
    ASSERT_EQ(capture.state, InputCapture::State::releasing);
    // Activating the row leaves the capture in releasing, and one update with nothing held moves
    // it to listening. Escape is sent in that state, where it ends the capture instead of becoming
    // the binding.
    capture.update(*app, tools.notice, 0);
    ASSERT_EQ(capture.state, InputCapture::State::listening);
    SDL_Event escape{};
    escape.type = SDL_EVENT_KEY_DOWN;
    escape.key.key = SDLK_ESCAPE;
    capture.on_event(*app, escape);
    EXPECT_EQ(capture.state, InputCapture::State::none);
    build(page);
    EXPECT_EQ(row("Accelerate").value2, before);

    // A key on the whole steering axis is refused, and the old binding stays.
    const std::string steer = row("Steer").value2;
    // LX without a half needs an input that goes both ways and a key has one, so bind_race returns
    // false. The row is compared after a new build to show that the refusal left the bindings as
    // they were.
    EXPECT_FALSE(app->input->bindings.bind_race(0, PadTarget::of(PadAxis::LX),
                                                key_source(SDL_SCANCODE_T), true));
    EXPECT_EQ(settings::refusal_text(true, PadTarget::of(PadAxis::LX)),
              "A button or key can't steer both ways: bind it to Steer left or Steer right.");
    build(page);
    EXPECT_EQ(row("Steer").value2, steer);
}

TEST_F(ControlsSettings, AnEditThatWouldReplaceAStoredCustomSetAsksFirst) {
    ControlsPage page;
    int edits = 0;
    // guard_edit runs the edit straight away when no custom set would be lost; otherwise it opens
    // a question and holds the edit back. The counter shows which of the two happened.
    ControlsPage::guard_edit(*app, tools, 0, false, [&edits] { ++edits; });
    EXPECT_EQ(edits, 1);  // nothing stored: at once
    app->input->bindings.bind(0, PadTarget::of(PadButton::Cross), key_source(SDL_SCANCODE_T), true);
    ASSERT_TRUE(app->input->bindings.is_custom(0));
    // The reset returns to the keyboard layout but keeps the custom set stored: has_custom is
    // still true, though the set is no longer in use. That is the state in which an edit would
    // overwrite it.
    app->input->bindings.reset_bindings(0);
    ASSERT_TRUE(app->input->bindings.has_custom(0, false));
    ControlsPage::guard_edit(*app, tools, 0, false, [&edits] { ++edits; });
    // Still 1: the second edit waits for the answer.
    EXPECT_EQ(edits, 1);
    ASSERT_TRUE(tools.question.is_open());
    EXPECT_EQ(tools.question.text(),
              "Replace your custom menu buttons with the keyboard layout plus this change?");
    build(page);
    EXPECT_THAT(row("Menu buttons").value, "Keyboard layout");
}

TEST_F(ControlsSettings, TheOriginalLayoutNamesTheMenuButtonsEachRaceRowReads) {
    app->input->bindings.set_race_layout(0, "zv3");
    ControlsPage page;
    build(page);
    // In this layout the label itself carries the pad buttons that the action reads, so finding
    // the row by its full label is the check.
    EXPECT_NE(find("Accelerate (Cross)"), nullptr);
    EXPECT_NE(find("Look back (L1, R3)"), nullptr);
    EXPECT_NE(find("Look left (Right stick X -)"), nullptr);
    settings::Row& overlay = row("Perf. overlay");  // R3 looks back here: nothing shows it
    EXPECT_EQ(overlay.value, "");
    EXPECT_EQ(overlay.value2, "");
}

TEST_F(ControlsSettings, TheControllerRowShowsThePlayersDeviceAndWritesTheChosenOne) {
    app->input->devices.set_device_filter(1, "Gone Wheel");
    ControlsPage page;
    build(page);
    // Both players have a row with this label, so a lookup by label can't tell them apart; they
    // are collected in order, player 0 first. The pointers lead into the row list and are used
    // before it is built again.
    std::vector<settings::Row*> controllers;
    for (settings::Row& row : tools.rows.rows) {
        if (row.label == "Controller") {
            controllers.push_back(&row);
        }
    }
    ASSERT_EQ(controllers.size(), 2u);
    ASSERT_EQ(app->input->players[1].kind, DeviceKind::Keyboard);
    EXPECT_EQ(controllers[0]->value, "Auto: " + app->input->devices.device_name(0));
    EXPECT_EQ(controllers[1]->value, "Gone Wheel (not connected)");
    // The away wheel stands right after auto, so one step back reaches auto. Player index 1 is
    // stored under "player2".
    controllers[1]->on_change(-1);
    EXPECT_EQ(key("player2", "controller"), "auto");
}

// The entries are Modern, ZV3 original and, once a custom set is stored, Custom. Steps stop at the
// last entry and don't wrap round.
TEST_F(ControlsSettings, StoredCustomRaceControlsAddACustomEntryThatTakesThemBack) {
    ControlsPage page;
    build(page);
    EXPECT_EQ(row("Race controls").value, "Modern");
    EXPECT_FALSE(row("Race controls").help.ends_with("choose Custom to use it."));
    row("Race controls").on_change(1);
    build(page);
    EXPECT_EQ(row("Race controls").value, "ZV3 original");
    EXPECT_EQ(key("player1", "race"), "zv3");
    row("Race controls").on_change(1);  // nothing stored: no third entry to step onto
    build(page);
    EXPECT_EQ(row("Race controls").value, "ZV3 original");

    ASSERT_TRUE(app->input->bindings.bind_race(0, PadTarget::of(PadButton::Cross),
                                               key_source(SDL_SCANCODE_T), true));
    build(page);
    ASSERT_TRUE(app->input->bindings.is_race_custom(0));
    EXPECT_EQ(row("Race controls").value, "Custom");
    EXPECT_EQ(row("Race controls").help,
              "Custom race controls are in use (below). Modern or ZV3 original keeps them for "
              "later.");
    // Two steps back from Custom (2) land on Modern (0). The custom set stays stored, so the entry
    // remains and two steps forward bring it back into use.
    row("Race controls").on_change(-2);
    build(page);
    EXPECT_FALSE(app->input->bindings.is_race_custom(0));
    EXPECT_EQ(row("Race controls").value, "Modern");
    EXPECT_TRUE(
        row("Race controls").help.ends_with(" Your custom set is kept: choose Custom to use it."));
    row("Race controls").on_change(2);
    EXPECT_TRUE(app->input->bindings.is_race_custom(0)) << "Custom takes the kept set back";
}

}  // namespace
}  // namespace trov::test
