/*
 * Drives CameraEditor with made-up pad, touch and wheel input and checks the camera, rows, focus
 * and pixels that result. A Host owns the editor, a canvas and a MenuInput; frame() passes one pad
 * state through the menu into the editor, and press() and choose() build on it. Touch and wheel
 * events go straight to the editor without a frame. The editor is drawn once before any input, and
 * a test that looks at a later state clears and draws again.
 */
#include "race/screen/editor/camera_editor.h"

#include <SDL3/SDL_events.h>

#include <gmock/gmock.h>

#include "app/ui/input/menu_input.h"
#include "pad/pad_state.h"
#include "tests/app/ui/canvas.h"

namespace trov::race_screen {
namespace {

using Mount = race::CustomCamera::Mount;
using testing::HasSubstr;

constexpr double kFrame = 1.0 / 60;

CameraEditor::Scene scene() {
    return {{0, 0, 640, 360}, {260, 20, 120, 40}, {0, 0.6f, 0}, 0.1f};
}

// The position differs from the follow preset below (x 0.5 against 0, y 1.2 against 1.1, z 5
// against 5.5), so a test can tell a kept pose from one taken from the preset.
race::CustomCamera chase() {
    race::CustomCamera camera;
    camera.id = 3;
    camera.name = "Low chase";
    camera.mount = Mount::follow;
    camera.x = 0.5f;
    camera.y = 1.2f;
    camera.z = 5;
    camera.yaw = 10;
    return camera;
}

race::CustomCamera preset_of(Mount mount) {
    race::CustomCamera preset;
    preset.mount = mount;
    preset.x = 0;
    preset.y = mount == Mount::follow ? 1.1f : 0.2f;
    preset.z = mount == Mount::follow ? 5.5f : 0.1f;
    preset.fov = mount == Mount::follow ? 50 : 70;
    return preset;
}

/// Drives the editor as its host does: menu input made from the pad, one update a frame.
class Host {
public:
    explicit Host(race::CustomCamera camera = chase(), bool is_new = false)
        : editor(std::move(camera), is_new, preset_of) {
        editor.begin();
        canvas.ui().clear();
        editor.draw(canvas.ui(), scene());
    }

    CameraEditor::Result frame(PadState pad = {}) {
        menu.update(pad, kFrame);
        return editor.update(menu, pad, scene(), kFrame);
    }

    // Holds the button for one frame and lets go for one, so that the next press of the same
    // button is a new press and not a hold. The held frame's result wins; the released frame's
    // counts only when the first one went on editing.
    CameraEditor::Result press(PadButton button) {
        PadState pad;
        pad.press(button);
        const CameraEditor::Result held = frame(pad);
        const CameraEditor::Result released = frame();
        return held != CameraEditor::kEditing ? held : released;
    }

    // The rows depend on the camera's anchor, so an index holds only until that changes. The
    // answer is -1 when no label matches, which tests use to check that a row is absent.
    std::int32_t row_named(std::string_view label) const {
        for (std::size_t i = 0; i < editor.rows().size(); ++i) {
            if (editor.rows()[i].label == label) {
                return static_cast<std::int32_t>(i);
            }
        }
        return -1;
    }

    // The sign of steps picks the direction: -2 presses Left twice, 0 only selects the row. The
    // label must name a row that is present.
    void choose(std::string_view label, int steps) {
        editor.select(row_named(label));
        for (int i = 0; i < std::abs(steps); ++i) {
            press(steps > 0 ? PadButton::Right : PadButton::Left);
        }
    }

    // One fixed touch and finger ID makes down, motion and up belong to the same finger. Positions
    // are in units of the 640 by 360 view, not in the 0 to 1 range in which SDL reports touches.
    void finger(SDL_EventType type, float x, float y) {
        SDL_Event event{};
        event.type = type;
        event.tfinger.touchID = 7;
        event.tfinger.fingerID = 1;
        event.tfinger.x = x;
        event.tfinger.y = y;
        editor.event(event, scene());
    }

    void wheel(float x, float y, float amount) {
        SDL_Event event{};
        event.type = SDL_EVENT_MOUSE_WHEEL;
        event.wheel.mouse_x = x;
        event.wheel.mouse_y = y;
        event.wheel.y = amount;
        editor.event(event, scene());
    }

