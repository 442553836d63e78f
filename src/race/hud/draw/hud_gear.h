#pragma once

#include <cstdint>

#include "race/hud/data/hud_data.h"

struct SDL_Renderer;

namespace trov::race {

class HudPen;

/// The gear in its frame, the gear hint and the shift light, which blink at their own pace. The
/// meters, the speed box and the logger view draw it. Owned by `Hud`; main thread only.
class HudGear {
public:
    explicit HudGear(HudPen& pen) : pen_(pen) {}

    /// In a box of layout units; the shift light stands `light_dx`, `light_dy` from its centre.
    void draw(SDL_Renderer* renderer, const HudData& data, float x, float y, float w, float h,
              float light_dx, float light_dy);

private:
    HudPen& pen_;
    std::uint8_t shift_phase_ = 0;
    std::uint8_t hint_phase_ = 0;
};

}  // namespace trov::race
