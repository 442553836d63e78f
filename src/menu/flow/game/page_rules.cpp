/*
 * Fills a new page controller's hooks so that the modes decide its starting focus and its item
 * rules. install picks one group of hooks by control name, and its focus hook calls back into
 * focus_for with the page being built. There the modes are asked in a fixed order and the first
 * answer wins.
 */
#include "menu/flow/game/page_rules.h"

#include <algorithm>

#include "menu/files/page_names.h"
#include "menu/flow/arcade/arcade_flow.h"
#include "menu/flow/career/career_flow.h"
#include "menu/flow/controller/menu_controller.h"
#include "menu/flow/hooks/zv_mode_hooks.h"
#include "menu/flow/modes/flow_core.h"
#include "menu/flow/sets/menu_sets.h"
#include "menu/flow/vexlin/vexlin_flow.h"

namespace trov::menu::flow {

void PageRules::install(MenuController& controller, const std::string& control,
                        const std::string& page, int focus, bool career_pages) {
    // Captures copies of the strings, since the stored hook can outlive the caller's references.
    controller.focus_hook = [this, control, page, focus](const std::string& built) {
        return focus_for(control, built, page, focus);
    };
    const ZvModeHooks& hooks = zv_mode_hooks();
    // Tested before career_pages, so this control keeps its own rules even when that flag is set.
    if (control == "vexlin") {
        career_.attach(sets_.read_file(), sets_.language());
        controller.enabled_hook = [this](const std::string& page, const MblItem& item) {
            return vexlin_.enabled(page, item);
        };
        controller.filter_hook = [this](const std::string& page, const MblItem& item) {
            return vexlin_.listed(page, item);
        };
    } else if (career_pages) {
        if (control == "zv_mode") {
            career_.attach(sets_.read_file(), sets_.language());
        }
        controller.redirect_hook = hooks.intercept;
        controller.enabled_hook = hooks.enabled;
        controller.filter_hook = hooks.listed;
        controller.focus_name_hook = hooks.initial_item;
    } else if (control == "arcade") {
        controller.redirect_hook = hooks.intercept;
        controller.enabled_hook = hooks.enabled;
    }
}

int PageRules::focus_for(const std::string& control, const std::string& page,
                         const std::string& asked, int asked_focus) {
    if (page == page::kArcadeTop) {
        return arcade_.choices().arcade_top_focus;
    }
    if (page == page::kLevel) {
        // Capped at index 2, so a level of 3 focuses the same item as 2.
        return std::min(arcade_.choices().arcade_level, 2);
    }
    if (control == "zv_mode" && page == page::kTitle) {
        return core_.title_focus();
    }
    if (control == "vexlin") {
        // A negative answer means no preference and falls through to the focus asked for.
        if (const int focus = vexlin_.focus(page); focus >= 0) {
            return focus;
        }
    }
    if (control == "zv_mode") {
        if (const MenuSet* set = core_.loaded_set("zv_mode")) {
            if (const int focus = career_.race_page_focus_now(*set, page); focus >= 0) {
                return focus;
            }
        }
    }
    // The asked focus counts only for the page named at install; another page built by the same
    // controller gets -1.
    return page == asked ? asked_focus : -1;
}

}  // namespace trov::menu::flow
