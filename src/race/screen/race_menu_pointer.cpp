// Mouse and touch in the race menus: moves and taps mapped into the page of the menu last drawn.

#include <utility>

#include "app/app.h"
#include "app/ui/ui.h"
#include "race/screen/menus/menu_frame.h"
#include "race/screen/race_screen.h"
#include "race/screen/results/records.h"

namespace trov::race_screen {
namespace {

using Action = PointerInput::Action;

}  // namespace

void RaceScreen::take_pointer_event(const SDL_Event& event) {
    pause.take_pointer_event(event, mode.paused || mode.quick_menu_open);
}

// Offers the waiting pointer actions to the menu in order, the pause before the quick menu. The
// first action that reports true ends the loop, so the rest of the batch is not applied to
// whatever that choice opened.
bool RaceScreen::menu_pointer(App& app) {
    const std::vector<Action> actions = pause.take_pointer_actions();
    if (actions.empty()) {
        return false;
    }
    const PauseFacts facts = pause_facts(app);
    for (const Action& action : actions) {
        const bool tap = action.kind == Action::Kind::tap;
        if (mode.paused ? pause_pointer(app, facts, action)
                        : quick_menu_pointer(app, action.x, action.y, tap)) {
            return true;
        }
    }
    return false;
}

bool RaceScreen::pause_pointer(App& app, const PauseFacts& facts, const Action& action) {
    PauseStep step;
    const bool chosen = pause.pointer(facts, action, step);
    if (chosen) {
        carry_out(app, step.command);
    }
    return chosen;
}

bool RaceScreen::quick_menu_pointer(App& app, float x, float y, bool tap) {
    // Only state 0 uses the page point; the option panels compare the raw x and y with the
    // rectangle last drawn.
    const SDL_FPoint page = pause.page_point(x, y);
    switch (quick_menus.quick_menu_state) {
    case 0:
        if (tap) {
            quick_menus.quick_menu.tap(page.x, page.y);
        } else {
            quick_menus.quick_menu.hover(page.x, page.y);
        }
        return false;
    case 1:
    case 2: {
        const SDL_FRect& drawn = pause.rect;
        const PanelRect rect{drawn.x, drawn.y, drawn.w, drawn.h};
        const std::int32_t row = option_list_row(panel_rows(app).size(), x, y, rect);
        if (row < 0) {
            return false;
        }
        // A tap on another row only moves the cursor there; a tap on the row under the cursor
        // steps its value by 1. Hovering moves the cursor too, so one tap after a hover changes
        // the value.
        if (tap && row == quick_menus.option_cursor) {
            change_option(app, row, 1);
        } else {
            quick_menus.option_cursor = row;
        }
        return false;
    }
    case 3:
        // Here a tap anywhere goes back to state 0, and true stops later actions from reaching
        // that menu.
        if (tap) {
            quick_menus.quick_menu_state = 0;
            return true;
        }
        return false;
    default:
        return false;
    }
}

}  // namespace trov::race_screen
