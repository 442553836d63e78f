/*
 * Draws a textured quad whose corners are tinted by an element's colours: `corner_colours`
 * converts and reorders them, and `draw_modulated` pairs them with positions and texture
 * coordinates for SDL.
 */
#include "menu/screens/picture/draw_modulated.h"

#include <SDL3/SDL_render.h>

#include <algorithm>

#include "menu/files/element.h"

namespace trov::menu::screens {
namespace {

float console_scale(std::uint8_t value) {
    // 64 gives 0.5 and 128 gives 1; anything above, such as 200, is held at 1, so a tint never
    // brightens the texture.
    return std::min(static_cast<float>(value) / 128.0f, 1.0f);
}

SDL_FColor console_colour(const Rgba& colour, float alpha) {
    return {console_scale(colour.r), console_scale(colour.g), console_scale(colour.b),
            alpha * console_scale(colour.a)};
}

}  // namespace

std::array<SDL_FColor, 4> corner_colours(const Element& element, float alpha) {
    if (!element.colors) {
        // Without corner colours the texture keeps its own, and only `alpha` fades it.
        const SDL_FColor white{1, 1, 1, alpha};
        return {white, white, white, white};
    }
    // The element lists its corners from the bottom left anticlockwise; the quad starts at the
    // top left and goes clockwise.
    const std::array<Rgba, 4>& c = *element.colors;
    return {console_colour(c[3], alpha), console_colour(c[2], alpha), console_colour(c[1], alpha),
            console_colour(c[0], alpha)};
}

void draw_modulated(SDL_Renderer* renderer, SDL_Texture* texture, const SDL_FRect& source,
                    const SDL_FRect& destination, const Element& element, float alpha) {
    float tw = 0;
    float th = 0;
    // The size check also guards the divisions below.
    if (!texture || !SDL_GetTextureSize(texture, &tw, &th) || tw <= 0 || th <= 0) {
        return;
    }
    const std::array<SDL_FColor, 4> colours = corner_colours(element, alpha);
    // SDL takes texture coordinates as fractions of the texture: a source at x 64, 32 wide, in a
    // texture 256 wide runs from 0.25 to 0.375.
    const float u0 = source.x / tw;
    const float v0 = source.y / th;
    const float u1 = (source.x + source.w) / tw;
    const float v1 = (source.y + source.h) / th;
    const float x0 = destination.x;
    const float y0 = destination.y;
    const float x1 = destination.x + destination.w;
    const float y1 = destination.y + destination.h;
    const SDL_Vertex vertices[4] = {
        {{x0, y0}, colours[0], {u0, v0}},
        {{x1, y0}, colours[1], {u1, v0}},
        {{x1, y1}, colours[2], {u1, v1}},
        {{x0, y1}, colours[3], {u0, v1}},
    };
    // Two triangles share the diagonal from top left to bottom right. The vertex order must match
    // that of `corner_colours`, or the tints land on the wrong corners.
    constexpr int kIndices[6] = {0, 1, 2, 0, 2, 3};
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_RenderGeometry(renderer, texture, vertices, 4, kIndices, 6);
}

}  // namespace trov::menu::screens
