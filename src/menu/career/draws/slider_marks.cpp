/*
 * Turns the sliders of the current page into marker draws. draw_slider_marks looks up the two
 * setting cars and the three hidden marker pictures, then hands each item named slider_... to
 * slider_marks, which takes the positions from slider_range and picks the markers. marker_box does
 * the geometry and place appends to the caller's list. Without both cars and a page layout nothing
 * is drawn.
 */
#include "menu/career/draws/slider_marks.h"

#include <algorithm>

#include "game/career/zv_mode.h"
#include "game/setup/slider_edit.h"
#include "game/sliders/slider_groups.h"
#include "menu/career/draws/draw_parts.h"
#include "menu/career/pages/page_elements.h"
#include "menu/career/session_cars.h"
#include "menu/career/zv_mode_session.h"
#include "menu/flow/controller/menu_controller.h"

namespace trov::game::zv_menu {
namespace {

constexpr float kMarkerDepth = 0.02f;

// Looked up once per draw_slider_marks call; a null pointer means the page lacks that picture, and
// place skips it.
struct Markers {
    const menu::Element* pinch = nullptr;
    const menu::Element* prev = nullptr;
    const menu::Element* fix = nullptr;
};

void place(const menu::flow::MenuController& controller, const menu::Element& bar,
           const menu::Element* marker, const SliderRange& range, std::int32_t value,
           std::vector<menu::ElementDraw>& draws) {
    if (!marker) {
        return;
    }
    draws.push_back(boxed_draw(controller.page().scene, *marker,
                               marker_box(bar, *marker, range.min, range.end, value),
                               bar.z + kMarkerDepth));
}

void slider_marks(const menu::flow::MenuController& controller, const ZvModeSession& session,
                  const menu::flow::ItemState& slider, const Markers& markers,
                  const GarageCar& real, const GarageCar& work,
                  std::vector<menu::ElementDraw>& draws) {
    const std::string& name = slider.item->name;
    const std::optional<SliderRange> range = slider_range(session.mode, real, work, name);
    if (!range) {
        return;
    }
    const menu::Element& bar = *slider.element;
    // range->end is exclusive, so a difference of 1 is a single position: with min 4 and end 5 the
    // slider gets the fix marker at 4, as does one that slider_enabled refuses.
    if (range->end - range->min <= 1 || !slider_enabled(*session.mode.data, real, name)) {
        place(controller, bar, markers.fix, *range, range->min, draws);
        return;
    }
    const auto before = session.setting_marks.find(name);
    // An old value equal to the current one gets no marker of its own, as both would land on the
    // same spot.
    if (before != session.setting_marks.end() && !session.setting_changed &&
        before->second != range->value) {
        place(controller, bar, markers.prev, *range, before->second, draws);
    }
    place(controller, bar, markers.pinch, *range, range->value, draws);
}

}  // namespace

menu::Box marker_box(const menu::Element& bar, const menu::Element& marker, std::int32_t min,
                     std::int32_t end, std::int32_t value) {
    float x = bar.x;
    const std::int32_t steps = end - min - 1;
    // The left edge travels bar.w - marker.w over steps intervals. With min 0, end 11, a bar 110
    // wide and a marker 10 wide, value 5 lies 100 * 5 / 10 = 50 right of bar.x. A single position
    // makes steps 0, which must not become the divisor.
    if (steps > 0) {
        x = bar.x +
            (bar.w - marker.w) * static_cast<float>(value - min) / static_cast<float>(steps);
    }
    // Holds an out-of-range value on the bar. The inner max covers a marker wider than its bar,
    // since std::clamp is undefined when the upper bound is below the lower.
    x = std::clamp(x, bar.x, std::max(bar.x, bar.x + bar.w - marker.w));
    const float y = bar.y + (bar.h - marker.h) * 0.5f;
    return {x, y, marker.w, marker.h};
}

void draw_slider_marks(const menu::flow::MenuController& controller, const ZvModeSession& session,
                       std::vector<menu::ElementDraw>& draws) {
    const GarageCar* real = setting_real();
    const GarageCar* work = setting_work();
    const menu::Page* page = controller.page().layout();
    if (!real || !work || !page) {
        return;
    }
    const Markers markers = {.pinch = hidden_element(*page, "pinch"),
                             .prev = hidden_element(*page, "pinch_prev"),
                             .fix = hidden_element(*page, "pinch_fix")};
    for (const menu::flow::ItemState& item : controller.items()) {
        if (item.item && item.element && item.item->name.starts_with("slider_")) {
            slider_marks(controller, session, item, markers, *real, *work, draws);
        }
    }
}

}  // namespace trov::game::zv_menu