    test::Canvas canvas{1};
    CameraEditor editor;
    MenuInput menu;
};

TEST(CameraEditor, TheAnchorComesBackToItsFreePose) {
    Host host;
    host.choose("Anchor", 2);  // Follows the car, Fixed to the car, Hood
    EXPECT_EQ(host.editor.camera().mount, Mount::hood);
    EXPECT_EQ(host.editor.camera().y, 0.2f);
    EXPECT_EQ(host.editor.camera().fov, 70);
    EXPECT_GE(host.row_named("Fore/aft"), 0);
    EXPECT_LT(host.row_named("Rotate"), 0);
    host.choose("Anchor", -2);
    // A z of 5 and not 5.5 shows that the pose from before the change came back, not the preset.
    const race::CustomCamera& back = host.editor.camera();
    EXPECT_EQ(back.mount, Mount::follow);
    EXPECT_EQ(back.x, 0.5f);
    EXPECT_EQ(back.y, 1.2f);
    EXPECT_EQ(back.z, 5);
    EXPECT_EQ(back.yaw, 10);
}

TEST(CameraEditor, LeavingAsksOnlyWhenSomethingChanged) {
    Host unchanged;
    EXPECT_EQ(unchanged.press(PadButton::Triangle), CameraEditor::kLeft);

    Host edited;
    edited.choose("Field of view", 3);
    // 47.9 snaps to whole degrees on the way up.
    EXPECT_EQ(edited.editor.camera().fov, 51.0f);
    EXPECT_EQ(edited.press(PadButton::Triangle), CameraEditor::kEditing);
    EXPECT_TRUE(edited.editor.confirming());
    // Focus 0 is the answer that stays: Cross on it closes the question and editing goes on. The
    // answer that leaves is one step to its right.
    EXPECT_EQ(edited.editor.confirm_focus(), 0);
    edited.press(PadButton::Cross);
    EXPECT_FALSE(edited.editor.confirming());
    edited.editor.leave_request();
    edited.press(PadButton::Right);
    EXPECT_EQ(edited.press(PadButton::Cross), CameraEditor::kLeft);

    // A new camera takes its pose from the preset of its mount but keeps its name, and leaving it
    // asks even though nothing was edited.
    Host fresh(chase(), true);
    EXPECT_EQ(fresh.editor.camera().z, 5.5f);  // the preset that follows the car
    EXPECT_EQ(fresh.editor.camera().name, "Low chase");
    EXPECT_FALSE(fresh.editor.leave_request());
    EXPECT_TRUE(fresh.editor.confirming());
}

TEST(CameraEditor, ThePadWalksBetweenTheRowsAndTheBar) {
    Host host;
    EXPECT_EQ(host.editor.selected(), 0);
    host.press(PadButton::Up);
    EXPECT_GE(host.editor.bar_focus(), 0) << "up from the first row reaches the bar";
    // Moving along the bar does not touch the row selection, so Down comes back to row 0, and
    // bar_focus() to -1, its value while the rows have the focus.
    host.press(PadButton::Left);
    host.press(PadButton::Down);
    EXPECT_EQ(host.editor.bar_focus(), -1);
    EXPECT_EQ(host.editor.selected(), 0);
    EXPECT_EQ(host.press(PadButton::Start), CameraEditor::kSaved);
}

TEST(CameraEditor, UpFromTheRowsLandsOnSaveAndCancelIsLeftOfIt) {
    Host save;
    save.press(PadButton::Up);
    EXPECT_EQ(save.press(PadButton::Cross), CameraEditor::kSaved);
    Host cancel;
    cancel.press(PadButton::Up);
    cancel.press(PadButton::Left);
    EXPECT_EQ(cancel.press(PadButton::Cross), CameraEditor::kLeft) << "nothing changed to keep";
}

TEST(CameraEditor, HeldDownRepeatsAfterAPause) {
    Host host;
    PadState down;
    down.press(PadButton::Down);
    // The pad is never released, so going from row 0 to row 2 is one step for the press and one
    // repeat; repeating without a pause would have gone further in 30 frames.
    for (int i = 0; i < 30; ++i) {  // half a second
        host.frame(down);
    }
    EXPECT_EQ(host.editor.selected(), 2);
}

TEST(CameraEditor, BodyRollRocksTheCarUnlessTheCameraFollows) {
    Host follows;
    const std::int32_t roll = follows.row_named("Body roll");
    ASSERT_GE(roll, 0);
    EXPECT_FALSE(follows.editor.rows()[static_cast<std::size_t>(roll)].enabled);
    EXPECT_EQ(follows.editor.rows()[static_cast<std::size_t>(roll)].value, "Level");
    follows.editor.select(roll);
    EXPECT_FALSE(follows.editor.rocking());

    race::CustomCamera fixed = chase();
    fixed.mount = Mount::body;
    Host host(fixed);
    host.editor.select(host.row_named("Body roll"));
    EXPECT_TRUE(host.editor.rocking());
    EXPECT_EQ(host.editor.rows()[static_cast<std::size_t>(host.editor.selected())].value, "100%");
}

TEST(CameraEditor, AWheelStepGrowsTheMirrorByEightPercentUpToThreeTimes) {
    Host host;
    host.editor.switch_page(true);
    host.editor.camera().mirror_size = 1;
    host.wheel(100, 200, 1);
    EXPECT_FLOAT_EQ(host.editor.camera().mirror_size, 1.08f);
    // Fifteen steps of 1.08 from size 1 would already give 3.17, so these 41 steps run far past
    // the limit and the size has to stop at exactly 3.
    for (int i = 0; i < 40; ++i) {
        host.wheel(100, 200, 1);
    }
    EXPECT_EQ(host.editor.camera().mirror_size, 3.0f);
}

TEST(CameraEditor, ATouchOnASliderThatMovesDownScrollsInsteadOfSliding) {
    Host host;
    host.editor.set_input_kind(EditorInput::touch);
    host.canvas.ui().clear();
    host.editor.draw(host.canvas.ui(), scene());
    const std::int32_t tilt = host.row_named("Tilt");
    const float before = host.editor.camera().roll;
    // The Tilt row lies in the panel at the right; its value column starts 42% in.
    const float y = 22 + 6 + 4 + 20 * static_cast<float>(tilt) + 10;
    const float x = 640 - 6 - 228 + 0.42f * 228 + 30;
    host.finger(SDL_EVENT_FINGER_DOWN, x, y);
    // Seven units straight up with no sideways part settles the touch as a scroll, so the roll
    // must stay exactly as it was.
    host.finger(SDL_EVENT_FINGER_MOTION, x, y - 7);
    host.finger(SDL_EVENT_FINGER_UP, x, y - 7);
    EXPECT_EQ(host.editor.camera().roll, before);
    EXPECT_FALSE(host.editor.auto_scroll());

    // The same touch sliding sideways moves it.
    host.finger(SDL_EVENT_FINGER_DOWN, x, y);
    host.finger(SDL_EVENT_FINGER_MOTION, x + 40, y);
    host.finger(SDL_EVENT_FINGER_UP, x + 40, y);
    EXPECT_GT(host.editor.camera().roll, before);
}

TEST(CameraEditor, DraggingTheViewTurnsAroundTheCarAboveTheFloor) {
    Host host;
    const float yaw = host.editor.camera().yaw;
    host.finger(SDL_EVENT_FINGER_DOWN, 100, 200);
    host.finger(SDL_EVENT_FINGER_MOTION, 160, 200);
    EXPECT_NE(host.editor.camera().yaw, yaw);
    // The finger climbs 10 units an event, from y 200 to -90 and so past the top of the view, a
    // drag long enough to try the floor limit of 0.1.
    for (int i = 0; i < 30; ++i) {
        host.finger(SDL_EVENT_FINGER_MOTION, 160, 200 - 10 * static_cast<float>(i));
    }
    host.finger(SDL_EVENT_FINGER_UP, 160, 0);
    EXPECT_GE(host.editor.camera().y, scene().floor);
}

TEST(CameraEditor, DrawsItsPanelBarLegendAndQuestion) {
    Host host;
    test::Canvas& canvas = host.canvas;
    canvas.ui().clear();
    host.editor.draw(canvas.ui(), scene());
    // The bar's fill over the dark background, and the selected row's highlight in the panel.
    const Color bar = canvas.at(320, 2);
    EXPECT_NE(bar, canvas.at(320, 100));
    const Color selected_row = canvas.at(640 - 6 - 228 + 75, 22 + 6 + 4 + 4);
    EXPECT_EQ(selected_row.b, 0x52);
    EXPECT_THAT(host.editor.legend(), HasSubstr("Drag: rotate"));

    host.editor.leave_request();  // nothing changed: no question
    EXPECT_FALSE(host.editor.confirming());
    host.editor.camera().fov = 30;
    host.editor.leave_request();
    canvas.ui().clear();
    host.editor.draw(canvas.ui(), scene());
    // This point is (175, 203), near the lower left corner of a 300 by 76 box centred in the view.
    // While the question is up, a point out on the view is not clickable.
    EXPECT_TRUE(host.editor.clickable(320 - 150 + 10 + 5, 180 + 38 - 10 - 5));
    EXPECT_FALSE(host.editor.clickable(20, 300));
}

}  // namespace
}  // namespace trov::race_screen
