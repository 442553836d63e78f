#pragma once

#include <SDL3/SDL_rect.h>

#include "race/hud/data/hud_data.h"
#include "race/hud/data/hud_rows.h"

struct SDL_Renderer;

namespace trov::race {

class HudPen;

/// The live HUD's clocks: the lap counter, the time lines of the layout (total, best, last, lap,
/// record and speed lines, the list of laps) and a licence test's target times with their marks.
/// Owned by `Hud`; main thread only.
class HudTimes {
public:
    explicit HudTimes(HudPen& pen) : pen_(pen) {}

    /// The rows of the lookup `value`. A pole line that shows the pole car's icon sets where it
    /// goes in `pole_icon`.
    void draw(SDL_Renderer* renderer, const HudData& data, int value, SDL_FRect& pole_icon);

private:
    void draw_lap_counter(SDL_Renderer* renderer, const HudData& data, const HudRow& row);
    void draw_time_line(SDL_Renderer* renderer, const HudData& data, const HudRow& row,
                        bool lap_hidden, SDL_FRect& pole_icon);
    void draw_lap_list(SDL_Renderer* renderer, const HudData& data, float x, float y);
    void draw_license_mark(SDL_Renderer* renderer, const HudData& data, const HudRow& row);

    HudPen& pen_;
};

}  // namespace trov::race
