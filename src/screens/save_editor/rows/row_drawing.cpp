/*
 * Paints the visible part of a save editor page: it gives each row that touches the list rectangle
 * a position and highlight, then draws its background, label and value in that order. Headings
 * leave this path early and draw only a title with a rule. The layout supplies the columns and the
 * compact or touch look, and the row's kind picks the form of the value. Nothing here changes the
 * rows, the scroll or the selection, so these must be settled before drawing starts.
 */
#include <SDL3/SDL_render.h>

#include <cmath>

#include "app/ui/ui.h"
#include "app/ui/widgets.h"
#include "core/sdl/render_scopes.h"
#include "screens/save_editor/rows/editor_rows.h"
#include "screens/save_editor/rows/palette.h"

namespace trov::save_editor {
namespace {

/// The whole pixels that cover a rectangle of the list.
SDL_Rect covering_pixels(const UiRect& rect) {
    return {static_cast<int>(std::floor(rect.x)), static_cast<int>(std::floor(rect.y)),
            static_cast<int>(std::ceil(rect.w)), static_cast<int>(std::ceil(rect.h))};
}

// One row's position on screen for this frame, with the scroll already taken off. text_y is the
// top of a text 8 units high centred in the row, rounded down: a row at 50 that is 21 high gives
// 56.
struct Place {
    float y = 0;
    float h = 0;
    float text_y = 0;
    bool selected = false;
    bool pressed = false;
};

/// A colour from the career data's 0x00BBGGRR form.
Color chip_colour(std::uint32_t bgr) {
    // The lowest byte is red: 0x000080FF gives red 255, green 128 and blue 0. The top byte is
    // ignored.
    return {static_cast<std::uint8_t>(bgr & 0xFF), static_cast<std::uint8_t>((bgr >> 8) & 0xFF),
            static_cast<std::uint8_t>((bgr >> 16) & 0xFF)};
}

void draw_heading(Ui& ui, const EditorLayout& layout, const Row& row, const Place& place) {
    // Measured from the row's bottom edge, so extra height in a heading row becomes space above
    // the title.
    const float y = std::floor(place.y + place.h - 12);
    const float x = layout.label_x - 8;
    ui.text(x, y, row.label, palette::kAccent);
    const float start = x + Ui::text_width(row.label) + 8;
    const float end = ui.safe.x + ui.safe.w - 8;
    // A title that reaches the right edge leaves no room, and the rule's width would be zero or
    // negative.
    if (end > start) {
        ui.fill(start, y + 4, end - start, 1, palette::kLine);
    }
}

void draw_background(Ui& ui, const EditorLayout& layout, const Row& row, const Place& place) {
    const float x0 = ui.safe.x;
    const float w = ui.safe.w;
    // A press shows even on a row without the selection, and its colour wins when both hold.
    if (place.selected || place.pressed) {
        ui.fill_round(x0 + 6, place.y + 1, w - 14, place.h - 2, layout.touch_sized ? 6.0f : 3.0f,
                      place.pressed ? palette::kPressed : palette::kSelected);
        ui.fill_round(x0 + 6, place.y + 4, 3, place.h - 8, 1.5f, palette::kAccent);
    } else if (layout.touch_sized && row.kind != Row::Kind::info) {
        ui.fill(x0 + 14, place.y + place.h - 1, w - 30, 1, palette::kSeparator);
    }
}

void draw_label(Ui& ui, const EditorLayout& layout, const Row& row, const Place& place) {
    Color color = palette::kDim;
    // Info rows and disabled rows keep the dim colour even while selected.
    if (row.kind != Row::Kind::info && row.enabled) {
        color = place.selected ? palette::kAccent : palette::kText;
    }
    ui.text(layout.label_x, place.text_y,
            Ui::elide(row.label, layout.value_x - layout.label_x - 12), color);
}

void draw_stepped(Ui& ui, const EditorLayout& layout, const Row& row, const Place& place) {
    const bool number = row.kind == Row::Kind::number;
    const char* left = number ? "-" : "<";
    const char* right = number ? "+" : ">";
    Color arrows = row.enabled ? palette::kText : palette::kLine;
    // The selection overrides the disabled colour of the arrows; the value's own text still dims
    // on a disabled row.
    if (place.selected) {
        arrows = palette::kAccent;
    }
    const float end = layout.value_x + layout.value_width;
    float margin = 32;
    if (layout.touch_sized) {
        // Two buttons of 26 plus 4 clear units beside each: a value column 160 wide leaves 100 for
        // the text.
        margin = 60;
        const float bh = place.h - 8;
        ui.fill_round(layout.value_x, place.y + 4, 26, bh, 5, palette::kArrowButton);
        ui.fill_round(end - 26, place.y + 4, 26, bh, 5, palette::kArrowButton);
        ui.text_center_in(layout.value_x, 26, place.text_y, left, arrows);
        ui.text_center_in(end - 26, 26, place.text_y, right, arrows);
    } else {
        ui.text(layout.value_x, place.text_y, left, arrows);
        ui.text_right(end, place.text_y, right, arrows);
    }
    const Color text = row.enabled ? palette::kText : palette::kDim;
    if (!row.chip) {
        ui.text_center_in(layout.value_x, layout.value_width, place.text_y,
                          Ui::elide(row.value, layout.value_width - margin), text);
        return;
    }
    // The chip is 14 wide with a gap of 6, and chip and text are centred as one block. In a column
    // 160 wide, a text of 40 puts the chip 50 in and the text 70 in, which leaves 50 on the right.
    const std::string value = Ui::elide(row.value, layout.value_width - margin - 20);
    const float x =
        std::floor(layout.value_x + (layout.value_width - Ui::text_width(value) - 20) / 2);
    draw_paint_chip(ui, x, std::floor(place.y + place.h / 2 - 5), 14, 10,
                    chip_colour(row.chip_color), false);
    ui.text(x + 20, place.text_y, value, text);
}

void draw_action(Ui& ui, const EditorLayout& layout, const Row& row, const Place& place) {
    Color color = row.accent ? palette::kAccent : palette::kDim;
    if (!row.enabled) {
        color = palette::kLine;
    }
    // The 16 units held back keep a long value clear of the arrow at the right end.
    ui.text(layout.value_x, place.text_y, Ui::elide(row.value, layout.value_width - 16), color);
    if (row.enabled) {
        ui.text_right(layout.value_x + layout.value_width, place.text_y, ">",
                      place.selected ? palette::kAccent : palette::kLine);
    }
}

void draw_value(Ui& ui, const EditorLayout& layout, const Row& row, const Place& place) {
    switch (row.kind) {
    case Row::Kind::info:
        // On an info row, enabled set to false means that the value is shown as a warning.
        ui.text(layout.value_x, place.text_y, Ui::elide(row.value, layout.value_width),
                row.enabled ? palette::kText : palette::kWarning);
        break;
    case Row::Kind::choice:
    case Row::Kind::number:
        draw_stepped(ui, layout, row, place);
        break;
    case Row::Kind::slider:
        ui.slider(layout.value_x, place.y + place.h / 2, layout.slider_width, row.fraction,
                  place.selected, row.enabled);
        ui.text_right(layout.value_x + layout.value_width, place.text_y, row.value,
                      row.enabled ? palette::kText : palette::kDim);
        break;
    case Row::Kind::action:
        draw_action(ui, layout, row, place);
        break;
    default:
        break;
    }
}

void draw_row(Ui& ui, const EditorLayout& layout, const Row& row, const Place& place) {
    if (row.kind == Row::Kind::heading) {
        draw_heading(ui, layout, row, place);
        return;
    }
    draw_background(ui, layout, row, place);
    draw_label(ui, layout, row, place);
    draw_value(ui, layout, row, place);
}

}  // namespace

void EditorRows::draw(Ui& ui, const EditorLayout& layout, bool rows_focused,
                      bool press_held) const {
    const UiRect& list = layout.list_rect;
    {
        // Rows at the top and bottom edges may be only partly in view, and the clip cuts them
        // there. It lasts to the end of this block, so the scroll bar is drawn outside it.
        const sdl::ClipScope clip(ui.renderer, covering_pixels(list));
        float y = list.y - scroll;
        for (std::size_t i = 0; i < rows.size(); ++i) {
            const Row& row = rows[i];
            const float h = layout.height_of(row.kind);
            // Hidden rows are not drawn but still add their height below, which keeps later rows
            // in place. With the list at 40, a scroll of 30 and rows 20 high, the first row spans
            // 10 to 30 and is skipped, while the second spans 30 to 50 and is drawn in part.
            if (y + h > list.y && y < list.bottom()) {
                const int index = static_cast<int>(i);
                const Place place{y, h, std::floor(y + (h - 8) / 2),
                                  rows_focused && index == selected,
                                  press_held && index == pressed_row};
                draw_row(ui, layout, row, place);
            }
            y += h;
        }
    }
    ui.scrollbar({list.x, list.y, ui.safe.w - 1, list.h}, total_height(layout), scroll);
}

}  // namespace trov::save_editor
