/*
 * Turns lines, ribbons and quads into a flat list of coloured triangles, which draw scales, moves
 * and hands to SDL in one call. The other shapes all end in triangle, so the list grows by three
 * corners at a time, as SDL needs when it gets no index list. A symbol keeps its corners after
 * drawing, so it can be drawn again elsewhere.
 */
#include "app/touch/shapes.h"

#include <cmath>

#include "app/ui/sdl_color.h"

namespace trov {
namespace {

constexpr int kCurveSteps = 96;

Vec2 normal_of(Vec2 direction) {
    return normalize(Vec2{-direction.y, direction.x});
}

}  // namespace

void Symbol::triangle(Vec2 a, Vec2 b, Vec2 c, Color color) {
    corners.insert(corners.end(), {{a, color}, {b, color}, {c, color}});
}

void Symbol::quad(Vec2 a, Vec2 b, Vec2 c, Vec2 d, Color color) {
    triangle(a, b, c, color);
    triangle(a, c, d, color);
}

void Symbol::line(Vec2 from, Vec2 to, float width, Color color, bool square_cap) {
    // Points this close give no usable direction to normalize, so nothing is added.
    if (length(to - from) < 0.0001f) {
        return;
    }
    const Vec2 side = normal_of(to - from) * (width / 2);
    const Vec2 cap = square_cap ? normalize(to - from) * (width / 2) : Vec2{};
    quad(from - cap + side, to + cap + side, to + cap - side, from - cap - side, color);
}

void Symbol::curve(Vec2 p0, Vec2 p1, Vec2 p2, Vec2 p3, float width, Color color, float dash,
                   float gap) {
    Vec2 last = p0;
    Vec2 last_side = normal_of(p1 - p0) * (width / 2);
    float travelled = 0;
    for (int step = 1; step <= kCurveSteps; ++step) {
        const float t = static_cast<float>(step) / kCurveSteps;
        // De Casteljau's steps: behind and ahead lie on the tangent at t, so they also give the
        // ribbon's direction.
        const Vec2 behind = mix(mix(p0, p1, t), mix(p1, p2, t), t);
        const Vec2 ahead = mix(mix(p1, p2, t), mix(p2, p3, t), t);
        const Vec2 point = mix(behind, ahead, t);
        const Vec2 side = normal_of(ahead - behind) * (width / 2);
        // With dash 10 and gap 6, a piece starting at 12 is skipped and one at 17 is drawn, being
        // 1 into the next 16.
        if (dash <= 0 || std::fmod(travelled, dash + gap) < dash) {
            quad(last + last_side, point + side, point - side, last - last_side, color);
        }
        travelled += length(point - last);
        last = point;
        last_side = side;
    }
}

void Symbol::draw(SDL_Renderer* renderer, Vec2 at, float scale) const {
    std::vector<SDL_Vertex> vertices;
    vertices.reserve(corners.size());
    for (const Corner& corner : corners) {
        const Vec2 point = at + corner.at * scale;
        vertices.push_back({{point.x, point.y}, to_sdl(corner.color), {}});
    }
    SDL_RenderGeometry(renderer, nullptr, vertices.data(), static_cast<int>(vertices.size()),
                       nullptr, 0);
}

void draw_road(SDL_Renderer* renderer, Vec2 horizon, float bottom, float half_width, Color color) {
    const float depth = bottom - horizon.y;
    Symbol road;
    // The corners are relative to the horizon, where draw then puts the origin.
    road.quad({-4, 0}, {4, 0}, {half_width, depth}, {-half_width, depth}, color);
    road.draw(renderer, horizon);
}

}  // namespace trov
