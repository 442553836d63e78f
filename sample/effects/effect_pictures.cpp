/*
 * Paints the effects' small textures from formulas and packs them in sets that share one clamped
 * style. Each public function passes Picture::paint a function that turns a uv position into a
 * packed colour. The smoke puffs share one wide sheet, while the spark and the leaves stay
 * separate pictures. Alpha carries the shapes, except in the reflection, which is opaque and fades
 * to black.
 */
#include <algorithm>
#include <cmath>

#include "sample/effects/effects.h"
#include "sample/kit/texture_set.h"

namespace trov::sample {
namespace {

constexpr TextureStyle kClamped{.clamp_u = true, .clamp_v = true};

/// White whose alpha falls from `centre` at the middle to nothing at the rim, by `power`.
std::uint32_t soft_white(float distance, float power, float centre = 1) {
    // The clamp keeps corners, where the distance passes 1, from giving pow a negative base, which
    // is NaN for a fractional power.
    const float alpha = std::pow(std::clamp(1 - distance, 0.0f, 1.0f), power) * centre;
    return pack_rgba(255, 255, 255, static_cast<std::uint8_t>(alpha * 255));
}

/// A puff with a ragged edge, from a noise of its own.
std::uint32_t puff_at(Vec2 uv, std::uint32_t seed) {
    const Vec2 d = (uv - Vec2{0.5f, 0.5f}) * 2.0f;
    // Noise of 0 pulls the rim in to 0.75 of the half-width; noise of 1 leaves it at 1.
    const float ragged = 0.75f + 0.25f * tiling_noise(uv, 3, 2, seed);
    return soft_white(length(d) / ragged, 1.6f, 0.85f);
}

/// Half a leaf's width at a point along its length (-1..1): pointed at both ends.
float leaf_width(float along, float breadth) {
    // The last factor makes the leaf lopsided: at breadth 1 it is 0.84 at -0.5 but 0.66 at 0.5.
    return breadth * std::max(1 - along * along, 0.0f) * (1 - 0.25f * along);
}

Picture leaf(std::uint32_t colour, float breadth, std::uint32_t seed) {
    return Picture::paint(32, 32, [&](Vec2 uv) {
        // Scaling by 2.2 puts the tips, at -1 and 1, just inside the picture, leaving a
        // transparent margin.
        const Vec2 p = (uv - Vec2{0.5f, 0.5f}) * 2.2f;
        const float half = leaf_width(p.y, breadth);
        if (std::fabs(p.x) > half) {
            return pack_rgba(0, 0, 0, 0);
        }
        // A lighter middle vein and a mottled blade.
        const float vein = std::fabs(p.x) < 0.06f ? 1.25f : 1.0f;
        const float mottle = 0.8f + 0.35f * tiling_noise(uv, 4, 2, seed);
        return shade(colour, vein * mottle);
    });
}

}  // namespace

Bytes smoke_pictures() {
    Picture puffs(128, 32);
    for (std::uint32_t k = 0; k < 4; ++k) {
        puffs.paste(Picture::paint(32, 32, [&](Vec2 uv) { return puff_at(uv, 41 + k); }),
                    static_cast<int>(32 * k), 0);
    }
    return texture_set_of({puffs}, kClamped);
}

Bytes particle_pictures() {
    std::vector<Picture> pictures;
    pictures.push_back(Picture::paint(16, 16, [](Vec2 uv) {
        return soft_white(length((uv - Vec2{0.5f, 0.5f}) * 2.0f), 2);
    }));
    const std::uint32_t colours[] = {0x6E8C2A, 0x9A7B22, 0xB8561E, 0x8E3A1C,
                                     0x5C7A2E, 0xC99A2C, 0x7A4A24, 0xA86A2A};
    // Kind 5 gets breadth 0.4 and seed 75, and lands at index 6, after the spark. The bound must
    // not exceed the number of colours.
    for (std::uint32_t kind = 0; kind < 8; ++kind) {
        pictures.push_back(
            leaf(rgb(colours[kind]), 0.3f + 0.1f * static_cast<float>(kind % 4), 70 + kind));
    }
    return texture_set_of(pictures, kClamped);
}

Bytes glare_picture() {
    return texture_set_of(
        {Picture::paint(64, 64,
                        [](Vec2 uv) {
                            const Vec2 d = (uv - Vec2{0.5f, 0.5f}) * 2.0f;
                            // A bright core, a wide soft halo and four faint rays.
                            const float r = length(d);
                            const float near_axis =
                                std::max(1 - std::min(std::fabs(d.x), std::fabs(d.y)) * 8, 0.0f);
                            const float rim = std::max(1 - r, 0.0f);
                            // Taking the larger term, not the sum, keeps glow within 1 for the
                            // cast. On an axis at r = 0.5 the ray's 0.175 beats the halo's 0.125.
                            const float glow =
                                std::max(rim * rim * rim, 0.35f * near_axis * near_axis * rim);
                            return pack_rgba(255, 255, 255, static_cast<std::uint8_t>(glow * 255));
                        })},
        kClamped);
}

Bytes reflection_picture() {
    return texture_set_of(
        {Picture::paint(16, 64,
                        [](Vec2 uv) {
                            const float across = std::fabs(uv.x - 0.5f) * 2;
                            const float along = 1 - uv.y * 0.7f;
                            // Halfway down the middle column this gives 0.65, so level is 165.
                            const float light = std::pow(std::max(1 - across, 0.0f), 2) * along;
                            const auto level = static_cast<std::uint8_t>(light * 255);
                            return pack_rgba(level, level, level, 255);
                        })},
        kClamped);
}

}  // namespace trov::sample
