/*
 * Builds the icons in fixed pixel coordinates on a square canvas of kSize, so another kSize would
 * not scale them. Most start from a filled card, the others from an empty canvas, and shapes are
 * then laid on from back to front. Triangles and stars go through two helpers that modify the
 * Picture passed in and take a colour already packed by rgb().
 */
#include "sample/menu/card_icons.h"

#include <cmath>
#include <numbers>

namespace trov::sample::card_icons {
namespace {

// These are bare RGB values without alpha, so they pass through rgb() before they reach a drawing
// call.
constexpr std::uint32_t kCardBody = 0x1F3B66;
constexpr std::uint32_t kCardEdge = 0x6D93CC;
constexpr std::uint32_t kAmber = 0xFFB020;
constexpr std::uint32_t kPale = 0xE8EEF7;
constexpr std::uint32_t kRed = 0xE0483A;

/// A rounded card, the base of most icons.
Picture card(std::uint32_t body, std::uint32_t edge) {
    Picture picture(kSize, kSize, 0);
    // The edge colour fills the larger box and the body covers all but two pixels of it, so the
    // order makes the border.
    picture.draw_box({6, 4}, {58, 60}, 7, rgb(edge));
    picture.draw_box({8, 6}, {56, 58}, 6, rgb(body));
    return picture;
}

// The corners must run clockwise as seen on screen, where y grows downwards. In the reverse order
// no point is inside all three edges, and nothing is filled.
void draw_triangle(Picture& picture, Vec2 a, Vec2 b, Vec2 c, std::uint32_t colour) {
    const auto edge = [](Vec2 p, Vec2 from, Vec2 to) {
        const Vec2 along = to - from;
        // The normal points out of the triangle. For the edge (42, 38) to (22, 38) it is (0, 1),
        // so the point (32, 34) gets -4, four pixels inside. The floor on the length avoids a
        // division by zero when two corners coincide.
        const Vec2 normal = Vec2{along.y, -along.x} / std::max(length(along), 1e-6f);
        return dot(p - from, normal);
    };
    picture.draw(
        [&](Vec2 p) {
            // A point is inside only when it is behind all three edges, so the largest distance
            // decides.
            return std::max({edge(p, a, b), edge(p, b, c), edge(p, c, a)});
        },
        colour);
}

void draw_star(Picture& picture, Vec2 centre, float radius, std::uint32_t colour) {
    for (int i = 0; i < 5; ++i) {
        // Starting at minus a quarter turn puts the first tip at the top, and the others follow 72
        // degrees apart.
        const float angle =
            static_cast<float>(-std::numbers::pi / 2 + i * 2 * std::numbers::pi / 5);
        const Vec2 tip = centre + Vec2{std::cos(angle), std::sin(angle)} * radius;
        const Vec2 left =
            centre + Vec2{std::cos(angle - 0.9f), std::sin(angle - 0.9f)} * (radius * 0.38f);
        const Vec2 right =
            centre + Vec2{std::cos(angle + 0.9f), std::sin(angle + 0.9f)} * (radius * 0.38f);
        draw_triangle(picture, tip, right, left, colour);
    }
    // The points' bases pass about 0.24 of the radius from the centre and leave the middle open;
    // this disc fills it.
    picture.draw_disc(centre, radius * 0.4f, colour);
}

}  // namespace

Picture game() {
    Picture picture = card(kCardBody, kCardEdge);
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 4; ++column) {
            const bool light = (row + column) % 2 == 0;
            picture.fill_rect(16 + column * 8, 14 + row * 8, 8, 8, rgb(light ? kPale : 0x0B1324));
        }
    }
    picture.draw_line({16, 14}, {16, 50}, 2, rgb(kPale));
    // Drawn after the pole, so the bar covers its foot.
    picture.fill_rect(14, 46, 36, 6, rgb(kAmber));
    return picture;
}

