#include "menu/flow/career/career_pad.h"

#include <string>
#include <utility>

#include "menu/flow/controller/menu_controller.h"
#include "menu/flow/hooks/zv_mode_hooks.h"
#include "menu/flow/pad_bits.h"

namespace trov::menu::flow {

void CareerPad::map_input() {
    const ZvModeHooks& hooks = zv_mode_hooks();
    MenuController& controller = *core_.controller();
    if (core_.control() != "zv_mode" || controller.levels().size() != 1 ||
        controller.page_name() != "map" || !hooks.map_input) {
        return;
    }
    if (!controller.busy()) {
        hooks.map_input(controller, core_.pad);
    }
    core_.pad &= ~pad::kDirections;
}

void CareerPad::expert_keys(std::uint16_t pressed) {
    if (zv_mode_hooks().expert_panel_key) {
        zv_mode_hooks().expert_panel_key(*core_.controller(), pressed);
    }
}

void CareerPad::name_entry() {
    MenuController& controller = *core_.controller();
    if (controller.levels().empty() || controller.page_name() != "name_entry") {
        return;
    }
    const std::uint16_t pressed = core_.pad & ~std::exchange(name_prev_pad_, core_.pad);
    if (!controller.busy()) {
        if ((pressed & pad::kCancel) && zv_mode_hooks().name_backspace &&
            zv_mode_hooks().name_backspace()) {
            core_.sound("cursor");
        }
        if (pressed & pad::kStart) {
            controller.set_focus(std::string_view("free_command"));
        }
    }
    core_.pad &= ~(pad::kCancel | pad::kStart);
}

void CareerPad::tick_hooks(bool career_active) {
    const ZvModeHooks& hooks = zv_mode_hooks();
    if (!career_active) {
        return;
    }
    MenuController& controller = *core_.controller();
    if (hooks.on_tick) {
        if (std::string name = hooks.on_tick(controller); !name.empty()) {
            core_.sound(std::move(name));
        }
    }
    if (hooks.on_frame && !controller.busy()) {
        if (std::string name = hooks.on_frame(controller); !name.empty()) {
            core_.sound(std::move(name));
        }
    }
}

}  // namespace trov::menu::flow
