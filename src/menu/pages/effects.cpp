/*
 * Paints the menu effects that need no picture, as coloured triangles handed to SDL. `draw_effect`
 * turns a request into a target rectangle through the canvas mapping and passes it to the painter
 * for its kind, while a shape goes by its own four points. Blending is chosen per effect: glow and
 * sheen add light to what is already there, the others cover it by their alpha.
 */
#include "menu/pages/effects.h"

#include <algorithm>

#include "core/maths/numeric.h"
#include "core/sdl/render_scopes.h"

namespace trov::menu {
namespace {

float unit(float value) {
    return std::clamp(value, 0.0f, 1.0f);
}

SDL_FColor effect_color(const ElementDraw& draw) {
    const ColorF& color = draw.effect_color;
    return {color.r, color.g, color.b, color.a * draw.alpha};
}

void fill(SDL_Renderer* renderer, const std::array<SDL_FPoint, 4>& corners, SDL_FColor color,
          SDL_BlendMode mode) {
    const sdl::BlendScope blend(renderer, mode);
    draw_quad(
        renderer, nullptr,
        {{{corners[0], color}, {corners[1], color}, {corners[2], color}, {corners[3], color}}});
}

void draw_glow(SDL_Renderer* renderer, const ElementDraw& draw, const SDL_FRect& rect) {
    const float grey = unit(draw.params[0]);
    fill(renderer, corners_of(rect), {grey, grey, grey, draw.alpha}, SDL_BLENDMODE_ADD);
}

void draw_sheen(SDL_Renderer* renderer, const ElementDraw& draw, const SDL_FRect& rect) {
    const SDL_FColor inner = {1, 1, 1, unit(draw.params[0] * draw.alpha)};
    const SDL_FColor outer = {1, 1, 1, unit(draw.params[1] * draw.alpha)};
    const auto [top_left, top_right, bottom_right, bottom_left] = corners_of(rect);
    const float middle = rect.x + rect.w / 2;
    // Six corners make two halves that share the edge from 1 to 4, so the strength can peak in the
    // middle and fall off to both sides, which a single quad could not show.
    const SDL_Vertex vertices[] = {
        {top_left, outer},     {{middle, top_left.y}, inner},    {top_right, outer},
        {bottom_right, outer}, {{middle, bottom_left.y}, inner}, {bottom_left, outer},
    };
    constexpr int kIndices[] = {0, 1, 4, 0, 4, 5, 1, 2, 3, 1, 3, 4};
    const sdl::BlendScope blend(renderer, SDL_BLENDMODE_ADD);
    SDL_RenderGeometry(renderer, nullptr, vertices, std::size(vertices), kIndices,
                       std::size(kIndices));
}

void draw_ring(SDL_Renderer* renderer, const ElementDraw& draw, const SDL_FRect& rect) {
    constexpr int kSegments = 31;
    const auto [from, to, thickness] = draw.params;
    const Vec2 half = {rect.w / 2, rect.h / 2};
    const Vec2 centre = Vec2{rect.x, rect.y} + half;

    std::array<SDL_Vertex, 2 * (kSegments + 1)> vertices;
    for (int i = 0; i <= kSegments; ++i) {
        // Angles step evenly, so 0 to 310 degrees gives 10 per segment. The sine is negated
        // because y points down on the target; growing angles thus turn anticlockwise.
        const float angle = radians(from + i * (to - from) / kSegments);
        const Vec2 spoke = {std::cos(angle) * half.x, -std::sin(angle) * half.y};
        const Vec2 outer = centre + spoke;
        // A thickness of 0.3 puts the inner rim at 0.7 of the radius.
        const Vec2 inner = centre + spoke * (1 - thickness);
        vertices[2 * i] = {{outer.x, outer.y}, effect_color(draw)};
        vertices[2 * i + 1] = {{inner.x, inner.y}, effect_color(draw)};
    }
    // Two triangles join each pair of rim points to the next. Segment 0 uses vertices 0, 1, 2 and
    // 1, 3, 2, segment 1 the same plus 2, and segment 30 reaches vertex 63, the last.
    constexpr int kSegmentIndices[] = {0, 1, 2, 1, 3, 2};
    std::array<int, 6 * kSegments> indices;
    for (int i = 0; i < std::ssize(indices); ++i) {
        indices[i] = 2 * (i / 6) + kSegmentIndices[i % 6];
    }
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    SDL_RenderGeometry(renderer, nullptr, vertices.data(), vertices.size(), indices.data(),
                       indices.size());
}

// Works from canvas points, so box and scale have no say. The offset is added before the mapping
// flips y, and so counts upwards.
void draw_shape(SDL_Renderer* renderer, const ElementDraw& draw, const CanvasMapping& canvas) {
    std::array<SDL_FPoint, 4> corners;
    std::ranges::transform(draw.points, corners.begin(),
                           [&](Vec2 point) { return canvas.point(point + draw.offset); });
    fill(renderer, corners, effect_color(draw), SDL_BLENDMODE_BLEND);
}

}  // namespace

std::array<SDL_FPoint, 4> corners_of(const SDL_FRect& rect) {
    const float right = rect.x + rect.w;
    const float bottom = rect.y + rect.h;
    return {{{rect.x, rect.y}, {right, rect.y}, {right, bottom}, {rect.x, bottom}}};
}

void draw_quad(SDL_Renderer* renderer, SDL_Texture* texture,
               const std::array<SDL_Vertex, 4>& quad) {
    constexpr int kIndices[] = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(renderer, texture, quad.data(), quad.size(), kIndices, std::size(kIndices));
}

void draw_effect(SDL_Renderer* renderer, const ElementDraw& draw, const CanvasMapping& canvas) {
    if (draw.effect == MenuEffect::shape) {
        draw_shape(renderer, draw, canvas);
        return;
    }
    // With neither a box nor an element there is nowhere to paint. Past this check, the empty
    // `Box{}` below is passed only when the request's own box replaces it.
    if (!draw.has_box && !draw.element) {
        return;
    }
    const SDL_FRect rect = canvas.rect(draw, draw.element ? draw.element->box() : Box{});
    switch (draw.effect) {
    case MenuEffect::glow:
        draw_glow(renderer, draw, rect);
        break;
    case MenuEffect::sheen:
        draw_sheen(renderer, draw, rect);
        break;
    case MenuEffect::ring:
        draw_ring(renderer, draw, rect);
        break;
    default:
        fill(renderer, corners_of(rect), effect_color(draw), SDL_BLENDMODE_BLEND);
        break;
    }
}

}  // namespace trov::menu
