#pragma once

#include <SDL3/SDL_rect.h>

#include "race/hud/data/hud_data.h"
#include "race/hud/data/hud_rows.h"

struct SDL_Renderer;

namespace trov::race {

class HudGear;
class HudPen;

/// The driver's inputs as the HUD shows them: the steering wheel, the brake and throttle gauges
/// or boxes, a hybrid's capacity, and the analyzer's logger view of one car, which adds the mini
/// rev meter, the speed and the gear. Owned by `Hud`; main thread only.
class HudInputs {
public:
    HudInputs(HudPen& pen, HudGear& gear) : pen_(pen), gear_(gear) {}

    void draw_steering_row(SDL_Renderer* renderer, const HudData& data, const HudRow& row,
                           float x_offset);
    void draw_pedals_row(SDL_Renderer* renderer, const HudData& data, const HudRow& row,
                         float x_offset);
    void draw_pedal_boxes(SDL_Renderer* renderer, const HudData& data, float x, float y, float w,
                          float h);
    void draw_capacity(SDL_Renderer* renderer, const HudData& data, float x, float y, float w,
                       float h);
    /// The logger layout's rows, moved right by `x_offset` layout units.
    void draw_logger(SDL_Renderer* renderer, const HudData& data, float x_offset);

private:
    void draw_mini_meter(SDL_Renderer* renderer, const HudData& data, const SDL_FRect& box);

    HudPen& pen_;
    HudGear& gear_;
};

}  // namespace trov::race
