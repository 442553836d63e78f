/*
 * Works out the geometry of the settings screen from the canvas's safe area and its touch flag.
 * Layout::compute goes from top to bottom, as each part starts from the one before: the header
 * gives the tabs their place, the tabs give the separator, and the list fills what is left above
 * the footer. The hit tests then read the stored rectangles, so they match what was last computed.
 */
#include "screens/settings/layout.h"

#include <cmath>

#include "app/ui/ui.h"

namespace trov::settings {
namespace {

constexpr std::array<std::string_view, kTabCount> kTabs{
    "General", "Display", "Audio", "Controls", "Cameras", "Rumble & FFB", "Touch", "Disc & saves",
};

// The addition is padding for both sides together, 10 or 8 units each.
float tab_width(std::string_view label, bool touch) {
    return std::ceil(Ui::text_width(label)) + (touch ? 20.0f : 16.0f);
}

float tabs_width(bool short_tabs, bool touch) {
    float total = 0;
    for (int tab = 0; tab < kTabCount; ++tab) {
        total += tab_width(tab_label(tab, short_tabs), touch) + (tab > 0 ? 4.0f : 0.0f);
    }
    return total;
}

void place_tabs(Layout& layout, const UiRect& safe) {
    // Decided from the full labels before any tab is placed, since the widths below depend on it.
    layout.short_tabs = tabs_width(false, layout.touch) > safe.w - 8;
    const float height = layout.touch ? 28.0f : 16.0f;
    const float y = layout.header_bottom + 4;
    float x = safe.x + 6;
    for (int tab = 0; tab < kTabCount; ++tab) {
        const float w = tab_width(tab_label(tab, layout.short_tabs), layout.touch);
        layout.tabs[static_cast<std::size_t>(tab)] = {x, y, w, height};
        x += w + 4;
    }
    layout.separator = y + height + 2;
}

void place_columns(Layout& layout, const UiRect& safe) {
    const float extra = layout.touch ? 8.0f : 0.0f;
    layout.label_x = safe.x + (layout.touch ? 18.0f : 16.0f);
    // The value column starts at the middle. For a safe area 640 wide at x 0 it gets x 320, width
    // 304 and slider 216; on touch x 328, width 288 and again slider 216.
    layout.value_x = std::floor(safe.x + safe.w / 2) + extra;
    layout.value_width = safe.x + safe.w - 16 - layout.value_x - extra;
    layout.slider_width =
        std::max(layout.value_width - (layout.touch ? 64.0f : 88.0f), 60.0f) - extra;
    layout.right = safe.x + safe.w - 8;
}

}  // namespace

std::string_view tab_label(int tab, bool short_tabs) {
    if (tab == 5 && short_tabs) {
        return "Rumble";
    }
    return kTabs[static_cast<std::size_t>(tab)];
}

Layout Layout::compute(const Ui& ui, std::string_view back_label) {
    Layout layout;
    const UiRect& safe = ui.safe;
    layout.touch = ui.touch;
    layout.header_bottom = safe.y + (layout.touch ? 30.0f : 20.0f);
    const float back_w = std::max(layout.touch ? 72.0f : 64.0f,
                                  std::ceil(Ui::text_width(back_label)) + (layout.touch ? 20 : 16));
    layout.back = {safe.x + 6, safe.y + (layout.touch ? 3.0f : 2.0f), back_w,
                   layout.touch ? 24.0f : 16.0f};
    place_tabs(layout, safe);
    // With a safe height of 360 from 0 the footer starts at 318, or at 334 on touch, which drops
    // the 16 units at the bottom.
    layout.footer_top = safe.y + safe.h - (layout.touch ? 0.0f : 16.0f) - 26;
    // Starts 3 below the separator and ends 1 above the footer. It needs the separator set by
    // place_tabs.
    layout.list = {safe.x, layout.separator + 3, safe.w, layout.footer_top - layout.separator - 4};
    layout.row_height = layout.touch ? 32.0f : 18.0f;
    layout.heading_height = layout.touch ? 26.0f : 18.0f;
    layout.preview_height = layout.touch ? 104.0f : 96.0f;
    place_columns(layout, safe);
    return layout;
}

float Layout::height_of(Row::Kind kind) const {
    switch (kind) {
    case Row::Kind::Heading:
        return heading_height;
    case Row::Kind::Preview:
        return preview_height;
    default:
        return row_height;
    }
}

int Layout::tab_at(float x, float y) const {
    for (int tab = 0; tab < kTabCount; ++tab) {
        const UiRect& r = tabs[static_cast<std::size_t>(tab)];
        // Right and bottom edges are exclusive, and the gaps of 4 between tabs belong to no tab.
        if (x >= r.x && x < r.x + r.w && y >= r.y - 2 && y < r.y - 2 + r.h + 4) {
            return tab;
        }
    }
    return -1;
}

float Layout::divider_x() const {
    // At 58 percent of the value column: x 320 and width 304 give 320 + 176 = 496.
    return value_x + std::floor(0.58f * value_width);
}

}  // namespace trov::settings
