// The Power & torque tab: the engine's torque curve and the power it gives, over engine speed.

#include <SDL3/SDL_render.h>

#include <algorithm>
#include <cmath>
#include <optional>

#include "app/ui/colors.h"
#include "app/ui/ui.h"
#include "core/text/strings.h"
#include "data/database/car_database.h"
#include "screens/database/spec_panel.h"

namespace trov {
namespace {

constexpr float kLeft = 246;
constexpr Color kTorqueBlue{90, 160, 240};
constexpr Color kGrid = colors::kSubdued;
constexpr float kGraphHeight = 150;
constexpr float kPsPerKgfmRpm = 716.2f;  // PS = kgf m * rpm / 716.2

/// The highest value and the engine speed of the first point that reaches it; 0 and 0 when no
/// value is above 0.
struct Peak {
    float value = 0;
    int rpm = 0;
};

// The strict comparison keeps the first of several equal peaks. The rpm list must be at least as
// long as the values.
Peak peak_of(const std::vector<float>& values, const std::vector<std::uint16_t>& rpm) {
    Peak peak;
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (values[i] > peak.value) {
            peak = {values[i], rpm[i]};
        }
    }
    return peak;
}

/// Where the graph lies and how it maps engine speeds.
struct GraphBox {
    float x0;
    float y0;
    float width;
    float first_rpm;
    float last_rpm;

    float x_of(float rpm) const {
        // The floor of 1 avoids dividing by zero when both ends have the same speed. From 1000 to
        // 8000 rpm over a width of 350, 4500 rpm lies 175 right of x0.
        return x0 + width * (rpm - first_rpm) / std::max(last_rpm - first_rpm, 1.0f);
    }
};

void draw_curve(Ui& ui, const GraphBox& box, const std::vector<std::uint16_t>& rpm,
                const std::vector<float>& values, float scale, Color colour) {
    std::vector<SDL_FPoint> points;
    for (std::size_t i = 0; i < values.size(); ++i) {
        // Screen y grows downwards, so the height is taken off the bottom edge. The scale is the
        // value at the graph's top and must be above 0: 110 on a scale of 220 lies 75 up.
        points.push_back(
            {box.x_of(rpm[i]), box.y0 + kGraphHeight - values[i] * kGraphHeight / scale});
    }
    SDL_SetRenderDrawColor(ui.renderer, colour.r, colour.g, colour.b, 255);
    SDL_RenderLines(ui.renderer, points.data(), static_cast<int>(points.size()));
    // A second pass half a unit lower thickens the line.
    for (SDL_FPoint& point : points) {
        point.y += 0.5f;
    }
    SDL_RenderLines(ui.renderer, points.data(), static_cast<int>(points.size()));
}

void draw_grid(Ui& ui, const GraphBox& box) {
    for (int k = static_cast<int>(std::ceil(box.first_rpm / 1000)); 1000.0f * k <= box.last_rpm;
         ++k) {
        const float x = box.x_of(1000.0f * static_cast<float>(k));
        ui.fill(x, box.y0, 1, kGraphHeight, kGrid);
        ui.text_center_in(x - 10, 20, box.y0 + 153, std::to_string(k), colors::kDim);
    }
    ui.text(box.x0 + box.width - 60, box.y0 + 164, "x 1,000 rpm", colors::kDim);
}

void draw_legend_row(Ui& ui, float y, Color swatch, const char* name, const std::string& value) {
    ui.fill(252, y + 3, 10, 3, swatch);
    ui.text(268, y, name, colors::kDim);
    ui.text(374, y, value, colors::kText);
}

}  // namespace

float SpecPanel::render_curve(Ui& ui, const PanelSources& sources, const data::Car& car,
                              float top) const {
    const std::optional<data::Engine> engine =
        sources.database.engine(data::part_id(car.parts, data::TableId::engine));
    // A line needs two points, and the torque list must cover every speed, or the copy below would
    // read past its end. Surplus torque values are allowed and dropped.
    if (!engine || engine->curve_rpm.size() < 2 ||
        engine->curve_torque.size() < engine->curve_rpm.size()) {
        ui.text(kLeft, top + 4, "This car has no engine curve.", colors::kDim);
        return 20;
    }
    const std::vector<std::uint16_t>& rpm = engine->curve_rpm;
    const std::vector<float> torque(
        engine->curve_torque.begin(),
        engine->curve_torque.begin() + static_cast<std::ptrdiff_t>(rpm.size()));
    std::vector<float> power;
    for (std::size_t i = 0; i < rpm.size(); ++i) {
        // For example, 20 kgf m at 7162 rpm gives 200 PS.
        power.push_back(torque[i] * static_cast<float>(rpm[i]) / kPsPerKgfmRpm);
    }
    const Peak peak_power = peak_of(power, rpm);
    const Peak peak_torque = peak_of(torque, rpm);
    const GraphBox box{276, top + 8, ui.width - 314, static_cast<float>(rpm.front()),
                       static_cast<float>(rpm.back())};
    ui.frame(box.x0, box.y0, box.width, kGraphHeight, colors::kOutline);
    draw_grid(ui, box);
    // A tenth of headroom keeps the peak below the frame, and the floor of 1 keeps the scale above
    // 0 for an all-zero curve. Torque and power have separate scales, so where the curves cross
    // says nothing about equal values. A peak of 200 puts 220 at the top.
    const float torque_scale = std::max(peak_torque.value, 1.0f) * 1.1f;
    const float power_scale = std::max(peak_power.value, 1.0f) * 1.1f;
    draw_curve(ui, box, rpm, torque, torque_scale, kTorqueBlue);
    draw_curve(ui, box, rpm, power, power_scale, colors::kAccent);
    ui.text_right(box.x0 - 4, box.y0, strprintf("%.0f", power_scale), colors::kAccent);
    ui.text_right(box.x0 - 4, box.y0 + 10, "PS", colors::kAccent);
    ui.text(box.x0 + box.width + 4, box.y0, strprintf("%.0f", torque_scale), kTorqueBlue);
    ui.text(box.x0 + box.width + 4, box.y0 + 10, "kgf-m", kTorqueBlue);
    // Starts the legend below the speed labels and their unit, which sit 153 and 164 under the
    // graph's top.
    const float y1 = box.y0 + 178;
    draw_legend_row(ui, y1, colors::kAccent, "Power",
                    strprintf("%.0f PS at %d rpm", peak_power.value, peak_power.rpm));
    draw_legend_row(ui, y1 + 12, kTorqueBlue, "Torque",
                    strprintf("%.1f kgf-m at %d rpm", peak_torque.value, peak_torque.rpm));
    // These figures come from the engine record itself, so they may differ from the peaks worked
    // out from the curve.
    ui.text(268, y1 + 24, "Catalogue", colors::kDim);
    ui.text(374, y1 + 24,
            strprintf("%u PS, %.1f kgf-m", static_cast<unsigned>(engine->power_ps),
                      engine->torque_kgfm),
            colors::kText);
    // Taking top off again makes the height independent of the scroll: 8 + 178 + 24 + 12 + 4 =
    // 226, slightly more than the content box holds.
    return y1 + 24 + 12 - top + 4;
}

}  // namespace trov
