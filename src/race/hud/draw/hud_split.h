#pragma once

#include <SDL3/SDL_rect.h>

#include <optional>
#include <vector>

#include "race/hud/data/hud_data.h"

struct SDL_Renderer;

namespace trov::race {

class HudPen;

/// One player's HUD in half of a split screen, in a layout of its own: map, rank, lap counter,
/// times, mini rev meter, speed, gear, prompt and messages. The map leaves with `hud_item::kMap`,
/// the lap counter and times with `hud_item::kTimes`, and a place of 0 is not drawn. It counts the
/// split screen's frames for the shift light's blink. Owned by `Hud`; main thread only.
class HudSplit {
public:
    explicit HudSplit(HudPen& pen) : pen_(pen) {}

    /// The half is one above the other when `horizontal`; the first half starts at the corner of
    /// `bounds`. Sets where the event car's icon goes in `event_icon`.
    void draw(SDL_Renderer* renderer, const HudData& data, const SDL_FRect& half, bool horizontal,
              const SDL_FRect& bounds, SDL_FRect& event_icon);
    /// The screen rectangles that `draw` would cover in that half with the place, whatever the
    /// items, and with the course map's picture, less its transparent margins; nothing is drawn.
    /// The place's are valid until the pen next measures.
    const std::vector<SDL_FRect>& rank_rects(SDL_Renderer* renderer, const HudData& data,
                                             const SDL_FRect& half, bool horizontal,
                                             const SDL_FRect& bounds);
    std::optional<SDL_FRect> map_rect(const SDL_FRect& half, bool horizontal) const;

private:
    HudPen& pen_;
    int frames_ = 0;
};

}  // namespace trov::race
