/*
 * Switches SDL's text input and the keyboard's typing mode on and off together as the name-entry
 * page opens and closes, and passes typed text to the flow in between.
 */
#include "menu/screens/name_typing.h"

#include <SDL3/SDL_events.h>

#include "app/app.h"
#include "app/ui/text_entry.h"
#include "input/input_manager.h"
#include "menu/files/page_names.h"
#include "menu/flow/game/game_flow.h"

namespace trov::menu::screens {

bool name_page_open(const menu::flow::GameFlow& flow) {
    const menu::flow::MenuController* controller = flow.controller();
    // The levels are checked first, so the page name is asked for only when a page is open.
    return !flow.in_game() && controller && !controller->levels().empty() &&
           controller->page_name() == page::kNameEntry;
}

void NameTyping::follow(App& app, const menu::flow::GameFlow* flow) {
    const bool wanted = flow && name_page_open(*flow);
    // Acts only on a change, so calling it each frame does not start text input again.
    if (wanted == typing_) {
        return;
    }
    if (!wanted) {
        stop();
        return;
    }
    typing_ = true;
    // Kept so that `stop`, which the destructor also calls, can undo both settings without an
    // `App`.
    window_ = app.window;
    input_ = app.input.get();
    // The page draws its own keyboard, so the system's stays hidden.
    start_text_input(window_, true);
    if (input_) {
        input_->devices.keyboard_mouse.set_typing(true);
    }
}

void NameTyping::on_event(const SDL_Event& event, menu::flow::GameFlow* flow) const {
    if (typing_ && flow && event.type == SDL_EVENT_TEXT_INPUT && event.text.text) {
        flow->type_text(event.text.text);
    }
}

void NameTyping::stop() {
    // Makes repeated calls harmless, such as the destructor's after the page has closed.
    if (!typing_) {
        return;
    }
    typing_ = false;
    stop_text_input(window_);
    if (input_) {
        input_->devices.keyboard_mouse.set_typing(false);
    }
    window_ = nullptr;
    input_ = nullptr;
}

}  // namespace trov::menu::screens
