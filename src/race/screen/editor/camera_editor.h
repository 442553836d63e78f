#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "core/maths/ui_rect.h"
#include "race/camera/custom_camera.h"
#include "race/screen/editor/camera_edit.h"
#include "race/screen/editor/camera_editor_layout.h"
#include "race/screen/editor/camera_rows.h"
#include "race/screen/editor/editor_legend.h"
#include "race/screen/editor/editor_pointer.h"
#include "race/screen/editor/editor_view.h"
#include "race/screen/editor/pad_repeat.h"

union SDL_Event;

namespace trov {
class Ui;
class MenuInput;
struct PadState;
}  // namespace trov

namespace trov::race_screen {

/// Edits one custom race camera over a paused preview race: a panel of rows (anchor, position,
/// rotation, lens, car and HUD, mirror), a bar of buttons along the top, direct handling of the
/// view with mouse, touch or pad, a legend line, and a question before leaving with unsaved
/// changes. A sequence over its parts: the camera and its changes, the rows, the layout, the
/// pointer's gestures and the pad's repeat. It owns only the camera it edits; its host feeds it
/// input and a `Scene` each frame, applies `camera()` to the race camera, and saves it when
/// `update` says so. Main thread only.
class CameraEditor {
public:
    using Scene = EditorView;
    using Row = CameraRow;
    using MountPreset = CameraEdit::MountPreset;

    /// What `update` answers.
    enum Result : std::uint8_t { kEditing = 0, kSaved = 1, kLeft = 2 };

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
    /// Where the editor will draw over the race's picture on a canvas of this size, so that the
    /// HUD leaves those places to it.
    std::vector<UiRect> covered(float width, float height, bool large);

    const race::CustomCamera& camera() const { return edit_.camera; }
    race::CustomCamera& camera() { return edit_.camera; }
    const std::vector<Row>& rows() const { return rows_.rows(); }
    std::int32_t selected() const { return rows_.selected(); }
    void select(std::int32_t row) { rows_.select(row); }
    /// The focused bar button, left to right; -1 while the rows have the focus.
    std::int32_t bar_focus() const { return bar_focus_; }
    bool confirming() const { return confirming_; }
    /// 0 "Keep editing", 1 "Leave".
    std::int32_t confirm_focus() const { return confirm_focus_; }
    bool mirror_page() const { return mirror_page_; }
    /// The camera page or the mirror page, from its first row.
    void switch_page(bool mirror);
    EditorInput input_kind() const { return input_.kind(); }
    void set_input_kind(EditorInput kind) { input_.set(kind); }
    /// Whether the list scrolls to keep the selected row in sight.
    bool auto_scroll() const { return layout_.auto_scroll(); }

private:
    void rebuild_rows();
    void lay_out(float width, float height, bool large);
    /// The row that the list keeps in sight: the selected one while the rows have the focus.
    std::int32_t followed_row() const;
    EditorHit hit(float x, float y) const;
    Result take_result();
    void tap(EditorControl control, std::int32_t row, float x);
    void tap_row(std::int32_t row, float x);
    void set_slider_at(std::int32_t row, float x);
    void carry_out(const PointerCommand& command);

    // The pad.
    Result confirm_input(const MenuInput& menu, const std::array<bool, 4>& fired);
    void panel_input(const MenuInput& menu, const std::array<bool, 4>& fired);
    void bar_input(const MenuInput& menu, const std::array<bool, 4>& fired);

    CameraEdit edit_;
    CameraRows rows_;
    CameraEditorLayout layout_;
    EditorPointer pointer_;
    InputWatch input_;
    PadRepeat pad_repeat_;
    bool mirror_page_ = false;
    bool hidden_ = false;
    std::int32_t bar_focus_ = -1;
    bool confirming_ = false;
    std::int32_t confirm_focus_ = 0;
    std::uint8_t result_ = kEditing;
};

}  // namespace trov::race_screen
