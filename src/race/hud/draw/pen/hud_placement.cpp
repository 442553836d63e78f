/*
 * Maps layout units to screen pixels in two steps: `set` or `set_units` fixes the unit sizes and
 * side offset, then `set_scale` may shrink and shift the result. Both of the first two reset the
 * scale, so `set_scale` must come after them. The row helpers work purely in layout units, and
 * their results still have to go through `point` or `rect`.
 */
#include "race/hud/draw/pen/hud_placement.h"

namespace trov::race {
namespace {

constexpr float kFrameAspect = 16.0f / 9;
constexpr float kSideAt169 = 106.667f;

}  // namespace

void HudPlacement::set(const SDL_FRect& bounds, const SDL_FRect& view, bool raw_layout) {
    bounds_ = bounds;
    view_ = view;
    raw_ = raw_layout;
    ux_ = view.h * 0.75f / 360;
    uy_ = view.h * (360 / kFrameH) / 360;
    side_ = 0;
    // The height test also keeps the division by `ux_` from dividing by zero. A 640 by 360 view
    // gives a side of 106.667 units; a 480 by 360 one gives 0.
    if (!raw_layout && view.h > 0) {
        const float p = (view.w - view.h * kFrameAspect) / ux_ * 0.5f + kSideAt169;
        // Narrower views come out negative and are held at 0, as are offsets under half a unit.
        side_ = p < 0.5f ? 0 : p;
    }
    set_scale(1, 0, 0);
}

void HudPlacement::set_units(float ux, float uy) {
    raw_ = true;
    ux_ = ux;
    uy_ = uy;
    side_ = 0;
    set_scale(1, 0, 0);
}

void HudPlacement::set_scale(float scale, float dx, float dy) {
    scale_ = scale;
    dx_ = dx;
    dy_ = dy;
}

SDL_FPoint HudPlacement::point(float lx, float ly) const {
    // The bounds' right edge is the fixed point of the scaling: a point lying there stays put at
    // any scale, before `dx_` is added.
    const float x = dx_ + (1 - scale_) * (bounds_.x + bounds_.w - view_.x) + view_.x +
                    (lx + side_) * ux_ * scale_;
    const float y =
        dy_ + (1 - scale_) * (bounds_.y + bounds_.h - view_.y) + view_.y + ly * uy_ * scale_;
    return {x, y};
}

SDL_FRect HudPlacement::rect(float lx, float ly, float w, float h) const {
    const SDL_FPoint at = point(lx, ly);
    return {at.x, at.y, w * unit_x(), h * unit_y()};
}

float HudPlacement::stick(std::uint8_t anchor) const {
    return (anchor & HudRow::kSideStick) && !raw_ ? side_ : 0;
}

// With `at` 600, size 40 and stick 100, anchor 0 gives 500 and anchor 1 gives 660. Centred boxes
// ignore the stick.
float anchor_edge(float at, float size, std::uint8_t anchor, float stick) {
    switch (anchor & 3) {
    case 0:
        return at - stick;
    case 1:
        return at - size + stick;
    default:
        return at - size / 2;
    }
}

float HudPlacement::anchored_x(const HudRow& row) const {
    const float q = stick(row.x_anchor);
    switch (row.x_anchor & 3) {
    case 0:
        return row.x - q;
    case 1:
        return row.x + q;
    default:
        return row.x;
    }
}

float HudPlacement::box_left(const HudRow& row, float w) const {
    return anchor_edge(row.x, w, row.x_anchor, stick(row.x_anchor));
}

float HudPlacement::box_top(const HudRow& row, float h) const {
    return anchor_edge(row.y, h, row.y_anchor, stick(row.y_anchor));
}

}  // namespace trov::race
