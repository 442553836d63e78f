// The editor's sequence: a frame of pad input, pointer events carried out, taps, and drawing.

#include "race/screen/editor/camera_editor.h"

#include <SDL3/SDL_events.h>

#include <algorithm>

#include "app/ui/input/menu_input.h"
#include "app/ui/ui.h"
#include "pad/pad_state.h"
#include "race/screen/editor/editor_drawing.h"
#include "race/screen/editor/stick_moves.h"

namespace trov::race_screen {
namespace {

using Control = EditorControl;

enum Direction { kUp, kDown, kLeft, kRight };

}  // namespace

CameraEditor::CameraEditor(race::CustomCamera edited, bool is_new, MountPreset mount_preset)
    : edit_(std::move(edited), is_new, std::move(mount_preset)) {
    rebuild_rows();
}

void CameraEditor::begin() {
    edit_.begin();
    // Rows are built from the camera's values, so they are built again after it is replaced.
    rebuild_rows();
}

void CameraEditor::rebuild_rows() {
    rows_.build(edit_, mirror_page_);
}

// A negative bar_focus_ means that the panel has the focus. The -1 returned otherwise leaves the
// layout no row to keep in view.
std::int32_t CameraEditor::followed_row() const {
    return bar_focus_ < 0 ? rows_.selected() : -1;
}

void CameraEditor::lay_out(float width, float height, bool large) {
    layout_.lay_out(width, height, large, hidden_, rows_.size(), followed_row());
}

EditorHit CameraEditor::hit(float x, float y) const {
    return layout_.hit(x, y, confirming_, hidden_, rows_.size());
}

// Gives a pending outcome once: resetting it keeps the next update from reporting it again.
CameraEditor::Result CameraEditor::take_result() {
    const auto pending = static_cast<Result>(result_);
    result_ = kEditing;
    return pending;
}

// An outcome left by a tap is returned before the pad's buttons are read. While the confirmation
// is open it takes all pad input, so the sticks and pages stay still.
CameraEditor::Result CameraEditor::update(const MenuInput& menu, const PadState& pad,
                                          const Scene& scene, double dt) {
    input_.settle(layout_.geometry().large);
    if (result_ != kEditing) {
        return take_result();
    }
    const std::array<bool, 4> fired = pad_repeat_.fire(pad, dt);
    if (confirming_) {
        return confirm_input(menu, fired);
    }
    if (menu.was_pressed(PadButton::Start)) {
        return kSaved;
    }
    // With the panel hidden, the first press only shows it again. Otherwise it asks to leave, and
    // unsaved changes open the confirmation instead.
    if (menu.was_pressed(PadButton::Triangle)) {
        if (hidden_) {
            hidden_ = false;
            layout_.lay_out_bar(hidden_);
        } else if (leave_request()) {
            // leave_request() has also stored the outcome; returned directly here, it is cleared
            // so that it is not reported twice.
            result_ = kEditing;
            return kLeft;
        }
    }
    if (menu.was_pressed(PadButton::Select)) {
        hidden_ = !hidden_;
        bar_focus_ = -1;
        layout_.lay_out_bar(hidden_);
    }
    if (menu.was_pressed(PadButton::L1) || menu.was_pressed(PadButton::R1)) {
        switch_page(!mirror_page_);
    }
    if (!hidden_ && !rows_.empty()) {
        // Only one of the two runs in a frame, so a press that moves the focus to the bar is not
        // handled again there.
        if (bar_focus_ < 0) {
            panel_input(menu, fired);
        } else {
            bar_input(menu, fired);
        }
    }
    // The camera is moved, then limited, and only then shown in the rows; the panel's layout comes
    // last because it needs their count.
    move_by_sticks(edit_.camera, pad, scene, dt, mirror_page_, edit_.orbit());
    edit_.camera.clamp();
    rebuild_rows();
    layout_.lay_out_panel(rows_.size(), followed_row());
    // Cross on a bar button may have set an outcome in this same frame.
    return take_result();
}

// Focus 0 goes on editing and 1 leaves, so 1 - confirm_focus_ swaps them. Leaving is returned
// directly, without passing through result_.
CameraEditor::Result CameraEditor::confirm_input(const MenuInput& menu,
                                                 const std::array<bool, 4>& fired) {
    if (fired[kLeft] || fired[kRight]) {
        confirm_focus_ = 1 - confirm_focus_;
    }
    if (menu.was_pressed(PadButton::Cross)) {
        if (confirm_focus_ == 1) {
            return kLeft;
        }
        confirming_ = false;
    } else if (menu.was_pressed(PadButton::Triangle)) {
        confirming_ = false;
    }
    return kEditing;
}

// Moving past either end goes to the save button: with five rows, up from row 0 or down from row
// 4.
void CameraEditor::panel_input(const MenuInput& menu, const std::array<bool, 4>& fired) {
    const auto last = static_cast<std::int32_t>(rows_.size()) - 1;
    const std::int32_t selected = rows_.selected();
    if (fired[kUp]) {
        if (selected > 0) {
            rows_.select(selected - 1);
        } else {
            bar_focus_ = layout_.save_index();
        }
        layout_.follow_selection();
    } else if (fired[kDown]) {
        if (selected < last) {
            rows_.select(selected + 1);
        } else {
            bar_focus_ = layout_.save_index();
        }
        layout_.follow_selection();
    }
    // If the focus has just gone to the bar, a Cross in the same frame must not act on the row it
    // left.
    if (bar_focus_ >= 0 || !rows_.has(rows_.selected())) {
        return;
    }
    const Row& row = rows_[rows_.selected()];
    if (!row.enabled) {
        return;
    }
    // Opposite directions in one frame cancel to 0, and Cross can then still activate the row.
    const int step = static_cast<int>(fired[kRight]) - static_cast<int>(fired[kLeft]);
    if (step != 0 && row.step) {
        row.step(step);
    } else if (menu.was_pressed(PadButton::Cross) && row.activate) {
        row.activate();
    }
}

// The focus is an index into the bar's order and stops at its ends. Going down always enters the
// panel at row 0, whichever row was selected before.
void CameraEditor::bar_input(const MenuInput& menu, const std::array<bool, 4>& fired) {
    const std::vector<const EditorButton*> order = layout_.bar_order();
    const auto count = static_cast<std::int32_t>(order.size());
    if (fired[kLeft]) {
        bar_focus_ = std::max(bar_focus_ - 1, 0);
    } else if (fired[kRight]) {
        bar_focus_ = std::min(bar_focus_ + 1, count - 1);
    } else if (fired[kDown]) {
        bar_focus_ = -1;
        rows_.select(0);
        layout_.follow_selection();
        return;
    }
    if (menu.was_pressed(PadButton::Cross) && bar_focus_ >= 0 && bar_focus_ < count) {
        const Control id = order[static_cast<std::size_t>(bar_focus_)]->id;
        tap(id, -1, 0);
        // The tap may have laid out fewer buttons: focus 3 with three left becomes 2. A focus the
        // tap set to -1 stays with the panel.
        if (bar_focus_ >= 0) {
            const auto buttons = static_cast<std::int32_t>(layout_.buttons().size());
            bar_focus_ = std::min(bar_focus_, buttons - 1);
        }
    }
}

bool CameraEditor::leave_request() {
    if (edit_.changed()) {
        confirming_ = true;
        // Starts on the choice that goes on editing, so pressing Cross again does not throw the
        // changes away.
        confirm_focus_ = 0;
        return false;
    }
    result_ = kLeft;
    return true;
}

// The pages have different rows, so the old selection and scroll position would not fit the new
// one.
void CameraEditor::switch_page(bool mirror) {
    mirror_page_ = mirror;
    rows_.select(0);
    layout_.scroll_home();
    rebuild_rows();
}

void CameraEditor::event(const SDL_Event& event, const Scene& scene) {
    input_.note(event);
    const PointerTarget target{edit_.camera, layout_,       rows_,       scene,
                               mirror_page_, edit_.orbit(), confirming_, hidden_};
    carry_out(pointer_.event(event, target));
}

// Pointer events come back as commands, so selection, focus and sliders change here. Selecting a
// row also takes the focus from the bar; a later slide leaves both alone.
void CameraEditor::carry_out(const PointerCommand& command) {
    switch (command.kind) {
    case PointerCommand::Kind::moved:
        rebuild_rows();
        break;
    case PointerCommand::Kind::select:
        rows_.select(command.row);
        bar_focus_ = -1;
        break;
    case PointerCommand::Kind::select_and_slide:
        rows_.select(command.row);
        bar_focus_ = -1;
        set_slider_at(command.row, command.x);
        break;
    case PointerCommand::Kind::slide:
        set_slider_at(command.row, command.x);
        break;
    case PointerCommand::Kind::tap:
        tap(command.control, command.row, command.x);
        break;
    case PointerCommand::Kind::none:
        break;
    }
}

// The slider gets the fraction of the track: with value_x 300 and track_width 200, x 350 gives
// 0.25. It is not limited here, so x 290 gives -0.05. `slider` is not used after the rows are
// rebuilt.
void CameraEditor::set_slider_at(std::int32_t row, float x) {
    const Row& slider = rows_[row];
    const EditorGeometry& g = layout_.geometry();
    if (slider.set) {
        slider.set((x - g.value_x) / g.track_width);
    }
    rebuild_rows();
}

// Serves both the pointer and Cross on the bar, which passes row -1 and x 0. Outcomes are only
// stored here, for update() to return.
void CameraEditor::tap(Control control, std::int32_t row, float x) {
    switch (control) {
    case Control::camera_tab:
    case Control::mirror_tab:
        switch_page(control == Control::mirror_tab);
        break;
    case Control::hide:
        hidden_ = true;
        bar_focus_ = -1;
        break;
    case Control::show:
        hidden_ = false;
        break;
    case Control::cancel:
        // The answer can be ignored: either result_ or confirming_ now holds what follows.
        leave_request();
        break;
    case Control::save:
        result_ = kSaved;
        break;
    case Control::leave:
        result_ = kLeft;
        break;
    case Control::keep_editing:
        confirming_ = false;
        break;
    case Control::panel:
        if (row >= 0) {
            tap_row(row, x);
        }
        break;
    default:
        break;
    }
    rebuild_rows();
    layout_.lay_out_bar(hidden_);
}

// A disabled row can still be selected, but does nothing more. A tap beside the value, or on a row
// without the matching callback, falls through to activate.
void CameraEditor::tap_row(std::int32_t index, float x) {
    rows_.select(index);
    bar_focus_ = -1;
    const Row& row = rows_[index];
    if (!row.enabled) {
        return;
    }
    const EditorGeometry& g = layout_.geometry();
    // The value's area reaches 6 units further left than its drawing position, so a slider tapped
    // there gets a slightly negative fraction.
    const bool on_value = x >= g.value_x - 6;
    if (row.kind == Row::Kind::slider && on_value && row.set) {
        row.set((x - g.value_x) / g.track_width);
    } else if (row.kind == Row::Kind::choice && on_value && row.step) {
        // The halves step opposite ways: with value_x 300 and value_width 100, x 340 steps back
        // and x 350 forward.
        row.step(x < g.value_x + g.value_width / 2 ? -1 : 1);
    } else if (row.activate) {
        row.activate();
    }
}

// The panel's background does not count, only its rows and the other controls.
bool CameraEditor::clickable(float x, float y) const {
    const EditorHit answer = hit(x, y);
    return (answer.control != Control::none && answer.control != Control::panel) || answer.row >= 0;
}

// True only on the camera page, with an enabled row that rocks selected, no pointer active and the
// focus off the bar.
bool CameraEditor::rocking() const {
    if (mirror_page_ || hidden_ || pointer_.active() || bar_focus_ >= 0 ||
        !rows_.has(rows_.selected())) {
        return false;
    }
    const Row& row = rows_[rows_.selected()];
    return row.rocks && row.enabled;
}

std::string CameraEditor::legend() const {
    return legend_text(input_.kind(), mirror_page_, is_seated(edit_.camera.mount));
}

// Lays out for the given size first, so the answer does not depend on the last frame drawn.
std::vector<UiRect> CameraEditor::covered(float width, float height, bool large) {
    rebuild_rows();
    lay_out(width, height, large);
    return layout_.covered(hidden_, legend());
}

// Later parts cover earlier ones: the mirror's frame lies lowest and the confirmation on top. The
// layout is redone here from the current size, since covered() may have used another.
void CameraEditor::draw(Ui& ui, const Scene& scene) {
    rebuild_rows();
    lay_out(ui.width, ui.height, ui.touch);
    if (mirror_page_ && !hidden_ && scene.mirror.w > 0) {
        draw_mirror_frame(ui, scene.mirror, edit_.camera.mirror);
    }
    const BarLook bar{bar_focus_, mirror_page_, edit_.camera.name};
    draw_bar(ui, layout_, bar, hidden_, pointer_);
    if (!hidden_) {
        draw_panel(ui, layout_, rows_, followed_row());
        draw_legend(ui, layout_, legend());
    }
    if (confirming_) {
        draw_confirmation(ui, layout_, edit_.is_new(), confirm_focus_, pointer_);
    }
}

}  // namespace trov::race_screen
