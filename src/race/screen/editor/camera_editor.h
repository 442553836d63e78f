#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/maths/ui_rect.h"
#include "core/maths/vec.h"
#include "race/camera/custom_camera.h"
#include "race/screen/editor/editor_view.h"
#include "race/screen/editor/pad_repeat.h"

union SDL_Event;

namespace trov {
class Ui;
struct MenuInput;
struct PadState;
}  // namespace trov

namespace trov::race_screen {

/// Edits one custom race camera over a paused preview race: a panel of rows (anchor, position,
/// rotation, lens, car and HUD, mirror), a bar of buttons along the top, direct handling of the
/// view with mouse, touch or pad, a legend line, and a question before leaving with unsaved
/// changes. It owns only the camera it edits; its host feeds it input and a `Scene` each frame,
/// applies `camera` to the race camera, and saves it when `update` says so. Main thread only.
class CameraEditor {
public:
    using Scene = EditorView;

    struct Row {
        enum class Kind : std::int32_t { choice, slider, button };

        Kind kind = Kind::choice;
        std::string label;
        std::string value;
        float position = 0;  ///< A slider's value within its range, 0 to 1.
        bool enabled = true;
        bool rocks = false;  ///< Selecting it rocks the preview car.
        std::function<void(int)> step;
        std::function<void(float)> set;
        std::function<void()> activate;
    };

    /// Identities of the bar's buttons, also the answers of `hit`.
    enum Control : std::int32_t {
        kNone = 0,
        kCameraTab = 1,
        kMirrorTab = 2,
        kHide = 3,
        kShow = 4,
        kCancel = 5,
        kSave = 6,
        kPanel = 7,  ///< The panel or the bar's background.
        kKeepEditing = 8,
        kLeave = 9,
    };

    struct Button {
        UiRect rect;
        std::int32_t id = kNone;
        std::string label;
    };

    /// What `update` answers.
    enum Result : std::uint8_t { kEditing = 0, kSaved = 1, kLeft = 2 };
    /// How the player works the editor; it chooses the legend.
    enum InputKind : std::uint8_t { kMouse = 0, kPad = 1, kTouch = 2 };

    using MountPreset = std::function<race::CustomCamera(race::CustomCamera::Mount)>;

    /// The last pose of a camera that follows or is fixed to the car.
    struct Pose {
        float x = 0;
        float y = 0.7f;
        float z = 6;
        float yaw = 0;
        float pitch = 0;
        float roll = 0;
    };

    CameraEditor(race::CustomCamera edited, bool is_new, MountPreset mount_preset);
    /// The rows' callbacks point into the editor, so it stays where it was made.
    CameraEditor(const CameraEditor&) = delete;
    CameraEditor& operator=(const CameraEditor&) = delete;

    /// Once the preview race is ready: a new camera starts from the preset that follows the car.
    void begin();
    Result update(const MenuInput& menu, const PadState& pad, const Scene& scene, double dt);
    void event(const SDL_Event& event, const Scene& scene);
    void draw(Ui& ui, const Scene& scene);
    bool clickable(float x, float y) const;
    bool rocking() const;
    std::string legend() const;
    /// Asks before leaving a changed or new camera, else leaves; true when nothing changed.
    bool leave_request();

    race::CustomCamera camera;
    race::CustomCamera original;
    Pose free_pose;
    bool is_new = false;
    bool mirror_page = false;
    bool orbit = true;  ///< Dragging turns the camera around the car, not in place.
    bool hidden = false;
    std::vector<Row> rows;
    std::int32_t selected = 0;
    std::int32_t bar_focus = -1;  ///< Left to right; -1 while the rows have the focus.
    bool confirming = false;
    std::int32_t confirm_focus = 0;  ///< 0 "Keep editing", 1 "Leave".
    std::uint8_t result = kEditing;
    std::uint8_t input_kind = kMouse;
    bool input_known = false;
    float scroll = 0;
    bool auto_scroll = true;

private:
    enum class Gesture : std::uint8_t { none, control, view, pinch, ignored };

    struct Pointer {
        std::uint64_t id = 0;
        float x = 0;
        float y = 0;
    };

    struct Layout {
        UiRect bar;
        UiRect panel;
        float row_height = 20;
        float list_top = 0;
        float list_height = 0;
        float label_x = 0;
        float value_x = 0;
        float value_width = 0;
        float track_width = 40;
        bool large = false;
        UiRect keep_button;
        UiRect leave_button;
        float width = 640;
        float height = 360;
    };

    // Rows and what they change.
    void build_rows();
    void build_camera_rows();
    void build_mirror_rows();
    void change_mount(race::CustomCamera::Mount mount);
    void apply_preset();
    void undo_changes();
    void keep_free_pose();
    void switch_page(bool mirror);
    bool changed() const;

    // Where everything is.
    void layout(float width, float height, bool large);
    void layout_bar();
    void layout_panel();
    void follow_selection();
    float rows_height() const;
    /// The control under a point, with the row under it for the panel (-1 for none).
    std::int32_t hit(float x, float y, std::int32_t& row) const;
    std::vector<const Button*> bar_order() const;
    std::int32_t save_index() const;
    void tap(std::int32_t control, std::int32_t row, float x);
    void tap_row(std::int32_t row, float x);

    // The pad.
    Result confirm_input(const MenuInput& menu, const std::array<bool, 4>& fired);
    void panel_input(const MenuInput& menu, const std::array<bool, 4>& fired);
    void bar_input(const MenuInput& menu, const std::array<bool, 4>& fired);
    void pad_input(const PadState& pad, const Scene& scene, double dt);

    // Mouse, wheel and touch.
    void note_input_kind(const SDL_Event& event);
    void drop_pointers();
    void mouse_drag_event(const SDL_Event& event, const Scene& scene);
    void wheel(const SDL_Event& event, const Scene& scene);
    void pointer_down(std::uint64_t id, float x, float y, bool mouse);
    void pointer_move(std::uint64_t id, float x, float y, const Scene& scene);
    void pointer_up(std::uint64_t id, float x, float y);
    void set_slider_at(std::int32_t row, float x);

    // Drawing.
    void draw_mirror_frame(Ui& ui, const Scene& scene) const;
    void draw_bar(Ui& ui) const;
    void draw_panel(Ui& ui) const;
    void draw_row(Ui& ui, const Row& row, std::int32_t index, float y) const;
    void draw_legend(Ui& ui) const;
    void draw_confirmation(Ui& ui) const;
    bool pressed_on(std::int32_t control) const;

    MountPreset mount_preset_;
    Layout layout_;
    std::vector<Button> buttons_;

    std::vector<Pointer> pointers_;
    Gesture gesture_ = Gesture::none;
    std::int32_t pressed_control_ = kNone;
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

    PadRepeat pad_repeat_;
};

}  // namespace trov::race_screen
