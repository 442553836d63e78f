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

class ControlsSettings : public SettingsPageTest {
protected:
    std::string listed(const PadTarget& target, bool exact) {
        return settings::inputs(*app->input, 0, profile, target, exact);
    }
    void bind(const PadTarget& target, const InputSource& source) {
        profile.bindings.push_back({.target = target, .source = source});
    }

    Profile profile;
};

TEST_F(ControlsSettings, AWholeAxisListsBothHalvesMarkedAndAnExactHalfOnlyItsOwn) {
    bind(PadTarget::of(PadAxis::RX), axis(2));
    bind(PadTarget::of(PadAxis::RX, Half::Positive), key_source(SDL_SCANCODE_L));
    bind(PadTarget::of(PadAxis::RX, Half::Negative), key_source(SDL_SCANCODE_J));
    bind(PadTarget::of(PadButton::Cross), key_source(SDL_SCANCODE_W));
    const std::string whole = app->input->describe(0, axis(2));
    const std::string right = app->input->describe(0, key_source(SDL_SCANCODE_L));
    const std::string left = app->input->describe(0, key_source(SDL_SCANCODE_J));
    EXPECT_EQ(listed(PadTarget::of(PadAxis::RX), false), whole + ", +" + right + ", -" + left);
    EXPECT_EQ(listed(PadTarget::of(PadAxis::RX), true), whole);
    EXPECT_EQ(listed(PadTarget::of(PadAxis::RX, Half::Negative), true), left);
    EXPECT_EQ(listed(PadTarget::of(PadButton::Cross), false),
              app->input->describe(0, key_source(SDL_SCANCODE_W)));
    EXPECT_EQ(listed(PadTarget::of(PadButton::Square), false), "");
}

TEST_F(ControlsSettings, AKeyboardPlayerShowsNothingInTheControllerColumn) {
    ControlsPage page;
    build(page);
    ASSERT_EQ(app->input->players[0].kind, DeviceKind::Keyboard);  // no pads here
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
    EXPECT_FALSE(
        app->input->bind_race(0, PadTarget::of(PadAxis::LX), key_source(SDL_SCANCODE_T), true));
    EXPECT_EQ(settings::refusal_text(true, PadTarget::of(PadAxis::LX)),
              "A button or key can't steer both ways: bind it to Steer left or Steer right.");
    build(page);
    EXPECT_EQ(row("Steer").value2, steer);
}

TEST_F(ControlsSettings, AnEditThatWouldReplaceAStoredCustomSetAsksFirst) {
    ControlsPage page;
    int edits = 0;
    ControlsPage::guard_edit(*app, tools, 0, false, [&edits] { ++edits; });
    EXPECT_EQ(edits, 1);  // nothing stored: at once
    app->input->bind(0, PadTarget::of(PadButton::Cross), key_source(SDL_SCANCODE_T), true);
    ASSERT_TRUE(app->input->is_custom(0));
    app->input->reset_bindings(0);
    ASSERT_TRUE(app->input->has_custom(0, false));
    ControlsPage::guard_edit(*app, tools, 0, false, [&edits] { ++edits; });
    EXPECT_EQ(edits, 1);
    ASSERT_TRUE(tools.confirm.is_open());
    EXPECT_EQ(tools.confirm.text,
              "Replace your custom menu buttons with the keyboard layout plus this change?");
    build(page);
    EXPECT_THAT(row("Menu buttons").value, "Keyboard layout");
}

TEST_F(ControlsSettings, TheOriginalLayoutNamesTheMenuButtonsEachRaceRowReads) {
    app->input->set_race_layout(0, "zv3");
    ControlsPage page;
    build(page);
    EXPECT_NE(find("Accelerate (Cross)"), nullptr);
    EXPECT_NE(find("Look back (L1, R3)"), nullptr);
    EXPECT_NE(find("Look left (Right stick X -)"), nullptr);
    settings::Row& overlay = row("Perf. overlay");  // R3 looks back here: nothing shows it
    EXPECT_EQ(overlay.value, "");
    EXPECT_EQ(overlay.value2, "");
}

}  // namespace
}  // namespace trov::test
