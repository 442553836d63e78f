/*
 * Sets up the renderer and draws the basic shapes through SDL. Rounded shapes share one outline of
 * 28 points, which fill_round joins to a centre vertex and frame_round pairs with a second, inner
 * outline. Two index tables built at compile time turn those vertices into triangles. Circles and
 * boxes are made from these two calls.
 */
#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "app/ui/font/font_renderer.h"
#include "app/ui/sdl_color.h"
#include "app/ui/ui.h"

namespace trov {
namespace {

// Seven points cover 0 to 90 degrees in steps of 15 with both ends included.
constexpr int kCornerPoints = 7;
constexpr int kOutlinePoints = 4 * kCornerPoints;
using Outline = std::array<SDL_FPoint, kOutlinePoints>;

/// Unit offsets from each corner's centre, clockwise from the top of the top-right corner.
Outline corner_offsets() {
    Outline offsets;
    for (int i = 0; i < kOutlinePoints; ++i) {
        // Point 8 is the second of corner 1: 90 + 15 = 105 degrees. Angles run clockwise from
        // straight up, and y grows downwards, hence sine for x and minus cosine for y.
        const int degrees = (i / kCornerPoints) * 90 + (i % kCornerPoints) * 15;
        const double angle = degrees * std::numbers::pi / 180;
        offsets[i] = {static_cast<float>(std::sin(angle)), static_cast<float>(-std::cos(angle))};
    }
    return offsets;
}

Outline rounded_outline(float x, float y, float w, float h, float radius) {
    static const Outline offsets = corner_offsets();
    // At most half the shorter side, or the corners would overlap. A negative radius, which
    // frame_round can pass for its inner outline, becomes a square corner.
    const float r = std::max(std::min(radius, std::min(w, h) / 2), 0.0f);
    // Must follow the corner order of corner_offsets. The straight sides arise between the last
    // point of one corner and the first of the next.
    const SDL_FPoint centres[] = {
        {x + w - r, y + r}, {x + w - r, y + h - r}, {x + r, y + h - r}, {x + r, y + r}};
    Outline points;
    for (int i = 0; i < kOutlinePoints; ++i) {
        const SDL_FPoint centre = centres[i / kCornerPoints];
        points[i] = {centre.x + r * offsets[i].x, centre.y + r * offsets[i].y};
    }
    return points;
}

// Entry 3 * i keeps its zero, the centre vertex. The last triangle wraps round to the first
// outline point: 0, 28, 1.
constexpr auto kFanIndices = [] {
    std::array<int, 3 * kOutlinePoints> indices{};
    for (int i = 0; i < kOutlinePoints; ++i) {
        indices[3 * i + 1] = 1 + i;
        indices[3 * i + 2] = 1 + (i + 1) % kOutlinePoints;
    }
    return indices;
}();

// Even vertices are outer and odd ones inner, so each step makes a quad of two triangles. The last
// one joins vertices 54 and 55 back to 0 and 1.
constexpr auto kRingIndices = [] {
    std::array<int, 6 * kOutlinePoints> indices{};
    for (int i = 0; i < kOutlinePoints; ++i) {
        const int outer = 2 * i;
        const int next = 2 * ((i + 1) % kOutlinePoints);
        const int quad[] = {outer, outer + 1, next, outer + 1, next + 1, next};
        std::copy_n(quad, 6, &indices[6 * i]);
    }
    return indices;
}();

}  // namespace

Ui::Ui(SDL_Renderer* target) : renderer(target) {
    // SDL does not blend by default; without this, translucent colours would overwrite what lies
    // beneath.
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    if (ui_font::available()) {
        fonts = std::make_unique<UiFontRenderer>(renderer);
    }
}

// Defined here because ui.h merely declares UiFontRenderer, and unique_ptr needs the full type to
// delete it.
Ui::~Ui() = default;

void Ui::clear() {
    touch_blockers.clear();
    set_draw_color(renderer, colors::kBackground);
    SDL_RenderClear(renderer);
}

void Ui::fill(float x, float y, float w, float h, Color color) {
    const SDL_FRect rect{x, y, w, h};
    set_draw_color(renderer, color);
    SDL_RenderFillRect(renderer, &rect);
}

void Ui::frame(float x, float y, float w, float h, Color color) {
    const SDL_FRect rect{x, y, w, h};
    set_draw_color(renderer, color);
    SDL_RenderRect(renderer, &rect);
}

void Ui::fill_round(float x, float y, float w, float h, float radius, Color color) {
    if (w <= 0 || h <= 0) {
        return;
    }
    if (radius <= 0.01f) {
        fill(x, y, w, h, color);
        return;
    }
    const SDL_FColor tint = to_sdl(color);
    const Outline outline = rounded_outline(x, y, w, h, radius);
    std::array<SDL_Vertex, 1 + kOutlinePoints> vertices;
    // The shape is convex, so triangles from its middle cover it without overlap.
    vertices[0] = {{x + w / 2, y + h / 2}, tint, {}};
    for (int i = 0; i < kOutlinePoints; ++i) {
        vertices[1 + i] = {outline[i], tint, {}};
    }
    SDL_RenderGeometry(renderer, nullptr, vertices.data(), vertices.size(), kFanIndices.data(),
                       kFanIndices.size());
}

void Ui::frame_round(float x, float y, float w, float h, float radius, float thickness,
                     Color color) {
    const float t = thickness;
    // No room would be left inside the ring, so nothing is drawn.
    if (w <= 2 * t || h <= 2 * t) {
        return;
    }
    const SDL_FColor tint = to_sdl(color);
    const Outline outer = rounded_outline(x, y, w, h, radius);
    // Taking the thickness off the radius keeps both corner centres in the same place, so the ring
    // is equally thick round the bend.
    const Outline inner = rounded_outline(x + t, y + t, w - 2 * t, h - 2 * t, radius - t);
    std::array<SDL_Vertex, 2 * kOutlinePoints> vertices;
    for (int i = 0; i < kOutlinePoints; ++i) {
        vertices[2 * i] = {outer[i], tint, {}};
        vertices[2 * i + 1] = {inner[i], tint, {}};
    }
    SDL_RenderGeometry(renderer, nullptr, vertices.data(), vertices.size(), kRingIndices.data(),
                       kRingIndices.size());
}

void Ui::fill_circle(float cx, float cy, float radius, Color color) {
    // With the radius at half the side the four corner centres meet, giving a polygon of 24
    // distinct points. A radius of zero or less draws nothing.
    fill_round(cx - radius, cy - radius, 2 * radius, 2 * radius, radius, color);
}

void Ui::box(UiRect rect, float radius, Color inside, Color outline) {
    fill_round(rect.x, rect.y, rect.w, rect.h, radius, inside);
    // Comes second, because the outline lies on top of the fill's own edge.
    frame_round(rect.x, rect.y, rect.w, rect.h, radius, 1, outline);
}

}  // namespace trov
