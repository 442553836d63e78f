// Drawing the editor over the race view: the mirror's frame, the bar, the panel, the legend and
// the question.

#include "race/screen/editor/editor_drawing.h"

#include <SDL3/SDL_render.h>

#include <cmath>
#include <string>

#include "app/ui/colors.h"
#include "app/ui/ui.h"
#include "race/screen/editor/editor_pointer.h"

namespace trov::race_screen {
namespace {

using Control = EditorControl;

/// A colour written as a word: red in the lowest byte, alpha in the top one.
constexpr Color word(std::uint32_t value) {
    // Each cast keeps the low eight bits of the shifted value, so 0xdc1b1412 gives 0x12, 0x14 and
    // 0x1b for red, green and blue, and 0xdc for alpha.
    return {static_cast<std::uint8_t>(value), static_cast<std::uint8_t>(value >> 8),
            static_cast<std::uint8_t>(value >> 16), static_cast<std::uint8_t>(value >> 24)};
}

constexpr Color kMirrorShade = word(0x5a000000);
constexpr Color kMuted = colors::kDim;
constexpr Color kMutedFrame = word(0xc8968c8c);
constexpr Color kHighlight = colors::kAccent;
constexpr Color kBarFill = word(0xdc1b1412);
constexpr Color kSelectedRow = colors::kHover;
constexpr Color kLabel = colors::kText;
constexpr Color kArrowPad = colors::kTrack;
constexpr Color kScreenShade = colors::kVeil;
constexpr Color kQuestionFill = colors::kPanel;

// Used in the large layout, where a pad at either end of a choice takes 48 units in all from the
// width left for its value.
constexpr float kArrowPadWidth = 24;

/// Keeps the renderer's drawing inside a rectangle while it lives.
class ClipTo {
public:
    ClipTo(SDL_Renderer* renderer, const UiRect& rect) : renderer_(renderer) {
        // The old clip has to be read before the new one is set. Whether there was one is kept
        // apart from its rectangle, because SDL reports an empty rectangle when clipping is off
        // and restoring that would not turn it off again.
        had_clip_ = SDL_RenderClipEnabled(renderer_);
        SDL_GetRenderClipRect(renderer_, &saved_);
        // SDL's clip takes whole numbers, so the corner is rounded down and the size up: y 40.5
        // with height 100.2 becomes 40 and 101.
        const SDL_Rect clip{
            static_cast<int>(std::floor(rect.x)), static_cast<int>(std::floor(rect.y)),
            static_cast<int>(std::ceil(rect.w)), static_cast<int>(std::ceil(rect.h))};
        SDL_SetRenderClipRect(renderer_, &clip);
    }
    // A null rectangle switches clipping off, which is the state to return to when none was set
    // before.
    ~ClipTo() { SDL_SetRenderClipRect(renderer_, had_clip_ ? &saved_ : nullptr); }
    // A copy would restore the saved clip a second time, at the end of its own life.
    ClipTo(const ClipTo&) = delete;
    ClipTo& operator=(const ClipTo&) = delete;

private:
    SDL_Renderer* renderer_;
    SDL_Rect saved_{};
    bool had_clip_ = false;
};

// Draws a row at `y`, its top after scrolling. The label keeps to the space left of `value_x`, and
// the value to the span from there to `value_x + value_width`.
void draw_row(Ui& ui, const EditorGeometry& g, const CameraRow& row, bool is_selected, float y) {
    const UiRect& p = g.panel;
    const float h = g.row_height;
    if (is_selected) {
        ui.fill_round(p.x + 3, y, p.w - 6, h, 4, kSelectedRow);
    }
    const float text_y = std::floor(y + (h - 8) / 2);
    // Being disabled outranks being selected, so a disabled row keeps its muted label even under
    // the selection's fill.
    const Color label = !row.enabled ? kMuted : is_selected ? kHighlight : kLabel;
    ui.text(g.label_x, text_y, Ui::clip(row.label, g.value_x - g.label_x - 4), label);
    const float value_end = g.value_x + g.value_width;
    switch (row.kind) {
    case CameraRow::Kind::slider:
        // The track may be shorter than the value's span, since the number is set against the
        // right end of that same span.
        ui.slider(g.value_x, y + h / 2, g.track_width, row.position, is_selected, row.enabled);
        ui.text_right(value_end, text_y, row.value, row.enabled ? kLabel : kMuted);
        break;
    case CameraRow::Kind::button:
        ui.text_right(value_end, text_y, row.value.empty() ? ">" : row.value, kMuted);
        break;
    case CameraRow::Kind::choice: {
        // Disabled arrows take the outline's colour, as the muted one already marks the arrows of
        // a row that is enabled but not selected.
        const Color arrow = !row.enabled ? colors::kOutline : is_selected ? kHighlight : kMuted;
        float left = g.value_x;
        float right = value_end;
        // Both branches move `left` and `right` inward past the arrows, so the value below is
        // clipped to and centred in what remains. A span of 120 leaves 72 between pads, or 104
        // between plain arrows.
        if (g.large) {
            ui.fill_round(left, y + 4, kArrowPadWidth, h - 8, 5, kArrowPad);
            ui.fill_round(right - kArrowPadWidth, y + 4, kArrowPadWidth, h - 8, 5, kArrowPad);
            ui.text_center_in(left, kArrowPadWidth, text_y, "<", arrow);
            ui.text_center_in(right - kArrowPadWidth, kArrowPadWidth, text_y, ">", arrow);
            left += kArrowPadWidth;
            right -= kArrowPadWidth;
        } else {
            ui.text(left, text_y, "<", arrow);
            ui.text_right(right, text_y, ">", arrow);
            left += 8;
            right -= 8;
        }
        ui.text_center_in(left, right - left, text_y, Ui::clip(row.value, right - left),
                          row.enabled ? kLabel : kMuted);
        break;
    }
    }
}

void draw_tab(Ui& ui, const EditorButton& button, bool active, bool focused, bool pressed,
              bool large) {
    const UiRect& r = button.rect;
    const float radius = large ? 6 : 4;
    // A pressed tab borrows the active tab's fill and underline, but its label stays muted until
    // its page is the one shown. Focus adds a frame on top, so it can be seen on an active tab
    // too.
    if (active || pressed) {
        ui.fill_round(r.x, r.y, r.w, r.h, radius, kSelectedRow);
        ui.fill_round(r.x + 6, r.bottom() - 3, r.w - 12, 2, 1, kHighlight);
    }
    if (focused) {
        ui.frame_round(r.x, r.y, r.w, r.h, radius, 1, kHighlight);
    }
    ui.text_center_in(r.x, r.w, std::floor(r.y + (r.h - 8) / 2), button.label,
                      active ? kHighlight : kMuted);
}

}  // namespace

void draw_mirror_frame(Ui& ui, const UiRect& m, bool mirror_on) {
    Color frame = kHighlight;
    if (!mirror_on) {
        ui.fill(m.x, m.y, m.w, m.h, kMirrorShade);
        ui.text_center_in(m.x, m.w, std::floor(m.y + (m.h - 8) / 2), "Mirror hidden", kMuted);
        frame = kMutedFrame;
    }
    // The frame stands 3 units outside the mirror on all sides, hence the 6 added to its size: a
    // mirror from x 100 to 300 is framed from 97 to 303.
    ui.frame_round(m.x - 3, m.y - 3, m.w + 6, m.h + 6, 4, 1.5f, frame);
    // The loops visit the frame's four corners, and a handle 6 units wide is centred on each by
    // stepping back 3.
    for (const float x : {m.x - 3, m.right() + 3}) {
        for (const float y : {m.y - 3, m.bottom() + 3}) {
            ui.fill_round(x - 3, y - 3, 6, 6, 1.5f, frame);
        }
    }
}

// Draws the buttons that the layout lists, also while the bar is hidden; hiding takes away the
// fill and the camera's name. `look.focus` is an index into that same list, so the two must share
// one order.
void draw_bar(Ui& ui, const CameraEditorLayout& layout, const BarLook& look, bool hidden,
              const EditorPointer& pointer) {
    const EditorGeometry& g = layout.geometry();
    if (!hidden) {
        ui.fill(g.bar.x, g.bar.y, g.bar.w, g.bar.h, kBarFill);
    }
    const std::vector<const EditorButton*> order = layout.bar_order();
    for (std::size_t i = 0; i < order.size(); ++i) {
        const EditorButton& button = *order[i];
        const bool focused = look.focus == static_cast<std::int32_t>(i);
        const bool pressed = pointer.pressed_on(button.id);
        if (button.id == Control::camera_tab || button.id == Control::mirror_tab) {
            // The comparison serves both tabs: the mirror tab is active when the mirror page is
            // shown, the camera tab when it is not.
            const bool active = (button.id == Control::mirror_tab) == look.mirror_page;
            draw_tab(ui, button, active, focused, pressed, g.large);
            continue;
        }
        ui.button(button.rect, button.label, focused, pressed, button.id == Control::save);
    }
    // The name is fitted between the second and third buttons, so a shorter list has to stop here
    // before `order[1]` and `order[2]` are read.
    if (hidden || order.size() < 5) {
        return;
    }
    const EditorButton* mirror_tab = order[1];
    const EditorButton* hide = order[2];
    const float left = mirror_tab->rect.right() + 10;
    const float right = hide->rect.x - 10;
    // With the tab ending at 180 and the next button starting at 400, the name gets 190 to 390.
    // When the margins of 10 use up the gap, it is left out.
    if (right > left) {
        const std::string name = Ui::clip(look.camera_name, right - left);
        ui.text_center_in(left, right - left, std::floor((g.bar.h - 8) / 2), name, kHighlight);
    }
}

void draw_panel(Ui& ui, const CameraEditorLayout& layout, const CameraRows& rows,
                std::int32_t highlighted) {
    const EditorGeometry& g = layout.geometry();
    const UiRect& p = g.panel;
    const float scroll = layout.scroll();
    ui.fill_round(p.x, p.y, p.w, p.h, 6, kBarFill);
    ui.frame_round(p.x, p.y, p.w, p.h, 6, 1, colors::kOutline);
    {
        // The inner block ends the clip as soon as the rows are drawn, so the scrollbar below is
        // drawn under the caller's clip again.
        const ClipTo clip(ui.renderer, {p.x, g.list_top, p.w, g.list_height});
        for (std::size_t i = 0; i < rows.size(); ++i) {
            const float y = g.list_top + g.row_height * static_cast<float>(i) - scroll;
            // Skips rows wholly outside the list and leaves partly visible ones to the clip. With
            // the list's top at 50, rows 20 high and a scroll of 30, row 0 spans 20 to 40 and is
            // skipped, while row 1 spans 40 to 60 and is cut.
            if (y + g.row_height <= g.list_top || y >= g.list_top + g.list_height) {
                continue;
            }
            const auto index = static_cast<std::int32_t>(i);
            draw_row(ui, g, rows[index], index == highlighted, y);
        }
    }
    const float whole = layout.rows_height(rows.size());
    if (whole > g.list_height) {
        ui.scrollbar({p.x, g.list_top, p.w - 2, g.list_height}, whole, scroll);
    }
}

void draw_legend(Ui& ui, const CameraEditorLayout& layout, std::string_view legend) {
    const UiRect box = layout.legend_box(legend);
    ui.fill_round(box.x, box.y, box.w, box.h, 4, kBarFill);
    ui.text_center_in(box.x, box.w, box.y + 4, legend, kMuted);
}

void draw_confirmation(Ui& ui, const CameraEditorLayout& layout, bool is_new, std::int32_t focus,
                       const EditorPointer& pointer) {
    const EditorGeometry& g = layout.geometry();
    ui.fill(0, 0, g.width, g.height, kScreenShade);
    const UiRect& keep = g.keep_button;
    const float box_h = g.large ? 96 : 76;
    // The box is built around the keep button, 10 units beyond its left and bottom edges, so it
    // moves with the layout's buttons. A button at x 100 whose bottom is 200 gives a box 76 high
    // the corner 90, 134.
    const UiRect box{keep.x - 10, keep.bottom() + 10 - box_h, 300, box_h};
    ui.fill_round(box.x, box.y, box.w, box.h, 8, kQuestionFill);
    ui.frame_round(box.x, box.y, box.w, box.h, 8, 1, colors::kOutline);
    const char* question =
        is_new ? "Leave without saving this camera?" : "Leave without saving your changes?";
    ui.text_center_in(box.x, box.w, box.y + 14, question, kLabel);
    // Focus 0 is this button and 1 the next; another value leaves both without focus.
    ui.button(keep, "Keep editing", focus == 0, pointer.pressed_on(Control::keep_editing));
    ui.button(g.leave_button, "Leave", focus == 1, pointer.pressed_on(Control::leave));
}

}  // namespace trov::race_screen
