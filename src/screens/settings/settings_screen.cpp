/*
 * Runs the update and pad side of a tabbed settings list. Each frame passes on a folder answer,
 * lets the pages prepare, refills the rows from the page on show and then gives the input to one
 * consumer: name entry, capture, question or list. Pages and screen share `tools_`, which holds
 * the rows and dialogs between frames. Leaving a page calls its `leave` while `tab_` still points
 * at it.
 */
#include "screens/settings/settings_screen.h"

#include <algorithm>

#include "app/app.h"

namespace trov::settings {

SettingsScreen::SettingsScreen(Pages pages, int tab, bool from_game, int focus)
    : pages_(std::move(pages)), tab_(std::clamp(tab, 0, kTabCount - 1)), focus_(focus) {
    tools_.from_game = from_game;
    tools_.tab = tab_;
    // Lets a page close the whole screen itself. Unlike `back`, it doesn't ask the page whether it
    // has an inner step to undo first.
    tools_.exit_to_game = [this](App& app) {
        page().leave(app);
        app.pop();
    };
}

SettingsScreen::~SettingsScreen() = default;

void SettingsScreen::build(App& app) {
    tools_.rows.clear();
    page().build(app, tools_);
    RowList& rows = tools_.rows;
    rows.keep_selection();
    const int focus_row = page().focus_row();
    // The request is used up only once the row exists. While the page reports a negative row,
    // `focus_` stays 1 and a later build tries again.
    if (focus_ == 1 && tab_ == 0 && focus_row >= 0) {
        rows.selected = focus_row;
        rows.follow = true;
        focus_ = 0;
    }
}

void SettingsScreen::open_tab(App& app, int tab) {
    // This must run before `tab_` changes, because `page()` looks the page up by `tab_`. Opening
    // the tab already on show skips `leave` but still resets the list below.
    if (tab != tab_) {
        page().leave(app);
    }
    tab_ = tab;
    tools_.tab = tab;
    for (const std::unique_ptr<Page>& each : pages_) {
        each->tab_switched();
    }
    RowList& rows = tools_.rows;
    // These values belong to the old tab's rows, so they are reset before `build` fills in the new
    // ones.
    rows.selected = -1;
    rows.scroll = 0;
    rows.follow = true;
    rows.slider_row = -1;
    rows.reset_press();
    build(app);
}

void SettingsScreen::switch_tab(App& app, int step) {
    // Adding the count keeps the left side of the remainder from going negative: with eight tabs,
    // -1 from tab 0 gives (0 - 1 + 8) % 8 = 7.
    open_tab(app, (tab_ + step + kTabCount) % kTabCount);
}

// Treats the tab strip as a stop outside the rows. A step that the list refuses moves the focus to
// the strip, and a step down from there returns to the first selectable row.
void SettingsScreen::move(int step) {
    RowList& rows = tools_.rows;
    if (tab_focus_) {
        if (step > 0) {
            tab_focus_ = false;
            rows.selected = rows.first_selectable();
        }
        return;
    }
    if (!rows.move(step)) {
        tab_focus_ = true;
        rows.scroll = 0;
    }
}

void SettingsScreen::update(App& app, double dt) {
    take_folder_answer(app);
    for (const std::unique_ptr<Page>& each : pages_) {
        each->before_build(app, tools_);
    }
    // An open name entry takes the whole frame: the rows aren't rebuilt, `after_build` isn't
    // called and the notice's time stands still.
    if (tools_.naming.is_open()) {
        tools_.naming.update(app, dt);
        return;
    }
    build(app);
    for (const std::unique_ptr<Page>& each : pages_) {
        each->after_build(app, tools_, dt);
    }
    tools_.notice.tick(dt);
    // The order sets who gets the input: a capture comes before a question, and the list sees the
    // pad only when neither is open.
    if (tools_.capture.active()) {
        tools_.capture.update(app, tools_.notice, dt);
    } else if (tools_.question.is_open()) {
        tools_.question.update(app.menu_input);
    } else {
        navigate(app);
    }
}

void SettingsScreen::take_folder_answer(App& app) {
    if (const std::optional<FolderAnswer> answer = tools_.folders.take(app, tools_.notice)) {
        // The answer goes to all pages, so the one that wants it need not be on show.
        for (const std::unique_ptr<Page>& each : pages_) {
            each->folder_answer(app, tools_, *answer);
        }
    }
}

void SettingsScreen::back(App& app) {
    // True means the page took the step itself, so the screen stays open and only the list's
    // position and press state are reset.
    if (page().back(tools_)) {
        tools_.rows.scroll = 0;
        tools_.rows.reset_press();
        return;
    }
    page().leave(app);
    app.pop();
}

void SettingsScreen::navigate(App& app) {
    const MenuInput& input = app.menu_input;
    if (input.was_pressed(PadButton::Triangle)) {
        back(app);
        return;
    }
    if (input.was_pressed(PadButton::L1) || input.was_pressed(PadButton::R1)) {
        switch_tab(app, input.was_pressed(PadButton::R1) ? 1 : -1);
        return;
    }
    if (tab_focus_) {
        navigate_tabs(app, input);
    } else {
        navigate_rows(input);
    }
}

void SettingsScreen::navigate_tabs(App& app, const MenuInput& input) {
    if (input.horizontal() != 0) {
        switch_tab(app, input.horizontal());
        tab_focus_ = true;
    } else if (input.was_pressed(PadButton::Down) || input.was_pressed(PadButton::Cross)) {
        tab_focus_ = false;
        tools_.rows.selected = tools_.rows.first_selectable();
        tools_.rows.follow = true;
    }
}

void SettingsScreen::navigate_rows(const MenuInput& input) {
    RowList& rows = tools_.rows;
    if (input.vertical() != 0) {
        move(input.vertical());
        rows.follow = true;
        return;
    }
    Row* row = rows.selected_row();
    if (!row) {
        return;
    }
    // Square removes a library disc that is gone, whose row takes no other input.
    if (input.was_pressed(PadButton::Square) && !row->enabled && row->on_secondary) {
        const auto secondary = row->on_secondary;
        secondary();
        return;
    }
    if (!row->enabled) {
        return;
    }
    // Callbacks are copied first: one may change what the list holds.
    if (input.horizontal() != 0 && row->on_change) {
        const auto change = row->on_change;
        change(input.horizontal());
    } else if (input.was_pressed(PadButton::Cross) && row->on_activate) {
        const auto activate = row->on_activate;
        activate();
    } else if (input.was_pressed(PadButton::Square)) {
        // Both callbacks are copied before either runs, since the first may replace the rows and
        // leave `row` dangling for the second.
        const auto secondary = row->on_secondary;
        const auto add = row->on_add;
        if (secondary) {
            secondary();
        }
        if (add) {
            add();
        }
    } else if (input.was_pressed(PadButton::Select) && row->on_clear) {
        const auto clear = row->on_clear;
        clear();
    }
}

}  // namespace trov::settings
