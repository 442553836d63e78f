#pragma once

#include <array>

#include "core/maths/ui_rect.h"
#include "screens/save_editor/rows/row.h"

namespace trov {
class Ui;
}

namespace trov::save_editor {

inline constexpr int kPages = 5;

/// The page tab labels in page order.
const char* page_title(int page);

/// Where the save editor draws its parts, worked out at every drawing and read by the hit tests
/// between drawings. A plain value.
struct EditorLayout {
    bool touch_sized = false;
    float header_bottom = 20;
    float tabs_bottom = 20;
    float status_top = 318;
    float row_height = 18;
    float heading_height = 18;
    float label_x = 16;
    float value_x = 320;
    float value_width = 304;
    float slider_width = 216;
    UiRect back_rect{};
    UiRect save_rect{};
    UiRect list_rect{0, 23, 640, 294};
    std::array<UiRect, kPages> tab_rects{};
    bool has_save = false;

    /// The numbers for the Ui's safe area; the tabs only with a save open.
    static EditorLayout compute(const Ui& ui, bool save_open);

    float height_of(Row::Kind kind) const {
        return kind == Row::Kind::heading ? heading_height : row_height;
    }
    /// The page tab whose rectangle, widened by 2 units above and below, holds the point; -1
    /// for none, and always without a save open.
    int tab_at(float x, float y) const;
    /// "< Back", "Save" (with a save open) or a page tab.
    bool clickable(float x, float y) const;
};

}  // namespace trov::save_editor
