/*
 * Tests the rectangles a HUD group covers against touch controls and other areas, and works out
 * the shifts that free the group or bring the HUD inside the safe area. It keeps no state, and
 * both sets of rectangles must be in the same coordinates.
 */
#include "race/hud/draw/pen/hud_clearance.h"

#include <algorithm>

namespace trov::race {
namespace {

constexpr float kTouchMargin = 4;
constexpr float kTouchReach = 24;

bool overlaps(const SDL_FRect& r, float shift, const HudData::Rect& c) {
    const float m = kTouchMargin;
    return r.x + shift - m < c.x + c.w && c.x < r.x + r.w + shift + m && r.y - m < c.y + c.h &&
           c.y < r.y + r.h + m;
}

}  // namespace

bool meets(const std::vector<SDL_FRect>& drawn, const std::vector<HudData::Rect>& covered) {
    for (const HudData::Rect& c : covered) {
        for (const SDL_FRect& r : drawn) {
            // Strict comparisons: rectangles that only share an edge do not meet.
            if (r.x < c.x + c.w && c.x < r.x + r.w && r.y < c.y + c.h && c.y < r.y + r.h) {
                return true;
            }
        }
    }
    return false;
}

float clearance(const std::vector<SDL_FRect>& drawn, const std::vector<HudData::Rect>& controls,
                bool toward_left) {
    float lowest = 0;
    for (const SDL_FRect& r : drawn) {
        lowest = std::max(lowest, r.y + r.h);
    }
    float shift = 0;
    for (bool raised = true; raised;) {
        raised = false;
        for (const HudData::Rect& c : controls) {
            // Controls that start less than 24 above the group's lowest edge, or below it, are
            // ignored.
            if (c.y >= lowest - kTouchReach) {
                continue;
            }
            for (const SDL_FRect& r : drawn) {
                const float moved = toward_left ? -shift : shift;
                if (!overlaps(r, moved, c)) {
                    continue;
                }
                // Moving right, a control ending at 100 and a rectangle starting at 20 need 100 +
                // 4 - 20 = 84. Clearing one control can run into another, so passes repeat until
                // the shift stops growing.
                const float need =
                    toward_left ? r.x + r.w + kTouchMargin - c.x : c.x + c.w + kTouchMargin - r.x;
                if (need > shift) {
                    shift = need;
                    raised = true;
                }
            }
        }
    }
    return shift;
}

float safe_shift_x(const HudData& data, const SDL_FRect& bounds) {
    return std::min(data.safe_area.x + data.safe_area.w - (bounds.x + bounds.w), 0.0f);
}

float safe_shift_y(const HudData& data, const SDL_FRect& bounds) {
    return std::min(data.safe_area.y + data.safe_area.h - (bounds.y + bounds.h), 0.0f);
}

}  // namespace trov::race
