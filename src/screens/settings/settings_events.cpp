/*
 * Turns SDL events and pointer gestures into changes of selection, scroll and tab, and into calls
 * of the rows' callbacks. An open name box, capture or question takes the event for itself;
 * otherwise keys and the wheel are handled directly and the rest goes to route_list_pointer along
 * with the gesture and this screen. A press mostly just records in rows.press where it began, and
 * the drag or tap after it decides what it meant; a slider is the exception and moves at once. Row
 * callbacks are copied before they run, so that one which rebuilds the list doesn't destroy itself
 * midway.
 */
#include <SDL3/SDL_events.h>

#include "app/app.h"
#include "screens/settings/settings_screen.h"

namespace trov::settings {
namespace {

/// A tap this far left of the value column still counts as on it.
constexpr float kValueReach = 12;

}  // namespace

void SettingsScreen::on_event(App& app, const SDL_Event& event) {
    // Comes before the build, so typing a name doesn't remake the rows.
    if (tools_.naming.is_open()) {
        tools_.naming.on_event(app, event);
        return;
    }
    // Callbacks hold the values from their build, so the rows are made anew before an event can
    // act on them. Two quick steps then both start from the current setting.
    build(app);
    if (tools_.capture.active()) {
        tools_.capture.on_event(app, event);
        return;
    }
    if (tools_.question.is_open()) {
        tools_.question.on_event(event);
        return;
    }
    switch (event.type) {
    case SDL_EVENT_DID_ENTER_FOREGROUND:
        // All pages are told, not just the open one.
        for (const std::unique_ptr<Page>& each : pages_) {
            each->foreground();
        }
        return;
    case SDL_EVENT_KEY_DOWN:
        on_key(app, event.key);
        return;
    case SDL_EVENT_MOUSE_WHEEL:
        on_wheel(event.wheel);
        return;
    default:
        route_list_pointer(app, gesture_, event, *this);
    }
}

void SettingsScreen::on_key(App& app, const SDL_KeyboardEvent& key) {
    // Without this a held Tab would run through the sections.
    if (key.repeat) {
        return;
    }
    if (key.key == SDLK_TAB) {
        switch_tab(app, (key.mod & SDL_KMOD_SHIFT) ? -1 : 1);
        // Tab is also the keyboard's Select, which would clear a binding row.
        app.menu_input.swallow_press();
        return;
    }
    // While the tab strip has the focus the list still has a selected row, which Delete must not
    // touch.
    if (key.key == SDLK_DELETE && !tab_focus_) {
        const Row* row = tools_.rows.selected_row();
        if (row && row->enabled && row->on_clear) {
            const auto clear = row->on_clear;
            clear();
        }
    }
}

void SettingsScreen::on_wheel(const SDL_MouseWheelEvent& wheel) {
    // SDL reports a flipped wheel with its sign reversed, and this turns it back. A turn of 1 then
    // moves the content one row height towards the top.
    const float turn = wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -wheel.y : wheel.y;
    tools_.rows.scroll -= turn * layout_.row_height;
    // Otherwise the next drawing would pull the list back to the selected row.
    tools_.rows.follow = false;
}

void SettingsScreen::pointer_hover(float x, float y) {
    if (!layout_.list.contains(x, y)) {
        return;
    }
    const int index = tools_.rows.row_at(layout_, y);
    // Over a heading or a gap the earlier selection stays. A disabled row can be selected, which
    // shows its help in the footer.
    if (index >= 0 && tools_.rows.rows[static_cast<std::size_t>(index)].selectable()) {
        tools_.rows.selected = index;
        tab_focus_ = false;
    }
}

void SettingsScreen::pointer_release() {
    tools_.rows.reset_press();
    tools_.rows.slider_row = -1;
}

void SettingsScreen::pointer_press(float x, float y) {
    RowList& rows = tools_.rows;
    rows.reset_press();
    if (layout_.back.contains(x, y)) {
        rows.press.back = true;
        return;
    }
    // A press on the back button or a tab returns before press.list is set, so a drag that starts
    // there can't scroll the list.
    if (const int tab = layout_.tab_at(x, y); tab >= 0) {
        rows.press.tab = tab;
        return;
    }
    if (!layout_.list.contains(x, y)) {
        return;
    }
    // Set before the row is looked at, so a drag may also begin on a heading or below the last
    // row.
    rows.press.list = true;
    rows.press.scroll = rows.scroll;
    const int index = rows.row_at(layout_, y);
    if (index < 0 || !rows.rows[static_cast<std::size_t>(index)].selectable()) {
        return;
    }
    rows.press.row = index;
    Row& row = rows.rows[static_cast<std::size_t>(index)];
    // Slightly left of the slider still counts. With the value column at 200 and a slider 100
    // wide, a press at 194 gives -0.06, which slider_at raises to 0.
    if (row.kind == Row::Kind::Slider && row.enabled && x >= layout_.value_x - kValueReach &&
        row.on_fraction) {
        rows.selected = index;
        tab_focus_ = false;
        // From here on a drag moves the slider and not the list, and pointer_tap ignores the
        // press, whose value is already set.
        rows.slider_row = index;
        const auto drag = row.on_fraction;
        drag((x - layout_.value_x) / layout_.slider_width);
    }
}

void SettingsScreen::pointer_drag() {
    RowList& rows = tools_.rows;
    // The rows may have been rebuilt since the press, so the index is checked again.
    if (rows.slider_row >= 0 && rows.slider_row < static_cast<int>(rows.rows.size())) {
        const Row& row = rows.rows[static_cast<std::size_t>(rows.slider_row)];
        if (row.on_fraction) {
            const auto drag = row.on_fraction;
            drag((gesture_.x - layout_.value_x) / layout_.slider_width);
        }
        return;
    }
    if (!rows.press.list) {
        return;
    }
    // Counted from the start of the gesture and not from the last event: a press at scroll 100
    // followed by a move 30 up gives 130.
    rows.scroll = rows.press.scroll - (gesture_.y - gesture_.start_y);
    rows.follow = false;
    // A press that has scrolled the list no longer taps its row or shows it as pressed.
    rows.press.row = -1;
}

void SettingsScreen::pointer_tap(App& app, float x, float y) {
    RowList& rows = tools_.rows;
    // Copied because the reset on the next line clears it, and that must happen on every way out.
    const RowList::Press press = rows.press;
    rows.reset_press();
    // The back button needs both the press and the release on it; a tab goes by the press alone.
    if (press.back && layout_.back.contains(x, y)) {
        back(app);
        return;
    }
    if (press.tab >= 0) {
        if (press.tab != tab_) {
            open_tab(app, press.tab);
        }
        tab_focus_ = false;
        return;
    }
    if (press.row < 0 || rows.slider_row >= 0 || press.row >= static_cast<int>(rows.rows.size())) {
        return;
    }
    rows.selected = press.row;
    tab_focus_ = false;
    Row& row = rows.rows[static_cast<std::size_t>(press.row)];
    // A disabled row takes the selection but none of its callbacks run.
    if (row.enabled) {
        tap_row(row, x);
    }
}

void SettingsScreen::tap_row(Row& row, float x) {
    const bool in_value = x >= layout_.value_x - kValueReach;
    // Skips a callback that the row doesn't have.
    const auto run = [](const auto& callback, auto... argument) {
        if (callback) {
            const auto copy = callback;
            copy(argument...);
        }
    };
    switch (row.kind) {
    case Row::Kind::Toggle:
        if (in_value) {
            run(row.on_change, 1);
        }
        break;
    case Row::Kind::Choice:
        if (in_value) {
            // The whole column takes the tap, not just the arrows. With the column at 200 and 180
            // wide, 289 steps back and 290 steps forward.
            run(row.on_change, x < layout_.value_x + layout_.value_width / 2 ? -1 : 1);
        } else {
            run(row.on_activate);
        }
        break;
    case Row::Kind::Slider:
        if (in_value) {
            run(row.on_fraction, (x - layout_.value_x) / layout_.slider_width);
        }
        break;
    case Row::Kind::Binding:
        if (in_value) {
            // Set before on_activate, so that a callback which reads the column finds the tapped
            // one. A tap on the label keeps the current column.
            page().set_column(x >= layout_.divider_x() ? 1 : 0);
        }
        run(row.on_activate);
        break;
    default:
        run(row.on_activate);
    }
}

bool SettingsScreen::clickable(float x, float y) const {
    // An open dialog answers alone, so nothing behind it counts as clickable. During a capture
    // nothing does.
    if (tools_.naming.is_open()) {
        return tools_.naming.clickable(x, y);
    }
    if (tools_.question.is_open()) {
        return tools_.question.clickable(x, y);
    }
    if (tools_.capture.active()) {
        return false;
    }
    if (layout_.back.contains(x, y) || layout_.tab_at(x, y) >= 0) {
        return true;
    }
    if (!layout_.list.contains(x, y)) {
        return false;
    }
    const int index = tools_.rows.row_at(layout_, y);
    if (index < 0) {
        return false;
    }
    const Row& row = tools_.rows.rows[static_cast<std::size_t>(index)];
    // Stricter than hovering, which also selects disabled rows.
    return row.enabled && row.selectable();
}

}  // namespace trov::settings
