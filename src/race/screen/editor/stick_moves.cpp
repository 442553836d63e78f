/*
 * Turns one reading of the pad into a step of camera or mirror movement. Sticks and triggers
 * become plain numbers first, then are multiplied by a rate and the step's time. The mirror page
 * returns before any camera code runs.
 */
#include "race/screen/editor/stick_moves.h"

#include <algorithm>
#include <cmath>

#include "pad/pad_state.h"
#include "race/screen/editor/camera_moves.h"

namespace trov::race_screen {
namespace {

constexpr float kDeadZone = 0.15f;
constexpr float kTurnRate = 1.7453293f;  // 100 degrees a second

float stick(const PadState& pad, PadAxis axis) {
    const float v = (static_cast<float>(pad.axis(axis)) - 128) / 127;
    if (std::abs(v) <= kDeadZone) {
        return 0;
    }
    // Rescaling from the edge of the dead zone makes movement start at 0 instead of jumping to
    // 0.15: a reading of 192 is 0.504, which gives 0.416.
    return (v - std::copysign(kDeadZone, v)) / (1 - kDeadZone);
}

float trigger(const PadState& pad, PadButton button) {
    if (const std::uint8_t pressure = pad.pressure_of(button); pressure > 0) {
        return static_cast<float>(pressure) / 255;
    }
    // A button held without a pressure reading counts as fully pressed.
    return pad.held(button) ? 1.0f : 0.0f;
}

}  // namespace

void move_by_sticks(race::CustomCamera& camera, const PadState& pad, const EditorView& scene,
                    double dt, bool mirror_page, bool orbit) {
    const float lx = stick(pad, PadAxis::LX);
    const float ly = stick(pad, PadAxis::LY);
    const float rx = stick(pad, PadAxis::RX);
    const float ry = stick(pad, PadAxis::RY);
    const float triggers = trigger(pad, PadButton::R2) - trigger(pad, PadButton::L2);
    if (lx == 0 && ly == 0 && rx == 0 && ry == 0 && triggers == 0) {
        return;
    }
    // A long frame counts as 0.1 seconds at most, which limits the jump.
    const float t = static_cast<float>(std::min(dt, 0.1));
    if (mirror_page) {
        camera.mirror_x = std::clamp(camera.mirror_x + lx * 0.5f * t, 0.0f, 1.0f);
        camera.mirror_y = std::clamp(camera.mirror_y + ly * 0.5f * t, 0.0f, 1.0f);
        // The exponential scales by the same ratio however the time is cut into steps: a full
        // trigger multiplies the size by about 2.2 a second, until the clamp.
        camera.mirror_size = std::clamp(camera.mirror_size * std::exp((triggers - ry) * 0.8f * t),
                                        kMirrorSizeLow, kMirrorSizeHigh);
        return;
    }
    if (follows_or_fixed(camera.mount)) {
        // Speed grows with the distance from the pivot: 5 units away gives 4 a second, while 0.5
        // gives the minimum of 0.6.
        const float speed = std::clamp(pivot_distance(camera, scene) * 0.8f, 0.6f, 12.0f) * t;
        race::pan_camera(camera, lx * speed, triggers * speed, -ly * speed);
        keep_above_floor(camera, scene);
    }
    const float yaw = rx * kTurnRate * t;
    const float pitch = -ry * kTurnRate * t;
    if (yaw != 0 || pitch != 0) {
        if (orbit) {
            // turn_view takes yaw with the opposite sign to look_camera, and both angles in units
            // of kPixelAngle.
            turn_view(camera, -yaw / kPixelAngle, pitch / kPixelAngle, true, scene);
        } else {
            race::look_camera(camera, yaw, pitch);
        }
    }
}

}  // namespace trov::race_screen
