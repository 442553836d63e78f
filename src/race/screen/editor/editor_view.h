#pragma once

#include "core/maths/ui_rect.h"
#include "core/maths/vec.h"

namespace trov::race_screen {

/// What the camera editor's host shows, in canvas units and in the camera's frame.
struct EditorView {
    UiRect view;      ///< The race view.
    UiRect mirror;    ///< The mirror on screen; width 0 without one.
    Vec3 pivot;       ///< The followed car's middle, where the camera turns around.
    float floor = 0;  ///< The lowest the camera may sit.
};

}  // namespace trov::race_screen
