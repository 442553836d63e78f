/*
 * Draws the player's rank and the course map with its car dots, each placed by the layout row
 * found for the mode and the caller's `value`. One helper decides whether the map shows and where
 * it lies, and both the drawing and the box query go through it, so the two agree. Output goes to
 * the shared pen, which draws it or, while measuring, notes the rectangle it covers.
 */
#include "race/hud/draw/hud_standing.h"

#include <SDL3/SDL_render.h>

#include <cmath>

#include "race/hud/draw/pen/hud_colors.h"
#include "race/hud/draw/pen/hud_pen.h"
#include "race/hud/events/hud_time.h"

namespace trov::race {
namespace {

using text::HAlign;
namespace part = hud_part;

constexpr float kMapDot = 7;

}  // namespace

std::optional<HudStanding::MapPlace> HudStanding::map_place(const HudData& data, int value) const {
    const HudRow* row = hud_row(data.mode, part::kMap, -1, value);
    const HudPictures::CourseMap& map = pen_.pictures().map();
    if (!row || !(data.items & hud_item::kMap) || !map.texture) {
        return std::nullopt;
    }
    // The row's width is a percentage, not a length: 50 shows a 256-pixel picture 128 layout units
    // wide.
    const float m = row->w / 100.0f;
    return MapPlace{.left = pen_.place().box_left(*row, map.w * m),
                    .top = pen_.place().box_top(*row, map.h * m),
                    .scale = m};
}

std::optional<SDL_FRect> HudStanding::map_box(const HudData& data, int value) const {
    const std::optional<MapPlace> at = map_place(data, value);
    if (!at) {
        return std::nullopt;
    }
    // `drawn` is in the picture's own pixels, so it needs the map's scale and offset; car dots are
    // not counted.
    const SDL_FRect& drawn = pen_.pictures().map().drawn;
    const float m = at->scale;
    return pen_.place().rect(at->left + drawn.x * m, at->top + drawn.y * m, drawn.w * m,
                             drawn.h * m);
}

void HudStanding::draw_rank(SDL_Renderer* renderer, const HudData& data, int value) {
    const HudRow* row = hud_row(data.mode, part::kRank, -1, value);
    if (!row || !data.live || data.cars <= 1 || data.rank < 1 || data.rank > 99) {
        return;
    }
    const std::string ordinal = rank_ordinal(data.rank);
    const float size = row->w / 100.0f;
    const float x = row->x - pen_.place().side();
    // The shadow goes first so that the figures lie over it.
    const SDL_FPoint shadow = pen_.place().point(x + 4, row->y + 4);
    pen_.draw_text(renderer, shadow.x, shadow.y, ordinal, false, "rank#1", size, hud_color::kShadow,
                   HAlign::left, true, 3);
    const SDL_FPoint at = pen_.place().point(x, row->y);
    pen_.draw_text(renderer, at.x, at.y, ordinal, false, "rank#1", size, hud_color::kOrange,
                   HAlign::left, true, 3);
}

void HudStanding::draw_map(SDL_Renderer* renderer, const HudData& data, int value) {
    const std::optional<MapPlace> at = map_place(data, value);
    if (!at) {
        return;
    }
    const HudPictures::CourseMap& map = pen_.pictures().map();
    const float m = at->scale;
    const float left = at->left;
    const float top = at->top;
    pen_.blit(renderer, map.texture.get(), pen_.place().rect(left, top, map.w * m, map.h * m));
    const float c = std::cos(map.rotation);
    const float s = std::sin(map.rotation);
    auto dot = [&](float x, float z, const char* picture) {
        const float dx = x - map.cx;
        const float dz = z - map.cz;
        // The offset from the map's world centre is turned, scaled to picture pixels and moved to
        // the picture's middle. Unrotated, with `map.scale` 0.5 and a width of 256, a car 100
        // units along x lands at 50 + 128 = 178.
        const float u = map.scale * (c * dx - s * dz) + map.w / 2;
        const float v = map.scale * (s * dx + c * dz) + map.h / 2;
        const float cx = left + u * m;
        const float cy = top + v * m;
        if (const HudPictures::Image* face = pen_.image(picture)) {
            const float size = kMapDot * m;
            pen_.blit(renderer, face->texture.get(),
                      pen_.place().rect(cx - size / 2, cy - size / 2, size, size));
            return;
        }
        // Without a dot picture the mark is 4 screen pixels wide, whatever the map's scale.
        const SDL_FPoint at = pen_.place().point(cx, cy);
        const SDL_FRect square = {at.x - 2, at.y - 2, 4, 4};
        // The fill below goes straight to SDL, so measuring must be handled here.
        if (pen_.measuring()) {
            pen_.record(square);
            return;
        }
        SDL_SetRenderDrawColor(renderer, hud_color::kOrange.r, hud_color::kOrange.g,
                               hud_color::kOrange.b, 255);
        SDL_RenderFillRect(renderer, &square);
    };
    for (const HudData::Point& other : data.others) {
        dot(other.x, other.z, "ecar_dot");
    }
    // The player comes last, so this dot stays on top where cars overlap.
    dot(data.x, data.z, "1pcar_dot");
}

}  // namespace trov::race
