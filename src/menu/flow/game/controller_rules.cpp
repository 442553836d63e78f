/*
 * Chooses by the open control which callbacks a page controller gets, and answers the one that
 * asks where a page's focus starts. The callbacks run later and reach back through the flow, so
 * they read the modes' state as it is then. focus_for tries its sources in turn, and the first
 * with an answer wins.
 */
#include <algorithm>

#include "menu/files/page_names.h"
#include "menu/flow/game/game_flow.h"
#include "menu/flow/hooks/zv_mode_hooks.h"

// The rules the flow puts into each page controller it opens: where the focus starts, and the
// career's say over which items show, may be confirmed, or open a popup instead.

namespace trov::menu::flow {

void GameFlow::install_rules(const MenuSet& set, const std::string& page, int focus) {
    (void)set;
    // The control, page and focus are copied into the hook, so its answers stay tied to this open
    // even after control_ changes.
    controller_->focus_hook = [this, control = control_, page, focus](const std::string& built) {
        return focus_for(control, built, page, focus);
    };
    const ZvModeHooks& hooks = zv_mode_hooks();
    // Tested before zv_active(), which is also true while a presentation shows: one shown over
    // vexlin keeps vexlin's rules, one over arcade gets the career's.
    if (control_ == "vexlin") {
        career_.attach(sets_.read_file(), sets_.language());
        controller_->enabled_hook = [this](const std::string& page, const MblItem& item) {
            return vexlin_.enabled(page, item);
        };
        controller_->filter_hook = [this](const std::string& page, const MblItem& item) {
            return vexlin_.listed(page, item);
        };
    } else if (zv_active()) {
        if (control_ == "zv_mode") {
            career_.attach(sets_.read_file(), sets_.language());
        }
        controller_->redirect_hook = hooks.intercept;
        controller_->enabled_hook = hooks.enabled;
        controller_->filter_hook = hooks.listed;
        controller_->focus_name_hook = hooks.initial_item;
    } else if (control_ == "arcade") {
        controller_->redirect_hook = hooks.intercept;
        controller_->enabled_hook = hooks.enabled;
    }
}

int GameFlow::focus_for(const std::string& control, const std::string& page,
                        const std::string& asked, int asked_focus) {
    if (page == page::kArcadeTop) {
        return arcade_.choices().arcade_top_focus;
    }
    if (page == page::kLevel) {
        // Capped at 2: a stored level of 4 gives focus 2, a level of 1 stays 1.
        return std::min(arcade_.choices().arcade_level, 2);
    }
    if (control == "zv_mode" && page == page::kTitle) {
        return title_focus_;
    }
    if (control == "vexlin") {
        if (const int focus = vexlin_.focus(page); focus >= 0) {
            return focus;
        }
    }
    if (control == "zv_mode") {
        if (const MenuSet* set = loaded_set("zv_mode")) {
            if (const int focus = career_.race_page_focus_now(*set, page); focus >= 0) {
                return focus;
            }
        }
    }
    // The asked focus counts for its own page only: after an open with focus 3, another page built
    // by this controller gets -1.
    return page == asked ? asked_focus : -1;
}

}  // namespace trov::menu::flow
