/*
 * Turns the steps due in a frame into SDL key and text events, handed to the caller's `push`.
 * `held_` lists the keys that are down across frames, and `pressed_now_` those pressed in this
 * frame. The steps run first and the repeats follow, so a key released in this frame is not
 * repeated, nor is one that has just gone down.
 */
#include "app/loop/script/key_script.h"

#include <SDL3/SDL_keyboard.h>
#include <SDL3/SDL_timer.h>

#include <algorithm>
#include <array>

#include "core/log/log.h"

namespace trov {
namespace {

SDL_Event key_event(SDL_Scancode key, bool down, bool repeat) {
    SDL_Event event;
    // The event is a union, so it is cleared whole before the fields of one kind are set.
    SDL_zero(event);
    event.type = down ? SDL_EVENT_KEY_DOWN : SDL_EVENT_KEY_UP;
    event.key.timestamp = SDL_GetTicksNS();
    event.key.scancode = key;
    // No modifier is applied, so on a US layout the key A gives "a".
    event.key.key = SDL_GetKeyFromScancode(key, SDL_KMOD_NONE, false);
    event.key.mod = SDL_KMOD_NONE;
    event.key.down = down;
    event.key.repeat = repeat;
    return event;
}

/// The text of each character that a key types, stored for as long as the program runs, since a
/// text event only points at its text.
const char* character_text(SDL_Keycode key) {
    static const auto kTexts = [] {
        std::array<std::array<char, 2>, 128> texts{};
        for (std::size_t c = 0; c < texts.size(); ++c) {
            texts[c] = {static_cast<char>(c), '\0'};
        }
        return texts;
    }();
    // Keys without a character have the mask bit set, and Return or Escape lie below the space.
    // What is left is under 127, so it stays within the table.
    if ((key & SDLK_SCANCODE_MASK) != 0 || key < SDLK_SPACE || key >= SDLK_DELETE) {
        return nullptr;
    }
    return kTexts[key].data();
}

SDL_Event text_event(const char* text) {
    SDL_Event event;
    SDL_zero(event);
    event.type = SDL_EVENT_TEXT_INPUT;
    event.text.timestamp = SDL_GetTicksNS();
    event.text.text = text;
    return event;
}

}  // namespace

KeyScript::KeyScript(std::string_view text) : steps_(text) {}

void KeyScript::run_frame(int frame, const Push& push, bool typing) {
    pressed_now_.clear();
    for (const std::string& step : steps_.this_frame()) {
        log_message(LogLevel::info, "Key script (frame %d): %s", frame, step.c_str());
        run_step(step, push, typing);
    }
    repeat_held(push);
}

void KeyScript::run_step(const std::string& step, const Push& push, bool typing) {
    const std::size_t colon = step.find(':');
    const std::string name = step.substr(0, colon);
    // Without a colon, `npos + 1` would wrap to 0 and take the whole step for the key's name.
    const std::string key_name = colon == step.npos ? "" : step.substr(colon + 1);
    const SDL_Scancode key = SDL_GetScancodeFromName(key_name.c_str());
    // The key is looked up before the step's name, so a step with both wrong is reported for its
    // key.
    if (key == SDL_SCANCODE_UNKNOWN) {
        log_message(LogLevel::warning, "TROV_KEY_SCRIPT: unknown key in '%s'", step.c_str());
    } else if (name == "down") {
        press(key, push, typing);
    } else if (name == "up") {
        release(key, push);
    } else if (name == "tap") {
        press(key, push, typing);
        release(key, push);
    } else {
        log_message(LogLevel::warning, "TROV_KEY_SCRIPT: unknown step '%s'", step.c_str());
    }
}

void KeyScript::press(SDL_Scancode key, const Push& push, bool typing) {
    // A second press of a held key is sent as a repeat and not listed again, so `held_` has no
    // duplicates and one release ends it.
    const bool held = std::ranges::find(held_, key) != held_.end();
    const SDL_Event down = key_event(key, true, held);
    push(down);
    if (const char* text = typing ? character_text(down.key.key) : nullptr) {
        push(text_event(text));
    }
    if (!held) {
        held_.push_back(key);
    }
    pressed_now_.push_back(key);
}

void KeyScript::release(SDL_Scancode key, const Push& push) {
    // A key that is not held sends no release.
    if (const auto at = std::ranges::find(held_, key); at != held_.end()) {
        held_.erase(at);
        push(key_event(key, false, false));
    }
}

void KeyScript::repeat_held(const Push& push) const {
    for (const SDL_Scancode key : held_) {
        // With "down:W" this frame sends the press, and the repeats begin with the next frame.
        if (std::ranges::find(pressed_now_, key) == pressed_now_.end()) {
            push(key_event(key, true, true));
        }
    }
}

}  // namespace trov
