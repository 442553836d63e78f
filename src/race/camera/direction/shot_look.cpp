#include "race/camera/direction/shot_look.h"
#include "core/time/tick.h"

#include <algorithm>

namespace trov::race {
namespace {}  // namespace

float ShotLook::trail_weight() const {
    return trail_on ? std::min(std::clamp(trail, 0.0f, 1.0f), 0.8f) : 0;
}

void ShotLook::step() {
    if (trail_on && trail_fading) {
        trail -= 0.02f;
        if (trail < 0) {
            trail_fading = false;
        }
    }
}

void DissolveClock::start(float seconds) {
    length = std::max(seconds, kTickSecondsF);
    value = std::max(0.0f, 1 - kTickSecondsF / length);
    just_started = true;
}

void DissolveClock::step() {
    if (!just_started) {
        value = std::max(value - kTickSecondsF / length, 0.0f);
    }
}

}  // namespace trov::race
