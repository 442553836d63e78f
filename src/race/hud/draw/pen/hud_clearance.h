#pragma once

#include <SDL3/SDL_rect.h>

#include <vector>

#include "race/hud/data/hud_data.h"

namespace trov::race {

/// How far a group must move, left (`toward_left`) or right, to stay clear of the touch controls
/// that reach up to the rectangles it covers.
float clearance(const std::vector<SDL_FRect>& drawn, const std::vector<HudData::Rect>& controls,
                bool toward_left);

/// Whether any of the rectangles a group covers overlaps one of `covered`.
bool meets(const std::vector<SDL_FRect>& drawn, const std::vector<HudData::Rect>& covered);

/// How far the HUD's right and bottom edges must move in to stay inside the safe area; 0 or less.
float safe_shift_x(const HudData& data, const SDL_FRect& bounds);
float safe_shift_y(const HudData& data, const SDL_FRect& bounds);

}  // namespace trov::race
