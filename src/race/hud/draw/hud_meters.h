#pragma once

#include <SDL3/SDL_rect.h>

#include <array>
#include <cstdint>

#include "race/hud/data/hud_data.h"
#include "race/hud/draw/pen/hud_pictures.h"

struct SDL_Renderer;

namespace trov::race {

class HudGear;
class HudPen;

/// The live HUD's dials: the tachometer, the speedometer and the boost gauge with their needles
/// and ticks, the speed, the odometer with its lamps and the gear; or, in layouts without dials,
/// the speed box. It remembers each needle's last angle for the next frame's smear. Owned by
/// `Hud`; main thread only.
class HudMeters {
public:
    /// One dial of the meters.
    struct Meter {
        const HudPictures::Image* face = nullptr;
        float x = 0, y = 0, w = 0, h = 0;      ///< The face's box, layout units.
        float pivot_dx = 0, pivot_dy = 0;      ///< From the box centre, face pixels.
        float radius = 0;                      ///< Face pixels.
        float start_angle = 0, end_angle = 0;  ///< Degrees from straight down, clockwise.
        float tail = 0, tip = 0;               ///< Needle ends as fractions of the radius.
        float max = 0;
        float red = 0;   ///< Where the red zone starts; 0 none.
        float step = 0;  ///< Between ticks; 0 none.
        int kind = 0;    ///< 0 in-car tachometer, 1 speedometer, 2 chase tachometer, 3 boost.
    };

    /// A dial's scale, from the car.
    struct Scale {
        float max = 0;
        float step = 0;
        int dial = 0;  ///< The picture's number, or its index in the speed faces.
    };

    static constexpr float kNoAngle = 3.4028235e38f;

    HudMeters(HudPen& pen, HudGear& gear) : pen_(pen), gear_(gear) {}

    /// The dials or the speed box of the row lookup `value`, shrunk to the safe area of `bounds`.
    void draw_group(SDL_Renderer* renderer, const HudData& data, int value,
                    const SDL_FRect& bounds);

    static Scale tach_scale(float rev_limit);
    static Scale speed_scale(float top_speed_kmh, bool imperial);

    /// The last needle angle of each meter kind, degrees; `kNoAngle` before the first.
    std::array<float, 4> needle_angles = {kNoAngle, kNoAngle, kNoAngle, kNoAngle};
    /// Every needle as before its first frame, so the next one draws without a smear.
    void forget_needles() { needle_angles.fill(kNoAngle); }

private:
    void draw_meters(SDL_Renderer* renderer, const HudData& data);
    void draw_speed_box(SDL_Renderer* renderer, const HudData& data, int value);
    void draw_needle(SDL_Renderer* renderer, const Meter& meter, float value);
    void draw_ticks(SDL_Renderer* renderer, const Meter& meter, SDL_FPoint pivot, float rx,
                    float ry);
    void draw_odometer(SDL_Renderer* renderer, const HudData& data, float side);

    HudPen& pen_;
    HudGear& gear_;
    std::uint8_t lamp_phase_ = 0;
};

}  // namespace trov::race
