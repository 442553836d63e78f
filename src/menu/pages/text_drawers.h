#pragma once

#include <SDL3/SDL_rect.h>

#include <functional>
#include <optional>

#include "menu/pages/element_draw.h"
#include "text/layout.h"

struct SDL_Renderer;

namespace trov::text {
class GameFonts;
}

namespace trov::menu {

/// One element's text, ready to be drawn.
struct TextDrawRequest {
    const ElementText* block = nullptr;
    SDL_FRect box{};
    float scale_x = 1;  ///< Target pixels per canvas unit.
    float scale_y = 1;
    ColorF color = kWhite;
    bool pad = false;  ///< Keeps left- and right-aligned text half a letter from the edge.
    /// When above 0, the target pixels that the text must keep within: a longer one is cut after
    /// the letters that fit and ends in an ellipsis.
    float fit_width = 0;
};

using TextDrawer = std::function<void(SDL_Renderer*, const TextDrawRequest&)>;

/// Draws with the disc's fonts, which must outlive the drawer.
TextDrawer make_game_font_drawer(text::GameFonts& fonts);

/// Where the disc's fonts put the request's letters, in target pixels; none when they draw none.
std::optional<text::TextBox> game_font_text_box(text::GameFonts& fonts,
                                                const TextDrawRequest& request);

/// The fallback: SDL's built-in 8 by 8 font.
void draw_text_debug_font(SDL_Renderer* renderer, const TextDrawRequest& request);

}  // namespace trov::menu
