/*
 * Places text and colour washes for the result overlays. draw_text converts a position and scale
 * on the 640 by 448 page to the given canvas and hands the line to the resolved font.
 * subtract_wash fills a rectangle with a subtracting blend and leaves the renderer in ordinary
 * blending.
 */
#include "race/menus/overlays/overlay_text.h"

#include <SDL3/SDL_render.h>

#include <cmath>

#include "text/game_fonts.h"

namespace trov::race::overlay {

void draw_text(text::GameFonts& fonts, const SDL_FRect& canvas, std::string_view words,
               const TextSpec& spec) {
    text::TextStyle style;
    text::GameFont* face = fonts.resolve(spec.font, style);
    if (!face) {
        return;
    }
    // The spec's scale multiplies the one that came with the resolved font. Width and height scale
    // apart, so a canvas of another shape stretches the letters: 1280 by 448 doubles the width
    // alone.
    style.scale_x *= spec.sx * canvas.w / 640;
    style.scale_y *= spec.sy * canvas.h / 448;
    style.color = spec.colour;
    style.halign = spec.align;
    style.valign = spec.stand == Stand::middle ? text::VAlign::middle : text::VAlign::top;
    const float x = canvas.x + spec.x * canvas.w / 640;
    const float y = canvas.y + spec.y * canvas.h / 448;
    spec.game ? face->draw_game(x, y, words, style) : face->draw(x, y, words, style);
}

void subtract_wash(SDL_Renderer* renderer, const SDL_FRect& rect, std::uint8_t r, std::uint8_t g,
                   std::uint8_t b, int amount) {
    if (amount == 0) {
        return;
    }
    // The result is the destination minus the source colour times its alpha, with the
    // destination's alpha kept. At alpha 128 a channel of 160 takes away about 80.
    static const SDL_BlendMode kSubtract = SDL_ComposeCustomBlendMode(
        SDL_BLENDFACTOR_SRC_ALPHA, SDL_BLENDFACTOR_ONE, SDL_BLENDOPERATION_REV_SUBTRACT,
        SDL_BLENDFACTOR_ZERO, SDL_BLENDFACTOR_ONE, SDL_BLENDOPERATION_ADD);
    // An amount of 128 maps to 255; anything larger would not fit the byte.
    const auto alpha = static_cast<std::uint8_t>(std::lround(amount * 255.0 / 128));
    SDL_SetRenderDrawColor(renderer, r, g, b, alpha);
    // The fill runs only if the blend mode was accepted; otherwise it would paint the colour in
    // whatever mode was set before.
    const bool subtracted =
        SDL_SetRenderDrawBlendMode(renderer, kSubtract) && SDL_RenderFillRect(renderer, &rect);
    // Needed by the black fill below, and by later drawing that expects ordinary blending.
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    if (!subtracted) {
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, alpha);
        SDL_RenderFillRect(renderer, &rect);
    }
}

}  // namespace trov::race::overlay
