/*
 * Paints and shapes a wheel's parts in code and returns the bytes of finished files: rim, tyre
 * section and brakes. The pictures are functions of the texture coordinates, and the round ones go
 * by the distance from the middle, scaled so that 1 touches the picture's edge. The order in which
 * textures are added matters, since the code refers to them by number. The builders share no
 * state, so they can be called in any order.
 */
#include "sample/cars/car_wheels.h"

#include <algorithm>
#include <cmath>

#include "core/maths/numeric.h"
#include "model/car/wheel/brake_parts.h"
#include "sample/cars/car_file_writer.h"
#include "sample/kit/model.h"
#include "sample/kit/texture_set.h"

namespace trov::sample {
namespace {

/// A rim's face: a lip, spokes and a hub. `blur` from 0 to 1 smears the spokes round, as when the
/// wheel turns fast.
Picture rim_picture(int spokes, float blur) {
    return Picture::paint(64, 64, [&](Vec2 uv) {
        const Vec2 d = (uv - Vec2{0.5f, 0.5f}) * 2.0f;
        const float radius = length(d);
        const float angle = std::atan2(d.y, d.x);
        if (radius > 0.86f) {
            return rgb(0xd8dce0);
        }
        if (radius < 0.22f) {
            return rgb(radius < 0.1f ? 0x404448 : 0xb0b4b8);
        }
        const float spoke = std::cos(angle * spokes) > 0.55f ? 1.0f : 0.0f;
        // The cosine exceeds 0.55 within about 57 degrees of its peak, so spokes cover some 31 %
        // of the circle and the full blur's even 0.35 is about as bright. At blur 0.6 a spoke
        // comes to 0.61 and a gap to 0.21.
        const float share = mix(spoke, 0.35f, blur);
        return mix_colours(rgb(0x202224), rgb(0xc4c8cc), share);
    });
}

}  // namespace

Bytes rim_model(int spokes) {
    constexpr int kSegments = 24;
    std::vector<Vec3> face;
    for (int i = 0; i < kSegments; ++i) {
        const float angle = 2 * kPi * i / kSegments;
        face.push_back({0, std::sin(angle), std::cos(angle)});
    }
    Shape front = polygon(face);
    // The order of the points decides which way the polygon faces. The face has to look along -x,
    // so a normal towards +x means going round the other way.
    if (front.strips[0][0].normal[0] > 0) {
        std::ranges::reverse(face);
        front = polygon(face);
    }
    front = front.with_uvs([](Vec3 p) { return Vec2{0.5f + 0.5f * p.z, 0.5f - 0.5f * p.y}; });
    // The barrel, about y before it is turned onto the x axis.
    const Shape barrel = lathe({{0.98f, -0.55f}, {0.98f, 0}}, kSegments).turned(2, 90);
    // Slot 0 holds the rim standing still, 1 the blur of a fast wheel and 2 a slow turn.
    Model model;
    for (const float blur : {0.0f, 1.0f, 0.6f}) {
        model.add_textures(
            texture_set_of({rim_picture(spokes, blur)}, {.clamp_u = true, .clamp_v = true}));
    }
    const int metal = model.add_material({.ambient = {0.4f, 0.4f, 0.4f, 1},
                                          .diffuse = {0.85f, 0.85f, 0.85f, 1},
                                          .specular = {0.9f, 0.9f, 0.9f, 1},
                                          .shininess = 40});
    // The barrel takes its colour from a tiny patch at radius 0.92 to 0.96 of the picture. That is
    // on the lip, which blur leaves alone, so it looks the same in all three slots.
    model.add_plain_node(
        {{front, {0, metal, Shading::lit}},
         {barrel.with_uv_rect({0.5f, 0.02f}, {0.52f, 0.04f}), {0, metal, Shading::lit}}});
    return write_wheel_file(model.write());
}

Bytes tyre_section() {
    const Picture tread = Picture::paint(32, 32, [](Vec2 uv) {
        // Four grooves, bent into a V about the middle line. The pattern at u = 1 equals that at u
        // = 0, so copies side by side show no seam.
        const bool groove = std::fmod(uv.x * 4 + 0.3f * std::abs(uv.y - 0.5f), 1.0f) < 0.15f ||
                            std::abs(uv.y - 0.5f) < 0.04f;
        return rgb(groove ? 0x141414 : 0x2c2c2e);
    });
    // The grooves smear into a blur on the outside of a fast tyre.
    constexpr std::uint32_t kTreadBlur = 1;
    return write_tyre_section(texture_set_of({tread}), 3, kTreadBlur, 6);
}

Bytes brake_pictures() {
    const Picture disc = Picture::paint(32, 32, [](Vec2 uv) {
        const float radius = length((uv - Vec2{0.5f, 0.5f}) * 2.0f);
        if (radius > 1) {
            return rgb(0, 0);
        }
        return radius < 0.45f ? rgb(0x505458) : rgb(0x8a8e92);
    });
    const Picture caliper = Picture::paint(16, 16, [](Vec2) { return rgb(0xc81e1e); });
    const Picture glow = Picture::paint(32, 32, [](Vec2 uv) {
        const float radius = length((uv - Vec2{0.5f, 0.5f}) * 2.0f);
        // The same ring as the disc's lighter part; alpha 0 hides the rest.
        const float ring = radius > 0.45f && radius < 1 ? 1.0f : 0.0f;
        return rgb(0xff5010, static_cast<std::uint8_t>(255 * ring));
    });
    BrakeBin brakes;
    brakes.textures = texture_set_of({disc, caliper, glow}, {.clamp_u = true, .clamp_v = true});
    brakes.discs = {BrakeParts::kGlows};
    brakes.calipers = {{0.32f, 0.22f, 0, 0.72f}};
    // These numbers follow the order of the pictures above: disc 0, caliper 1, glow 2.
    brakes.caliper_texture_base = 1;
    brakes.glow_texture = 2;
    return write_brake_bin(brakes);
}

}  // namespace trov::sample
