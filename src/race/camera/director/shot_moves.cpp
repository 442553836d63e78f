/*
 * Draws a free shot's random moves and steps its roll spring in fixed ticks, carrying leftover
 * time over to the next call.
 */
#include "race/camera/director/shot_moves.h"

#include <algorithm>

#include "core/time/tick.h"

namespace trov::race {

void ShotMoves::clear() {
    tilt = shake = false;
    roll_spring = roll_spring_velocity = 0;
    roll_spring_clock = 0;
}

void ShotMoves::draw(GameRandom& rng) {
    roll_angle = rng.rand01() * 20 - 10;
    shake = rng.rand01() < 0.17f;
    tilt = rng.rand01() < 0.3f;
    if (tilt) {
        tilt_angle = rng.rand01() * 60 - 90;
    }
    if (rng.rand01() < 0.1f) {
        roll_spring = rng.rand01() * 200 - 100;
    }
}

void ShotMoves::step_spring(double dt) {
    roll_spring_clock += dt;
    while (roll_spring_clock >= kTickSeconds) {
        roll_spring_clock -= kTickSeconds;
        // Pulls towards zero with damping: from rest at 60, one tick brings the velocity to -30
        // and the spring to 59.5.
        roll_spring_velocity += (roll_spring * -30 - roll_spring_velocity * 10) / 60;
        roll_spring_velocity = std::clamp(roll_spring_velocity, -900.0f, 900.0f);
        roll_spring += roll_spring_velocity / 60;
    }
}

}  // namespace trov::race
