#pragma once

#include <SDL3/SDL_rect.h>

struct SDL_Renderer;

namespace trov::text {
class GameFonts;
}

namespace trov::race {

/// What a solo run shows once it is over: its record place and label, and its lap time or top
/// speed. It keeps no state; each draw is a function of the clock it is given.
class TimeTrialOverlay {
public:
    struct Data {
        int place = -1;      ///< The record place, 0 first; outside 0..11 none.
        bool speed = false;  ///< `value` is a speed in km/h, not a time in seconds.
        double value = 0;
        bool mph = false;
    };

    /// Null for a place outside 0..11.
    static const char* record_label(int place, bool speed);

    /// `t` runs from the finish; nothing shows before 5 s.
    void draw(SDL_Renderer* renderer, text::GameFonts& fonts, double t, const Data& data,
              const SDL_FRect& canvas) const;
};

}  // namespace trov::race
