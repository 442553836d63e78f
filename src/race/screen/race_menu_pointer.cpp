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
    if (mode.paused || mode.quick_menu_open) {
        pointer.event(event);
        return;
    }
    pointer.actions.clear();
    pointer.gesture = {};
}

bool RaceScreen::menu_pointer(App& app) {
    const std::vector<Action> actions = std::exchange(pointer.actions, {});
    for (const Action& action : actions) {
        const bool tap = action.kind == Action::Kind::tap;
        if ((!tap && action.kind != Action::Kind::hover) || menu_rect.w <= 0 || menu_rect.h <= 0) {
            continue;
        }
        if (mode.paused ? pause_pointer(app, action.x, action.y, tap)
                        : quick_menu_pointer(app, action.x, action.y, tap)) {
            return true;
        }
    }
    return false;
}

bool RaceScreen::pause_pointer(App& app, float x, float y, bool tap) {
    const SDL_FPoint page = page_point(menu_rect, x, y);
    if (replay_options_open) {
        const bool wide = !split_horizontal_now(app);
        if (tap) {
            replay_options.tap(page.x, page.y, wide);
        } else {
            replay_options.hover(page.x, page.y, wide);
        }
        return false;
    }
    if (more_options.is_open()) {
        const float width = app.ui ? app.ui->width : 0;
        const std::optional<PauseCommand> chosen =
            more_options.pointer(width, x, y, tap, pause_run());
        if (chosen) {
            carry_out(app, *chosen);
        }
        return chosen.has_value();
    }
    if (!tap) {
        pause_menu.hover(page.x, page.y);
        return false;
    }
    const race::PauseMenu::Result result = pause_menu.tap(page.x, page.y);
    if (result == race::PauseMenu::Result::none) {
        return false;
    }
    play_menu_sounds(app, pause_menu.take_sounds());
    carry_out(app, pause_result(result, pause_run()));
    return true;
}

bool RaceScreen::quick_menu_pointer(App& app, float x, float y, bool tap) {
    const SDL_FPoint page = page_point(menu_rect, x, y);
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
        const PanelRect rect{menu_rect.x, menu_rect.y, menu_rect.w, menu_rect.h};
        const std::int32_t row = option_list_row(panel_rows(app).size(), x, y, rect);
        if (row < 0) {
            return false;
        }
        if (tap && row == quick_menus.option_cursor) {
            change_option(app, row, 1);
        } else {
            quick_menus.option_cursor = row;
        }
        return false;
    }
    case 3:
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
