// The race menus one above the other: the quick menu's panels, the pointer routed to the menu that
// is up, and the quick menu's drawing.

#include "race/screen/menus/menu_stack.h"

#include "race/screen/menus/menu_frame.h"
#include "race/screen/results/records/records.h"
#include "race/screen/results/records/records_panel.h"

namespace trov::race_screen {
namespace {

using Action = PointerInput::Action;

constexpr const char* kPanelHelp = "Up/Down select   Left/Right change   Circle back";

// Hit-testing takes its row count from here and drawing takes its rows, so both see the same list.
// The cast needs the two enums to agree on the values of the options and settings panels; both
// callers turn away other states first.
std::vector<std::pair<std::string, std::string>> panel_rows(const OptionState& options,
                                                            QuickPanel state,
                                                            const PanelFacts& facts) {
    const auto panel = static_cast<OptionPanel>(state);
    return option_rows(options, panel, facts.split_screen, facts.cameras);
}

}  // namespace

// The facts are const, so the panel edits a copy. That copy is handed back on every call, even
// when no row changed.
PanelStep MenuStack::update_panel(const PanelFacts& facts) {
    PanelStep step;
    OptionState options = facts.options;
    step.camera_changed =
        quick.update_panel(*facts.input, options, facts.cameras, facts.split_screen);
    step.options = options;
    return step;
}

void MenuStack::take_pointer_event(const SDL_Event& event, bool menu_up) {
    pause.take_pointer_event(event, menu_up);
}

MenuPointerStep MenuStack::pointer(const PauseFacts& pause_facts, const PanelFacts& panel_facts,
                                   bool paused) {
    MenuPointerStep step;
    // Taking the actions empties the pointer's queue, so those left after the break below are
    // dropped, not kept for the next frame.
    for (const Action& action : pause.take_pointer_actions()) {
        if (paused) {
            PauseStep chosen;
            step.chosen = pause.pointer(pause_facts, action, chosen);
            step.command = chosen.command;
        } else {
            step.chosen = quick_pointer(action, panel_facts, step.panel);
        }
        if (step.chosen) {
            break;
        }
    }
    return step;
}

bool MenuStack::quick_pointer(const Action& action, const PanelFacts& facts, PanelStep& step) {
    const bool tap = action.kind == Action::Kind::tap;
    const QuickPanel state = quick.quick_menu_state();
    if (state == QuickPanel::none) {
        const SDL_FPoint page = pause.page_point(action.x, action.y);
        if (tap) {
            quick.tap_page(page.x, page.y);
        } else {
            quick.hover_page(page.x, page.y);
        }
        return false;
    }
    // The records page has no rows to hit: a tap anywhere closes it. Returning true then stops the
    // loop in pointer(), so a later tap of the same frame can't land on the quick menu behind it.
    if (state == QuickPanel::records) {
        if (tap) {
            quick.close_panel();
        }
        return tap;
    }
    if (state != QuickPanel::options && state != QuickPanel::settings) {
        return false;
    }
    // Each change builds on the one before it in the same frame.
    OptionState options = step.options.value_or(facts.options);
    // The rows are tested in canvas coordinates against the frame last drawn, unlike the quick
    // menu above, which takes page coordinates.
    const SDL_FRect& drawn = pause.page_rect();
    const PanelRect rect{drawn.x, drawn.y, drawn.w, drawn.h};
    const auto rows = panel_rows(options, state, facts).size();
    const std::int32_t row = option_list_row(rows, action.x, action.y, rect);
    if (row < 0) {
        return false;
    }
    // With the cursor on row 0, a first tap on row 2 only moves the cursor there; a second tap
    // changes that row one step forward.
    if (tap && row == quick.option_cursor()) {
        // change_option stands left of the || so that it still runs when an earlier action of this
        // frame has already changed the camera.
        step.camera_changed = change_option(options, row, 1, facts.cameras) || step.camera_changed;
        step.options = options;
    } else {
        quick.point_option(row);
    }
    return false;
}

std::optional<float> MenuStack::draw_quick(SDL_Renderer* renderer, text::GameFonts& fonts,
                                           const PanelFacts& facts, const std::string& course_label,
                                           const SDL_FRect& frame) {
    // Noted for the panel as well as the menu, since the pointer measures both against this frame.
    pause.note_page_drawn(frame);
    if (panel_open()) {
        draw_panel(renderer, fonts, facts, course_label, frame);
        return std::nullopt;
    }
    return quick.draw_page(renderer, frame);
}

void MenuStack::draw_panel(SDL_Renderer* renderer, text::GameFonts& fonts, const PanelFacts& facts,
                           const std::string& course_label, const SDL_FRect& frame) {
    const QuickPanel state = quick.quick_menu_state();
    if (state == QuickPanel::records) {
        records.draw(fonts, course_label, frame);
        return;
    }
    if (state != QuickPanel::options && state != QuickPanel::settings) {
        return;
    }
    draw_option_list(renderer, fonts, state == QuickPanel::options ? "OPTIONS" : "SETTINGS",
                     panel_rows(facts.options, state, facts), quick.option_cursor(), kPanelHelp,
                     frame);
}

}  // namespace trov::race_screen
