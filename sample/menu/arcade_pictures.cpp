/*
 * Paints small pictures at the pixel size the caller asks for, in functions that share no state
 * and return a finished Picture. Backgrounds and the arrow come from Picture::paint, whose lambda
 * turns a uv position into a colour. The rest start transparent and stack shapes given in pixels,
 * so a later shape covers an earlier one.
 */
#include "sample/menu/arcade_pictures.h"

#include <algorithm>
#include <cmath>

namespace trov::sample::arcade_art {

Picture course_preview(std::uint32_t ground, std::uint32_t road, std::uint32_t sky, int width,
                       int height) {
    Picture picture = Picture::paint(width, height, [&](Vec2 uv) {
        if (uv.y < 0.35f) {
            return mix_colours(shade(sky, 1.2f), sky, uv.y / 0.35f);
        }
        const float noise = tiling_noise(uv, 6, 2, 7);
        return shade(ground, 0.8f + 0.4f * noise);
    });
    const float w = static_cast<float>(width);
    const float h = static_cast<float>(height);
    const Vec2 points[] = {{0.1f * w, h},
                           {0.35f * w, 0.7f * h},
                           {0.7f * w, 0.55f * h},
                           {0.55f * w, 0.4f * h},
                           {0.8f * w, 0.35f * h}};
    for (std::size_t i = 0; i + 1 < std::size(points); ++i) {
        // The road narrows towards the horizon: for h = 100 the four segments are 12, 10.2, 8.4
        // and 6.6 thick. The last point lies at 0.35 h, where the sky ends.
        const float thickness = 0.12f * h * (1 - 0.15f * static_cast<float>(i));
        picture.draw_line(points[i], points[i + 1], thickness, road);
        picture.draw_line(points[i], points[i + 1], 1.5f, rgb(0xE8E8E0, 160));
    }
    return picture;
}

Picture car_side(std::uint32_t paint, int width, int height) {
    Picture picture(width, height, rgb(0, 0));
    const float w = static_cast<float>(width);
    const float h = static_cast<float>(height);
    picture.draw_box({0.04f * w, 0.42f * h}, {0.96f * w, 0.74f * h}, 0.08f * h, paint);
    picture.draw_box({0.26f * w, 0.2f * h}, {0.7f * w, 0.5f * h}, 0.12f * h, shade(paint, 0.85f));
    picture.draw_box({0.31f * w, 0.25f * h}, {0.65f * w, 0.44f * h}, 0.06f * h, rgb(0x9CC0E0, 230));
    // The wheels are centred on the body's lower edge, so they must be drawn after it. Their
    // radius depends on the height alone, which keeps them round at any width.
    for (const float x : {0.24f, 0.78f}) {
        picture.draw_disc({x * w, 0.74f * h}, 0.14f * h, rgb(0x16181C));
        picture.draw_disc({x * w, 0.74f * h}, 0.07f * h, rgb(0xB8BCC4));
    }
    return picture;
}

Picture showroom(int size) {
    constexpr float kHorizon = 0.55f;
    return Picture::paint(size, size, [](Vec2 uv) {
        if (uv.y > kHorizon) {
            return mix_colours(rgb(0x505458), rgb(0x1C1D20), (uv.y - kHorizon) / (1 - kHorizon));
        }
        // The fraction of uv.x * 4 restarts every quarter of the width, which gives four lamps.
        const bool lamp = uv.y < 0.25f && std::fmod(uv.x * 4, 1.0f) < 0.35f;
        return lamp ? rgb(0xFFFCF0) : mix_colours(rgb(0x2A2C30), rgb(0xD8DCE0), uv.y / kHorizon);
    });
}

Picture badge(std::uint32_t colour, int width, int height) {
    Picture picture(width, height, rgb(0, 0));
    const float w = static_cast<float>(width);
    const float h = static_cast<float>(height);
    picture.draw_box({1, 1}, {w - 1, h - 1}, std::min(w, h) * 0.25f, shade(colour, 0.55f));
    picture.draw_box({3, 3}, {w - 3, h - 3}, std::min(w, h) * 0.2f, colour);
    return picture;
}

Picture arrow(int direction, std::uint32_t colour, int size) {
    const float s = static_cast<float>(size);
    return Picture::paint(size, size, [&](Vec2 uv) {
        // The sample position is turned, not the shape, so one right-pointing triangle serves all
        // directions. An unlisted direction also points right.
        Vec2 p = uv;
        if (direction == -1) {
            p.x = 1 - p.x;
        } else if (direction == 2) {
            p = {1 - uv.y, uv.x};
        } else if (direction == -2) {
            p = {uv.y, uv.x};
        }
        // A triangle pointing right: inside when x < 1 - 2|y - 0.5|.
        const float edge = (0.9f - 1.6f * std::abs(p.y - 0.5f)) - p.x;
        // edge * s is a distance in pixels, so coverage climbs from 0 to 1 over two pixels. The
        // tip is at x = 0.9 when y = 0.5; at y = 0 the side meets the cut at x = 0.1.
        const float coverage = std::clamp(edge * s * 0.5f + 0.5f, 0.0f, 1.0f);
        // The mask keeps the colour and clears its alpha, so a soft edge fades without changing
        // hue.
        return mix_colours(colour & rgb(0xFFFFFF, 0), colour, p.x > 0.1f ? coverage : 0);
    });
}

Picture cross(int size) {
    Picture picture(size, size, rgb(0, 0));
    const float s = static_cast<float>(size);
    picture.draw_line({0.15f * s, 0.15f * s}, {0.85f * s, 0.85f * s}, 0.14f * s, rgb(0xE02020));
    picture.draw_line({0.85f * s, 0.15f * s}, {0.15f * s, 0.85f * s}, 0.14f * s, rgb(0xE02020));
    return picture;
}

}  // namespace trov::sample::arcade_art
