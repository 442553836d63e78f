// Where the editor's bar, panel, rows and question lie, and what a point or a tap hits.

#include <algorithm>
#include <cmath>

#include "app/ui/ui.h"
#include "race/screen/editor/camera_editor.h"

namespace trov::race_screen {
namespace {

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

const Sizes& sizes(bool large) {
    return large ? kTouch : kDesk;
}

float label_width(std::string_view label) {
    return std::ceil(Ui::text_width(label));
}

}  // namespace

void CameraEditor::layout(float width, float height, bool large) {
    layout_.width = width;
    layout_.height = height;
    layout_.large = large;
    layout_bar();
    layout_panel();
    const Sizes& size = sizes(large);
    const UiRect box{std::floor((width - kConfirmWidth) / 2),
                     std::floor((height - size.confirm_height) / 2), kConfirmWidth,
                     size.confirm_height};
    const float button_y = box.bottom() - 10 - size.button_height;
    layout_.keep_button = {box.x + 10, button_y, kConfirmButtonWidth, size.button_height};
    layout_.leave_button = {box.x + 155, button_y, kConfirmButtonWidth, size.button_height};
}

void CameraEditor::layout_bar() {
    const Sizes& size = sizes(layout_.large);
    const float width = layout_.width;
    layout_.bar = {0, 0, width, size.bar_height};
    buttons_.clear();
    if (hidden) {
        const float w = label_width("Show") + size.button_pad;
        buttons_.push_back({{width - kEdge - w, 4, w, size.button_height}, kShow, "Show"});
        return;
    }
    const float y = size.button_y;
    const float camera_w = label_width("Camera") + size.tab_pad;
    buttons_.push_back({{kEdge, y, camera_w, size.button_height}, kCameraTab, "Camera"});
    const float mirror_w = label_width("Mirror") + size.tab_pad;
    buttons_.push_back(
        {{kEdge + camera_w + kGap, y, mirror_w, size.button_height}, kMirrorTab, "Mirror"});
    float right = width - kEdge;
    for (const auto& [id, label] :
         {std::pair{kSave, "Save"}, std::pair{kCancel, "Cancel"}, std::pair{kHide, "Hide"}}) {
        const float w = label_width(label) + size.button_pad;
        buttons_.push_back({{right - w, y, w, size.button_height}, id, label});
        right -= w + kGap;
    }
}

float CameraEditor::rows_height() const {
    return layout_.row_height * static_cast<float>(rows.size());
}

void CameraEditor::layout_panel() {
    const Sizes& size = sizes(layout_.large);
    layout_.row_height = size.row_height;
    const float panel_w = std::min(0.45f * layout_.width, size.panel_width);
    const float top = layout_.bar.h + kEdge;
    const float room = layout_.height - 18 - (layout_.bar.h + kEdge) - 8;
    const float list_h = std::max(std::min(rows_height(), room), layout_.row_height);
    layout_.panel = {layout_.width - kEdge - panel_w, top, panel_w, list_h + 8};
    layout_.list_top = top + 4;
    layout_.list_height = list_h;
    layout_.label_x = layout_.panel.x + 8;
    layout_.value_x = layout_.panel.x + std::floor(0.42f * panel_w);
    const bool scrolls = rows_height() > list_h;
    const float value_end = layout_.panel.right() - 8 - (scrolls ? 4 : 0);
    layout_.value_width = value_end - layout_.value_x;
    layout_.track_width = std::max(layout_.value_width - size.track_less, 40.0f);
    follow_selection();
}

void CameraEditor::follow_selection() {
    const float most = std::max(rows_height() - layout_.list_height, 0.0f);
    if (auto_scroll && bar_focus < 0 && selected >= 0 &&
        selected < static_cast<std::int32_t>(rows.size())) {
        const float top = layout_.row_height * static_cast<float>(selected);
        if (top < scroll) {
            scroll = top;
        } else if (top + layout_.row_height > scroll + layout_.list_height) {
            scroll = top + layout_.row_height - layout_.list_height;
        }
    }
    scroll = std::clamp(scroll, 0.0f, most);
}

std::int32_t CameraEditor::hit(float x, float y, std::int32_t& row) const {
    row = -1;
    if (confirming) {
        if (layout_.keep_button.contains(x, y)) {
            return kKeepEditing;
        }
        return layout_.leave_button.contains(x, y) ? kLeave : kNone;
    }
    for (const Button& button : buttons_) {
        if (button.rect.contains(x, y)) {
            return button.id;
        }
    }
    if (!hidden && layout_.panel.contains(x, y)) {
        const float inside = y - layout_.list_top + scroll;
        if (y >= layout_.list_top && y < layout_.list_top + layout_.list_height && inside >= 0) {
            const auto index = static_cast<std::int32_t>(inside / layout_.row_height);
            row = index < static_cast<std::int32_t>(rows.size()) ? index : -1;
        }
        return kPanel;
    }
    return layout_.bar.contains(x, y) ? kPanel : kNone;
}

bool CameraEditor::clickable(float x, float y) const {
    std::int32_t row = -1;
    const std::int32_t control = hit(x, y, row);
    return (control != kNone && control != kPanel) || row >= 0;
}

std::vector<const CameraEditor::Button*> CameraEditor::bar_order() const {
    std::vector<const Button*> order;
    for (const Button& button : buttons_) {
        order.push_back(&button);
    }
    std::ranges::stable_sort(order, {}, [](const Button* b) { return b->rect.x; });
    return order;
}

std::int32_t CameraEditor::save_index() const {
    const std::vector<const Button*> order = bar_order();
    for (std::size_t i = 0; i < order.size(); ++i) {
        if (order[i]->id == kSave) {
            return static_cast<std::int32_t>(i);
        }
    }
    return static_cast<std::int32_t>(order.size()) - 1;
}

void CameraEditor::tap(std::int32_t control, std::int32_t row, float x) {
    switch (control) {
    case kCameraTab:
    case kMirrorTab:
        switch_page(control == kMirrorTab);
        break;
    case kHide:
        hidden = true;
        bar_focus = -1;
        break;
    case kShow:
        hidden = false;
        break;
    case kCancel:
        leave_request();
        break;
    case kSave:
        result = kSaved;
        break;
    case kLeave:
        result = kLeft;
        break;
    case kKeepEditing:
        confirming = false;
        break;
    case kPanel:
        if (row >= 0) {
            tap_row(row, x);
        }
        break;
    default:
        break;
    }
    build_rows();
    layout_bar();
}

void CameraEditor::tap_row(std::int32_t index, float x) {
    selected = index;
    bar_focus = -1;
    const Row& row = rows[static_cast<std::size_t>(index)];
    if (!row.enabled) {
        return;
    }
    const bool on_value = x >= layout_.value_x - 6;
    if (row.kind == Row::Kind::slider && on_value && row.set) {
        row.set((x - layout_.value_x) / layout_.track_width);
    } else if (row.kind == Row::Kind::choice && on_value && row.step) {
        row.step(x < layout_.value_x + layout_.value_width / 2 ? -1 : 1);
    } else if (row.activate) {
        row.activate();
    }
}

}  // namespace trov::race_screen
