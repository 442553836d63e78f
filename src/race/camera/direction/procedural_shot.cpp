/*
 * Draws the kind of shot from a table of cumulative odds chosen by the hold and the planned
 * length, then a mount if the shot rides on the car.
 */
#include "race/camera/direction/procedural_shot.h"

#include <algorithm>
#include <array>

#include "core/maths/random.h"

namespace trov::race {
namespace {

constexpr int kFirstExtraMount = 3;

constexpr std::array<float, 5> kHold = {0, 0, 0, 0, 1};
constexpr std::array<float, 5> kLong = {0.35f, 0.6f, 0.7f, 0.85f, 1.0f};
constexpr std::array<float, 5> kShort = {0.0f, 0.3f, 0.5f, 0.7f, 1.0f};

}  // namespace

float ProceduralShot::take(GameRandom& rng, std::int32_t mounts, float length, bool hold,
                           std::uint32_t shot_seed) {
    kind = procedural_kind(rng.rand01(), length, hold);
    duration = length;
    seed = shot_seed;
    if (kind == kMount) {
        // The first three mounts are not drawn: with 6 mounts the result is 3, 4 or 5, and with
        // fewer than 4 it is 0.
        mount = mounts < 4
                    ? 0
                    : kFirstExtraMount +
                          std::min(static_cast<int>(rng.rand01() * (mounts - 3)), mounts - 4);
    }
    return kind == kOrbit ? 0.5f : 0.0f;
}

int procedural_kind(float r, float shot_length, bool hold) {
    const std::array<float, 5>& table = hold ? kHold : shot_length >= 3 ? kLong : kShort;
    // The index is the kind. A draw of 0.65 gives 2, an orbit, for a long shot but 3, tracking,
    // for a short one.
    for (int i = 0; i < 4; ++i) {
        if (r < table[i]) {
            return i;
        }
    }
    return 4;
}

}  // namespace trov::race
