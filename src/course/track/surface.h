#pragma once

#include <cstdint>

// What a `sim::SurfaceHit::surface` word means.

namespace trov::track {

enum class Surface {
    tarmac,
    kerb,
    grass,
    gravel,
    sand,
    dirt,
    paving,
    loose,
    rough,
    off_road,
    unknown,
};

constexpr std::uint8_t surface_material(std::uint32_t surface) {
    return static_cast<std::uint8_t>(surface);
}

/// `course::road_flag` bits.
constexpr std::uint8_t surface_flags(std::uint32_t surface) {
    return static_cast<std::uint8_t>(surface >> 8);
}

Surface surface_type(std::uint32_t surface);
const char* surface_name(Surface surface);
/// The surface class that picks a tyre's grip.
std::uint8_t surface_physics_index(std::uint32_t surface);

}  // namespace trov::track
