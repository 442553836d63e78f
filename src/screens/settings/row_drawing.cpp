/*
 * Paints the rows of a settings page from top to bottom inside the list rectangle. draw_rows walks
 * the rows with a running y that starts above the list by the scroll distance, works out a
 * RowPlace for a row that reaches into view and hands it to draw_row. Previews and headings paint
 * themselves whole; the other kinds go through background, label and value in that order, so that
 * text lands on top of the highlight. The code changes neither rows nor list: selection, press and
 * scroll are read from RowList, and the live parts come in as callbacks through RowPaint.
 */
#include "screens/settings/row_drawing.h"

#include <SDL3/SDL_render.h>

#include <cmath>

#include "app/ui/ui.h"
#include "screens/settings/layout.h"
#include "screens/settings/palette.h"
#include "screens/settings/row_list.h"

namespace trov::settings {
namespace {

constexpr const char* kPreviewText = "Driving layout with these settings and your custom layout.";

/// Clips drawing to a rectangle for as long as it lives.
class Clip {
public:
    Clip(Ui& ui, const UiRect& rect) : ui_(ui) {
        if (!ui_.renderer) {
            return;
        }
        // The clip is in the same units as the drawing; SDL applies the render scale to it.
        const SDL_Rect pixels{
            static_cast<int>(std::floor(rect.x)), static_cast<int>(std::floor(rect.y)),
            static_cast<int>(std::ceil(rect.w)), static_cast<int>(std::ceil(rect.h))};
        // SDL_Rect holds whole numbers, so the corner is rounded down and the size up.
        SDL_SetRenderClipRect(ui_.renderer, &pixels);
    }
    ~Clip() {
        if (ui_.renderer) {
            // A null rectangle turns clipping off altogether and does not bring back an earlier
            // clip. Two Clips must therefore not be nested, or the end of the inner one would lift
            // the outer one's clip too.
            SDL_SetRenderClipRect(ui_.renderer, nullptr);
        }
    }
    // A copy would lift the clip when it died, while the original was still meant to hold it.
    Clip(const Clip&) = delete;
    Clip& operator=(const Clip&) = delete;

private:
    Ui& ui_;
};

// One row's place on the canvas in this frame, with the scroll already taken off, and its state
// there. text_y is the top of an 8 unit line of text centred in the row's height.
struct RowPlace {
    float y = 0;
    float h = 0;
    float text_y = 0;
    bool selected = false;
    bool pressed = false;
};

// Chooses between live and grey looks only. Input goes by `enabled` alone, so a dimmed row is
// inactive here and still answers a tap.
bool active(const Row& row) {
    return row.enabled && !row.dimmed;
}

void draw_preview_row(Ui& ui, const Layout& layout, const Row& row, const RowPlace& place,
                      const RowPaint& paint) {
    ui.text(layout.label_x, place.y + 8, row.label, palette::kMuted);
    // The preview begins left of the value column, and the wrapped text beside it stays 12 units
    // clear of that edge.
    const float left = layout.value_x - (layout.touch ? 40.0f : 60.0f);
    const auto lines = Ui::wrap(kPreviewText, left - layout.label_x - 12);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        ui.text(layout.label_x, place.y + 22 + 11.0f * static_cast<float>(i), lines[i],
                palette::kMuted);
    }
    if (paint.preview) {
        // The callback also runs for a row that is partly scrolled out, and then gets false. A row
        // that exactly touches an edge of the list still counts as inside.
        const bool inside = place.y >= layout.list.y && place.y + place.h <= layout.list.bottom();
        paint.preview({left, place.y + 4, layout.right - left, place.h - 8}, inside);
    }
}

void draw_heading_row(Ui& ui, const Layout& layout, const Row& row, const RowPlace& place) {
    // Measured from the row's lower edge, so that spare height goes above the heading and it stays
    // close to the rows it introduces.
    const float y = std::floor(place.y + place.h - 12);
    ui.text(layout.label_x - 8, y, row.label, palette::kAccent);
    // The rule takes the width that the title leaves. With label_x at 30 and a title 56 wide it
    // starts at 30 - 8 + 56 + 8 = 86. Above binding rows it stops 8 short of the value column to
    // leave room for the column names, and a title that reaches the end gets no rule.
    const float start = layout.label_x - 8 + Ui::text_width(row.label) + 8;
    const float end = row.columns ? layout.value_x - 8 : layout.right;
    if (end > start) {
        ui.fill(start, y + 4, end - start, 1, palette::kRule);
    }
    if (row.columns) {
        ui.text(layout.value_x, y, "Controller", palette::kMuted);
        ui.text(layout.divider_x() + 8, y, "Keyboard", palette::kMuted);
    }
}

void draw_background(Ui& ui, const Layout& layout, const Row& row, const RowPlace& place) {
    // A pressed row gets the accent bar even when it isn't selected, and the pressed colour wins
    // when both hold. The thin touch separator is drawn only for rows without this background.
    if (place.selected || place.pressed) {
        const float radius = layout.touch ? 6.0f : 3.0f;
        ui.fill_round(layout.list.x + 6, place.y + 1, layout.right - layout.list.x - 6, place.h - 2,
                      radius, place.pressed ? palette::kPressed : palette::kSelect);
        ui.fill_round(layout.list.x + 6, place.y + 4, 3, place.h - 8, 1.5f, palette::kAccent);
    } else if (layout.touch && row.selectable()) {
        ui.fill(layout.list.x + 14, place.y + place.h - 1, layout.right - 8 - layout.list.x - 14, 1,
                palette::kRowLine);
    }
}

void draw_label(Ui& ui, const Layout& layout, const Row& row, const RowPlace& place) {
    // Binding rows give up 60 units more, because draw_binding puts the meter's left edge 60 units
    // before the value column.
    const float room =
        layout.value_x - layout.label_x - 12 - (row.kind == Row::Kind::Binding ? 60.0f : 0.0f);
    const std::string label = Ui::elide(row.label, room);
    Color color = palette::kMuted;
    if (active(row) && row.kind != Row::Kind::Info) {
        color = place.selected ? palette::kAccent : palette::kText;
    }
    ui.text(layout.label_x, place.text_y, label, color);
    if (row.restart) {
        const float after = layout.label_x + Ui::text_width(label) + 8;
        // Measured after the shortened label. The tag needs its text width plus 6, and 16 units of
        // space before the values; without that it is left out, not drawn over them.
        if (after + Ui::text_width("RESTART") + 6 + 16 <= layout.value_x) {
            ui.tag(after, place.text_y, "RESTART", palette::kAccent);
        }
    }
}

void draw_choice(Ui& ui, const Layout& layout, const Row& row, const RowPlace& place) {
    const bool on = active(row);
    // Selection is tested first, so a dimmed row under the selection has accent arrows while its
    // value stays grey.
    const Color arrows = place.selected ? palette::kAccent : on ? palette::kText : palette::kRule;
    const float end = layout.value_x + layout.value_width;
    if (layout.touch) {
        const float py = std::floor(place.y + (place.h - 26) / 2);
        ui.fill_round(layout.value_x, py, 26, 26, 5, palette::kPad);
        ui.fill_round(end - 26, py, 26, 26, 5, palette::kPad);
        ui.text_center_in(layout.value_x, 26, place.text_y, "<", arrows);
        ui.text_center_in(end - 26, 26, place.text_y, ">", arrows);
    } else {
        ui.text(layout.value_x, place.text_y, "<", arrows);
        ui.text_right(end, place.text_y, ">", arrows);
    }
    // The value is centred over the whole column but cut to what the arrows leave. On touch, 60 is
    // the two 26 unit pads plus 4 units beside each.
    const float room = layout.value_width - (layout.touch ? 60.0f : 32.0f);
    ui.text_center_in(layout.value_x, layout.value_width, place.text_y, Ui::elide(row.value, room),
                      on ? palette::kText : palette::kMuted);
}

void draw_name_box(Ui& ui, const Layout& layout, const Row& row, const RowPlace& place) {
    const char* hint = layout.touch ? "Tap to rename" : "Rename";
    const float h = place.h - (layout.touch ? 8.0f : 4.0f);
    const float y = place.y + (place.h - h) / 2;
    const float radius = layout.touch ? 5.0f : 3.0f;
    ui.fill_round(layout.value_x, y, layout.value_width, h, radius, palette::kBox);
    ui.frame_round(layout.value_x, y, layout.value_width, h, radius, 1,
                   place.selected ? palette::kAccent : palette::kRule);
    // The 28 is made up of the 8 unit inset at both ends and a gap of 12, so a long name is
    // shortened before it meets the hint.
    const float room = layout.value_width - Ui::text_width(hint) - 28;
    ui.text(layout.value_x + 8, place.text_y, Ui::elide(row.value, room));
    ui.text_right(layout.value_x + layout.value_width - 8, place.text_y, hint,
                  place.selected ? palette::kAccent : palette::kMuted);
}

void draw_action(Ui& ui, const Layout& layout, const Row& row, const RowPlace& place) {
    if (row.rename) {
        draw_name_box(ui, layout, row, place);
        return;
    }
    // This tests `enabled` and not active(): a dimmed action keeps the ordinary value colour, and
    // only a disabled one gets the warning colour.
    ui.text(layout.value_x, place.text_y, Ui::elide(row.value, layout.value_width - 16),
            row.enabled ? palette::kMuted : palette::kWarning);
    if (active(row)) {
        ui.text_right(layout.value_x + layout.value_width, place.text_y, ">",
                      place.selected ? palette::kAccent : palette::kRule);
    }
}

void draw_binding(Ui& ui, const Layout& layout, const Row& row, const RowPlace& place,
                  const RowPaint& paint) {
    // The meter is unset when the app has no input to read. The 3 is half the meter's height of 6,
    // which centres it in the row.
    if (paint.meter) {
        paint.meter(row, layout.value_x - 60, std::floor(place.y + place.h / 2 - 3));
    }
    const float divider = layout.divider_x();
    // Both columns keep 8 units away from the divider. With the value column at 200, 180 wide, and
    // the divider at 290, the controller text gets 290 - 8 - 200 = 82 units and the keyboard text
    // 200 + 180 - 290 - 8 = 82.
    draw_value_column(ui, row, place.selected, row.value, layout.value_x, place.text_y,
                      divider - 8 - layout.value_x, paint.column == 0);
    ui.text(divider, place.text_y, "|", palette::kRule);
    draw_value_column(ui, row, place.selected, row.value2, divider + 8, place.text_y,
                      layout.value_x + layout.value_width - divider - 8, paint.column == 1);
}

void draw_value(Ui& ui, const Layout& layout, const Row& row, const RowPlace& place,
                const RowPaint& paint) {
    const float end = layout.value_x + layout.value_width;
    switch (row.kind) {
    case Row::Kind::Toggle:
        ui.toggle_pill(layout.value_x, place.y + place.h / 2, row.on, active(row));
        break;
    case Row::Kind::Choice:
        draw_choice(ui, layout, row, place);
        break;
    case Row::Kind::Slider:
        ui.slider(layout.value_x, place.y + place.h / 2, layout.slider_width, row.fraction,
                  place.selected, active(row));
        ui.text_right(end, place.text_y, row.value, active(row) ? palette::kText : palette::kMuted);
        break;
    case Row::Kind::Action:
        draw_action(ui, layout, row, place);
        break;
    case Row::Kind::Info:
        ui.text(layout.value_x, place.text_y, Ui::elide(row.value, layout.value_width));
        break;
    case Row::Kind::Binding:
        draw_binding(ui, layout, row, place, paint);
        break;
    // Headings and previews don't come this far, as draw_row returns for them earlier.
    default:
        break;
    }
}

void draw_row(Ui& ui, const Layout& layout, const Row& row, const RowPlace& place,
              const RowPaint& paint) {
    switch (row.kind) {
    case Row::Kind::Preview:
        draw_preview_row(ui, layout, row, place, paint);
        return;
    case Row::Kind::Heading:
        draw_heading_row(ui, layout, row, place);
        return;
    default:
        break;
    }
    draw_background(ui, layout, row, place);
    draw_label(ui, layout, row, place);
    draw_value(ui, layout, row, place, paint);
}

}  // namespace