Picture setting() {
    Picture picture = card(0x1E4A4A, 0x5FB8B0);
    const Vec2 centre = {32, 32};
    for (int i = 0; i < 8; ++i) {
        const float angle = static_cast<float>(i * std::numbers::pi / 4);
        const Vec2 out = centre + Vec2{std::cos(angle), std::sin(angle)} * 17;
        picture.draw_line(centre, out, 7, rgb(kPale));
    }
    picture.draw_disc(centre, 13, rgb(kPale));
    // The hole is painted in the card's body colour, not cut out, so it must change together with
    // the colour given to card().
    picture.draw_disc(centre, 5, rgb(0x1E4A4A));
    return picture;
}

Picture fresh() {
    Picture picture(kSize, kSize, 0);
    for (int i = 0; i < 6; ++i) {
        // Dashes start at 10, 18 and so on to 50, four pixels long with gaps of four. The last
        // ends at 54, which centres the row on 32.
        const float from = 10 + i * 8.0f;
        picture.draw_line({from, 6}, {from + 4, 6}, 2, rgb(kCardEdge));
        picture.draw_line({from, 58}, {from + 4, 58}, 2, rgb(kCardEdge));
        picture.draw_line({6, from}, {6, from + 4}, 2, rgb(kCardEdge));
        picture.draw_line({58, from}, {58, from + 4}, 2, rgb(kCardEdge));
    }
    picture.draw_line({32, 20}, {32, 44}, 5, rgb(kAmber));
    picture.draw_line({20, 32}, {44, 32}, 5, rgb(kAmber));
    return picture;
}

Picture file() {
    Picture picture(kSize, kSize, 0);
    picture.draw_box({8, 14}, {30, 22}, 3, rgb(0xC98A1A));
    picture.draw_box({8, 18}, {56, 54}, 4, rgb(kAmber));
    draw_triangle(picture, {32, 26}, {42, 38}, {22, 38}, rgb(0x3A2A08));
    // The stem starts one pixel above the arrowhead's base at y = 38, so no seam shows between
    // them.
    picture.fill_rect(29, 37, 6, 10, rgb(0x3A2A08));
    return picture;
}

Picture damaged() {
    Picture picture = card(0x3A3F48, 0x7D848F);
    picture.draw_line({18, 18}, {46, 46}, 6, rgb(kRed));
    picture.draw_line({46, 18}, {18, 46}, 6, rgb(kRed));
    return picture;
}

Picture blank() {
    Picture picture(kSize, kSize, 0);
    picture.draw_box({6, 4}, {58, 60}, 7, rgb(0x3A5683, 90));
    picture.draw_box({8, 6}, {56, 58}, 6, rgb(0x0B1324, 120));
    return picture;
}

Picture cursor() {
    Picture picture(kSize, kSize, 0);
    picture.draw_box({1, 1}, {63, 63}, 9, rgb(kAmber));
    picture.draw_box({6, 6}, {58, 58}, 6, rgb(kAmber, 60));
    return picture;
}

Picture replay() {
    Picture picture = card(0x24204A, 0x8A7FD6);
    for (int i = 0; i < 5; ++i) {
        // Five holes start at x = 12, 21, 30, 39 and 48; both rows stay three pixels clear of the
        // card body's edge.
        picture.fill_rect(12 + i * 9, 9, 5, 4, rgb(kPale));
        picture.fill_rect(12 + i * 9, 51, 5, 4, rgb(kPale));
    }
    draw_triangle(picture, {25, 20}, {45, 32}, {25, 44}, rgb(kPale));
    return picture;
}

Picture licence() {
    Picture picture(kSize, kSize, 0);
    picture.draw_disc({32, 30}, 24, rgb(0xC98A1A));
    picture.draw_disc({32, 30}, 20, rgb(kAmber));
    draw_triangle(picture, {18, 46}, {26, 62}, {30, 48}, rgb(kRed));
    draw_triangle(picture, {46, 46}, {38, 62}, {34, 48}, rgb(kRed));
    draw_star(picture, {32, 30}, 13, rgb(0xFFF3C4));
    return picture;
}

Picture best() {
    Picture picture = card(0x3B2A10, kAmber);
    draw_star(picture, {32, 20}, 10, rgb(kAmber));
    // The star's lowest tips end near y = 28, so the play mark starting at 32 stays clear of it.
    draw_triangle(picture, {25, 32}, {43, 42}, {25, 52}, rgb(kPale));
    return picture;
}

}  // namespace trov::sample::card_icons
