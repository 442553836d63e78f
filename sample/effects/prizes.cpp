#include <cmath>

#include "core/bytes/byte_writer.h"
#include "core/maths/numeric.h"
#include "model/scene/transform.h"
#include "sample/effects/effects.h"
#include "sample/kit/model.h"
#include "sample/kit/prize_scene.h"
#include "sample/kit/texture_set.h"

// The medals shown after a licence test, and the light and camera of the car showroom.

namespace trov::sample {
namespace {

constexpr int kFrames = 60;
/// The medal's centre above the floor that its shadow falls on, just under y = 0.
constexpr float kHang = 0.9f;
/// The race writes the time above the medal and its name below it, a quarter of the picture
/// from its top and from its bottom; the medal and its ribbon keep between the two.
constexpr float kRadius = 0.5f;
/// The ribbon runs from just inside the rim up to here, above the medal's centre.
constexpr float kRibbonFoot = kRadius - 0.05f;
constexpr float kRibbonTop = 0.72f;
constexpr float kRibbonHalfWidth = 0.12f;

/// The medal's outline, facing the camera, for its shadow.
Shape medal_outline() {
    std::vector<Vec3> rim;
    constexpr int kCorners = 24;
    for (int i = 0; i < kCorners; ++i) {
        const float angle = 2 * kPi * static_cast<float>(i) / kCorners;
        rim.push_back({kRadius * std::cos(angle), kRadius * std::sin(angle), 0});
    }
    return polygon(rim);
}

Shape ribbon_strip() {
    return quad({-kRibbonHalfWidth, kRibbonFoot, 0.01f}, {kRibbonHalfWidth, kRibbonFoot, 0.01f},
                {kRibbonHalfWidth, kRibbonTop, 0.01f}, {-kRibbonHalfWidth, kRibbonTop, 0.01f});
}

/// A medal on its ribbon: node 0 the medal, node 1 its outline, which the light flattens onto
/// the floor as its shadow.
Bytes medal_model(std::uint32_t metal) {
    Model model;
    model.add_textures(texture_set_of({Picture::paint(32, 32, [&](Vec2 uv) {
        // A brushed face with a raised rim and a star.
        const Vec2 d = (uv - Vec2{0.5f, 0.5f}) * 2.0f;
        const float r = length(d);
        const float angle = std::atan2(d.y, d.x);
        const float star = 0.45f + 0.2f * std::cos(5 * angle);
        const float light = r > 0.85f ? 1.15f : r < star ? 1.1f : 0.8f;
        return shade(metal, light);
    })}));
    const Vec3 hung{0, kHang, 0};
    const Shape face = lathe({{0, 0.04f},
                              {kRadius - 0.02f, 0.04f},
                              {kRadius, 0},
                              {kRadius - 0.02f, -0.04f},
                              {0, -0.04f}},
                             32)
                           .turned(0, 90)
                           .with_uvs([](Vec3 p) {
                               const float across = 2 * kRadius + 0.06f;
                               return Vec2{p.x / across + 0.5f, 0.5f - p.y / across};
                           })
                           .coloured(rgb(0xFFFFFF))
                           .moved(hung);
    const Shape ribbon = ribbon_strip().with_back_faces().coloured(rgb(0x1E3A8C)).moved(hung);
    const Shape shadow =
        (medal_outline() + ribbon_strip()).coloured(pack_rgba(0, 0, 0, 120)).moved(hung);
    model.add_plain_node({{face, {.texture = 0, .shading = Shading::lit}}, {ribbon}});
    model.add_plain_node({{shadow, {.blended = true}}});
    return model.write();
}

}  // namespace

Bytes turning_prize(const Bytes& model, PrizeLens lens) {
    prm::PrmFile scene;
    scene.display = {lens.focus, lens.radius};
    scene.last_frame = kFrames;
    scene.loop_frame = kFrames;
    scene.fps = 60;
    const float eye = kHang + 0.1f;
    for (int frame = 0; frame <= kFrames; ++frame) {
        const float left = 1 - static_cast<float>(frame) / kFrames;
        const float eased = 1 - left * left;
        const float distance = kPrizeRestDistance + 0.8f * (1 - eased);
        scene.view_keys.push_back(scene::translation({0, -eye, -distance}));
        scene.model_keys.push_back(scene::turn_about(1, 360 * eased));
    }
    scene.lights = {{.direction = {0.3f, 0.6f, 0.75f, 0},
                     .diffuse = {1, 0.97f, 0.9f, 1},
                     .ambient = {0.35f, 0.35f, 0.4f, 1},
                     .specular = {1, 1, 1, 1}}};
    scene.model = model;
    return write_prize_scene(scene);
}

Bytes gold_prize() {
    return turning_prize(medal_model(rgb(0xE8B830)));
}

Bytes silver_prize() {
    return turning_prize(medal_model(rgb(0xC8CCD4)));
}

Bytes bronze_prize() {
    return turning_prize(medal_model(rgb(0xB87840)));
}

Bytes showroom_camera(const ShowroomShot& shot) {
    ByteWriter out;
    out.u32(0);
    out.u32(7);  // all three lights on
    out.u32(0);
    out.u32(0);
    const auto row = [&](Vec3 v) {
        out.f32(v.x);
        out.f32(v.y);
        out.f32(v.z);
        out.f32(0);
    };
    row({0.18f, 0.18f, 0.2f});  // base ambient
    // A warm key light from above and in front, a cool fill and a rim light from behind.
    const Vec3 lights[3][4] = {
        {{0.1f, 0.1f, 0.1f}, {1.0f, 0.95f, 0.88f}, {0.9f, 0.9f, 0.9f}, {0.4f, 0.8f, -0.45f}},
        {{0.05f, 0.05f, 0.06f}, {0.35f, 0.4f, 0.5f}, {0.2f, 0.2f, 0.25f}, {-0.7f, 0.3f, -0.3f}},
        {{0.0f, 0.0f, 0.0f}, {0.5f, 0.5f, 0.55f}, {0.6f, 0.6f, 0.6f}, {0.0f, 0.5f, 0.85f}}};
    for (const auto& light : lights) {
        for (const Vec3& value : light) {
            row(value);
        }
    }
    row({0, 0.6f, 0});  // look start
    // From the look-at goal at byte 240 to the field of view at byte 316.
    const float start_distance = shot.distance + 2.3f;
    for (const float value : {0.0f,          0.55f,          0.0f,           6.0f,      0.9f,
                              shot.pitch,    shot.yaw_start, start_distance, 0.0f,      0.0f,
                              shot.orbit,    0.92f,          shot.distance,  4.0f,      0.9f,
                              shot.offset_x, shot.offset_y,  0.0f,           shot.turn, 42.0f}) {
        out.f32(value);
    }
    while (out.size() < 320) {
        out.u8(0);
    }
    return out.take();
}

}  // namespace trov::sample