void draw_value_column(Ui& ui, const Row& row, bool selected, const std::string& text, float x,
                       float y, float width, bool highlighted) {
    Color color = palette::kText;
    // The order of these tests matters: an empty column shows a faint dash even when selected, and
    // a disabled row stays grey even in the highlighted column.
    if (text.empty()) {
        color = palette::kRule;
    } else if (!row.enabled) {
        color = palette::kMuted;
    } else if (selected && highlighted) {
        color = palette::kAccent;
    }
    ui.text(x, y, Ui::elide(text.empty() ? "-" : text, width), color);
}

void draw_rows(Ui& ui, const Layout& layout, const RowList& rows, const RowPaint& paint) {
    {
        // Lives only in this inner block, so that the clip is lifted before the scrollbar is
        // drawn.
        const Clip clip(ui, layout.list);
        float y = layout.list.y - rows.scroll;
        for (std::size_t i = 0; i < rows.rows.size(); ++i) {
            const Row& row = rows.rows[i];
            const float h = layout.height_of(row.kind);
            // A row that merely touches an edge is skipped: with the list at 40, a row at 20 that
            // is 20 high ends at 40 and isn't drawn. Skipped rows must still add their height to y
            // below, or the later rows would move up.
            if (y + h > layout.list.y && y < layout.list.bottom()) {
                const int index = static_cast<int>(i);
                // Both indexes are -1 when there is no selection or press, which matches no row.
                const RowPlace place{y, h, std::floor(y + (h - 8) / 2),
                                     paint.rows_focused && index == rows.selected,
                                     index == rows.press.row};
                draw_row(ui, layout, row, place, paint);
            }
            y += h;
        }
    }
    ui.scrollbar(layout.list, rows.content_height(layout), rows.scroll);
}

}  // namespace trov::settings
