#pragma once

#include <SDL3/SDL_pixels.h>
#include <SDL3/SDL_rect.h>

#include <cstdint>

#include "race/hud/data/hud_data.h"

struct SDL_Renderer;

namespace trov::race {

class HudPen;

/// What the live HUD calls out to the player: the course title, the countdown and the finish,
/// the prompt line, the lap and split messages, the tyre gauge and the car's name. Owned by
/// `Hud`; main thread only.
class HudCallouts {
public:
    explicit HudCallouts(HudPen& pen) : pen_(pen) {}

    void draw_title(SDL_Renderer* renderer, const HudData& data, int value);
    void draw_countdown(SDL_Renderer* renderer, const HudData& data);
    void draw_finish(SDL_Renderer* renderer, const HudData& data, int value);
    void draw_prompt(SDL_Renderer* renderer, const HudData& data, int value);
    /// A message with the car's icon beside it sets where the icon goes in `event_icon`.
    void draw_messages(SDL_Renderer* renderer, const HudData& data, int value,
                       SDL_FRect& event_icon);
    /// Kept inside the safe area of `bounds`.
    void draw_tyres(SDL_Renderer* renderer, const HudData& data, int value,
                    const SDL_FRect& bounds);
    void draw_name(SDL_Renderer* renderer, const HudData& data, int value);

    /// A tyre's colour on the gauge, from its wear or temperature value.
    static SDL_Color tire_color(std::int32_t value);

private:
    HudPen& pen_;
};

}  // namespace trov::race
