/*
 * Exercises the touch controls without a screen: configuration text goes in, fingers are placed by
 * coordinates, and the resulting pad, actions and widget positions are read back. Helpers build
 * controls for a layout and aim fingers at the centre of a named group, so most tests need no
 * positions of their own. Finger calls only report contact; the pad changes at the next update,
 * which also moves the fade on.
 */
#include <gtest/gtest.h>

#include "core/documents/ini.h"
#include "core/maths/numeric.h"
#include "input/touch/touch_controls.h"

namespace trov {
namespace {

constexpr double kFrame = 1.0 / 60;

// The lines land inside the [touch] section, after the mode that turns the controls on.
TouchConfig config_from(const std::string& lines) {
    return TouchConfig::load(IniDocument::parse("[touch]\nmode=on\n" + lines));
}

TouchControls make(TouchLayout layout, const std::string& lines = "") {
    TouchControls controls;
    controls.configure(config_from(lines));
    controls.set_layout(layout);
    return controls;
}

// Looks the group up at the time of the call, so the finger lands correctly after a change of size
// or layout.
void touch(TouchControls& controls, std::string_view group, int id = 1) {
    const Vec2 at = controls.group_bounds(group).center();
    controls.finger_down(id, at.x, at.y, 1);
}

// Moves finger 1, which must already be down, and runs an update so that the pad can be read at
// once.
void slide(TouchControls& controls, std::string_view group) {
    const Vec2 at = controls.group_bounds(group).center();
    controls.finger_move(1, at.x, at.y, 1);
    controls.update(kFrame, 0);
}

TEST(TouchConfig, PlacementsAreReadAndWrittenBack) {
    // Commas and tabs separate words too, 3.14 is rounded to 3.1, and size 9 is limited to 2. A
    // position needs both a horizontal and a vertical part: "left 40" alone is dropped, while
    // "shown" survives without one.
    const std::pair<const char*, const char*> cases[] = {
        {"right 12.5 top 7", "right 12.5 top 7"},
        {"Centre,3.14\tbottom 2px size 9 hidden", "center 3.1 bottom 2 size 2.00 hidden"},
        {"left 40", ""},
        {"bottom 30 shown", "shown"},
        {"left nan bottom 1 size inf", ""},
    };
    for (const auto& [text, written] : cases) {
        EXPECT_EQ(TouchPlacement::parse(text).to_string(), written) << text;
    }
}

TEST(TouchConfig, SurvivesSavingAndDropsResetPlacements) {
    TouchConfig config = config_from(
        "steering=wheel\nopacity=nan\nsize=3\nlook=0\nleft_handed=1\npedals=Area\n"
        "drive.gas=left 40 bottom 30\nmenu.l1=hidden");
    // An unknown steering word and a NaN opacity fall back to their defaults, while a size of 3 is
    // cut to the limit of 1.6.
    EXPECT_EQ(config.steering, TouchSteering::drag);
    EXPECT_EQ(config.opacity, 0.5f);
    EXPECT_EQ(config.size, 1.6f);
    IniDocument doc;
    config.save(doc);
    EXPECT_EQ(TouchConfig::load(doc), config);

    config.reset_placements(TouchLayout::menu);
    // Saves into the document that still holds the old placement, so the save must remove the
    // stale key and not just leave it unwritten.
    config.save(doc);
    EXPECT_FALSE(doc.get("touch", "menu.l1"));
    EXPECT_EQ(doc.get("touch", "drive.gas"), "left 40 bottom 30");
}

TEST(TouchLayouts, TheMenuLayoutLeavesTheMiddleFree) {
    const TouchControls controls = make(TouchLayout::menu);
    EXPECT_EQ(controls.group_bounds("menu.dpad"), (UiRect{14, 238, 108, 108}));
    EXPECT_EQ(controls.widgets[1].center(), (Vec2{572, 326}));
    // The free area starts at the right edge of the d-pad, 14 + 108 = 122, and reaches the bottom
    // of the screen at 34 + 326 = 360.
    EXPECT_EQ(controls.safe_area(), (UiRect{122, 34, 397, 326}));
    // The box would overlap the d-pad, whose top is at 238, so it moves up until its lower edge,
    // 208 + 20 = 228, is 10 units clear.
    EXPECT_EQ(controls.clear_above({20, 300, 50, 20}), (UiRect{20, 208, 50, 20}));
}

TEST(TouchLayouts, PlacementsStayOnScreenAndMirrorForTheLeftHand) {
    EXPECT_EQ(make(TouchLayout::drive, "drive.gas=left 0 bottom 0").group_bounds("drive.gas"),
              (UiRect{0, 228, 62, 132}));

    TouchControls left = make(TouchLayout::drive, "left_handed=on");
    left.set_insets(40, 0, 0, 0);
    EXPECT_EQ(left.group_bounds("drive.gas").x, 44);
    EXPECT_LT(left.widgets[0].x, left.widgets[1].x);
    TouchConfig config = left.config;
    // The placement is worked out from a point on the mirrored, inset screen, and loading it must
    // bring the group's centre back to that point.
    config.set_placement("drive.gas", left.placement_at("drive.gas", 500, 100));
    left.configure(config);
    EXPECT_EQ(left.group_bounds("drive.gas").center(), (Vec2{500, 100}));
}

TEST(TouchLayouts, TheExtraButtonFindsRoomAtEverySize) {
    for (const char* size : {"size=0.6", "size=1", "size=1.3"}) {
        TouchControls controls = make(TouchLayout::drive, size);
        touch(controls, "drive.gas");
        // The gas finger is already down when the button is added, and it must keep its pedal.
        controls.set_extra_button(2, "N2O");
        touch(controls, "drive.extra", 2);
        controls.update(kFrame, 0);
        // Button number 2 sets bit 2, which is 4.
        EXPECT_EQ(controls.pad.extras, 4) << size;
        EXPECT_EQ(controls.pad.buttons, pad_bit(PadButton::Cross)) << size;
        const TouchWidget& extra = controls.widgets.back();
        for (const TouchWidget& other : controls.widgets) {
            // The extra button is the last widget, and no other may come within its own width of
            // its centre.
            EXPECT_TRUE(&other == &extra || !other.covers(extra.center(), extra.w)) << other.group;
        }
    }
}

TEST(TouchFingers, AQuickTapCountsForOneUpdate) {
    TouchControls controls = make(TouchLayout::menu);
    // The d-pad spans y 238 to 346, so 245 is near its top and means Up. Its centre, touched
    // later, presses nothing.
    controls.finger_down(1, 68, 245, 1);
    controls.finger_up(1);
    controls.update(kFrame, 0);
    EXPECT_EQ(controls.pad.buttons, pad_bit(PadButton::Up));
    touch(controls, "menu.dpad", 2);
    controls.update(kFrame, 0);
    EXPECT_EQ(controls.pad.buttons, 0);
}

TEST(TouchFingers, FingersSlideBetweenPedalsButNotOntoReverse) {
    TouchControls controls = make(TouchLayout::drive);
    controls.finger_down(1, 600, 345.9f, 1);
    controls.update(kFrame, 0);
    EXPECT_EQ(controls.pad.pressure_of(PadButton::Cross), 89);
    // The finger keeps the gas pedal while it is over reverse, but takes over the brake once it
    // gets there.
    slide(controls, "drive.reverse");
    EXPECT_EQ(controls.pad.pressure_of(PadButton::Cross), 255);
    slide(controls, "drive.brake");
    EXPECT_EQ(controls.pad.buttons, pad_bit(PadButton::Square));
}

TEST(TouchFingers, DraggingAndTiltingSteerAndTheSceneTurnsTheView) {
    TouchControls drag = make(TouchLayout::drive, "steering=drag");
    drag.finger_down(1, 150, 250, 1);
    // 44.8 units give half lock, so full lock takes 89.6. The large vertical movement has no
    // effect on steering.
    drag.finger_move(1, 150 - 44.8f, 10, 1);
    EXPECT_TRUE(drag.finger_down(2, 420, 150, 1));
    drag.finger_move(2, 420 + 96, 150, 1);
    drag.update(kFrame, 0);
    EXPECT_NEAR(drag.pad.axis_fine(PadAxis::LX), -0.5f, 1e-4);
    EXPECT_NEAR(drag.pad.axis_fine(PadAxis::RX), 1.0f, 1e-4);

    TouchControls tilt = make(TouchLayout::drive, "steering=tilt\nlook=off");
    // With looking around turned off, a finger on the empty scene is not claimed.
    EXPECT_FALSE(tilt.finger_down(1, 420, 150, 1));
    // A tilt of 0.02 is too small to steer, while a third of pi below gives full lock.
    tilt.update(kFrame, 0.02f);
    EXPECT_EQ(tilt.pad.axis_fine(PadAxis::LX), 0.0f);
    tilt.update(kFrame, -kPi / 3);
    EXPECT_EQ(tilt.pad.axis_fine(PadAxis::LX), -1.0f);
}

TEST(TouchFingers, FadedControlsOnlyWakeExceptForSave) {
    TouchControls controls = make(TouchLayout::photo);
    controls.set_fade(true);
    // Long enough for untouched controls to fade out completely.
    controls.update(3.7, 0);
    touch(controls, "photo.save");
    controls.update(0.2, 0);
    EXPECT_EQ(controls.pad.buttons, pad_bit(PadButton::Cross));
    // Saving works at once and leaves the controls faded; the back button touched next only wakes
    // them and is not pressed.
    EXPECT_EQ(controls.alpha, 0.0f);
    controls.finger_up(1);
    touch(controls, "photo.back");
    controls.update(0.2, 0);
    EXPECT_EQ(controls.pad.buttons, 0);
    EXPECT_EQ(controls.alpha, 1.0f);
}

TEST(TouchFingers, AFingerWhoseControlIsGoneKeepsTheControlsAwake) {
    TouchControls controls = make(TouchLayout::photo);
    controls.set_fade(true);
    touch(controls, "photo.save");
    controls.update(3.7, 0);
    ASSERT_EQ(controls.alpha, 0.0f);  // a finger on a quiet control lets them fade
    // Leaves finger 1 down with no widget under it.
    controls.widgets.clear();
    controls.update(0.15, 0);
    EXPECT_EQ(controls.alpha, 1.0f);
    EXPECT_EQ(controls.pad.buttons, 0);
}

TEST(TouchFingers, ThePhotoLayoutPansPinchesAndWorksItsMenu) {
    TouchControls controls = make(TouchLayout::photo);
    controls.finger_down(1, 200, 200, 1);
    controls.finger_move(1, 210, 200, 1);
    controls.finger_down(2, 250, 200, 1);
    controls.finger_move(2, 290, 200, 1);
    // Only the first finger's move of 10 pans. The pinch then widens the gap from 40 to 80, which
    // doubles the zoom without adding to the pan.
    EXPECT_EQ(controls.pan, (Vec2{10, 0}));
    EXPECT_EQ(controls.zoom, 2.0f);

    controls.set_photo_menu(true, {"Camera", "Shutter", "Aperture"});
    controls.finger_down(3, 240, 85, 1);
    controls.update(kFrame, 0);
    EXPECT_TRUE(controls.pressed(TouchAction::aperture_down));
    controls.update(kFrame, 0);
    // An action counts as pressed for one update, although the finger stays down.
    EXPECT_EQ(controls.pressed_actions, 0u);
    controls.set_photo_menu(false, {});
    controls.update(kFrame, 0);
    // Closing the menu ends its held action even though finger 3 was never lifted.
    EXPECT_EQ(controls.held_actions, 0u);
}

}  // namespace
}  // namespace trov
