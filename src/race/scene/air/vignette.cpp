/*
 * Draws the vignette as one ring of blended triangles over the console's frame. The parameters
 * become 32 spokes about the frame's centre, each giving an inner and an outer vertex, and a strip
 * spelled out as indices joins them. Colours are packed to whole bytes on the way and turned back
 * into fractions for the batch.
 */
#include "race/scene/air/vignette.h"

#include <algorithm>
#include <cmath>

#include "core/color/rgba.h"
#include "race/scene/air/console_frame.h"

namespace trov::race {
namespace {

constexpr float kOpaque = 128;
constexpr std::size_t kSpokes = 32;

std::uint32_t console_colour(const float* rgba) {
    return pack_rgba(round_channel(rgba[0] * 255), round_channel(rgba[1] * 255),
                     round_channel(rgba[2] * 255), round_channel(rgba[3] * kOpaque));
}

render::ScreenBatch::Vertex frame_vertex(Vec2 point, std::uint32_t colour) {
    // Moves the origin from the centre to a corner and flips y. Alpha counts 128 as opaque: 64
    // becomes 0.5, and 200 is held at 1.
    return {point.x + kConsoleFrame.w / 2,    kConsoleFrame.h / 2 - point.y,
            rgba_channel(colour, 0) / 255.0f, rgba_channel(colour, 1) / 255.0f,
            rgba_channel(colour, 2) / 255.0f, std::min(rgba_alpha(colour) / kOpaque, 1.0f)};
}

}  // namespace

std::array<VignetteSpoke, 32> vignette_ring(const SunParams& params) {
    constexpr int kSteps = 31;
    const std::array<float, 10>& values = params.vignette_params;
    std::array<VignetteSpoke, kSteps + 1> ring;
    for (int i = 0; i <= kSteps; ++i) {
        const float angle = static_cast<float>(i % kSteps) * 6.2831855f / kSteps;
        // At i = 31 the remainder is 0, so the last spoke repeats the first exactly and rounding
        // leaves no seam.
        const Vec2 out{std::cos(angle), std::sin(angle)};
        ring[i] = {out * values[0], console_colour(&values[2]), out * values[1],
                   console_colour(&values[6])};
    }
    return ring;
}

void add_vignette(render::ScreenBatch& batch, const SunParams& params) {
    batch.rect = kConsoleFrame;
    const std::array<VignetteSpoke, kSpokes> ring = vignette_ring(params);
    std::array<render::ScreenBatch::Vertex, 2 * kSpokes> corners;
    for (std::size_t i = 0; i < ring.size(); ++i) {
        corners[2 * i] = frame_vertex(ring[i].inner, ring[i].inner_colour);
        corners[2 * i + 1] = frame_vertex(ring[i].outer, ring[i].outer_colour);
    }
    // The 64 corners make 62 triangles, hence 186 indices.
    std::array<std::uint32_t, 3 * (corners.size() - 2)> strip;
    for (std::uint32_t k = 0; k + 2 < corners.size(); ++k) {
        strip[3 * k] = k;
        strip[3 * k + 1] = k + 1;
        strip[3 * k + 2] = k + 2;
    }
    batch.add(nullptr, corners, strip, 1, render::BlendMode::alpha);
}

}  // namespace trov::race
