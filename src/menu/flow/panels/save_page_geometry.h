#pragma once

#include "menu/files/element.h"
#include "menu/flow/panels/icon_grid.h"

// Where the save page puts its icons and its menu window, for drawing and for the pointer alike.

namespace trov::menu::flow::save_page_geometry {

inline constexpr int kColumns = 4;
inline constexpr int kVisibleRows = 3;
inline constexpr int kSlots = kColumns * kVisibleRows;
inline constexpr IconGrid kGrid = {kColumns, kVisibleRows};

/// Slot `i` of a panel, counted from the top left of its view.
Box slot_box(const Element& view, int i);

/// The menu of operations or formats that opens over an icon.
struct MenuWindow {
    static constexpr float kWidth = 256;

    Box box;

    float top() const { return box.y + box.h; }
    Box icon() const { return {box.x + 24, top() - 88, 64, 64}; }
    /// Where row `i`'s button stands; the pointer counts it as 128 by 26 units.
    Box row(int i) const { return {box.x + 116, top() - 36 - 32.0f * i, 128, 26}; }
};

/// Centred on the icon, then kept inside the panel's view.
MenuWindow menu_window(const Element& view, const Box& icon, int rows);

}  // namespace trov::menu::flow::save_page_geometry
