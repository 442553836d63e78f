#pragma once

#include <cstdint>

namespace trov {
struct GameRandom;
}

namespace trov::race {

/// A randomly composed shot of one car, as the replay director asks for it and the procedural
/// camera films it.
struct ProceduralShot {
    enum Kind : std::int32_t { kNone = -1, kRoadside, kOverhead, kOrbit, kTracking, kMount };

    std::int32_t kind = kNone;
    std::int32_t mount = 0;  ///< Into the car's mounts, for `mount`; out of range is the default.
    float duration = 2.0f;   ///< Seconds the shot is planned to last.
    std::uint32_t seed = 0;  ///< Of the shot's random generator.

    /// A shot from the car's mount `mount`.
    static ProceduralShot on_mount(std::int32_t mount) { return {.kind = kMount, .mount = mount}; }

    /// An avant-garde cut's shot of a car with `mounts` camera mounts, drawn from `rng`, in place
    /// of a free shot of the course. Returns how much likelier it makes the look's trail.
    float take(GameRandom& rng, std::int32_t mounts, float length, bool hold, std::uint32_t seed);
};

/// The kind of shot that a draw `r` picks: a held cut rides on the car, a long one has more
/// roadside and overhead shots.
int procedural_kind(float r, float shot_length, bool hold);

}  // namespace trov::race
