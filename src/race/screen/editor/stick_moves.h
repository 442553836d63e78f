#pragma once

// Moving an edited camera and its mirror with the pad's sticks and triggers.

#include "race/camera/custom_camera.h"
#include "race/screen/editor/editor_view.h"

namespace trov {
struct PadState;
}

namespace trov::race_screen {

/// One step of `dt` seconds. On the mirror page the left stick moves the mirror and the triggers
/// and the right stick size it; otherwise the left stick and the triggers move a camera that
/// follows or is fixed to the car, and the right stick turns it, around the car when `orbit`.
void move_by_sticks(race::CustomCamera& camera, const PadState& pad, const EditorView& scene,
                    double dt, bool mirror_page, bool orbit);

}  // namespace trov::race_screen
