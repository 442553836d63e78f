#pragma once

#include <SDL3/SDL_rect.h>

#include "race/hud/data/hud_rows.h"

namespace trov::race {

/// Turns the HUD's layout units into screen pixels for one draw call. The 640 by 448 layout frame
/// stands centred in the view at the view's height; on a wider view `side` layout units stand
/// beside it on each side, and rows that stick to the screen side are moved out by them.
class HudPlacement {
public:
    static constexpr float kFrameW = 640;
    static constexpr float kFrameH = 448;

    /// Fixes the bounds of the whole HUD area and the view drawn into, and resets the scale and
    /// shifts.
    void set(const SDL_FRect& bounds, const SDL_FRect& view, bool raw_layout);

    /// Units of a layout of its own, such as a split-screen half's: no side offset, scale 1.
    void set_units(float ux, float uy);

    /// A scale below 1 shrinks the frame toward the bounds' bottom right; shifts are in pixels.
    void set_scale(float scale, float dx, float dy);

    SDL_FPoint point(float lx, float ly) const;
    SDL_FRect rect(float lx, float ly, float w, float h) const;

    /// Layout units beside the centred frame; 0 with a raw layout.
    float side() const { return side_; }
    /// Screen pixels per layout unit, scale included.
    float unit_x() const { return ux_ * scale_; }
    float unit_y() const { return uy_ * scale_; }
    bool raw() const { return raw_; }
    const SDL_FRect& bounds() const { return bounds_; }
    const SDL_FRect& view() const { return view_; }

    /// What an anchor byte moves by: the side offset when it sticks to the side.
    float stick(std::uint8_t anchor) const;
    /// The row's x for an element placed at a point: sticking rows move out by the side offset.
    float anchored_x(const HudRow& row) const;
    /// The left and top edges of a box of layout size (w, h) placed by a row.
    float box_left(const HudRow& row, float w) const;
    float box_top(const HudRow& row, float h) const;

private:
    SDL_FRect bounds_{0, 0, 640, 360};
    SDL_FRect view_{0, 0, 640, 360};
    bool raw_ = false;
    float ux_ = 0.75f;
    float uy_ = 360.0f / 448;
    float side_ = 0;
    float scale_ = 1;
    float dx_ = 0;
    float dy_ = 0;
};

/// The edge of a box along one axis: its anchor's low bits say which of its points `at` is.
float anchor_edge(float at, float size, std::uint8_t anchor, float stick);

}  // namespace trov::race
