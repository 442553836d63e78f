#pragma once

#include "core/maths/random.h"

namespace trov::race {

/// How an avant-garde free shot moves on the course's camera: its roll, a shake of its zoom, a
/// swing of its aim and a roll spring that lets a car-aimed shot sway. Drawn afresh at each free
/// shot; owned by the replay director's free shot. Main thread only.
struct ShotMoves {
    float roll_angle = 0;  ///< Degrees.
    bool shake = false;
    bool tilt = false;
    float tilt_angle = 0;  ///< Degrees.
    float roll_spring = 0;
    float roll_spring_velocity = 0;
    double roll_spring_clock = 0;

    /// No tilt, no shake and the spring at rest; the roll is drawn anew with the next shot.
    void clear();
    /// The roll, shake, tilt and spring of a new free shot, drawn in that order.
    void draw(GameRandom& rng);
    /// The spring's 60 Hz steps due after `dt` seconds.
    void step_spring(double dt);
    /// The shot's roll in degrees: a car-aimed shot sways on its spring.
    float roll(bool car_aimed) const { return roll_angle + (car_aimed ? roll_spring : 0); }
};

}  // namespace trov::race
