/*
 * Computes icon and menu boxes from a panel's view, with y growing upwards, so that a top edge is
 * y plus height.
 */
#include "menu/flow/panels/save_page_geometry.h"

#include <algorithm>

namespace trov::menu::flow::save_page_geometry {
namespace {

constexpr float kIcon = 64;
constexpr float kPitch = 70;
constexpr float kMargin = 6;

}  // namespace

// Slot 5 is column 1, row 1: its left edge is 6 + 70 = 76 from the view's left, its bottom 6 + 64
// + 70 = 140 below the view's top.
Box slot_box(const Element& view, int i) {
    const int column = i % kColumns;
    const int row = i / kColumns;
    return {view.x + kMargin + kPitch * column, view.y + view.h - kMargin - kIcon - kPitch * row,
            kIcon, kIcon};
}

MenuWindow menu_window(const Element& view, const Box& icon, int rows) {
    // Up to four rows fit the minimum, as 44 + 32 * 3 = 140; five rows need 172.
    const float height = std::max(44 + 32.0f * (rows - 1), 140.0f);
    float x = icon.x + icon.w / 2 - MenuWindow::kWidth / 2;
    float y = icon.y + icon.h / 2 - height / 2;
    // The outer max is applied last, so in a view smaller than the window the left and bottom
    // edges win.
    x = std::max(std::min(x, view.x + view.w - MenuWindow::kWidth), view.x);
    y = std::max(std::min(y, view.y + view.h - height), view.y);
    return {{x, y, MenuWindow::kWidth, height}};
}

}  // namespace trov::menu::flow::save_page_geometry
