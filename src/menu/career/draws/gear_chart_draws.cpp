/*
 * Draws one line a gear for the car being set up. Its parts and settings are made into an
 * equipment, which yields the speeds and engine speeds of the chart; these are scaled to the
 * widget's box, and each gear becomes a thin four-cornered shape. A memory shared by all calls
 * keeps the ratios of the last drawn frame, and it must be brought up to date before the lines
 * read its change flags.
 */
#include <algorithm>
#include <array>
#include <cmath>

#include "core/ee/float.h"
#include "game/career/zv_mode.h"
#include "game/data/zv_data.h"
#include "menu/career/draws/widget_draws.h"
#include "menu/career/session_cars.h"
#include "menu/career/zv_mode_session.h"
#include "menu/flow/controller/menu_controller.h"
#include "sim/build/convert/car_build.h"
#include "sim/spec/equipment.h"

// The setting pages' gear chart: each gear a line from the speed and engine speed where it takes
// over to where it tops out, across 350 km/h and up to the highest top engine speed. A gear whose
// ratio changed since the frame before shows in another colour for that one frame.

namespace trov::game::zv_menu {
namespace {

constexpr int kChartGears = 7;
constexpr float kChartSpeed = 97.22222f;  // 350 km/h in metres per second
constexpr float kHalfLine = 0.5f;
constexpr float kLineDepth = 0;
constexpr menu::ColorF kGearColour = {128.0f / 255, 1, 128.0f / 255, 1};
constexpr menu::ColorF kChangedColour = {128.0f / 255, 64.0f / 255, 0, 1};

/// What the chart saw on the last frame it was drawn.
struct GearMemory {
    int frame = -1;
    // Indexed by gear number; slot 0 is filled but not drawn, as the chart's loops start at 1.
    std::array<float, 8> ratios{};
    std::array<bool, 8> changed{};
};

GearMemory& gear_memory() {
    static GearMemory memory;
    return memory;
}

std::array<float, 8> overall_ratios(const sim::CarSettings& settings) {
    std::array<float, 8> ratios{};
    const float final_drive = static_cast<float>(settings.final_ratio) / 1000;
    for (std::size_t i = 0; i < ratios.size(); ++i) {
        const auto low = static_cast<float>(settings.gear_ratio[i] & 0xFFFF);
        // Both ratios are in thousandths, and only the low 16 bits of the gear's count: 3200 with
        // a final ratio of 4100 gives 3.2 * 4.1 = 13.12. A new final ratio can therefore mark all
        // the gears at once.
        ratios[i] = low / 1000 * final_drive;
    }
    return ratios;
}

void remember_ratios(int frame, const sim::CarSettings& settings) {
    GearMemory& memory = gear_memory();
    // A second chart in the same frame must keep the flags; going on would clear them, as
    // `next_frame` would be false.
    if (frame == memory.frame) {
        return;
    }
    const std::array<float, 8> ratios = overall_ratios(settings);
    // After a break in drawing, the old ratios are not those of the frame before, so no gear is
    // marked.
    const bool next_frame = frame == memory.frame + 1;
    for (std::size_t i = 0; i < ratios.size(); ++i) {
        memory.changed[i] = next_frame && ratios[i] != memory.ratios[i];
    }
    memory.ratios = ratios;
    memory.frame = frame;
}

menu::ElementDraw gear_line(const menu::Element& widget, Vec2 from, Vec2 to, bool changed) {
    const float length = std::hypot(to.x - from.x, from.y - to.y);
    // The sideways offset grows with the slope, up to 2 each way for an upright line: from (0, 0)
    // to (30, 40) the length is 50 and d is -1.6. A zero length would divide by zero, so the
    // caller leaves such gears out.
    const float d = 2 * (from.y - to.y) / length;
    menu::ElementDraw draw;
    draw.effect = menu::MenuEffect::shape;
    draw.points = {{{from.x + d, from.y + kHalfLine},
                    {to.x + d, to.y + kHalfLine},
                    {to.x - d, to.y - kHalfLine},
                    {from.x - d, from.y - kHalfLine}}};
    draw.effect_color = changed ? kChangedColour : kGearColour;
    // Speeds beyond the chart's end would otherwise run out of the box.
    draw.set_clip(widget.box());
    draw.depth = widget.z + kLineDepth;
    return draw;
}

}  // namespace

void gear_chart_draws(const menu::flow::MenuController& controller, const menu::Element& widget,
                      std::vector<menu::ElementDraw>& draws) {
    const GarageCar* work = setting_work();
    const ZvModeSession* session = zv_mode_session();
    if (!work || !session) {
        return;
    }
    const data::CarDatabase& database = *session->mode.data;
    const sim::exact::Equipment equipment =
        sim::exact::make_equipment(database, work->code, work->parts, work->settings);
    const sim::exact::GearChart chart = sim::exact::gear_chart(database, equipment);
    remember_ratios(controller.ticks(), work->settings);
    const int gears = std::min(static_cast<int>(chart.gears), kChartGears);
    float top = 0;
    for (int j = 1; j <= gears; ++j) {
        top = std::max(top, static_cast<float>(chart.high_rpm[static_cast<std::size_t>(j)]));
    }
    if (gears < 1 || top <= 0) {
        return;
    }
    // A widget 350 wide gives 3.6 units per metre per second, so 50 m/s lies 180 from its x.
    const float sx = widget.w / kChartSpeed;
    const float sy = widget.h / top;
    for (int j = 1; j <= gears; ++j) {
        const auto at = static_cast<std::size_t>(j);
        const Vec2 from = {widget.x + ee::to_host(chart.low_speed[at]) * sx,
                           widget.y + static_cast<float>(chart.low_rpm[at]) * sy};
        const Vec2 to = {widget.x + ee::to_host(chart.high_speed[at]) * sx,
                         widget.y + static_cast<float>(chart.high_rpm[at]) * sy};
        if (std::hypot(to.x - from.x, from.y - to.y) > 0) {
            draws.push_back(gear_line(widget, from, to, gear_memory().changed[at]));
        }
    }
}

}  // namespace trov::game::zv_menu
