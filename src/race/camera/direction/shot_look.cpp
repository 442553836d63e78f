/*
 * Draws a shot's random look and runs its trail fade and the dissolve clock. `roll` changes the
 * look in place, so a filter can outlast a cut.
 */
#include "race/camera/direction/shot_look.h"

#include <algorithm>
#include <utility>

#include "core/maths/random.h"
#include "core/time/tick.h"

namespace trov::race {
namespace {

constexpr std::array<std::array<float, 3>, 5> kFilterPresets = {
    {{1, 0, 0}, {0, 0, 1}, {0, 1, 1}, {0.3f, 0.3f, 0.3f}, {1, 1, 1}}};

}  // namespace

void ShotLook::clear() {
    *this = {};
    filter = {0, 0, 0};
}

float ShotLook::trail_weight() const {
    // A drawn trail of 2 fades for about 60 steps before it drops below the 0.8 cap and shows.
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
    // At least one tick long, so the divisions by `length` hold for zero seconds.
    length = std::max(seconds, kTickSecondsF);
    value = std::max(0.0f, 1 - kTickSecondsF / length);
    just_started = true;
}

void DissolveClock::step() {
    // The value waits until the renderer has cleared the flag.
    if (!just_started) {
        value = std::max(value - kTickSecondsF / length, 0.0f);
    }
}

bool ShotLook::roll(GameRandom& rng, float a, float b) {
    const float levels = rng.rand01();
    if (levels < 0.25f) {
        levels_on = true;
        black = std::min(rng.rand01() * 0.175f, 0.175f);
        white = 0.2f + 0.8f * rng.rand01();
        // One in twenty of these looks has its levels swapped.
        if (levels < 0.0125f) {
            std::swap(black, white);
        }
    } else {
        levels_on = false;
        black = 0.0f;
        white = 1.0f;
    }
    trail_on = rng.rand01() - a < 0.1f;
    if (trail_on) {
        trail = (50 + 150 * rng.rand01()) / 100;
        trail_fading = rng.rand01() < 0.5f;
    }
    // Drawn before the filter's draws, whose number varies; moving it would change the sequence.
    const float saved_draw = rng.rand01();
    if (filter_on) {
        filter_on = rng.rand01() < 0.8f;
    } else if (rng.rand01() < 0.1f) {
        filter_on = true;
        const float grey = rng.rand01();
        saturation = grey < 0.7f ? 1.0f : grey < 0.85f ? rng.rand01() : 0;
        // The remainder keeps the index in range even for a draw of 1.
        filter = kFilterPresets[static_cast<int>(rng.rand01() * 5) % 5];
    }
    return saved_draw - b < 0.4f;
}

}  // namespace trov::race
