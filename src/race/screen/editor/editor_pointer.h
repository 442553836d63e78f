#pragma once

#include <cstdint>
#include <vector>

#include "core/maths/vec.h"
#include "race/camera/custom_camera.h"
#include "race/screen/editor/camera_editor_layout.h"
#include "race/screen/editor/camera_rows.h"
#include "race/screen/editor/editor_view.h"

union SDL_Event;

namespace trov::race_screen {

/// What a pointer event asks of the editor once the gesture has done its own part.
struct PointerCommand {
    enum class Kind : std::uint8_t {
        none,
        moved,             ///< The camera or its mirror moved: the rows show it.
        select,            ///< Select `row`.
        slide,             ///< Set the slider of `row` to the point `x`.
        select_and_slide,  ///< Both.
        tap,               ///< Tap `control`, on `row` of the panel, at `x`.
    };

    Kind kind = Kind::none;
    EditorControl control = EditorControl::none;
    std::int32_t row = -1;
    float x = 0;
};

/// What a pointer event works on: the camera that drags move, the layout that answers hits and
/// scrolls, the rows under the pointer and the editor's state that decides a gesture.
struct PointerTarget {
    race::CustomCamera& camera;
    CameraEditorLayout& layout;
    const CameraRows& rows;
    const EditorView& scene;
    bool mirror_page = false;
    bool orbit = true;
    bool confirming = false;
    bool hidden = false;
};

/// Mouse, wheel and touch over the camera editor: presses on controls that become taps, view
/// drags that turn, pan and dolly the camera or move the mirror, two-finger pinches, slider drags
/// and list scrolls, and middle or right button drags. Owns the pointers and the gesture under
/// way; moves the camera and scrolls the list itself, and hands back what the editor must do.
/// Owned by the camera editor; main thread only.
class EditorPointer {
public:
    PointerCommand event(const SDL_Event& event, const PointerTarget& target);
    /// Forgets every pointer and gesture, as when the window loses the focus.
    void drop();
    /// Whether a gesture is under way.
    bool active() const { return gesture_ != Gesture::none; }
    /// Whether a pointer holds `control` pressed.
    bool pressed_on(EditorControl control) const;

private:
    enum class Gesture : std::uint8_t { none, control, view, pinch, ignored };

    struct Pointer {
        std::uint64_t id = 0;
        float x = 0;
        float y = 0;
    };

    PointerCommand mouse_drag(const SDL_Event& event, const PointerTarget& target);
    PointerCommand wheel(const SDL_Event& event, const PointerTarget& target);
    PointerCommand down(std::uint64_t id, float x, float y, bool mouse,
                        const PointerTarget& target);
    PointerCommand move(std::uint64_t id, float x, float y, const PointerTarget& target);
    PointerCommand pinch(const PointerTarget& target);
    PointerCommand drag_control(float x, float y, const PointerTarget& target);
    PointerCommand up(std::uint64_t id, float x, float y, const PointerTarget& target);
    void end_gesture();

    std::vector<Pointer> pointers_;
    Gesture gesture_ = Gesture::none;
    EditorControl pressed_control_ = EditorControl::none;
    std::int32_t pressed_row_ = -1;
    float press_x_ = 0;
    float press_y_ = 0;
    float scroll_at_press_ = 0;
    bool slider_drag_ = false;
    bool list_scroll_ = false;
    bool undecided_ = false;  ///< A touch on a slider that has not yet shown its direction.
    bool pan_drag_ = false;
    float pinch_distance_ = 1;
    Vec2 pinch_centre_{};
    std::uint8_t mouse_button_ = 0;  ///< 0 none, 2 middle, 3 right.
    float mouse_x_ = 0;
    float mouse_y_ = 0;
};

}  // namespace trov::race_screen
