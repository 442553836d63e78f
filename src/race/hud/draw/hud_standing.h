#pragma once

#include <SDL3/SDL_rect.h>

#include <optional>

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
    /// Where `draw_map` would draw the map's picture, its transparent margins left out; none
    /// while it draws no map.
    std::optional<SDL_FRect> map_box(const HudData& data, int value) const;

private:
    /// The map picture's top left corner and its scale, in layout units.
    struct MapPlace {
        float left = 0;
        float top = 0;
        float scale = 1;
    };
    std::optional<MapPlace> map_place(const HudData& data, int value) const;

    HudPen& pen_;
};

}  // namespace trov::race
