/*
 * Reads keys, mouse buttons and the pointer as input values. Key events are noted in a bit set
 * that supplements SDL's current keyboard state, while update_mouse stores the pointer position
 * that later reads of the mouse axes return.
 */
#include "input/devices/keyboard_mouse.h"

#include <SDL3/SDL_keyboard.h>
#include <SDL3/SDL_mouse.h>

#include <algorithm>

#include "core/process/host.h"

namespace trov {
namespace {

/// In window coordinates, also while the pointer is outside the window.
Vec2 pointer_position(SDL_Window* window) {
    Vec2 point;
    if (SDL_GetMouseFocus() == window) {
        SDL_GetMouseState(&point.x, &point.y);
        return point;
    }
    // Without mouse focus the desktop position is used, less the window's own position.
    int left = 0;
    int top = 0;
    SDL_GetWindowPosition(window, &left, &top);
    SDL_GetGlobalMouseState(&point.x, &point.y);
    return point - Vec2{static_cast<float>(left), static_cast<float>(top)};
}

float from_centre(float position, int size) {
    const float half = static_cast<float>(size) * 0.5f;
    // In a window 1920 wide, x = 1440 gives (1440 - 960) / 960 = 0.5. Positions outside the window
    // stop at -1 or 1.
    return std::clamp((position - half) / half, -1.0f, 1.0f);
}

/// A key that types a character with no modifier held, in the keyboard's own layout.
bool types_character(int scancode) {
    const SDL_Keycode key =
        SDL_GetKeyFromScancode(static_cast<SDL_Scancode>(scancode), SDL_KMOD_NONE, false);
    // Arrows and function keys carry the scancode mask, and Enter, Escape, Tab and Backspace lie
    // below space. They therefore keep working while text is typed.
    return (key & SDLK_SCANCODE_MASK) == 0 && key >= SDLK_SPACE && key != SDLK_DELETE;
}

bool mouse_button_down(int button) {
    // The button mask has 32 bits, so other numbers are rejected before the shift.
    return button >= 1 && button <= 32 &&
           (SDL_GetMouseState(nullptr, nullptr) & SDL_BUTTON_MASK(button)) != 0;
}

}  // namespace

void KeyboardMouse::note_key_down(int scancode) {
    if (static_cast<std::size_t>(scancode) < keys_pressed.size()) {
        keys_pressed.set(scancode);
    }
}

void KeyboardMouse::update_mouse() {
    // Clearing first means that each early return below leaves the mouse axes without a value
    // instead of a stale one.
    mouse.reset();
    SDL_Window* window = platform::is_mobile() ? nullptr : SDL_GetKeyboardFocus();
    int width = 0;
    int height = 0;
    if (!window || !SDL_GetWindowSize(window, &width, &height) || width <= 0 || height <= 0) {
        return;
    }
    const Vec2 point = pointer_position(window);
    mouse = Vec2{from_centre(point.x, width), from_centre(point.y, height)};
}

bool KeyboardMouse::key_down(int scancode) const {
    static_assert(decltype(keys_pressed)().size() == SDL_SCANCODE_COUNT);
    // The cast also rejects negative scancodes, which would otherwise index before the arrays.
    if (static_cast<std::size_t>(scancode) >= keys_pressed.size() ||
        (typing_ && types_character(scancode))) {
        return false;
    }
    // A key pressed and released between two reads is already up in SDL's state, but its noted bit
    // still reports it.
    return keys_pressed[scancode] || SDL_GetKeyboardState(nullptr)[scancode];
}

std::optional<float> KeyboardMouse::read(const InputSource& source) const {
    if (source.kind == InputSource::Kind::Key) {
        return key_down(source.index) ? 1.0f : 0.0f;
    }
    if (source.kind == InputSource::Kind::MouseButton) {
        return mouse_button_down(source.index) ? 1.0f : 0.0f;
    }
    if (source.kind == InputSource::Kind::MouseAxis && mouse) {
        return source.index == 1 ? mouse->y : mouse->x;
    }
    return std::nullopt;
}

}  // namespace trov
