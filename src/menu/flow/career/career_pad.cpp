/*
 * Each method sends one kind of career input to the hook table from zv_mode_hooks(), and a hook
 * that is not set is skipped. map_input and name_entry also edit `pad` in place, so they must run
 * before the page reads it. Sounds leave through outputs_, and name_prev_pad_ carries the name
 * page's pad from one call to the next.
 */
#include "menu/flow/career/career_pad.h"

#include <utility>

#include "menu/files/page_names.h"
#include "menu/flow/controller/menu_controller.h"
#include "menu/flow/hooks/zv_mode_hooks.h"
#include "menu/flow/modes/flow_outputs.h"
#include "menu/flow/pad_bits.h"

namespace trov::menu::flow {

void CareerPad::map_input(MenuController& controller, const std::string& control,
                          std::uint16_t& pad) {
    const ZvModeHooks& hooks = zv_mode_hooks();
    // A second open level blocks the map cursor, so a page opened over the map keeps its
    // directions.
    if (control != "zv_mode" || controller.levels().size() != 1 ||
        controller.page_name() != page::kSiteMap || !hooks.map_input) {
        return;
    }
    if (!controller.busy()) {
        hooks.map_input(controller, pad);
    }
    // The directions go even while the controller is busy and the hook is not called; otherwise
    // the page would act on them.
    pad &= ~pad::kDirections;
}

void CareerPad::expert_keys(MenuController& controller, std::uint16_t pressed) {
    if (zv_mode_hooks().expert_panel_key) {
        zv_mode_hooks().expert_panel_key(controller, pressed);
    }
}

void CareerPad::name_entry(MenuController& controller, std::uint16_t& pad, std::string_view typed) {
    if (controller.levels().empty() || controller.page_name() != page::kNameEntry) {
        return;
    }
    // The whole pad is stored before Back and Start are cleared from it below. Stored afterwards,
    // a held Start would count as newly pressed on each call. With Start held last time and Start
    // and Back down now, `pressed` is Back alone.
    const std::uint16_t pressed = pad & ~std::exchange(name_prev_pad_, pad);
    if (!controller.busy()) {
        if ((pressed & pad::kCancel) && zv_mode_hooks().name_backspace &&
            zv_mode_hooks().name_backspace()) {
            outputs_.sound("cursor");
        }
        if (pressed & pad::kStart) {
            controller.set_focus(std::string_view("free_command"));
        }
    }
    // Typed text is taken even while the controller is busy; just the jump to the end key is held
    // back then.
    if (!typed.empty() && zv_mode_hooks().name_type && zv_mode_hooks().name_type(typed)) {
        outputs_.sound("cursor");
        if (!controller.busy()) {
            controller.set_focus(std::string_view("free_command"));
        }
    }
    pad &= ~(pad::kCancel | pad::kStart);
}

void CareerPad::tick_hooks(MenuController& controller, bool career_active) {
    const ZvModeHooks& hooks = zv_mode_hooks();
    if (!career_active) {
        return;
    }
    if (hooks.on_tick) {
        if (std::string name = hooks.on_tick(controller); !name.empty()) {
            outputs_.sound(std::move(name));
        }
    }
    // busy() is read after on_tick has run, so a page change begun there already holds on_frame
    // back.
    if (hooks.on_frame && !controller.busy()) {
        if (std::string name = hooks.on_frame(controller); !name.empty()) {
            outputs_.sound(std::move(name));
        }
    }
}

}  // namespace trov::menu::flow
