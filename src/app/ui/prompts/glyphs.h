#pragma once

#include <SDL3/SDL_gamepad.h>
#include <SDL3/SDL_scancode.h>

#include <string>

#include "input/bindings/input_source.h"
#include "pad/pad_state.h"

/// The prompt glyph of each button, axis and key, as text. Empty where there is none.
namespace trov {

/// How a gamepad's buttons are marked.
enum class PadFamily { PlayStation, Xbox, Nintendo, Other };

PadFamily pad_family(SDL_GamepadType type);

std::string pad_button_glyph(PadFamily family, SDL_GamepadType type, SDL_GamepadButton button,
                             SDL_GamepadButtonLabel label);
std::string pad_axis_glyph(PadFamily family, SDL_GamepadAxis axis, InputSource::Half half);
std::string key_glyph(SDL_Scancode scancode);
std::string ps2_glyph(PadButton button);
/// The cluster of the four arrow keys.
std::string arrow_keys_glyph();

struct DpadGlyphs {
    std::string left;
    std::string up;
    std::string right;
    std::string down;
    std::string left_right;
    std::string up_down;
    std::string whole;
};

DpadGlyphs dpad_glyphs(PadFamily family);

}  // namespace trov
