/*
 * Works out where a page's items stand along a scrolling axis, and picks the widget that serves as
 * the scroll window from where the items are parked. Row and column layout share one routine and
 * differ only in whether a list that fits is centred. Offsets and total are filled first, since
 * the shift is computed from them. The vertical axis grows upwards, and the off-canvas tests
 * depend on that.
 */
#include "menu/flow/controller/page_layout.h"

#include <algorithm>

#include "core/maths/numeric.h"
#include "menu/files/by_name.h"

namespace trov::menu::flow {
namespace {

constexpr float kItemGap = 4;

// Needs at least one size. Ten items of 20 with gaps of 4 have a total of 236; in a span of 100,
// position 5 starts at 120, so the shift is 50 - 130 = -80 and the item lands at 40 to 60.
// Position 8 is near the end, so the shift is 100 - 236 = -136 and the last item ends on the
// window's edge.
float scroll_shift(std::span<const float> sizes, const std::vector<float>& offsets, float total,
                   float position, float span) {
    const int last = static_cast<int>(sizes.size()) - 1;
    const int item = std::clamp(saturate_cast(std::floor(position)), 0, last);
    const int next = std::min(item + 1, last);
    // A position before the first item gives 0 here, and one past the last blends that item with
    // itself, so overshoot does no harm.
    const float between = std::clamp(position - item, 0.0f, 1.0f);
    const float start = mix(offsets[item], offsets[next], between);
    const float size = mix(sizes[item], sizes[next], between);
    if (start < span / 2) {
        return 0;
    }
    if (total - start - size < span / 2) {
        return span - total;
    }
    return span / 2 - (start + size / 2);
}

float list_layout(std::span<const float> sizes, float position, float span,
                  std::vector<float>& offsets, float& total, bool centre) {
    offsets.clear();
    float next_start = 0;
    for (const float size : sizes) {
        offsets.push_back(next_start);
        next_start += size + kItemGap;
    }
    // Takes off the gap after the last item; an empty list would otherwise have a length of -4.
    total = std::max(next_start - kItemGap, 0.0f);
    if (sizes.empty()) {
        return 0;
    }
    if (total <= span) {
        return centre ? (span - total) / 2 : 0;
    }
    return scroll_shift(sizes, offsets, total, position, span);
}

bool is_right_of_or_below_canvas(const Element& item) {
    return item.x >= kCanvasWidth || item.y + item.h <= 0;
}

bool is_right_of_or_above_canvas(const Element& item) {
    return item.x >= kCanvasWidth || item.y >= kCanvasHeight;
}

bool are_stacked(const std::vector<Element>& items) {
    const auto on_first = [&](const Element& item) {
        return item.x == items.front().x && item.y == items.front().y;
    };
    // A single item trivially matches itself, so at least two are required.
    return items.size() >= 2 && std::ranges::all_of(items, on_first);
}

}  // namespace

float row_layout(std::span<const float> sizes, float position, float span,
                 std::vector<float>& offsets, float& total) {
    return list_layout(sizes, position, span, offsets, total, true);
}

float column_layout(std::span<const float> sizes, float position, float span,
                    std::vector<float>& offsets, float& total) {
    return list_layout(sizes, position, span, offsets, total, false);
}

const Element* find_widget(const Page& page, std::string_view name) {
    for (const Layer& layer : page.layers) {
        if (layer.name != kDefaultLayer) {
            continue;
        }
        if (const Element* widget = find_by_name(layer.widgets, name)) {
            return widget;
        }
    }
    return nullptr;
}

const Element* scroller_window(const Page& page) {
    // all_of is true for an empty list, so a page without items must leave before the tests below.
    if (page.items.empty()) {
        return nullptr;
    }
    if (std::ranges::all_of(page.items, is_right_of_or_below_canvas)) {
        for (const char* name : {"menu_difficulty", "menu_license", "menu_top", "menu_car_goods",
                                 "menu_dealer", "menu"}) {
            if (const Element* window = find_widget(page, name)) {
                return window;
            }
        }
        return nullptr;
    }
    if (std::ranges::all_of(page.items, is_right_of_or_above_canvas)) {
        return find_widget(page, "menu");
    }
    return are_stacked(page.items) ? find_widget(page, "menu_top") : nullptr;
}

}  // namespace trov::menu::flow
