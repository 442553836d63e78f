// The pad's work in the editor: the question, the rows, the bar, and the sticks.

#include <SDL3/SDL_gamepad.h>

#include <algorithm>
#include <cmath>

#include "app/ui/input/menu_input.h"
#include "pad/pad_state.h"
#include "race/screen/editor/camera_editor.h"
#include "race/screen/editor/camera_moves.h"

namespace trov::race_screen {
namespace {

// Turns one frame of pad input into changes of the camera, the focus and the editor's state, and
// answers whether the host should go on, save or leave. A pending result is handed over first,
// then an open question takes all input; otherwise the menu buttons act before the sticks.
// Whatever changed, the camera is then clamped and the rows and panel are made anew from it. The
// four directions index the array of fired repeats, so their order matters.
enum Direction { kUp, kDown, kLeft, kRight };

constexpr float kDeadZone = 0.15f;
constexpr float kTurnRate = 1.7453293f;  // 100 degrees a second
constexpr float kMirrorSizeLow = 0.4f;
constexpr float kMirrorSizeHigh = 3;

// The axis rests at 128. Past the dead zone the rest is stretched to start from 0, so motion
// begins without a jump: a reading of 192 gives 0.504, then (0.504 - 0.15) / 0.85 = 0.416.
float stick(const PadState& pad, PadAxis axis) {
    const float v = (static_cast<float>(pad.axis(axis)) - 128) / 127;
    if (std::abs(v) <= kDeadZone) {
        return 0;
    }
    return (v - std::copysign(kDeadZone, v)) / (1 - kDeadZone);
}

// A pad that reports no pressure still works through its held state, which counts as a full pull.
float trigger(const PadState& pad, PadButton button) {
    if (const std::uint8_t pressure = pad.pressure_of(button); pressure > 0) {
        return static_cast<float>(pressure) / 255;
    }
    return pad.held(button) ? 1.0f : 0.0f;
}

}  // namespace

CameraEditor::Result CameraEditor::update(const MenuInput& menu, const PadState& pad,
                                          const Scene& scene, double dt) {
    // The input kind is guessed once, on the first update.
    if (!input_known) {
        input_kind = layout_.large ? kTouch : SDL_HasGamepad() ? kPad : kMouse;
        input_known = true;
    }
    // A result set between updates, as leave_request does, is answered once and cleared before any
    // input is read.
    if (result != kEditing) {
        const auto pending = static_cast<Result>(result);
        result = kEditing;
        return pending;
    }
    const std::array<bool, 4> fired = pad_repeat_.fire(pad, dt);
    if (confirming) {
        return confirm_input(menu, fired);
    }
    if (menu.was_pressed(PadButton::Start)) {
        return kSaved;
    }
    if (menu.was_pressed(PadButton::Triangle)) {
        // While hidden, Triangle only brings the editor back; leaving takes another press.
        if (hidden) {
            hidden = false;
            layout_bar();
        } else if (leave_request()) {
            // leave_request has also stored kLeft for the next update; clearing it keeps the
            // leaving from being reported twice.
            result = kEditing;
            return kLeft;
        }
    }
    if (menu.was_pressed(PadButton::Select)) {
        hidden = !hidden;
        // Hiding or showing replaces the bar's buttons, so an old focus index would point at
        // another button.
        bar_focus = -1;
        layout_bar();
    }
    if (menu.was_pressed(PadButton::L1) || menu.was_pressed(PadButton::R1)) {
        switch_page(!mirror_page);
    }
    if (!hidden && !rows.empty()) {
        if (bar_focus < 0) {
            panel_input(menu, fired);
        } else {
            bar_input(menu, fired);
        }
    }
    // The sticks work while the editor is hidden too, so the view can be adjusted unobstructed.
    pad_input(pad, scene, dt);
    camera.clamp();
    build_rows();
    layout_panel();
    if (result != kEditing) {
        const auto pending = static_cast<Result>(result);
        result = kEditing;
        return pending;
    }
    return kEditing;
}

CameraEditor::Result CameraEditor::confirm_input(const MenuInput& menu,
                                                 const std::array<bool, 4>& fired) {
    // In a member function kLeft is found in the class first, as the Result of value 2. That is
    // also the direction's index, so both must keep the same number.
    if (fired[kLeft] || fired[kRight]) {
        confirm_focus = 1 - confirm_focus;
    }
    if (menu.was_pressed(PadButton::Cross)) {
        if (confirm_focus == 1) {
            return kLeft;
        }
        confirming = false;
    } else if (menu.was_pressed(PadButton::Triangle)) {
        confirming = false;
    }
    return kEditing;
}

void CameraEditor::panel_input(const MenuInput& menu, const std::array<bool, 4>& fired) {
    const auto last = static_cast<std::int32_t>(rows.size()) - 1;
    if (fired[kUp]) {
        if (selected > 0) {
            --selected;
        } else {
            // The bar closes the loop: going up from the first row or down from the last both lead
            // to Save.
            bar_focus = save_index();
        }
        auto_scroll = true;
    } else if (fired[kDown]) {
        if (selected < last) {
            ++selected;
        } else {
            bar_focus = save_index();
        }
        auto_scroll = true;
    }
    // Once the focus has moved to the bar, a press in the same frame must not also act on the row
    // left behind.
    if (bar_focus >= 0 || selected < 0 || selected > last) {
        return;
    }
    const Row& row = rows[static_cast<std::size_t>(selected)];
    if (!row.enabled) {
        return;
    }
    // Left and right together cancel out to 0.
    const int step = static_cast<int>(fired[kRight]) - static_cast<int>(fired[kLeft]);
    if (step != 0 && row.step) {
        row.step(step);
    } else if (menu.was_pressed(PadButton::Cross) && row.activate) {
        row.activate();
    }
}

void CameraEditor::bar_input(const MenuInput& menu, const std::array<bool, 4>& fired) {
    const std::vector<const Button*> order = bar_order();
    const auto count = static_cast<std::int32_t>(order.size());
    if (fired[kLeft]) {
        bar_focus = std::max(bar_focus - 1, 0);
    } else if (fired[kRight]) {
        bar_focus = std::min(bar_focus + 1, count - 1);
    } else if (fired[kDown]) {
        bar_focus = -1;
        selected = 0;
        auto_scroll = true;
        return;
    }
    if (menu.was_pressed(PadButton::Cross) && bar_focus >= 0 && bar_focus < count) {
        const std::int32_t id = order[static_cast<std::size_t>(bar_focus)]->id;
        tap(id, -1, 0);
        // The tap may have shortened the bar. Going from five buttons to one turns focus 2 into 0.
        if (bar_focus >= 0) {
            bar_focus = std::min(bar_focus, static_cast<std::int32_t>(buttons_.size()) - 1);
        }
    }
}

void CameraEditor::pad_input(const PadState& pad, const Scene& scene, double dt) {
    const float lx = stick(pad, PadAxis::LX);
    const float ly = stick(pad, PadAxis::LY);
    const float rx = stick(pad, PadAxis::RX);
    const float ry = stick(pad, PadAxis::RY);
    const float triggers = trigger(pad, PadButton::R2) - trigger(pad, PadButton::L2);
    // Exact comparison works because stick returns a plain 0 inside its dead zone.
    if (lx == 0 && ly == 0 && rx == 0 && ry == 0 && triggers == 0) {
        return;
    }
    // A long frame counts as 0.1 seconds at most, which limits one turn to 10 degrees.
    const float t = static_cast<float>(std::min(dt, 0.1));
    if (mirror_page) {
        camera.mirror_x = std::clamp(camera.mirror_x + lx * 0.5f * t, 0.0f, 1.0f);
        camera.mirror_y = std::clamp(camera.mirror_y + ly * 0.5f * t, 0.0f, 1.0f);
        // Scaling by an exponential changes the size at the same relative rate whatever the size
        // or frame rate; one second of full R2 multiplies it by about 2.2.
        camera.mirror_size = std::clamp(camera.mirror_size * std::exp((triggers - ry) * 0.8f * t),
                                        kMirrorSizeLow, kMirrorSizeHigh);
        build_rows();
        return;
    }
    if (follows_or_fixed(camera.mount)) {
        // Speed grows with distance: 5 away gives 4 a second, under 0.75 stays at 0.6, and beyond
        // 15 stays at 12.
        const float speed = std::clamp(pivot_distance(camera, scene) * 0.8f, 0.6f, 12.0f) * t;
        race::pan_camera(camera, lx * speed, triggers * speed, -ly * speed);
        keep_above_floor(camera, scene);
    }
    const float yaw = rx * kTurnRate * t;
    const float pitch = -ry * kTurnRate * t;
    if (yaw != 0 || pitch != 0) {
        if (orbit) {
            turn_view(camera, -yaw / kPixelAngle, pitch / kPixelAngle, true, scene);
        } else {
            race::look_camera(camera, yaw, pitch);
        }
    }
    build_rows();
}

bool CameraEditor::leave_request() {
    if (changed()) {
        confirming = true;
        // The question opens on "Keep editing", so a hasty Cross does not lose the changes.
        confirm_focus = 0;
        return false;
    }
    result = kLeft;
    return true;
}

}  // namespace trov::race_screen
