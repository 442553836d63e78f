/*
 * Draws the lobby's shared pieces: headers, panels, rows and cards. Rows and clickable cards add
 * their hit areas to the canvas while they are drawn, so what can be clicked follows what is on
 * screen. An adjustable row draws its two arrows through a helper, working from left to right
 * because each part's position depends on the width of the one before.
 */
#include "net/screens/lobby/pages/lobby_widgets.h"

#include "app/ui/colors.h"
#include "app/ui/input/hit_list.h"
#include "app/ui/input/pointer_input.h"
#include "app/ui/ui.h"
#include "app/ui/widgets.h"

namespace trov::lobby {

using namespace lobby_look;

namespace {

constexpr Color kSidePageGround = colors::kBackground;

void arrow_button(const Canvas& canvas, const DrawnRow& row, float x, bool right, Color glyph) {
    Ui& ui = canvas.ui;
    // The area for hover and clicks is 14 by 14, a little larger than the 11 by 12 button drawn
    // below.
    const UiRect rect{x - 4, row.y - 3, 14, 14};
    const bool hot = hovering(canvas.pointer, rect);
    const RowLook& look = row.look;
    MenuTint tint = hot ? look.tint : kMuted;
    // Plus and minus buttons keep green and red whether hovered or not; plain arrows take the
    // row's tint only under the pointer.
    if (look.plus_minus) {
        tint = right ? kGreen : kRed;
    }
    const Color edge = hot || look.plus_minus ? tint.edge : kLobbyBorder;
    ui.fill_round(x - 4, row.y - 2, 11, 12, 3, tint.fill);
    ui.frame_round(x - 4, row.y - 2, 11, 12, 3, 1, edge);
    const char* label = look.plus_minus ? (right ? "+" : "-") : (right ? ">" : "<");
    ui.text(x, row.y, label, hot ? kAccent : glyph);
    canvas.hits.add(rect, right ? hit_right : hit_left, row.index);
}

}  // namespace

void themed_header(Ui& ui, std::string_view title, std::string_view hint, const MenuTint& tint) {
    ui.header(title, hint);
    // Drawn after the header so that the tinted line stays on top. It fills y 19, and the side
    // page's ground starts right below at 20.
    ui.fill(0, 19, ui.width, 1, tint.edge);
}

void side_page_backdrop(Ui& ui) {
    ui.fill(0, 20, 640, 324, kSidePageGround);
}

void side_page(Ui& ui, std::string_view title, std::string_view hint, const MenuTint& tint) {
    side_page_backdrop(ui);
    themed_header(ui, title, hint, tint);
}

void lobby_panel(Ui& ui, const UiRect& rect, const MenuTint& tint) {
    ui.fill_round(rect.x, rect.y, rect.w, rect.h, 5, kPanel);
    ui.fill_round(rect.x + 1, rect.y + 1, rect.w - 2, 15, 4, tint.fill);
    ui.frame_round(rect.x, rect.y, rect.w, rect.h, 5, 1, kLobbyBorder);
}

void draw_row(const Canvas& canvas, const DrawnRow& row) {
    Ui& ui = canvas.ui;
    const UiRect rect{row.left, row.y - 3, row.right - row.left, 14};
    const RowLook& look = row.look;
    if (row.selected) {
        ui.fill_round(rect.x, rect.y, rect.w, rect.h, 3, look.tint.fill);
        ui.fill(row.left + 2, row.y - 1, 2, 10, look.tint.edge);
    }
    // Disabled rows add a hit too; being disabled changes only the colours here.
    canvas.hits.add(rect, hit_row, row.index);
    if (look.box) {
        const Color fill = row.enabled ? look.box->fill : kMuted.fill;
        const Color edge = row.selected ? kText : look.box->edge;
        // Ends the box 5 units before the value column, as left + 8 + w is value_x - 5.
        const float w = row.value_x - row.left - 13;
        ui.fill_round(row.left + 8, row.y - 3, w, 14, 3, fill);
        ui.frame_round(row.left + 8, row.y - 3, w, 14, 3, 1, edge);
    }
    const Color label_color = row.selected ? kAccent : row.enabled ? kText : kMutedText;
    ui.text(row.left + 16, row.y, Ui::clip(row.label, row.value_x - row.left - 20), label_color);

    const Color value_color = row.enabled ? kText : kMutedText;
    float x = row.value_x;
    if (row.adjustable) {
        arrow_button(canvas, row, x, false, value_color);
        x += 12;
    }
    const float value_x = x + row.extra_width;
    // The wider margin keeps room for the right arrow. With value_x 196, right 312 and no extra
    // width, the value starts at 208 and is clipped to 84, so the arrow is at 298 at the furthest.
    const float margin = row.adjustable ? 20 : 6;
    const std::string value = Ui::clip(row.value, row.right - value_x - margin);
    ui.text(value_x, row.y, value, value_color);
    float suffix_x = value_x + Ui::text_width(value) + 6;
    if (row.adjustable) {
        arrow_button(canvas, row, suffix_x, true, value_color);
        suffix_x += 16;
    }
    // With 20 units or less left, the suffix is dropped rather than clipped.
    if (!row.suffix.empty() && suffix_x < row.right - 20) {
        ui.text(suffix_x, row.y, Ui::clip(row.suffix, row.right - suffix_x - 6), row.suffix_color);
    }
}

void card_frame(const Canvas& canvas, const UiRect& rect, std::string_view caption,
                std::string_view text, int row, bool active_row, bool clickable,
                const MenuTint& tint) {
    Ui& ui = canvas.ui;
    const bool active = clickable && (active_row || hovering(canvas.pointer, rect));
    ui.fill_round(rect.x, rect.y, rect.w, rect.h, 4, active ? tint.fill : kDark);
    ui.frame_round(rect.x, rect.y, rect.w, rect.h, 4, 1, active ? tint.edge : kLobbyBorder);
    ui.text(rect.x + 7, rect.y + 5, caption, active ? kText : kMutedText);
    ui.text(rect.x + 7, rect.y + rect.h - 13, Ui::clip(text, rect.w - 14), kText);
    if (clickable) {
        // Uses the same id as a row's body, so a tap on the card is read as a tap on that row.
        canvas.hits.add(rect, hit_row, row);
    }
}

}  // namespace trov::lobby
