/*
 * Runs one edit of a start-page text field. Between begin and end, frame takes menu and pointer
 * input and event takes window events, both handed the caller's string to work on. Each returns no
 * value while editing goes on, true to accept the text and false to drop it. That answer leaves
 * the edit open: only end clears the editing state and restores the old text if it is not kept.
 */
#include "net/screens/lobby/parts/field_editor.h"

#include <SDL3/SDL_events.h>

#include <array>
#include <utility>

#include "app/ui/input/hit_list.h"
#include "app/ui/input/menu_input.h"
#include "app/ui/input/pointer_input.h"
#include "app/ui/text_entry.h"

namespace trov::lobby {
namespace {

// Indexed by the number of an Edit, so the order must match that enum: Edit::code is 2 and picks
// "Session code".
constexpr std::array<const char*, 4> kTitles{"Address", "Name", "Session code", "Relay server"};

}  // namespace

std::string& Fields::of(Edit edit) {
    switch (edit) {
    case Edit::address:
        return address;
    case Edit::name:
        return name;
    case Edit::code:
        return code;
    case Edit::server:
        break;
    }
    return server;
}

FieldEditor::~FieldEditor() {
    if (editing_) {
        stop_text_input(window_);
    }
}

int FieldEditor::row() const {
    switch (edit_) {
    case Edit::address:
        return start_join_address;
    case Edit::name:
        return start_name;
    case Edit::code:
        return start_join_code;
    case Edit::server:
        break;
    }
    return start_server;
}

void FieldEditor::begin(Edit edit, After after, std::string& text, SDL_Window* window,
                        bool own_keyboard) {
    edit_ = edit;
    after_ = after;
    editing_ = true;
    // Copied before any typing, because edits go straight into the caller's string and end needs
    // the old text to undo them.
    backup_ = text;
    window_ = window;
    start_text_input(window_, own_keyboard, 0);
    if (own_keyboard) {
        keyboard_.open(kTitles[static_cast<std::size_t>(edit_)],
                       after_ == After::nothing ? "OK" : "Join", edit_ == Edit::code);
    }
}

After FieldEditor::end(MenuInput& input, std::string& text, bool keep) {
    if (!keep) {
        text = backup_;
    }
    editing_ = false;
    keyboard_.open_ = false;
    stop_text_input(window_);
    input.swallow_press();
    // Resets after_ as it is handed back, so the follow-up cannot be carried over into a later
    // call.
    return std::exchange(after_, After::nothing);
}

std::optional<bool> FieldEditor::frame(MenuInput& input, PointerInput& pointer_input,
                                       const HitList& hits, std::string& text) {
    if (!keyboard_.is_open()) {
        return pointer(pointer_input, hits);
    }
    // Takes the whole list and leaves it empty, so no later reader handles the same taps again.
    const std::vector<PointerInput::Action> actions = std::exchange(pointer_input.actions, {});
    const EditResult result = keyboard_.update(input, actions, text);
    if (result == EditResult::editing) {
        return std::nullopt;
    }
    return result == EditResult::accept;
}

std::optional<bool> FieldEditor::pointer(PointerInput& pointer_input, const HitList& hits) {
    for (const PointerInput::Action& action : std::exchange(pointer_input.actions, {})) {
        if (action.kind != PointerInput::Action::Kind::tap) {
            continue;
        }
        const HitList::Hit* hit = hits.at(action.x, action.y);
        // While the code field is edited, row() is 1: a tap on row 1 is ignored, but one on row 3,
        // or on no hit at all, accepts the text.
        if (hit != nullptr && hit->id == hit_row && hit->value == row()) {
            continue;
        }
        return true;
    }
    return std::nullopt;
}

std::optional<bool> FieldEditor::event(MenuInput& input, const SDL_Event& event,
                                       std::string& text) {
    if (keyboard_.is_open() && event.type == SDL_EVENT_KEY_DOWN) {
        const SDL_Keycode key = event.key.key;
        const bool arrow =
            key == SDLK_UP || key == SDLK_DOWN || key == SDLK_LEFT || key == SDLK_RIGHT;
        if (!arrow) {
            input.swallow_press();
        }
    }
    const EditResult result = text_field_event(event, text, !keyboard_.is_open());
    if (result == EditResult::editing) {
        return std::nullopt;
    }
    return result == EditResult::accept;
}

}  // namespace trov::lobby
