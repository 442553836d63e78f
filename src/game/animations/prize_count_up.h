#pragma once

#include <cstdint>

namespace trov::game {

/// The prize money counting up after a race: slowly at first, then faster and faster. The
/// presentation that shows it sets the start values and steps it once a menu frame.
struct PrizeCountUp {
    std::int64_t shown = 0;
    std::int64_t target = 0;
    float carry = 0;   ///< the fraction of a unit carried to the next frame
    float speed = 0;   ///< the amount added in the last frame
    float accel = 0;   ///< the amount's growth a frame
    float factor = 1;  ///< 3 after the first button press
    float tick = 0;    ///< gathered towards the next tick sound
    int phase = 1;     ///< 1 slow start, 2 speeding up, 3 done; anything else keeps its speed
    int frames = 0;    ///< counted since counting began
    int waited = 0;    ///< waited before counting
    int presses = 0;
    int since_tick = 0;
    int delay = 0;  ///< counting starts after this many frames and two more
};

/// One frame of the count. The first press speeds it up threefold, a second shows the target.
/// True when a tick sound is due in this frame.
bool step_prize_count_up(PrizeCountUp& count, bool pressed);

}  // namespace trov::game
