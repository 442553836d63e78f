#pragma once

// Procedural pictures. Colours are the engine's RGBA words, with alpha 255 for opaque.

#include <cstdint>
#include <functional>
#include <vector>

#include "core/color/rgba.h"
#include "core/maths/vec.h"

namespace trov::sample {

/// A colour written the usual way, as 0xRRGGBB.
constexpr std::uint32_t rgb(std::uint32_t hex, std::uint8_t alpha = 255) {
    return pack_rgba(hex >> 16, hex >> 8, hex, alpha);
}

/// From `a` at 0 to `b` at 1, alpha included.
std::uint32_t mix_colours(std::uint32_t a, std::uint32_t b, float t);
/// Brighter or darker by a factor, with the same alpha.
std::uint32_t shade(std::uint32_t colour, float factor);

/// A repeatable value in 0..1 for a cell of a lattice.
float hash_noise(int x, int y, std::uint32_t seed);
/// Smooth noise in 0..1 that tiles over the unit square. It has `cells` features a side, and each
/// further octave adds features of half the size.
float tiling_noise(Vec2 uv, int cells, int octaves, std::uint32_t seed);

struct Picture {
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    std::vector<std::uint32_t> pixels;

    Picture() = default;
    Picture(std::uint32_t columns, std::uint32_t rows, std::uint32_t colour = 0);
    /// Asks for the colour at the centre of each pixel, (0, 0) to (1, 1) from the top left.
    static Picture paint(std::uint32_t columns, std::uint32_t rows,
                         const std::function<std::uint32_t(Vec2 uv)>& colour_at);

    std::uint32_t& at(std::uint32_t x, std::uint32_t y) { return pixels[y * width + x]; }
    std::uint32_t at(std::uint32_t x, std::uint32_t y) const { return pixels[y * width + x]; }

    /// Replaces the pixels of a rectangle, as far as it lies inside.
    void fill_rect(int x, int y, int columns, int rows, std::uint32_t colour);
    void paste(const Picture& other, int x, int y);

    /// Blends a shape over the picture, with smooth edges. The shape is a function from a point,
    /// in pixels, to its distance from the outline, negative inside.
    void draw(const std::function<float(Vec2 point)>& distance, std::uint32_t colour);
    void draw_disc(Vec2 centre, float radius, std::uint32_t colour);
    void draw_ring(Vec2 centre, float radius, float thickness, std::uint32_t colour);
    void draw_line(Vec2 from, Vec2 to, float thickness, std::uint32_t colour);
    void draw_box(Vec2 low, Vec2 high, float corner_radius, std::uint32_t colour);
};

}  // namespace trov::sample
