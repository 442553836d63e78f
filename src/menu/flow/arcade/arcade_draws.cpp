/*
 * Adds the car page's setting rows and rating gauges to a draw list, using templates found by name
 * in the hidden layer. Rows and gauges both add the carousel's step_slide to their y, so they
 * shift together by the same distance. The values shown come from the arcade's choices and the
 * ratings from a hook, and a missing template is skipped. The methods only read the flow's state.
 */
#include <algorithm>

#include "menu/flow/arcade/arcade_flow.h"
#include "menu/flow/hooks/zv_mode_hooks.h"
#include "menu/flow/modes/flow_core.h"
#include "menu/flow/modes/flow_draws.h"

// The car page's setting rows, which scroll in from below once a car is chosen, and the car's
// three rating gauges.

namespace trov::menu::flow {
namespace {

// The step gives both the row's position and the setting it shows. Options stand in value order,
// since the index is compared with the setting.
struct SettingRow {
    int step;
    std::vector<std::string_view> options;
    std::string_view title;
};

constexpr float kRowPitch = 488;
constexpr float kRowBase = 134.4f + 214;
constexpr float kSettingDepth = 80;
// Takes only the size from the template; its own position is ignored.
ElementDraw centred(const MenuScene* scene, const Element& element, float x, float y) {
    ElementDraw draw{.scene = scene, .element = &element, .depth = kSettingDepth};
    draw.set_box({x - element.w / 2, y - element.h / 2, element.w, element.h});
    return draw;
}

}  // namespace

void ArcadeFlow::car_step_draws(std::vector<ElementDraw>& list, const MenuSet::PageRef& page,
                                const Layer* hidden) const {
    std::vector<SettingRow> rows = {{2, {"auto", "manu"}, "gear_title"},
                                    {3, {"racing", "dri"}, {}}};
    if (core_.vexlin()) {
        rows.push_back({4, {"assist_0", "assist_1", "assist_2"}, "assist_title"});
    }
    for (const SettingRow& row : rows) {
        // At a step_slide of 488, row 2 sits at 348.4 and is drawn, while row 3 at 836.4 is
        // skipped below.
        const float row_y =
            static_cast<float>(row.step - 1) * kRowPitch + kRowBase - carousel_.step_slide;
        if (row_y < -60 || row_y > 508) {
            continue;
        }
        if (const Element* title = row.title.empty() ? nullptr : element_in(hidden, row.title)) {
            list.push_back(centred(page.scene, *title, 320, kCanvasHeight - row_y + 46));
        }
        const int value = row.step == 2   ? arcade_transmission
                          : row.step == 3 ? arcade_tyres
                                          : arcade_assist_level;
        for (std::size_t i = 0; i < row.options.size(); ++i) {
            // With arcade_transmission at 1 the names are "auto_no" and "manu_yes".
            const std::string name =
                std::string(row.options[i]) + (static_cast<int>(i) == value ? "_yes" : "_no");
            const Element* option = element_in(hidden, name);
            if (!option) {
                continue;
            }
            // Both spacings centre on x 320: two options at 220 and 420, three at 160, 320 and
            // 480.
            const float x = row.options.size() == 2 ? (i == 0 ? 220.0f : 420.0f)
                                                    : static_cast<float>(i + 1) * 160;
            list.push_back(centred(page.scene, *option, x, kCanvasHeight - row_y));
        }
    }
}

void ArcadeFlow::car_gauge_draws(std::vector<ElementDraw>& list, const MenuSet::PageRef& page,
                                 const Layer* hidden, const std::string& entry) const {
    const auto& gauges = zv_mode_hooks().arcade_gauges;
    if (!gauges) {
        return;
    }
    const std::array<float, 3> ratings = gauges(entry);
    // In the order of the hook's ratings, which are paired with these names by index.
    constexpr std::string_view kGauges[] = {"handling_gauge", "speed_gauge", "acceleration_gauge"};
    const int frames = carousel_.frames;
    // Fades in over 24 frames, so frame 12 gives 0.5.
    const float alpha = std::min(static_cast<float>(frames) / 24, 1.0f);
    const float dx = carousel_.slide + carousel_.entry_x;
    for (std::size_t i = 0; i < std::size(kGauges); ++i) {
        const Element* gauge = element_in(hidden, kGauges[i]);
        if (!gauge) {
            continue;
        }
        const float fill = gauge_fill(frames, ratings[i]);
        if (core_.vexlin()) {
            // The bar's picture is the page's own, as the other templates' are.
            ElementDraw draw{
                .scene = page.scene, .element = gauge, .alpha = alpha, .depth = gauge->z};
            // The left edge stays put and the width carries the rating: a fill of 0.5 on a bar 100
            // wide draws 50. The clamp keeps the bar within its template.
            draw.set_box({gauge->x + dx, gauge->y + carousel_.step_slide,
                          std::clamp(fill, 0.0f, 1.0f) * gauge->w, gauge->h});
            list.push_back(std::move(draw));
            continue;
        }
        const Vec2 centre = {gauge->x + gauge->w / 2 + dx,
                             gauge->y + gauge->h / 2 + carousel_.step_slide};
        add_gauge_rings(list, centre, gauge->w, gauge->h, fill, alpha, gauge->z);
    }
}

}  // namespace trov::menu::flow
