/*
 * Draws the garage's oil column by blending the colours of two hidden elements, "clean" and
 * "dirty", by an age between 0 and 1. At rest the age comes from the ridden car and the column is
 * full; during an oil change both level and age follow a timeline driven by the controller's
 * ticks. The result goes into the draws by depth.
 */
#include <cstdint>

#include "game/career/cars/career_garage.h"
#include "game/career/cars/engine_wear.h"
#include "game/career/zv_mode.h"
#include "menu/career/actions/career_upkeep.h"
#include "menu/career/actions/upkeep_timelines.h"
#include "menu/career/career_menu_state.h"
#include "menu/career/draws/draw_parts.h"
#include "menu/career/draws/widget_draws.h"
#include "menu/career/pages/page_elements.h"
#include "menu/career/zv_mode_session.h"
#include "menu/flow/controller/menu_controller.h"

// The garage's oil gauge: a column of oil whose colour runs from the layout's clean to its dirty
// shade with the ridden car's oil age, drained and refilled while the oil is changed.

namespace trov::game::zv_menu {
namespace {

// Bytes are blended linearly and scaled to 0..1: dirty 51 and clean 255 at age 0.5 give 153 / 255
// = 0.6.
float mixed(std::uint8_t dirty, std::uint8_t clean, float age) {
    return (static_cast<float>(dirty) * age + static_cast<float>(clean) * (1 - age)) / 255;
}

menu::ColorF oil_colour(const menu::Rgba& dirty, const menu::Rgba& clean, float age) {
    return {mixed(dirty.r, clean.r, age), mixed(dirty.g, clean.g, age),
            mixed(dirty.b, clean.b, age), mixed(dirty.a, clean.a, age)};
}

}  // namespace

void oil_gauge_draws(const menu::flow::MenuController& controller,
                     std::vector<menu::ElementDraw>& draws) {
    const MenuState& menus = menu_state();
    menu::flow::MenuSet::PageRef page;
    const menu::Element* gauge = oil_gauge(controller, &page);
    const GarageCar* ridden = menus.session ? ridden_car(menus.session->mode.state) : nullptr;
    if (!gauge || !ridden || !page.layout()) {
        return;
    }
    const menu::Element* clean = hidden_element(*page.layout(), "clean");
    const menu::Element* dirty = hidden_element(*page.layout(), "dirty");
    // Both elements need their colours, as the blend below reads them in pairs.
    if (!clean || !dirty || !clean->colors || !dirty->colors) {
        return;
    }
    float age = game::oil_age(ridden->condition.oil);
    float level = 1;
    if (menus.oil_on) {
        // The signed difference lets a start later than the present tick come out negative, which
        // is then taken as zero.
        const std::int64_t elapsed =
            static_cast<std::int64_t>(controller.ticks()) - menus.oil_start;
        const OilCylinder oil =
            oil_cylinder_at(elapsed > 0 ? static_cast<std::uint32_t>(elapsed) : 0);
        level = oil.level;
        // Until the timeline reports fresh oil, the age held in the menu state is used, not the
        // car's present one.
        age = oil.fresh ? 0 : menus.oil_age;
    }
    // Only the height is scaled, so the column's foot stays put and its top sinks as the oil
    // drains. The depth is the gauge's, not that of the dirty element.
    menu::ElementDraw draw =
        boxed_draw(page.scene, *dirty, {dirty->x, dirty->y, dirty->w, dirty->h * level}, gauge->z);
    draw.recolor = true;
    for (std::size_t i = 0; i < draw.colors.size(); ++i) {
        draw.colors[i] = oil_colour((*dirty->colors)[i], (*clean->colors)[i], age);
    }
    insert_by_depth(draws, std::move(draw));
}

}  // namespace trov::game::zv_menu
