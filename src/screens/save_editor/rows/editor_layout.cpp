/*
 * Computes the geometry of the editor screen from the Ui's safe area and answers hit tests on the
 * header and tabs. The steps depend on each other: the header fixes where the tabs start, the tabs
 * fix the top of the list, and the status line fixes its bottom. The size mode and the save flag
 * are stored first because the placing functions read them from the layout.
 */
#include "screens/save_editor/rows/editor_layout.h"

#include <algorithm>
#include <cmath>

#include "app/ui/ui.h"

namespace trov::save_editor {
namespace {

constexpr std::array<const char*, kPages> kTitles{"Career", "Garage", "Licenses", "Races",
                                                  "Arcade"};

float label_width(const char* text) {
    return std::ceil(Ui::text_width(text));
}

void place_header(EditorLayout& layout, const UiRect& safe) {
    const bool touch = layout.touch_sized;
    const float pad = touch ? 20.0f : 16.0f;
    const float least = touch ? 72.0f : 64.0f;
    const float top = safe.y + (touch ? 3.0f : 2.0f);
    const float h = touch ? 24.0f : 16.0f;
    layout.header_bottom = safe.y + (touch ? 30.0f : 20.0f);
    layout.back_rect = {safe.x + 6, top, std::max(least, label_width("< Back") + pad), h};
    // Measured on the longer text, so the shorter "Save" fits the same rectangle; the right edge
    // stays 6 units inside the safe area.
    const float save_w = std::max(least, label_width("Saved") + pad);
    layout.save_rect = {safe.x + safe.w - 6 - save_w, top, save_w, h};
}

void place_tabs(EditorLayout& layout, const UiRect& safe) {
    // Without a save the tabs take no height, so the list begins right below the header.
    layout.tabs_bottom = layout.header_bottom;
    if (!layout.has_save) {
        layout.tab_rects = {};
        return;
    }
    const float h = layout.touch_sized ? 28.0f : 16.0f;
    const float pad = layout.touch_sized ? 20.0f : 16.0f;
    const float y = layout.header_bottom + 4;
    float x = safe.x + 6;
    for (int page = 0; page < kPages; ++page) {
        const float w = label_width(page_title(page)) + pad;
        layout.tab_rects[static_cast<std::size_t>(page)] = {x, y, w, h};
        x += w + 4;
    }
    layout.tabs_bottom = y + h + 2;
}

void place_columns(EditorLayout& layout, const UiRect& safe) {
    const bool touch = layout.touch_sized;
    layout.row_height = touch ? 32.0f : 18.0f;
    layout.heading_height = touch ? 26.0f : 18.0f;
    layout.label_x = safe.x + (touch ? 18.0f : 16.0f);
    const float middle = std::floor(safe.x + safe.w / 2);
    // For a safe area 640 wide from x 0, the middle is 320 and the width 640 - 16 - 320 = 304,
    // leaving a slider of 304 - 88 = 216; with touch the three values are 328, 296 and 232.
    const float width = safe.x + safe.w - 16 - middle;
    if (touch) {
        layout.value_x = middle + 8;
        layout.value_width = width - 8;
        layout.slider_width = std::max(width - 64, 60.0f) - 8;
    } else {
        layout.value_x = middle;
        layout.value_width = width;
        layout.slider_width = std::max(width - 88, 60.0f);
    }
}

}  // namespace

const char* page_title(int page) {
    return kTitles[static_cast<std::size_t>(std::clamp(page, 0, kPages - 1))];
}

EditorLayout EditorLayout::compute(const Ui& ui, bool save_open) {
    EditorLayout layout;
    const UiRect& safe = ui.safe;
    layout.touch_sized = ui.touch;
    layout.has_save = save_open;
    place_header(layout, safe);
    place_tabs(layout, safe);
    // With a safe area 360 high from y 0 and no touch, this is 360 - 16 - 26 = 318.
    layout.status_top = safe.y + safe.h - (layout.touch_sized ? 0.0f : 16.0f) - 26;
    layout.list_rect = {safe.x, layout.tabs_bottom + 3, safe.w,
                        layout.status_top - layout.tabs_bottom - 4};
    place_columns(layout, safe);
    return layout;
}

int EditorLayout::tab_at(float x, float y) const {
    if (!has_save) {
        return -1;
    }
    for (int page = 0; page < kPages; ++page) {
        const UiRect& r = tab_rects[static_cast<std::size_t>(page)];
        // The 4-unit gaps between tabs belong to no tab, as only the height is widened.
        if (x >= r.x && x < r.right() && y >= r.y - 2 && y < r.bottom() + 2) {
            return page;
        }
    }
    return -1;
}

bool EditorLayout::clickable(float x, float y) const {
    // The save rectangle is placed even without a save, hence the extra check.
    return back_rect.contains(x, y) || (has_save && save_rect.contains(x, y)) || tab_at(x, y) >= 0;
}

}  // namespace trov::save_editor
