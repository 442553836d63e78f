/*
 * Paints pictures in memory, pixel by pixel. The shape calls describe their outline as a signed
 * distance in pixels, negative inside, and share draw, which turns the distance into coverage and
 * blends the colour over what is there. Filling and pasting replace pixels instead. Rectangles are
 * clipped by for_each_inside, and the noise functions give repeatable values for colour functions
 * such as those that paint takes.
 */
#include "sample/kit/picture.h"

#include <algorithm>
#include <cmath>

#include "core/bytes/content_hash.h"
#include "core/maths/numeric.h"

namespace trov::sample {
namespace {

float smooth_step(float t) {
    // Flat at 0 and at 1, so that the noise shows no creases where cells meet.
    return t * t * (3 - 2 * t);
}

float lattice_noise(Vec2 uv, int cells, std::uint32_t seed) {
    const Vec2 point = uv * static_cast<float>(cells);
    const Vec2 cell{std::floor(point.x), std::floor(point.y)};
    const auto corner = [&](int dx, int dy) {
        // Wrapping gives the last cell the corners of the first, which makes the noise tile: with
        // 4 cells, the right-hand corners of cell 3 are those of column 0.
        return hash_noise(wrap_index(static_cast<int>(cell.x) + dx, cells),
                          wrap_index(static_cast<int>(cell.y) + dy, cells), seed);
    };
    const float across = smooth_step(point.x - cell.x);
    return mix(mix(corner(0, 0), corner(1, 0), across), mix(corner(0, 1), corner(1, 1), across),
               smooth_step(point.y - cell.y));
}

std::uint32_t blend_over(std::uint32_t below, std::uint32_t colour, float coverage) {
    const float top = coverage * rgba_alpha(colour) / 255;
    // The alpha of the result. The new colour's share is its part of this, so half coverage of an
    // opaque colour over a fully transparent pixel gives that colour unmixed, at half alpha.
    const float total = top + (1 - top) * rgba_alpha(below) / 255;
    // The test also avoids dividing 0 by 0 where both are transparent.
    return top > 0 ? with_alpha(mix_colours(below, colour, top / total), round_channel(total * 255))
                   : below;
}

/// Calls `visit` with each position of a rectangle that lies inside the picture.
template <typename Visit>
void for_each_inside(const Picture& picture, int x, int y, int columns, int rows, Visit visit) {
    // The right edge is found from the unclipped x: 5 columns from -2 visit columns 0 to 2.
    const int right = std::min<int>(x + columns, picture.width);
    const int bottom = std::min<int>(y + rows, picture.height);
    for (int row = std::max(y, 0); row < bottom; ++row) {
        for (int column = std::max(x, 0); column < right; ++column) {
            visit(column, row);
        }
    }
}

}  // namespace

std::uint32_t mix_colours(std::uint32_t a, std::uint32_t b, float t) {
    const auto channel = [&](int c) {
        return round_channel(
            mix(rgba_channel(a, c), rgba_channel(b, c), std::clamp(t, 0.0f, 1.0f)));
    };
    return pack_rgba(channel(0), channel(1), channel(2), channel(3));
}

std::uint32_t shade(std::uint32_t colour, float factor) {
    const auto channel = [&](int c) { return round_channel(rgba_channel(colour, c) * factor); };
    // The alpha is kept as it was.
    return pack_rgba(channel(0), channel(1), channel(2), rgba_alpha(colour));
}

float hash_noise(int x, int y, std::uint32_t seed) {
    // The cast keeps a negative y from spreading its sign bits over x in the upper half.
    const std::uint64_t cell = static_cast<std::uint64_t>(x) << 32 | static_cast<std::uint32_t>(y);
    const std::uint64_t hash = splitmix64_finish(cell + splitmix64_finish(seed + 1ull));
    // The top 24 bits fit a float exactly, so the result is at least 0 and below 1.
    return static_cast<float>(hash >> 40) / (1 << 24);
}

// Each octave doubles the cells and halves the weight. Whole cell counts keep each octave tiling,
// and dividing by the total weight, 1.75 for three octaves, keeps the range of a single one. At
// least one octave is needed, or this divides 0 by 0.
float tiling_noise(Vec2 uv, int cells, int octaves, std::uint32_t seed) {
    float sum = 0;
    float total_weight = 0;
    for (int octave = 0; octave < octaves; ++octave) {
        const float weight = 1.0f / (1 << octave);
        sum += weight * lattice_noise(uv, cells << octave, seed + octave);
        total_weight += weight;
    }
    return sum / total_weight;
}

Picture::Picture(std::uint32_t columns, std::uint32_t rows, std::uint32_t colour)
    : width(columns), height(rows), pixels(columns * rows, colour) {}

Picture Picture::paint(std::uint32_t columns, std::uint32_t rows,
                       const std::function<std::uint32_t(Vec2)>& colour_at) {
    Picture picture(columns, rows);
    for_each_inside(picture, 0, 0, columns, rows, [&](int x, int y) {
        // Sampled at pixel centres: 4 columns give 0.125, 0.375, 0.625 and 0.875.
        picture.at(x, y) = colour_at({(x + 0.5f) / columns, (y + 0.5f) / rows});
    });
    return picture;
}

void Picture::fill_rect(int x, int y, int columns, int rows, std::uint32_t colour) {
    for_each_inside(*this, x, y, columns, rows,
                    [&](int column, int row) { at(column, row) = colour; });
}

void Picture::paste(const Picture& other, int x, int y) {
    // Copies alpha as well, so transparent pixels of the other picture erase what was here.
    for_each_inside(*this, x, y, other.width, other.height,
                    [&](int column, int row) { at(column, row) = other.at(column - x, row - y); });
}

void Picture::draw(const std::function<float(Vec2)>& distance, std::uint32_t colour) {
    for_each_inside(*this, 0, 0, width, height, [&](int x, int y) {
        // A soft edge one pixel wide: distance -0.5 gives full coverage, 0 gives half and 0.5
        // gives none.
        const float coverage = std::clamp(0.5f - distance({x + 0.5f, y + 0.5f}), 0.0f, 1.0f);
        at(x, y) = blend_over(at(x, y), colour, coverage);
    });
}

void Picture::draw_disc(Vec2 centre, float radius, std::uint32_t colour) {
    draw([&](Vec2 point) { return length(point - centre) - radius; }, colour);
}

void Picture::draw_ring(Vec2 centre, float radius, float thickness, std::uint32_t colour) {
    draw([&](Vec2 point) { return std::abs(length(point - centre) - radius) - thickness / 2; },
         colour);
}

void Picture::draw_line(Vec2 from, Vec2 to, float thickness, std::uint32_t colour) {
    const Vec2 along = to - from;
    const auto distance = [&](Vec2 point) {
        // The lower bound keeps a line of no length from dividing by zero; it becomes a round dot.
        const float t = dot(point - from, along) / std::max(dot(along, along), 1e-6f);
        // Clamping to the ends gives the line round caps.
        return length(point - mix(from, to, std::clamp(t, 0.0f, 1.0f))) - thickness / 2;
    };
    draw(distance, colour);
}

void Picture::draw_box(Vec2 low, Vec2 high, float corner_radius, std::uint32_t colour) {
    const auto distance = [&](Vec2 point) {
        // Measured from the box shrunk by the corner radius, which is taken off again at the end;
        // this is what rounds the corners. For a box from 0 to 10 with radius 2, the point (-1, 5)
        // gives x = 3, y = -3 and the distance 3 - 2 = 1.
        const float x = std::max(low.x - point.x, point.x - high.x) + corner_radius;
        const float y = std::max(low.y - point.y, point.y - high.y) + corner_radius;
        const float outside = length(Vec2{std::max(x, 0.0f), std::max(y, 0.0f)});
        // The middle term counts only inside the shrunk box, where the outside length is 0.
        return outside + std::min(std::max(x, y), 0.0f) - corner_radius;
    };
    draw(distance, colour);
}

}  // namespace trov::sample
