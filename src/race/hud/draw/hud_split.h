#pragma once

#include <SDL3/SDL_rect.h>

#include "race/hud/data/hud_data.h"

struct SDL_Renderer;

namespace trov::race {

class HudPen;

/// One player's HUD in half of a split screen, in a layout of its own: map, rank, lap counter,
/// times, mini rev meter, speed, gear, prompt and messages. It counts the split screen's frames
/// for the shift light's blink. Owned by `Hud`; main thread only.
class HudSplit {
public:
    explicit HudSplit(HudPen& pen) : pen_(pen) {}

    /// The half is one above the other when `horizontal`; the first half starts at the corner of
    /// `bounds`. Sets where the event car's icon goes in `event_icon`.
    void draw(SDL_Renderer* renderer, const HudData& data, const SDL_FRect& half, bool horizontal,
              const SDL_FRect& bounds, SDL_FRect& event_icon);

private:
    HudPen& pen_;
    int frames_ = 0;
};

}  // namespace trov::race
