// Where the editor's bar, panel, rows, legend and question lie, and what a point hits.

#include "race/screen/editor/camera_editor_layout.h"

#include <algorithm>
#include <cmath>

#include "app/ui/ui.h"

namespace trov::race_screen {
namespace {

using Control = EditorControl;

// One set of sizes for each layout. Both tables below fill it by position, so a new field must go
// in the same place in each.
struct Sizes {
    float bar_height;
    float button_height;
    float button_y;
    float tab_pad;
    float button_pad;
    float panel_width;
    float row_height;
    float track_less;
    float confirm_height;
};

constexpr Sizes kDesk{22, 18, 2, 18, 20, 228, 20, 52, 76};
constexpr Sizes kTouch{38, 32, 3, 30, 34, 262, 32, 48, 96};
constexpr float kEdge = 6;
constexpr float kGap = 4;
constexpr float kConfirmWidth = 300;
constexpr float kConfirmButtonWidth = 135;
constexpr float kLegendHeight = 15;
constexpr float kLegendAboveBottom = 18;

const Sizes& sizes(bool large) {
    return large ? kTouch : kDesk;
}

float label_width(std::string_view label) {
    return std::ceil(Ui::text_width(label));
}

}  // namespace

// The canvas size and layout kind are stored first because all three steps read them, and the bar
// precedes the panel because the panel's top hangs from the bar's height.
void CameraEditorLayout::lay_out(float width, float height, bool large, bool hidden,
                                 std::size_t rows, std::int32_t follow) {
    geometry_.width = width;
    geometry_.height = height;
    geometry_.large = large;
    lay_out_bar(hidden);
    lay_out_panel(rows, follow);
    lay_out_question();
}

void CameraEditorLayout::lay_out_question() {
    const Sizes& size = sizes(geometry_.large);
    const UiRect box{std::floor((geometry_.width - kConfirmWidth) / 2),
                     std::floor((geometry_.height - size.confirm_height) / 2), kConfirmWidth,
                     size.confirm_height};
    const float button_y = box.bottom() - 10 - size.button_height;
    geometry_.keep_button = {box.x + 10, button_y, kConfirmButtonWidth, size.button_height};
    // 155 is the margin of 10, the first button's 135 and a gap of 10; the button then ends at
    // 290, leaving 10 inside the box of 300.
    geometry_.leave_button = {box.x + 155, button_y, kConfirmButtonWidth, size.button_height};
}

void CameraEditorLayout::lay_out_bar(bool hidden) {
    const Sizes& size = sizes(geometry_.large);
    const float width = geometry_.width;
    geometry_.bar = {0, 0, width, size.bar_height};
    // This invalidates pointers that an earlier bar_order returned.
    buttons_.clear();
    if (hidden) {
        const float w = label_width("Show") + size.button_pad;
        buttons_.push_back({{width - kEdge - w, 4, w, size.button_height}, Control::show, "Show"});
        return;
    }
    const float y = size.button_y;
    const float camera_w = label_width("Camera") + size.tab_pad;
    buttons_.push_back({{kEdge, y, camera_w, size.button_height}, Control::camera_tab, "Camera"});
    const float mirror_w = label_width("Mirror") + size.tab_pad;
    buttons_.push_back({{kEdge + camera_w + kGap, y, mirror_w, size.button_height},
                        Control::mirror_tab,
                        "Mirror"});
    // These buttons are placed from the right edge inwards, so Save ends up outermost. On a canvas
    // 640 wide, a Save of width 40 starts at 594 and Cancel must end at 590.
    float right = width - kEdge;
    for (const auto& [id, label] :
         {std::pair{Control::save, "Save"}, std::pair{Control::cancel, "Cancel"},
          std::pair{Control::hide, "Hide"}}) {
        const float w = label_width(label) + size.button_pad;
        buttons_.push_back({{right - w, y, w, size.button_height}, id, label});
        right -= w + kGap;
    }
}

float CameraEditorLayout::rows_height(std::size_t rows) const {
    return geometry_.row_height * static_cast<float>(rows);
}

void CameraEditorLayout::lay_out_panel(std::size_t rows, std::int32_t follow) {
    const Sizes& size = sizes(geometry_.large);
    EditorGeometry& g = geometry_;
    g.row_height = size.row_height;
    // The panel takes its full width unless that exceeds 45 percent of the canvas: 228 at 640
    // wide, but 180 at 400.
    const float panel_w = std::min(0.45f * g.width, size.panel_width);
    const float top = g.bar.h + kEdge;
    // What remains below the bar after 18 at the bottom and the panel's own padding of 8. On the
    // desk layout at height 360 this is 360 - 18 - 28 - 8 = 306, or 15 whole rows of 20.
    const float room = g.height - 18 - (g.bar.h + kEdge) - 8;
    // At least one row stays visible, even with no rows or a very low canvas.
    const float list_h = std::max(std::min(rows_height(rows), room), g.row_height);
    g.panel = {g.width - kEdge - panel_w, top, panel_w, list_h + 8};
    g.list_top = top + 4;
    g.list_height = list_h;
    g.label_x = g.panel.x + 8;
    g.value_x = g.panel.x + std::floor(0.42f * panel_w);
    const bool scrolls = rows_height(rows) > list_h;
    // A scrolling list gives up 4 units at the right for its scrollbar.
    const float value_end = g.panel.right() - 8 - (scrolls ? 4 : 0);
    g.value_width = value_end - g.value_x;
    // The track leaves track_less for the value's text, but never shrinks below 40.
    g.track_width = std::max(g.value_width - size.track_less, 40.0f);
    // Scrolls by the least that brings the followed row fully into sight. With a list 306 high at
    // scroll 0, row 16 ends at 340, so the scroll becomes 34.
    if (auto_scroll_ && follow >= 0 && follow < static_cast<std::int32_t>(rows)) {
        const float row_top = g.row_height * static_cast<float>(follow);
        if (row_top < scroll_) {
            scroll_ = row_top;
        } else if (row_top + g.row_height > scroll_ + g.list_height) {
            scroll_ = row_top + g.row_height - g.list_height;
        }
    }
    // Clamped on every layout, since the rows may have become fewer or the canvas taller since the
    // scroll was set.
    scroll_ = std::clamp(scroll_, 0.0f, most_scroll(rows));
}

float CameraEditorLayout::most_scroll(std::size_t rows) const {
    return std::max(rows_height(rows) - geometry_.list_height, 0.0f);
}

void CameraEditorLayout::scroll_to(float scroll, std::size_t rows) {
    scroll_ = scroll;
    auto_scroll_ = false;
    // Following no row lets the player's scroll stand; the layout still clamps it to the list's
    // range.
    lay_out_panel(rows, -1);
}

EditorHit CameraEditorLayout::hit(float x, float y, bool confirming, bool hidden,
                                  std::size_t rows) const {
    const EditorGeometry& g = geometry_;
    // An open question blocks everything beneath it: a point outside its two buttons hits nothing.
    if (confirming) {
        if (g.keep_button.contains(x, y)) {
            return {Control::keep_editing};
        }
        return {g.leave_button.contains(x, y) ? Control::leave : Control::none};
    }
    // The buttons are tried before the backgrounds, because they lie on the bar and would
    // otherwise be answered as panel.
    for (const EditorButton& button : buttons_) {
        if (button.rect.contains(x, y)) {
            return {button.id};
        }
    }
    if (!hidden && g.panel.contains(x, y)) {
        EditorHit answer{Control::panel};
        // Measured from the top of the whole list, not its visible part. With the list at 32,
        // scroll 34 and rows of 20, a point at y 60 is 62 down and falls in row 3.
        const float inside = y - g.list_top + scroll_;
        if (y >= g.list_top && y < g.list_top + g.list_height && inside >= 0) {
            const auto index = static_cast<std::int32_t>(inside / g.row_height);
            // Empty space below the last row still belongs to the panel, but names no row.
            answer.row = index < static_cast<std::int32_t>(rows) ? index : -1;
        }
        return answer;
    }
    // The bar's rectangle keeps its full width while hidden, so that strip still answers as panel.
    return {g.bar.contains(x, y) ? Control::panel : Control::none};
}

// The pointers refer to buttons_ and hold only until the bar is laid out again.
std::vector<const EditorButton*> CameraEditorLayout::bar_order() const {
    std::vector<const EditorButton*> order;
    for (const EditorButton& button : buttons_) {
        order.push_back(&button);
    }
    std::ranges::stable_sort(order, {}, [](const EditorButton* b) { return b->rect.x; });
    return order;
}

std::int32_t CameraEditorLayout::save_index() const {
    const std::vector<const EditorButton*> order = bar_order();
    for (std::size_t i = 0; i < order.size(); ++i) {
        if (order[i]->id == Control::save) {
            return static_cast<std::int32_t>(i);
        }
    }
    // Without Save, as while hidden, this is the last button: 0 when only Show is there, and -1
    // for an empty bar.
    return static_cast<std::int32_t>(order.size()) - 1;
}

UiRect CameraEditorLayout::legend_box(std::string_view legend) const {
    const float w = std::ceil(Ui::text_width(Ui::expand_prompts(legend))) + 16;
    const float x = std::floor((geometry_.width - w) / 2);
    const float y = geometry_.height - kLegendAboveBottom - kLegendHeight;
    return {x, y, w, kLegendHeight};
}

std::vector<UiRect> CameraEditorLayout::covered(bool hidden, std::string_view legend) const {
    // While hidden only the buttons' own rectangles count, so the HUD may use the rest of the
    // bar's strip.
    if (hidden) {
        std::vector<UiRect> shown;
        for (const EditorButton& button : buttons_) {
            shown.push_back(button.rect);
        }
        return shown;
    }
    return {geometry_.bar, geometry_.panel, legend_box(legend)};
}

}  // namespace trov::race_screen
