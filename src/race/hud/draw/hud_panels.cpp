/*
 * Draws two pause menus as rows of filled boxes with centred labels, and a fading logo for
 * replays. Positions are layout units that the pen's placement turns into pixels, so that
 * placement must be set before a call. Both menus go through `draw_items` with blending switched
 * on, and then put the renderer's previous blend mode back.
 */
#include "race/hud/draw/hud_panels.h"

#include <SDL3/SDL_render.h>

#include <algorithm>

#include "race/hud/draw/pen/hud_pen.h"

namespace trov::race {
namespace {

constexpr SDL_Color kItem = {253, 101, 0, 255};
constexpr SDL_Color kSelectedItem = {253, 168, 112, 255};
constexpr Color kLabel = {40, 24, 10, 255};
constexpr float kItemHeight = 25;

void fill(SDL_Renderer* renderer, const SDL_FRect& rect, SDL_Color colour) {
    SDL_SetRenderDrawColor(renderer, colour.r, colour.g, colour.b, colour.a);
    SDL_RenderFillRect(renderer, &rect);
}

}  // namespace

void HudPanels::draw_replay_mark(SDL_Renderer* renderer, float alpha) {
    const HudPictures::Image* logo = pen_.image("zv_logo_mini");
    // Written as a negation so that a NaN alpha also draws nothing.
    if (!(alpha > 0) || !logo) {
        return;
    }
    // The alpha stays on the texture, so it goes back to 1 after the draw; otherwise the fade
    // would carry over to the next use of the picture.
    SDL_Texture* texture = logo->texture.get();
    SDL_SetTextureAlphaModFloat(texture, std::min(alpha, 1.0f));
    pen_.blit(
        renderer, texture,
        pen_.place().rect(620 - logo->w + pen_.place().side(), 420 - logo->h, logo->w, logo->h));
    SDL_SetTextureAlphaModFloat(texture, 1);
}

void HudPanels::draw_items(SDL_Renderer* renderer, int selected,
                           const std::vector<std::array<float, 2>>& spans, float y, float label_y,
                           const std::vector<const char*>& labels) {
    // `labels` needs at least as many entries as `spans`, since one index reads both. A `selected`
    // outside the range highlights nothing. The span 204 to 318 gives a box 114 wide with its
    // label centred on 261.
    for (std::size_t i = 0; i < spans.size(); ++i) {
        const auto [left, right] = spans[i];
        fill(renderer, pen_.place().rect(left, y, right - left, kItemHeight),
             static_cast<int>(i) == selected ? kSelectedItem : kItem);
        const SDL_FPoint at = pen_.place().point((left + right) / 2, label_y);
        pen_.text(renderer, at.x, at.y, labels[i], "sw_16#1", 1, kLabel, text::HAlign::centre,
                  true);
    }
}

void HudPanels::draw_pause(SDL_Renderer* renderer, int selected) {
    SDL_BlendMode blend = SDL_BLENDMODE_NONE;
    SDL_GetRenderDrawBlendMode(renderer, &blend);
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    draw_items(renderer, selected, {{204, 318}, {324, 436}}, 199, 220, {"CONTINUE", "EXIT"});
    SDL_SetRenderDrawBlendMode(renderer, blend);
}

void HudPanels::draw_replay_pause(SDL_Renderer* renderer, int selected, const SDL_FRect& area) {
    SDL_BlendMode blend = SDL_BLENDMODE_NONE;
    SDL_GetRenderDrawBlendMode(renderer, &blend);
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    // Back to front: the darkened view, the panel's backing, then the items.
    fill(renderer, area, {0, 0, 0, 110});
    fill(renderer, pen_.place().rect(96, 183, 536 - 96, 57), {0, 0, 0, 90});
    draw_items(renderer, selected, {{124, 236}, {244, 356}, {364, 508}}, 192, 212,
               {"CONTINUE", "EXIT", "REPLAY OPTIONS"});
    SDL_SetRenderDrawBlendMode(renderer, blend);
}

}  // namespace trov::race
