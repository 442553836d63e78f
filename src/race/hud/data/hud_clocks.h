#pragma once

#include <cstdint>

// The HUD's small clocks, stepped once per simulation tick.

namespace trov::race {

/// Fades the race title in and out.
struct TitleClock {
    bool running = false;
    float time = 0;  ///< Seconds; it starts below 0, a wait before the title shows.
    float end = 0;
    float rise = 0;
    float fall = 0;

    void start(bool long_timing);
    void step();
    /// 0 to 1, rising and falling as a square.
    float alpha() const;
};

/// Fades the replay mark in and out in cycles of about half a minute.
struct ReplayMarkTimer {
    int state = 0;  ///< 0 new, 1 waiting, 2 fading in, 3 shown, 4 fading out, 5 gone.
    int count = 0;  ///< Ticks left in a waiting state.
    float alpha = 0;

    void step();
};

}  // namespace trov::race
