#pragma once

#include <functional>
#include <string>

#include "core/maths/ui_rect.h"

namespace trov {
class Ui;
}

namespace trov::settings {

class RowList;
struct Layout;
struct Row;

/// What drawing a page's rows needs besides the rows: the live parts that the frame supplies.
struct RowPaint {
    bool rows_focused = true;
    int column = 0;  ///< the highlighted binding column
    /// The touch layout in a preview row's rectangle; told whether the row is wholly in view.
    std::function<void(UiRect, bool)> preview;
    /// A binding row's live meter at its place.
    std::function<void(const Row&, float x, float y)> meter;
};

/// Draws the rows that reach into the list rectangle, clipped to it, and the scrollbar.
void draw_rows(Ui& ui, const Layout& layout, const RowList& rows, const RowPaint& paint);

/// Draws one value text in a value column of `width` from `x`, on the row's text line.
void draw_value_column(Ui& ui, const Row& row, bool selected, const std::string& text, float x,
                       float y, float width, bool highlighted);

}  // namespace trov::settings
