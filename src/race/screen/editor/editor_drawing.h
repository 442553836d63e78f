#pragma once

// Drawing the camera editor over the race's picture: each part handed what it shows.

#include <cstdint>
#include <string_view>

#include "core/maths/ui_rect.h"
#include "race/screen/editor/camera_editor_layout.h"
#include "race/screen/editor/camera_rows.h"

namespace trov {
class Ui;
}

namespace trov::race_screen {

class EditorPointer;

/// What the bar shows besides its buttons.
struct BarLook {
    std::int32_t focus = -1;  ///< The focused button, left to right; -1 for none.
    bool mirror_page = false;
    std::string_view camera_name;
};

/// The mirror's frame with its corner handles, shaded with a note while the mirror is off.
void draw_mirror_frame(Ui& ui, const UiRect& mirror, bool mirror_on);
/// The bar's fill, unless hidden, its tabs and buttons and the camera's name between them.
void draw_bar(Ui& ui, const CameraEditorLayout& layout, const BarLook& look, bool hidden,
              const EditorPointer& pointer);
/// The panel and the rows in sight, `highlighted` on the selection's colour (-1 for none).
void draw_panel(Ui& ui, const CameraEditorLayout& layout, const CameraRows& rows,
                std::int32_t highlighted);
void draw_legend(Ui& ui, const CameraEditorLayout& layout, std::string_view legend);
/// The screen shaded, and the question before leaving with its two buttons.
void draw_confirmation(Ui& ui, const CameraEditorLayout& layout, bool is_new, std::int32_t focus,
                       const EditorPointer& pointer);

}  // namespace trov::race_screen
