#include <algorithm>
#include <cmath>

#include "core/maths/numeric.h"
#include "model/texture/tex1.h"
#include "sample/scenery/scenery.h"

namespace trov::sample {
namespace {

float grain(Vec2 uv, std::uint32_t seed) {
    return tiling_noise(uv, 8, 3, seed);
}

/// Across the road from its left edge to its right: edge lines and a dashed centre line.
Picture asphalt() {
    return Picture::paint(64, 64, [](Vec2 uv) {
        const std::uint32_t base = shade(rgb(0x55585c), 0.85f + 0.3f * grain(uv, 1));
        const bool edge = uv.x < 0.025f || uv.x > 0.975f;
        const bool dash = std::abs(uv.x - 0.5f) < 0.012f && uv.y < 0.5f;
        return edge || dash ? rgb(0xe8e8e0) : base;
    });
}

/// How deep a wheel track is at `u`, from 1 in its middle to 0 at its sides. The tracks of the
/// two lanes wander a little along the road, as a wheel does.
float rut_depth(Vec2 uv) {
    constexpr float kTracks[] = {0.19f, 0.31f, 0.69f, 0.81f};
    constexpr float kHalfWidth = 0.04f;
    const float wander = 0.01f * std::sin(2 * kPi * uv.y) + 0.005f * std::sin(6 * kPi * uv.y);
    float depth = 0;
    for (const float track : kTracks) {
        const float off = (uv.x - track - wander) / kHalfWidth;
        depth = std::max(depth, 1 - off * off);
    }
    return depth;
}

/// From 0 on the driven earth to 1 at the road's edges, where the loose stuff is thrown.
float loose_edge(float u) {
    const float edge = std::min(u, 1 - u);
    return std::clamp((0.09f - edge) / 0.07f, 0.0f, 1.0f);
}

/// A value for each texel of the road's picture, where a small stone may lie.
float stone_noise(Vec2 uv, std::uint32_t seed) {
    return hash_noise(static_cast<int>(uv.x * 128), static_cast<int>(uv.y * 64), seed);
}

/// A scatter of small stones, thicker where the earth is loose.
bool stone_at(Vec2 uv, float looseness) {
    return stone_noise(uv, 11) > 0.97f - 0.1f * looseness;
}

/// Across the road from its left edge to its right: packed earth with no markings, worn smooth
/// and dark in the wheel tracks of both lanes, and loose and pale toward the sides.
Picture dirt_road() {
    return Picture::paint(128, 64, [](Vec2 uv) {
        const float rut = std::max(rut_depth(uv), 0.0f);
        const float looseness = loose_edge(uv.x);
        const float earth = 0.8f + 0.4f * grain(uv, 9) + 0.08f * tiling_noise(uv, 32, 1, 10);
        std::uint32_t colour = shade(rgb(0x8a6c4a), earth);
        colour =
            mix_colours(colour, shade(rgb(0x543c26), 0.9f + 0.15f * grain(uv, 12)), rut * 0.85f);
        colour = mix_colours(colour, shade(rgb(0xa48a68), earth), looseness);
        if (rut < 0.3f && stone_at(uv, looseness)) {
            colour = mix_colours(colour, rgb(0xb8ac94), 0.4f + 0.4f * stone_noise(uv, 13));
        }
        return colour;
    });
}

Picture kerb_stripes() {
    return Picture::paint(16, 32, [](Vec2 uv) {
        const bool red = uv.y < 0.5f;
        return shade(red ? rgb(0xc82020) : rgb(0xf0f0f0), 0.9f + 0.1f * grain(uv, 2));
    });
}

Picture grass() {
    return Picture::paint(64, 64, [](Vec2 uv) {
        const float stripe = std::fmod(uv.y * 2, 1.0f) < 0.5f ? 1.0f : 0.9f;
        return shade(rgb(0x3f7a2e), stripe * (0.75f + 0.45f * grain(uv, 3)));
    });
}

Picture pit_lane() {
    return Picture::paint(32, 32, [](Vec2 uv) {
        const bool line = uv.x < 0.04f;
        return line ? rgb(0xe0c020) : shade(rgb(0x6a6c70), 0.9f + 0.2f * grain(uv, 4));
    });
}

Picture paving() {
    return Picture::paint(32, 32, [](Vec2 uv) {
        const bool joint = std::fmod(uv.x * 4, 1.0f) < 0.06f || std::fmod(uv.y * 4, 1.0f) < 0.06f;
        return joint ? rgb(0x505050) : shade(rgb(0x8c8680), 0.85f + 0.3f * grain(uv, 5));
    });
}

Picture gravel() {
    return Picture::paint(32, 32, [](Vec2 uv) {
        return shade(rgb(0xb09a78), 0.7f + 0.6f * tiling_noise(uv, 16, 2, 6));
    });
}

Picture barrier() {
    return Picture::paint(32, 16, [](Vec2 uv) {
        const bool red = std::fmod(uv.x * 2, 1.0f) < 0.5f;
        const bool rim = uv.y < 0.12f;
        return rim ? rgb(0x303030) : red ? rgb(0xd02828) : rgb(0xf4f4f4);
    });
}

Picture bark() {
    return Picture::paint(16, 16, [](Vec2 uv) {
        return shade(rgb(0x5a4030), 0.7f + 0.5f * tiling_noise(uv, 4, 2, 7));
    });
}

Picture leaves() {
    return Picture::paint(32, 32, [](Vec2 uv) {
        return shade(rgb(0x2e6a26), 0.6f + 0.7f * tiling_noise(uv, 8, 2, 8));
    });
}

Picture windows() {
    return Picture::paint(32, 32, [](Vec2 uv) {
        const float x = std::fmod(uv.x * 4, 1.0f);
        const float y = std::fmod(uv.y * 4, 1.0f);
        const bool pane = x > 0.2f && x < 0.8f && y > 0.25f && y < 0.75f;
        return pane ? rgb(0x3a5068) : rgb(0xb8b0a4);
    });
}

Picture steel() {
    return Picture::paint(16, 16,
                          [](Vec2 uv) { return shade(rgb(0x9aa0a6), 0.85f + 0.3f * uv.y); });
}

constexpr std::uint32_t kLampRed = 0xff2010;
constexpr std::uint32_t kLampGreen = 0x20ff40;

/// Red until the start signal, then green for good. The race rewinds the first frame by the time
/// left before the signal, so it must outlast any countdown; the waiting frame after it keeps the
/// lamps red at the signal and fades them to green in its short length.
PaletteAnimation start_light_timing() {
    return {.seconds = {60.0f, -0.1f, 1.0f}, .signal = 1, .mode = Tex1::ClutAnimation::kOnce};
}

/// A row of five lamps on a black board, lit in one colour.
Picture start_lights(std::uint32_t lit) {
    return Picture::paint(64, 16, [&](Vec2 uv) {
        const float x = std::fmod(uv.x * 5, 1.0f) - 0.5f;
        const float y = uv.y - 0.5f;
        return x * x * 1.0f + y * y * 2.2f < 0.12f ? rgb(lit) : rgb(0x101010);
    });
}

Picture banner() {
    Picture picture(64, 16, rgb(0x1c3a8c));
    picture.draw_box({4, 4}, {60, 12}, 3, rgb(0xf0c020));
    picture.draw_line({10, 8}, {54, 8}, 2, rgb(0x1c3a8c));
    return picture;
}

}  // namespace

Bytes ground_textures() {
    TextureSet set;
    set.add(asphalt(), {.mips = 2});
    set.add(kerb_stripes());
    set.add(grass(), {.mips = 2});
    set.add(pit_lane());
    set.add(paving(), {.mips = 1});
    set.add(gravel());
    set.add(dirt_road(), {.mips = 2});
    return set.write();
}

Bytes roadside_textures() {
    TextureSet set;
    set.add(barrier());
    set.add(bark());
    set.add(leaves());
    set.add(windows());
    set.add(steel());
    set.add_animated({start_lights(kLampRed), start_lights(kLampRed), start_lights(kLampGreen)},
                     start_light_timing());
    set.add(banner());
    return set.write();
}

}  // namespace trov::sample
