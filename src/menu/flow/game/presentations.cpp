/*
 * Runs the career's presentation pages: show_next asks the hook until a page with a layout turns
 * up and opens it, start_all does so for the screen that closes itself, and finish ends the run.
 */
#include "menu/flow/game/presentations.h"

#include "core/log/log.h"
#include "menu/flow/controller/menu_controller.h"
#include "menu/flow/hooks/zv_mode_hooks.h"
#include "menu/flow/menu_set.h"

namespace trov::menu::flow {

bool Presentations::start_all() {
    // Set before a page opens; finish reads it to tell the prize screen from other runs.
    all_pending_ = true;
    const bool shown = show_next();
    if (!shown) {
        core_.request_close();
    }
    return shown;
}

bool Presentations::show_next() {
    const ZvModeHooks& hooks = zv_mode_hooks();
    if (!hooks.next_presentation) {
        return false;
    }
    while (std::optional<ZvModeHooks::Presentation> shown = hooks.next_presentation()) {
        const MenuSet* set = core_.load_set(shown->control);
        // Asks the hook for the next one, so one unusable page does not end the run.
        if (!set || !set->page(shown->page).layout()) {
            continue;
        }
        log_message(LogLevel::info, "menu flow: presentation %s", shown->page.c_str());
        // Set first: the page's rules are the career's while it presents.
        presenting_ = true;
        open_page_({shown->control, shown->page, -1});
        // Fetched after open_page_, which puts a new controller in place.
        MenuController* controller = core_.controller();
        for (const std::string& layer : shown->layers) {
            controller->set_layer(layer, 1);
        }
        if (shown->lock_input) {
            controller->set_ignore_control(true);
        }
        return true;
    }
    return false;
}

bool Presentations::finish() {
    presenting_ = false;
    if (all_pending_) {
        core_.request_close();
        return true;
    }
    return false;
}

}  // namespace trov::menu::flow
