/*
 * Turns keys, the wheel and pointer events into changes of page, selection and scroll. While the
 * picker, the number pad or the question shows, it takes the events whole, in that order of
 * priority. On the page itself a press records its target, a drag may cancel that or scroll the
 * list, and a tap acts on what was recorded.
 */
#include <SDL3/SDL_events.h>

#include "app/app.h"
#include "screens/save_editor/save_editor_screen.h"

namespace trov::save_editor {
namespace {

// Values of pressed_button_, where 0 means none. The header drawing compares with the plain
// numbers 1 and 2, so both places must change together.
constexpr int kBackButton = 1;
constexpr int kSaveButton = 2;

}  // namespace

void SaveEditorScreen::on_event(App& app, const SDL_Event& event) {
    if (garage_.picking) {
        garage_.picker.pointer.event(event);
        return;
    }
    if (!initialised_) {
        init(app);
    }
    // The rows of the last frame may stand for a save that has closed since.
    build(app);
    if (pad_.open) {
        pad_.on_event(app.menu_input, event);
        return;
    }
    if (question_.is_open()) {
        question_.on_event(event);
        return;
    }
    switch (event.type) {
    case SDL_EVENT_KEY_DOWN:
        on_key(event.key);
        return;
    case SDL_EVENT_MOUSE_WHEEL:
        on_wheel(event.wheel);
        return;
    default:
        route_list_pointer(app, gesture_, event, *this);
    }
}

void SaveEditorScreen::on_key(const SDL_KeyboardEvent& key) {
    if (key.repeat || key.key != SDLK_TAB || !save_.is_open()) {
        return;
    }
    const bool shift = (key.mod & SDL_KMOD_SHIFT) != 0;
    // Going back adds kPages - 1 instead of taking 1 away, which keeps the remainder from going
    // negative: with five pages, page 0 goes to 4.
    switch_page((tab_ + (shift ? kPages - 1 : 1)) % kPages);
}

void SaveEditorScreen::on_wheel(const SDL_MouseWheelEvent& wheel) {
    // SDL reports a turn away from the user as positive, which must lower the scroll; a flipped
    // device has the opposite sign, so its value is used as it is.
    const float turn = wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? wheel.y : -wheel.y;
    rows_.scroll += turn * layout_.row_height;
    rows_.follow = false;
}

void SaveEditorScreen::pointer_hover(float x, float y) {
    if (!layout_.list_rect.contains(x, y)) {
        return;
    }
    const int index = rows_.row_at(layout_, y);
    if (index >= 0 && rows_.rows[static_cast<std::size_t>(index)].selectable()) {
        rows_.selected = index;
        tab_focus_ = false;
    }
}

void SaveEditorScreen::pointer_release() {
    reset_press();
    rows_.drag_row = -1;
}

void SaveEditorScreen::pointer_press(float x, float y) {
    reset_press();
    if (layout_.back_rect.contains(x, y)) {
        pressed_button_ = kBackButton;
        return;
    }
    if (save_.is_open() && layout_.save_rect.contains(x, y)) {
        pressed_button_ = kSaveButton;
        return;
    }
    if (const int tab = layout_.tab_at(x, y); tab >= 0) {
        pressed_tab_ = tab;
        return;
    }
    if (!layout_.list_rect.contains(x, y)) {
        return;
    }
    // Set wherever in the list the press lands, so a drag can scroll even when press_row takes no
    // row.
    list_drag_ = true;
    scroll_at_press_ = rows_.scroll;
    if (rows_.press_row(layout_, x, y)) {
        tab_focus_ = false;
    }
}

void SaveEditorScreen::pointer_drag() {
    if (rows_.drag_to(layout_, gesture_.x)) {
        return;
    }
    if (!list_drag_) {
        reset_press();
        return;
    }
    // Measured from the press, not from the last event: a scroll of 40 and a pointer 15 higher
    // give 55. Dropping the pressed row keeps the drag from also counting as a tap on it.
    rows_.scroll = scroll_at_press_ - (gesture_.y - gesture_.start_y);
    rows_.follow = false;
    rows_.pressed_row = -1;
}

void SaveEditorScreen::pointer_tap(App& app, float x, float y) {
    // Copied first because reset_press wipes them, and it has to run before the actions below,
    // which can change the page or close the save.
    const int button = pressed_button_;
    const int tab = pressed_tab_;
    const int row = rows_.pressed_row;
    const bool slider_drag = rows_.drag_row >= 0;
    reset_press();
    rows_.drag_row = -1;
    if (button == kSaveButton && layout_.save_rect.contains(x, y)) {
        save();
        return;
    }
    if (button == kBackButton && layout_.back_rect.contains(x, y)) {
        back(app);
        return;
    }
    if (tab >= 0) {
        if (tab != tab_) {
            switch_page(tab);
        }
        tab_focus_ = false;
        return;
    }
    // A row acts by where the press began: the release may have slid a little.
    if (row >= 0 && !slider_drag && rows_.tap_row(layout_, row, gesture_.start_x)) {
        tab_focus_ = false;
    }
}

bool SaveEditorScreen::clickable(float x, float y) const {
    // The tests follow the order in which on_event hands out events, so the answer fits whatever
    // would receive the click.
    if (garage_.picking) {
        return garage_.picker.hits().at(x, y) != nullptr;
    }
    if (pad_.open) {
        return pad_.clickable(x, y);
    }
    if (question_.is_open()) {
        return question_.clickable(x, y);
    }
    return layout_.clickable(x, y) || rows_.clickable(layout_, x, y);
}

}  // namespace trov::save_editor
