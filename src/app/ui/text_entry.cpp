/*
 * Edits a single line of text from keyboard, typed-text and gamepad events. text_field_event sends
 * each event to its handler, which changes the string in place and reports whether editing goes
 * on, is accepted or is cancelled. Characters come from text input events, so start_text_input has
 * to run first for typing to work.
 */
#include "app/ui/text_entry.h"

#include <SDL3/SDL_events.h>
#include <SDL3/SDL_hints.h>

#include "core/maths/numeric.h"
#include "core/text/strings.h"

namespace trov {
namespace {

constexpr std::size_t kLongestText = 63;
constexpr std::string_view kDpadAlphabet = "0123456789.:abcdefghijklmnopqrstuvwxyz-_[]";

EditResult key_pressed(SDL_Keycode key, std::string& text) {
    switch (key) {
    case SDLK_ESCAPE:
    case SDLK_AC_BACK:
        return EditResult::cancel;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
        return EditResult::accept;
    case SDLK_BACKSPACE:
        erase_last(text);
        break;
    }
    return EditResult::editing;
}

// Up on "ab" gives "ac". Empty text first becomes "0", so Up then gives "1". Capitals are looked
// up in lower case, and a character outside the alphabet turns into '0' whichever the direction.
void cycle_last(std::string& text, int step) {
    if (text.empty()) {
        text = "0";
    }
    const std::size_t index = kDpadAlphabet.find(to_lower(text.back()));
    text.back() = index == kDpadAlphabet.npos
                      ? '0'
                      : kDpadAlphabet[wrap_index(index + step, kDpadAlphabet.size())];
}

EditResult button_pressed(int button, std::string& text) {
    switch (button) {
    case SDL_GAMEPAD_BUTTON_SOUTH:
    case SDL_GAMEPAD_BUTTON_START:
        return EditResult::accept;
    case SDL_GAMEPAD_BUTTON_EAST:
        return EditResult::cancel;
    case SDL_GAMEPAD_BUTTON_DPAD_UP:
        cycle_last(text, 1);
        break;
    case SDL_GAMEPAD_BUTTON_DPAD_DOWN:
        cycle_last(text, -1);
        break;
    case SDL_GAMEPAD_BUTTON_DPAD_LEFT:
        erase_last(text);
        break;
    case SDL_GAMEPAD_BUTTON_DPAD_RIGHT:
        if (text.size() < kLongestText) {
            // Right repeats the last character, which Up and Down then change.
            text += text.empty() ? '0' : text.back();
        }
        break;
    }
    return EditResult::editing;
}

}  // namespace

void append_typed(std::string& text, std::string_view typed) {
    for (const char c : typed) {
        // Bytes outside printable ASCII are dropped, so each character added is one byte and
        // erase_last can remove it with one pop.
        if (c >= ' ' && c <= '~' && text.size() < kLongestText) {
            text += c;
        }
    }
}

void erase_last(std::string& text) {
    if (!text.empty()) {
        text.pop_back();
    }
}

EditResult text_field_event(const SDL_Event& event, std::string& text, bool gamepad) {
    if (event.type == SDL_EVENT_KEY_DOWN) {
        return key_pressed(event.key.key, text);
    }
    // With `gamepad` false, pad buttons leave the text alone and editing continues.
    if (event.type == SDL_EVENT_GAMEPAD_BUTTON_DOWN && gamepad) {
        return button_pressed(event.gbutton.button, text);
    }
    if (event.type == SDL_EVENT_TEXT_INPUT && event.text.text) {
        append_typed(text, event.text.text);
    }
    return EditResult::editing;
}

void start_text_input(SDL_Window* window, bool game_keyboard, SDL_PropertiesID properties) {
    if (!window) {
        return;
    }
    // The hint is set before text input starts, since SDL consults it then: "0" keeps the system's
    // screen keyboard away when the game shows its own. The reset undoes an earlier "0".
    if (game_keyboard) {
        SDL_SetHint(SDL_HINT_ENABLE_SCREEN_KEYBOARD, "0");
    } else {
        SDL_ResetHint(SDL_HINT_ENABLE_SCREEN_KEYBOARD);
    }
    SDL_StartTextInputWithProperties(window, properties);
}

void stop_text_input(SDL_Window* window) {
    if (window) {
        SDL_StopTextInput(window);
    }
}

}  // namespace trov
