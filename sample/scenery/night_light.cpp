#include "sample/scenery/night_light.h"

#include <algorithm>

#include "core/color/rgba.h"
#include "sample/course/lamp_posts.h"

namespace trov::sample {
namespace {

/// Moonlight, away from every lamp.
constexpr Vec3 kNight{0.2f, 0.23f, 0.34f};
/// Sodium-warm, at the foot of a lamp.
constexpr Vec3 kLamp{1.0f, 0.82f, 0.55f};
/// How far from its post, seen from above, a lamp's pool reaches.
constexpr float kPoolRadius = 18;

/// 1 under the lamp, falling smoothly to 0 at the edge of its pool.
float pool(Vec3 place, Vec3 lamp) {
    const float dx = place.x - lamp.x;
    const float dz = place.z - lamp.z;
    const float reach = (dx * dx + dz * dz) / (kPoolRadius * kPoolRadius);
    const float left = std::max(1 - reach, 0.0f);
    return left * left;
}

std::uint32_t lit_colour(std::uint32_t colour, Vec3 light) {
    const auto channel = [&](int c) { return round_channel(rgba_channel(colour, c) * light[c]); };
    return pack_rgba(channel(0), channel(1), channel(2), rgba_alpha(colour));
}

}  // namespace

NightLight::NightLight(const CourseLayout& layout) : night_(layout.spec().wet_night) {
    if (night_) {
        lamps_ = lamp_posts(layout);
    }
}

Vec3 NightLight::light_at(Vec3 place) const {
    if (!night_) {
        return {1, 1, 1};
    }
    float lamps = 0;
    for (const Vec3 lamp : lamps_) {
        lamps += pool(place, lamp);
    }
    const Vec3 light = kNight + kLamp * lamps;
    return {std::min(light.x, 1.0f), std::min(light.y, 1.0f), std::min(light.z, 1.0f)};
}

Shape NightLight::shaded(const Shape& shape) const {
    if (!night_) {
        return shape;
    }
    return shape.edited([&](scene::Vertex& vertex) {
        const Vec3 place{vertex.position[0], vertex.position[1], vertex.position[2]};
        vertex.colour = lit_colour(vertex.colour, light_at(place));
    });
}

}  // namespace trov::sample
