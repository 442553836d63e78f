#include <cmath>

#include "core/maths/numeric.h"
#include "sample/scenery/scenery.h"

namespace trov::sample {
namespace {

constexpr float kSkyRadius = 900;
constexpr int kSkySegments = 24;

/// From the zenith at the top (v 0) to below the horizon at the bottom. The night has no stars:
/// a texel of this picture spans several degrees of the dome, so a star drawn into it showed as
/// a long white smear.
Picture sky_picture(bool night) {
    return Picture::paint(64, 64, [&](Vec2 uv) {
        const std::uint32_t zenith = night ? rgb(0x05070f) : rgb(0x2f62b8);
        const std::uint32_t horizon = night ? rgb(0x1a2036) : rgb(0xc4d8ec);
        const std::uint32_t base = mix_colours(zenith, horizon, std::pow(uv.y, 1.6f));
        if (night) {
            return base;
        }
        const float cloud = std::max(0.0f, tiling_noise(uv, 4, 3, 22) - 0.55f) * 2.2f;
        return mix_colours(base, rgb(0xffffff), cloud * (1 - uv.y));
    });
}

/// A dome seen from inside, with a skirt below the horizon.
Shape dome(float radius, int segments) {
    std::vector<Vec2> profile;
    for (int step = -2; step <= 9; ++step) {
        const float angle = step * 10.0f * kPi / 180;
        profile.push_back({radius * std::cos(angle), radius * std::sin(angle)});
    }
    return lathe(profile, segments).flipped().coloured(rgb(0xffffff));
}

Bytes dome_model(bool night, float radius, int segments) {
    Model model;
    model.add_textures(texture_set_of({sky_picture(night)}, {.clamp_v = true}));
    model.add_plain_node({{dome(radius, segments), {0, -1, Shading::unlit}}});
    return model.write();
}

/// Rolling hills against the sky, transparent above their tops.
Picture hills_picture(bool night) {
    return Picture::paint(128, 32, [&](Vec2 uv) {
        const float far = 0.45f + 0.25f * tiling_noise({uv.x, 0.5f}, 6, 2, 31);
        const float near = 0.6f + 0.2f * tiling_noise({uv.x, 0.2f}, 10, 2, 32);
        const float height = 1 - uv.y;
        if (height < near) {
            return shade(night ? rgb(0x101812) : rgb(0x3d6a38), 0.8f + 0.4f * height);
        }
        if (height < far + 0.2f) {
            return night ? rgb(0x1a2230) : rgb(0x7a96a8);
        }
        return rgb(0, 0);
    });
}

}  // namespace

Bytes sky_model(bool night) {
    return dome_model(night, kSkyRadius, kSkySegments);
}

Bytes mirror_sky_model(bool night) {
    return dome_model(night, kSkyRadius, 12);
}

Bytes sky_object_model(bool night) {
    return dome_model(night, kSkyRadius / 2, 12);
}

Bytes backdrop_model(const CourseLayout& layout, bool night) {
    Vec3 centre;
    float reach = 0;
    for (const double row : layout.rows()) {
        centre += layout.at(row, 0);
    }
    centre = centre / static_cast<float>(layout.rows().size());
    for (const double row : layout.rows()) {
        reach = std::max(reach, length(layout.at(row, 0) - centre));
    }
    const float radius = reach + 420;
    const float low = centre.y - 20;
    // A ring facing inward: a lathe of a vertical band, turned inside out.
    const Shape ring = lathe({{radius, 0}, {radius, 160}}, 32)
                           .flipped()
                           .moved({centre.x, low, centre.z})
                           .with_uv_rect({0, 0}, {6, 1})
                           .coloured(rgb(0xffffff));
    Model model;
    model.add_textures(texture_set_of({hills_picture(night)}, {.clamp_v = true}));
    model.add_plain_node({{ring, {0, -1, Shading::unlit}}});
    return model.write();
}

}  // namespace trov::sample
