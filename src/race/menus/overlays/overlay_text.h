#pragma once

#include <SDL3/SDL_pixels.h>
#include <SDL3/SDL_rect.h>

#include <string_view>

#include "core/color/color.h"
#include "text/layout.h"

struct SDL_Renderer;

namespace trov::text {
class GameFonts;
}

// What the result overlays draw with. Their positions are in a 640 by 448 page laid over a
// rectangle of the screen.

namespace trov::race::overlay {

/// How a text stands on its point vertically: hanging from it by its top, or centred on it.
enum class Stand { top, middle };

struct TextSpec {
    float x = 0;
    float y = 0;
    std::string_view font;
    float sx = 1;
    float sy = 1;
    Color colour;
    text::HAlign align = text::HAlign::left;
    Stand stand = Stand::top;
    bool game = false;  ///< The game's encoding rather than UTF-8.
};

/// One line; nothing when the font cannot be found.
void draw_text(text::GameFonts& fonts, const SDL_FRect& canvas, std::string_view words,
               const TextSpec& spec);

/// Darkens a rectangle by subtracting a colour, `amount` from 0 to 128; a renderer that cannot
/// subtract gets a black fill of the same strength.
void subtract_wash(SDL_Renderer* renderer, const SDL_FRect& rect, std::uint8_t r, std::uint8_t g,
                   std::uint8_t b, int amount);

}  // namespace trov::race::overlay
