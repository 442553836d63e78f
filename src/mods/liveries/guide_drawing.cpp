/*
 * Draws the flattened triangles of a model into a guide picture, and holds the sorting and the ini
 * text that both template builders finish with. draw_guide goes over the triangles twice, first
 * filling each in the colour of the side it faces, then outlining it. Both passes blend into the
 * same pixels, which hold red in the lowest byte and alpha in the highest. The caller sizes the
 * pixels to width times height beforehand, since nothing here resizes them.
 */
#include "mods/liveries/guide_drawing.h"

#include <algorithm>
#include <cmath>

namespace trov::race {
namespace {

// Not quite opaque, so a little of the fill shows through the line.
constexpr Color kEdge{255, 255, 255, 224};

/// Source over destination, in whole numbers.
void composite(std::uint32_t& pixel, Color source) {
    const std::uint32_t a_s = source.a;
    const std::uint32_t a_d = pixel >> 24;
    // What the source lets through of the old pixel's alpha, still scaled by 255. On an empty
    // pixel it is 0, and the source goes in unchanged.
    const std::uint32_t k = a_d * (255 - a_s);
    const std::uint32_t a_o = a_s + k / 255;
    // Both are fully transparent, and the channels below would divide by zero.
    if (a_o == 0) {
        return;
    }
    const auto channel = [&](std::uint32_t c_s, int shift) {
        const std::uint32_t c_d = (pixel >> shift) & 0xFF;
        return (c_s * a_s + (k * c_d) / 255) / a_o;
    };
    pixel =
        channel(source.r, 0) | channel(source.g, 8) << 8 | channel(source.b, 16) << 16 | a_o << 24;
}

// Gives the index into kGuideSide for the axis the normal leans to most: 0 and 1 for x below and
// above zero, 2 and 3 for y above and below, 4 and 5 for z below and above. A normal of (0.2,
// -0.9, 0.4) gives 3. Ties go to x, then to y, and a zero normal gives 0. The colour table has to
// keep this order.
std::size_t side_of(const GuideTriangle& triangle) {
    const float ax = std::abs(triangle.nx);
    const float ay = std::abs(triangle.ny);
    const float az = std::abs(triangle.nz);
    if (ax >= ay && ax >= az) {
        return triangle.nx > 0 ? 1 : 0;
    }
    if (ay >= az) {
        return triangle.ny > 0 ? 2 : 3;
    }
    return triangle.nz > 0 ? 5 : 4;
}

// Looks at the corners only, as side_of gives a valid index for any normal.
bool finite(const GuideTriangle& triangle) {
    for (int i = 0; i < 3; ++i) {
        if (!std::isfinite(triangle.x[i]) || !std::isfinite(triangle.y[i])) {
            return false;
        }
    }
    return true;
}

/// Only the part of an edge that can lie on the picture is stepped along, so a corner far off
/// the canvas costs no more than one across it.
void outline_edge(LiveryTemplate::Picture& guide, float x0, float y0, float x1, float y1) {
    const float dx = x1 - x0;
    const float dy = y1 - y0;
    float from = 0;
    float to = 1;
    // Narrows from..to, the fractions of the edge inside one border. A negative p means the edge
    // enters there, a positive one that it leaves, and zero that it runs alongside, where q tells
    // whether it is inside. With x from -100 to 300 on a width of 200, `from` becomes 99 / 400 and
    // `to` 300 / 400.
    const auto clip = [&](float p, float q) {
        if (p == 0) {
            return q >= 0;
        }
        const float r = q / p;
        if (p < 0) {
            from = std::max(from, r);
        } else {
            to = std::min(to, r);
        }
        return from <= to;
    };
    const auto w = static_cast<float>(guide.width);
    const auto h = static_cast<float>(guide.height);
    if (!clip(-dx, x0 + 1) || !clip(dx, w - x0) || !clip(-dy, y0 + 1) || !clip(dy, h - y0)) {
        return;
    }
    // Steps follow the longer axis of the kept part, so none exceeds a pixel and the line has no
    // gaps. Dividing by n + 1 also serves an edge of no length, where n is 0.
    const double n = std::ceil(std::max(std::abs(dx), std::abs(dy)) * (to - from));
    for (double t = 0; t <= n + 1; ++t) {
        const double f = from + (to - from) * (t / (n + 1));
        const double px = std::floor(x0 + dx * f);
        const double py = std::floor(y0 + dy * f);
        // The clipping leaves a margin of one pixel at the left and top and includes the far
        // borders, so each pixel is still checked before it is written.
        if (px >= 0 && px < w && py >= 0 && py < h) {
            composite(guide.pixels[static_cast<std::size_t>(py) * guide.width +
                                   static_cast<std::size_t>(px)],
                      kEdge);
        }
    }
}

}  // namespace

void fill_triangle(std::vector<std::uint32_t>& pixels, std::uint32_t width, std::uint32_t height,
                   const float x[3], const float y[3], Color colour) {
    // Twice the signed area. Dividing the edge values by it makes them positive inside for either
    // winding.
    const float a = (x[1] - x[0]) * (y[2] - y[0]) - (y[1] - y[0]) * (x[2] - x[0]);
    // Written as a negated test so that a NaN area is turned away too, along with triangles too
    // thin to divide by.
    if (!(std::abs(a) >= 1e-6f) || width == 0 || height == 0) {
        return;
    }
    const float low_y = std::min({y[0], y[1], y[2]});
    const float high_y = std::max({y[0], y[1], y[2]});
    const float low_x = std::min({x[0], x[1], x[2]});
    const float high_x = std::max({x[0], x[1], x[2]});
    // Clipped to the picture before the loop, so a huge triangle costs only the canvas.
    const double top = std::max(0.0, std::floor(static_cast<double>(low_y)));
    const double bottom =
        std::min(static_cast<double>(height) - 1, std::ceil(static_cast<double>(high_y)));
    const double left = std::max(0.0, std::floor(static_cast<double>(low_x)));
    const double right =
        std::min(static_cast<double>(width) - 1, std::ceil(static_cast<double>(high_x)));
    for (double row = top; row <= bottom; ++row) {
        for (double column = left; column <= right; ++column) {
            // The pixel's centre is tested. For corners (0,0), (4,0) and (0,4) the area value is
            // 16, and pixel (1,1) gives 0.375, 0.25 and 0.375, so it is filled.
            const float cx = static_cast<float>(column) + 0.5f;
            const float cy = static_cast<float>(row) + 0.5f;
            const float e0 = ((x[1] - x[0]) * (cy - y[0]) - (cx - x[0]) * (y[1] - y[0])) / a;
            const float e1 = ((x[2] - x[1]) * (cy - y[1]) - (cx - x[1]) * (y[2] - y[1])) / a;
            const float e2 = ((x[0] - x[2]) * (cy - y[2]) - (cx - x[2]) * (y[0] - y[2])) / a;
            if (e0 >= 0 && e1 >= 0 && e2 >= 0) {
                composite(pixels[static_cast<std::size_t>(row) * width +
                                 static_cast<std::size_t>(column)],
                          colour);
            }
        }
    }
}

void draw_guide(LiveryTemplate::Picture& guide, const std::vector<GuideTriangle>& triangles) {
    for (const GuideTriangle& triangle : triangles) {
        if (finite(triangle)) {
            fill_triangle(guide.pixels, guide.width, guide.height, triangle.x, triangle.y,
                          kGuideSide[side_of(triangle)]);
        }
    }
    // A second pass, so that no later fill covers the outline of an earlier triangle.
    for (const GuideTriangle& triangle : triangles) {
        if (!finite(triangle)) {
            continue;
        }
        for (int i = 0; i < 3; ++i) {
            const int j = (i + 1) % 3;
            outline_edge(guide, triangle.x[i], triangle.y[i], triangle.x[j], triangle.y[j]);
        }
    }
}

// false sorts before true, so body pictures come first. Both sorts are stable and a canvas and its
// guide carry the same flag, so the two lists still match index by index afterwards.
void body_first(LiveryTemplate& livery) {
    const auto by_body = [](const LiveryTemplate::Picture& picture) { return !picture.body; };
    std::ranges::stable_sort(livery.canvases, {}, by_body);
    std::ranges::stable_sort(livery.guides, {}, by_body);
}

// The colour line starts with a semicolon, so it stays a comment until the painter removes it.
std::string template_ini(const std::string& model, int paint) {
    return "[livery]\nname = My livery\nauthor = \nmodel = " + model +
           "\npaint = " + std::to_string(paint) + std::string(12, ' ') +
           "; the paint the pictures go over (they were made from it: keep it)\n"
           "; color = #1E3A8A     ; or a colour of your own under them\n";
}

}  // namespace trov::race
