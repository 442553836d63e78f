/*
 * Feeds single SDL finger and mouse events to an EditorPointer and checks the PointerCommand that
 * comes back. The fixture builds the camera rows first and lays the editor out from their number,
 * and both then stay as they are while the events come in. The pointer remembers presses between
 * events, so the order of down, motion and up decides the command, while a pinch changes the
 * fixture's camera directly.
 */
#include "race/screen/editor/editor_pointer.h"

#include <SDL3/SDL_events.h>

#include <gmock/gmock.h>

#include "race/screen/editor/camera_edit.h"
#include "race/screen/editor/camera_moves.h"

namespace trov::race_screen {
namespace {

using Kind = PointerCommand::Kind;
using Control = EditorControl;

const EditorView kScene{{0, 0, 640, 360}, {}, {0, 0.6f, 0}, 0.1f};

race::CustomCamera chase() {
    race::CustomCamera camera;
    camera.mount = race::CustomCamera::Mount::follow;
    camera.y = 1.2f;
    camera.z = 5;
    return camera;
}

/// A pointer over a laid-out editor of ten camera rows.
class Pointing : public testing::Test {
protected:
    Pointing() {
        rows_.build(edit_, false);
        layout_.lay_out(640, 360, false, false, rows_.size(), 0);
    }

    PointerCommand finger(SDL_EventType type, std::uint64_t id, float x, float y) {
        SDL_Event event{};
        event.type = type;
        event.tfinger.touchID = 7;
        event.tfinger.fingerID = id;
        event.tfinger.x = x;
        event.tfinger.y = y;
        return send(event);
    }

    PointerCommand mouse(SDL_EventType type, float x, float y) {
        SDL_Event event{};
        event.type = type;
        event.button.button = SDL_BUTTON_LEFT;
        event.button.x = x;
        event.button.y = y;
        return send(event);
    }

    // The target is put together afresh for each event from the fixture's own camera, layout and
    // rows, so a test can read the effect of a pinch from edit_.camera.
    PointerCommand send(const SDL_Event& event) {
        const PointerTarget target{edit_.camera, layout_, rows_, kScene};
        return pointer_.event(event, target);
    }

    // Gives a height 5 units below the row's top edge, which is valid only once the layout has
    // been made.
    float row_y(std::int32_t row) const {
        const EditorGeometry& g = layout_.geometry();
        return g.list_top + g.row_height * static_cast<float>(row) + 5;
    }

    CameraEdit edit_{chase(), false, {}};
    CameraRows rows_;
    CameraEditorLayout layout_;
    EditorPointer pointer_;
};

TEST_F(Pointing, SpreadingTwoFingersBringsTheCameraNearerAndAThirdIsIgnored) {
    const float before = pivot_distance(edit_.camera, kScene);
    finger(SDL_EVENT_FINGER_DOWN, 1, 100, 200);
    finger(SDL_EVENT_FINGER_DOWN, 2, 140, 200);
    EXPECT_TRUE(pointer_.active());
    EXPECT_EQ(finger(SDL_EVENT_FINGER_DOWN, 3, 200, 250).kind, Kind::none);
    EXPECT_EQ(finger(SDL_EVENT_FINGER_MOTION, 3, 260, 250).kind, Kind::none);
    // The gap between the first two fingers grows from 40 to 120 units. The third finger, which is
    // never lifted, has no part in this or in active() at the end.
    EXPECT_EQ(finger(SDL_EVENT_FINGER_MOTION, 2, 220, 200).kind, Kind::moved);
    EXPECT_LT(pivot_distance(edit_.camera, kScene), before);
    finger(SDL_EVENT_FINGER_UP, 1, 100, 200);
    finger(SDL_EVENT_FINGER_UP, 2, 220, 200);
    EXPECT_FALSE(pointer_.active());
}

TEST_F(Pointing, APressIsATapOnlyWhenReleasedOnWhatItPressed) {
    // The point (630, 11) lies on Save, in the bar at the top.
    mouse(SDL_EVENT_MOUSE_BUTTON_DOWN, 630, 11);
    EXPECT_TRUE(pointer_.pressed_on(Control::save));
    const PointerCommand save = mouse(SDL_EVENT_MOUSE_BUTTON_UP, 630, 11);
    EXPECT_EQ(save.kind, Kind::tap);
    EXPECT_EQ(save.control, Control::save);
    EXPECT_FALSE(pointer_.pressed_on(Control::save));

    mouse(SDL_EVENT_MOUSE_BUTTON_DOWN, 630, 11);
    EXPECT_EQ(mouse(SDL_EVENT_MOUSE_BUTTON_UP, 100, 200).kind, Kind::none);

    // A row is tapped only when released on the same row; a drag across rows scrolls nothing
    // in a list that fits.
    mouse(SDL_EVENT_MOUSE_BUTTON_DOWN, 420, row_y(6));
    EXPECT_EQ(mouse(SDL_EVENT_MOUSE_BUTTON_UP, 420, row_y(7)).kind, Kind::none);
    mouse(SDL_EVENT_MOUSE_BUTTON_DOWN, 420, row_y(6));
    // A tap may move a little within its row. The command carries the release position, 422, and
    // not the 420 of the press.
    const PointerCommand row = mouse(SDL_EVENT_MOUSE_BUTTON_UP, 422, row_y(6));
    EXPECT_EQ(row.kind, Kind::tap);
    EXPECT_EQ(row.control, Control::panel);
    EXPECT_EQ(row.row, 6);
    EXPECT_EQ(row.x, 422);
}

TEST_F(Pointing, TheMouseOnASliderSlidesAtOnceAndTouchWaitsForItsDirection) {
    // "Tilt", the fourth row, in its value column.
    const float x = layout_.geometry().value_x + 30;
    // The mouse press selects the row and starts the slide in one command, so the release has
    // nothing left to report and is no tap.
    const PointerCommand pressed = mouse(SDL_EVENT_MOUSE_BUTTON_DOWN, x, row_y(3));
    EXPECT_EQ(pressed.kind, Kind::select_and_slide);
    EXPECT_EQ(pressed.row, 3);
    EXPECT_EQ(mouse(SDL_EVENT_MOUSE_BUTTON_UP, x, row_y(3)).kind, Kind::none);

    EXPECT_EQ(finger(SDL_EVENT_FINGER_DOWN, 1, x, row_y(3)).kind, Kind::select);
    // Three units are too few to settle a direction; at 20 sideways the touch becomes a slide, and
    // its release is then no tap either.
    EXPECT_EQ(finger(SDL_EVENT_FINGER_MOTION, 1, x + 3, row_y(3)).kind, Kind::none);
    const PointerCommand slid = finger(SDL_EVENT_FINGER_MOTION, 1, x + 20, row_y(3));
    EXPECT_EQ(slid.kind, Kind::slide);
    EXPECT_EQ(slid.x, x + 20);
    EXPECT_EQ(finger(SDL_EVENT_FINGER_UP, 1, x + 20, row_y(3)).kind, Kind::none);
}

}  // namespace
}  // namespace trov::race_screen
