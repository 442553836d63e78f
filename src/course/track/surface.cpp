/*
 * Splits a packed surface word into its material and flag bytes, and turns them into an enum
 * value, a display name or a grip class.
 */
#include "course/track/surface.h"

#include <array>

#include "course/road.h"

namespace trov::track {

Surface surface_type(std::uint32_t surface) {
    using enum Surface;
    constexpr std::array kByMaterial{tarmac, kerb,    grass,  gravel, sand,
                                     dirt,   unknown, paving, loose,  rough};
    const std::size_t material = surface_material(surface);
    // Material 6 and every material from 10 up come out as `unknown`.
    return material < kByMaterial.size() ? kByMaterial[material] : unknown;
}

const char* surface_name(Surface surface) {
    // The names follow the enum's order; `unknown`, at 10, lies past the end and gets the
    // fallback.
    constexpr std::array kNames{"tarmac", "kerb",   "grass", "gravel", "sand",
                                "dirt",   "paving", "loose", "rough",  "off-road"};
    const auto index = static_cast<std::size_t>(surface);
    return index < kNames.size() ? kNames[index] : "unknown";
}

std::uint8_t surface_physics_index(std::uint32_t surface) {
    return course::surface_class(surface_material(surface), surface_flags(surface));
}

}  // namespace trov::track
