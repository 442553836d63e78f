/*
 * Moves the car wash and the oil change on by one menu tick. Each call turns the controller's
 * ticks since the start into a point on a replayed timeline and returns the sound due now. When
 * the timeline is done, it clears the running flag and gives the page its input back. As the
 * position comes from elapsed ticks, a skipped call loses no progress.
 */
#include "menu/career/actions/career_upkeep.h"

#include "menu/career/actions/upkeep_timelines.h"
#include "menu/career/career_menu_state.h"
#include "menu/files/by_name.h"
#include "menu/flow/controller/menu_controller.h"

namespace trov::game::zv_menu {
namespace {

std::uint32_t elapsed_since(const menu::flow::MenuController& controller, std::int32_t start) {
    // The 64-bit subtraction keeps 32-bit tick counts from overflowing. A start still ahead of the
    // clock counts as zero: start 100 gives 30 at tick 130 and 0 at tick 90.
    const std::int64_t elapsed = static_cast<std::int64_t>(controller.ticks()) - start;
    return elapsed > 0 ? static_cast<std::uint32_t>(elapsed) : 0;
}

void end_oil_change(MenuState& menus) {
    menus.oil_on = false;
    menus.oil_start = 0;
    menus.oil_age = 0;
    menus.oil_sounds = 0;
}

menu::flow::MenuSet::PageRef gauge_page(const menu::flow::MenuController& controller) {
    if (controller.levels().empty()) {
        return {};
    }
    if (controller.levels().size() == 1) {
        return controller.page();
    }
    // With a popup open, the controller's page is the popup itself, so the page below is looked up
    // by the name in `back`.
    const menu::MblPage* popup = controller.page().mbl;
    if (!popup || popup->back.empty()) {
        return {};
    }
    return controller.set().page(popup->back);
}

}  // namespace

const menu::Element* oil_gauge(const menu::flow::MenuController& controller,
                               menu::flow::MenuSet::PageRef* found_on) {
    const menu::flow::MenuSet::PageRef ref = gauge_page(controller);
    // Filled before the search, so the caller gets the page even when it has no gauge.
    if (found_on) {
        *found_on = ref;
    }
    const menu::Page* page = ref.layout();
    if (!page) {
        return nullptr;
    }
    for (const menu::Layer& layer : page->layers) {
        if (layer.name == menu::kDefaultLayer) {
            return menu::find_by_name(layer.widgets, "oil_change_cylinder");
        }
    }
    return nullptr;
}

std::string step_car_wash(menu::flow::MenuController& controller) {
    MenuState& menus = menu_state();
    if (!menus.wash_on) {
        return {};
    }
    const std::uint32_t elapsed = elapsed_since(controller, menus.wash_start);
    if (elapsed == 0) {
        menus.wash_spin.released = 0;
        return {};
    }
    const WashSpin wash = wash_spin_at(elapsed);
    menus.wash_spin.released = wash.spin;
    std::string sound;
    if (wash.washing && !menus.wash_sound_done) {
        menus.wash_sound_done = true;
        sound = "car_wash";
    }
    if (wash.done) {
        menus.wash_on = false;
        controller.set_ignore_control(false);
    }
    return sound;
}

std::string step_oil_change(menu::flow::MenuController& controller) {
    MenuState& menus = menu_state();
    if (!menus.oil_on) {
        return {};
    }
    if (!oil_gauge(controller)) {
        end_oil_change(menus);
        return {};
    }
    const OilCylinder oil = oil_cylinder_at(elapsed_since(controller, menus.oil_start));
    std::string sound;
    // At most one sound a call: if the ticks jump past both events, the second follows on the next
    // call, provided the change is still running.
    if (oil.events > menus.oil_sounds) {
        ++menus.oil_sounds;
        sound = "oil";
    }
    if (oil.done) {
        end_oil_change(menus);
        controller.set_ignore_control(false);
    }
    return sound;
}

}  // namespace trov::game::zv_menu
