/*
 * Turns the lamps of the cars into glows and halos for one view. `load` has to run first: it fills
 * `params`, takes the flare meshes or makes a sprite in their place, and leaves `enabled` false on
 * courses that do not ask for these glows. `add` walks the cars and hands lamps to `add_lamp`,
 * which culls them, works out a `Shown` in view space and passes it to `add_glow` and `add_halo`.
 * One count runs through the whole call, which keeps the result within `most_room`. `draw` does
 * the same with a batch of its own and no projection.
 */
#include "race/scene/light/car_lamp_glows.h"

#include <algorithm>
#include <cmath>

#include "model/course/env0.h"

namespace trov::race {
namespace {

constexpr std::size_t kParamsOffset = 0x9F0;
// The record that `read_params` reads starts at 0x9F0, which is 2544, and takes 44 bytes, so it
// ends exactly here.
constexpr std::size_t kEnv0Size = 2588;
// Shared by all the cars of one `add` call. `most_room` multiplies by the same number, so the
// limit and the room change together.
constexpr int kMostLamps = 100;
/// The stored glow size is in eighths.
constexpr float kGlowSizeScale = 8;
/// Round lamps have equal sizes; a bar's differ by at least this much.
constexpr float kBarDifference = 0.01f;

CarGlowParams read_params(ByteSpan env0) {
    const ByteSpan record = slice(env0, kParamsOffset, 44);
    return {.color = read_le<Vec3>(record, 0),
            .intensity = read_f32(record, 12),
            .glow_size = read_f32(record, 16) * kGlowSizeScale,
            .halo_size = read_f32(record, 20),
            .halo_strength = read_f32(record, 24),
            .attenuation = read_le<std::array<float, 3>>(record, 28),
            .far = read_f32(record, 40)};
}

bool is_bar(const CarLampRecord& lamp) {
    return std::fabs(lamp.scale.x - lamp.scale.y) >= kBarDifference;
}

Vec3 times(Vec3 a, Vec3 b) {
    return {a.x * b.x, a.y * b.y, a.z * b.z};
}

}  // namespace

/// What one lamp looks like from the eye this frame.
struct CarLampGlows::Shown {
    Vec3 test;  ///< The test point in view space.
    Vec2 screen;
    Vec3 point;  ///< The glow point in view space.
    float distance = 0;
    float depth = 0;  ///< At which the glow is drawn.
    // Negative means no glow, which is how bars and tail lamps stay. From 0 to 1 it scales the
    // glow; the halo ignores it.
    float facing = -1;
    Vec3 facing_view;  ///< The lamp's facing in view space.
    Vec3 colour;
};

void CarLampGlows::load(SDL_Renderer* renderer, render::GpuContext* context, ByteSpan env0,
                        ByteSpan flare_file) {
    // Cleared first, so that an early return or a throw from `flare.load` leaves nothing of the
    // last course to draw.
    enabled = false;
    if (!course::is_env0(env0, kEnv0Size) ||
        !course::has_env0_flag(env0, course::env0_flag::night)) {
        return;
    }
    params = read_params(env0);
    flare.load(flare_file);
    // A sprite that an earlier load made is used again.
    if (flare.meshes.empty() && !exists(sprite)) {
        make_sprite(sprite, renderer, context);
    }
    enabled = exists(sprite) || !flare.meshes.empty();
}

void CarLampGlows::add(render::ScreenBatch& batch, const SDL_FRect& rect, const render::Mat4& view,
                       Vec3 eye, const render::Frustum& frustum, const std::vector<Car>& cars,
                       const BlockedTest& blocked, const render::Mat4* projection) const {
    if (!enabled) {
        return;
    }
    const GlowView target{batch, rect, view, eye, frustum, blocked, projection};
    int count = 0;
    for (const Car& car : cars) {
        if (!car.lamps) {
            continue;
        }
        for (const CarLampRecord& lamp : car.lamps->head) {
            add_lamp(target, car, lamp, true, 1, count);
        }
        // Lamps with `fade` follow the brake level, while the others are either off or at full
        // strength. At level 0.3 with `brake_on` false, only the fading ones are added, with
        // strength 0.3.
        if (car.brake_level > 0) {
            for (const CarLampRecord& lamp : car.lamps->brake) {
                if (lamp.fade || car.brake_on) {
                    add_lamp(target, car, lamp, true, lamp.fade ? car.brake_level : 1, count);
                }
            }
        }
        for (const CarLampRecord& lamp : car.lamps->tail) {
            add_lamp(target, car, lamp, false, 1, count);
        }
    }
}

render::ScreenBatch::Room CarLampGlows::most_room() const {
    if (!enabled) {
        return {};
    }
    // Without meshes a lamp takes at most 32 vertices, 4 for the sprite and 28 for the disc, so
    // 100 lamps take 3200.
    return flare.glow_room() * static_cast<std::size_t>(kMostLamps);
}

void CarLampGlows::draw(SDL_Renderer* renderer, const SDL_FRect& rect, const render::Mat4& view,
                        Vec3 eye, const render::Frustum& frustum, const std::vector<Car>& cars,
                        const BlockedTest& blocked) const {
    render::ScreenBatch batch;
    batch.rect = rect;
    add(batch, rect, view, eye, frustum, cars, blocked, nullptr);
    render::submit_2d(renderer, batch);
}

void CarLampGlows::add_lamp(const GlowView& view, const Car& car, const CarLampRecord& lamp,
                            bool flare_allowed, float strength, int& count) const {
    if (count >= kMostLamps) {
        return;
    }
    Shown shown;
    shown.test = view.matrix.transform_point(car.pose.transform_point(lamp.test));
    // The view looks along negative z, so this is the depth in front of the eye. The negated
    // comparison below also turns away a NaN, and it keeps zero out of the divisions.
    const float test_distance = -shown.test.z;
    if (!(test_distance > 0) || test_distance > params.far) {
        return;
    }
    shown.screen = to_screen(view.rect, view.frustum,
                             {shown.test.x / test_distance, shown.test.y / test_distance});
    const float reach =
        to_pixels(view.rect, view.frustum,
                  params.halo_size * std::max(lamp.scale.x, lamp.scale.y) / test_distance);
    if (lies_outside(view.rect, shown.screen, reach)) {
        return;
    }
    // Counted as soon as the lamp is in view, even if it turns out to be hidden. Lamps past the
    // hundredth are dropped, so cars early in the list come first.
    ++count;

    shown.facing_view = view.matrix.transform_direction(car.pose.transform_direction(lamp.faces));
    if (flare_allowed && !is_bar(lamp)) {
        shown.facing = 1;
        if (lamp.power != 0) {
            const float seen = length(shown.test);
            shown.facing = 0;
            if (seen > 0) {
                // `test` runs from the eye to the lamp, so the cosine is positive when `faces`
                // points away from the eye. A power of 0 skips this and glows the same to all
                // sides; with a power of 2, a cosine of 0.5 gives 0.25.
                const float cosine = dot(shown.facing_view, shown.test) / seen;
                shown.facing = cosine < 0 ? -1 : std::pow(cosine, static_cast<float>(lamp.power));
            }
        }
    }

    shown.point = view.matrix.transform_point(car.pose.transform_point(lamp.point));
    shown.distance = -shown.point.z;
    // Shifts the drawing depth by half a unit along the facing. A facing straight away from the
    // eye has a z of -1, so a lamp at 10 is drawn at 9.5. Later steps divide by both values, hence
    // the check that follows.
    shown.depth = shown.distance + 0.5f * shown.facing_view.z;
    if (!(shown.distance > 0) || !(shown.depth > 0)) {
        return;
    }
    const float fall_off = distance_fall_off(params.attenuation, shown.distance);
    shown.colour = times(params.color * params.intensity, lamp.color) * fall_off;

    if (shown.facing >= 0) {
        add_glow(view, shown, lamp, strength);
    }
    add_halo(view, shown, car, lamp);
}

void CarLampGlows::add_glow(const GlowView& view, const Shown& shown, const CarLampRecord& lamp,
                            float strength) const {
    // Sight is tested at the lamp's test point, though the glow is drawn at its glow point.
    const float seen = box_visibility(shown.screen.x, shown.screen.y, -shown.test.z, view.rect,
                                      view.frustum, view.matrix, view.eye, view.blocked);
    const float power = strength * shown.facing;
    if (!(seen > 0) || !(power > 0)) {
        return;
    }
    const float g = shown.depth;
    const float size = params.glow_size * lamp.scale.x;
    if (!flare.meshes.empty()) {
        // Slides the point along the line of sight to depth g, so that it keeps its place on the
        // screen: an x of 2 at distance 10 becomes 1.9 at 9.5, and both have a slope of 0.2.
        const float x = shown.point.x * g / shown.distance;
        const float y = shown.point.y * g / shown.distance;
        for (const Flare::Mesh& mesh : flare.meshes) {
            Flare::add_mesh(mesh, view.batch, view.frustum, view.rect, x, y, g, size, size,
                            shown.colour * power, seen, 1);
        }
        return;
    }
    const Vec2 centre = to_screen(view.rect, view.frustum,
                                  {shown.point.x / shown.distance, shown.point.y / shown.distance});
    // The sprite's core ends at 0.425 / 1.17 of its half side, so this factor gives the core a
    // radius of 0.425 times the glow size.
    const float half = to_pixels(view.rect, view.frustum, size * 1.17f / g);
    add_sprite(view.batch, sprite, centre.x, centre.y, half, half,
               whole_bytes(shown.colour * (power * seen)));
}

void CarLampGlows::add_halo(const GlowView& view, const Shown& shown, const Car& car,
                            const CarLampRecord& lamp) const {
    const float g = shown.depth;
    const bool bar = is_bar(lamp);
    std::array<float, 4> axes{};
    std::array<float, 2> radii{params.halo_size * lamp.scale.x, params.halo_size * lamp.scale.x};
    if (bar) {
        const Vec3 across =
            view.matrix.transform_direction(car.pose.transform_direction(lamp.across));
        axes = bar_halo(across.x, across.y, lamp.scale.x, lamp.scale.y, params.halo_size);
        radii = {length(Vec2{axes[0], axes[1]}), params.halo_size * lamp.scale.y};
    }
    const auto big_enough = [&](float radius) {
        return to_pixels(view.rect, view.frustum, radius / g) > 0.5f;
    };
    // A halo is left out for its size only when both radii are half a pixel or less, so a thin bar
    // that is still long enough stays.
    if (!(shown.distance > 1) || !(params.halo_strength > 0) ||
        !std::ranges::any_of(radii, big_enough)) {
        return;
    }
    float z = 1;
    if (view.projection) {
        z = halo_depth(*view.projection, g);
    } else {
        // Without a projection one test decides for the whole halo. It stops at the drawn depth:
        // with g at 9.5 and a distance of 10, after 0.95 of the way to the lamp.
        const Vec3 world = car.pose.transform_point(lamp.point);
        if (view.blocked(view.eye, view.eye + (world - view.eye) * (g / shown.distance))) {
            return;
        }
    }
    const Vec3 tint = shown.colour * (params.halo_strength * 0.5f);
    const float x = shown.point.x * g / shown.distance;
    const float y = shown.point.y * g / shown.distance;
    if (bar) {
        Flare::add_mesh(Flare::disc_mesh(), view.batch, view.frustum, view.rect, x, y, g, axes,
                        tint, 1, z);
    } else {
        Flare::add_mesh(Flare::disc_mesh(), view.batch, view.frustum, view.rect, x, y, g, radii[0],
                        radii[0], tint, 1, z);
    }
}

// The long axis gets the length k * (b + (a - b) * l), where l is the length of (ax, ay). Seen
// from the side, l is 1 and the result is k * a; as the bar turns end on, it shrinks towards k * b
// and the halo grows round. With a 0.5, b 0.2, l 0.6 and k 2 it is 0.76.
std::array<float, 4> CarLampGlows::bar_halo(float ax, float ay, float a, float b, float k) {
    const float length_squared = ax * ax + ay * ay;
    Vec2 u{a, 0};
    // A zero axis has no direction and cannot be divided by, so the level axis of length a stays.
    if (length_squared != 0) {
        const float t = (a - b) + b / std::sqrt(length_squared);
        u = {ax * t, ay * t};
    }
    const float reach = length(u);
    // Scales the long axis, turned by a right angle, to the length b * k, which is 0.4 in the same
    // example.
    const float h = reach > 0 ? b * k / reach : 0;
    return {k * u.x, k * u.y, -u.y * h, u.x * h};
}

}  // namespace trov::race
