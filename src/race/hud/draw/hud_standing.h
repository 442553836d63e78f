#pragma once

#include "race/hud/data/hud_data.h"

struct SDL_Renderer;

namespace trov::race {

class HudPen;

/// Where the player stands: the rank in large figures, and the course map with a dot for every
/// car. Owned by `Hud`; main thread only.
class HudStanding {
public:
    explicit HudStanding(HudPen& pen) : pen_(pen) {}

    void draw_rank(SDL_Renderer* renderer, const HudData& data, int value);
    void draw_map(SDL_Renderer* renderer, const HudData& data, int value);

private:
    HudPen& pen_;
};

}  // namespace trov::race
