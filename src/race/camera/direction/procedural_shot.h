#pragma once

#include <cstdint>

namespace trov::race {

/// A randomly composed shot of one car, as the replay director asks for it and the procedural
/// camera films it.
struct ProceduralShot {
    enum Kind : std::int32_t { kNone = -1, kRoadside, kOverhead, kOrbit, kTracking, kMount };

    std::int32_t kind = kNone;
    std::int32_t mount = 0;  ///< Into the car's mounts, for `mount`; out of range is the default.
    float duration = 2.0f;   ///< Seconds the shot is planned to last.
    std::uint32_t seed = 0;  ///< Of the shot's random generator.
};

}  // namespace trov::race
