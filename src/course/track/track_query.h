#pragma once

#include <cstdint>

#include "core/maths/quat.h"
#include "core/maths/vec.h"

namespace trov::sim {

using trov::Quat;
using trov::Vec3;

/// The road under a point. The default value is a miss.
struct SurfaceHit {
    bool hit = false;
    float height = 0;
    Vec3 normal{0, 1, 0};
    std::uint32_t surface = 0;  ///< The material in bits 0-7, the road flags in bits 8-15.
    std::int32_t segment = -1;
};

class TrackQuery {
public:
    virtual ~TrackQuery() = default;

    /// The highest road at (x, z) that is not above `top`.
    virtual SurfaceHit probe(float x, float z, float top) const = 0;
};

}  // namespace trov::sim
