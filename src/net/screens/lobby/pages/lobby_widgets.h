#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/maths/ui_rect.h"
#include "net/screens/lobby/parts/lobby_kinds.h"

namespace trov {

class Ui;
struct HitList;
struct PointerInput;

namespace lobby {

/// How a drawn row is tinted.
struct RowLook {
    MenuTint tint;
    std::optional<MenuTint> box;  ///< the label sits in a box of this tint
    bool plus_minus = false;      ///< "-" and "+" in place of "<" and ">"
};

/// One row to draw; y is the line of its text.
struct DrawnRow {
    int index = 0;
    float y = 0;
    bool selected = false;
    std::string label;
    std::string value;
    bool enabled = true;
    bool adjustable = false;
    float value_x = 0;
    float right = 0;
    float extra_width = 0;
    std::string suffix;
    Color suffix_color{};
    float left = 0;
    RowLook look;
};

/// The canvas, the hits it adds to and the pointer whose hover lights things up: what every
/// piece of the lobby's drawing is handed.
struct Canvas {
    Ui& ui;
    HitList& hits;
    const PointerInput& pointer;
};

/// A side page's header and a panel, in the lobby's look.
void themed_header(Ui& ui, std::string_view title, std::string_view hint, const MenuTint& tint);
/// The dark ground that a side page covers the lobby with.
void side_page_backdrop(Ui& ui);
/// A side page's ground with its header over it.
void side_page(Ui& ui, std::string_view title, std::string_view hint, const MenuTint& tint);
void lobby_panel(Ui& ui, const UiRect& rect, const MenuTint& tint);

/// A row with its arrows; its body and arrows become hits of the row's index.
void draw_row(const Canvas& canvas, const DrawnRow& row);

/// A card with a caption and a line of text; clickable cards light up when selected or hovered
/// and act as the given row.
void card_frame(const Canvas& canvas, const UiRect& rect, std::string_view caption,
                std::string_view text, int row, bool active_row, bool clickable,
                const MenuTint& tint);

}  // namespace lobby
}  // namespace trov
