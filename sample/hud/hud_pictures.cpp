/*
 * Draws the race HUD's images pixel by pixel and packs a course's outline into a map block. One
 * vector passes through three builders, for dials, signs and gauges, and each appends named
 * pictures to it. Lettering takes two paths: one blends a word onto a picture that already exists,
 * the other makes a picture of the word alone. Dial faces and their figures share one polar
 * mapping, so both follow the same pivot. The card and the map block stand apart from that list
 * and are built on request.
 */
#include "sample/hud/hud_pictures.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "core/bytes/byte_writer.h"
#include "core/text/strings.h"
#include "sample/kit/texture_set.h"
#include "sample/text/glyph.h"

namespace trov::sample {
namespace {

constexpr std::uint32_t kFace = rgb(0x101820, 230);
constexpr std::uint32_t kRim = rgb(0x8090A0);
constexpr std::uint32_t kFigure = rgb(0xE8EEF7);
constexpr std::uint32_t kRed = rgb(0xF03020);

/// A glyph's ink, recoloured.
Picture tinted(const Picture& ink, std::uint32_t colour) {
    Picture out = ink;
    for (std::uint32_t& pixel : out.pixels) {
        // The ink gives only its coverage and the colour replaces its RGB. The two alphas
        // multiply: ink at 128 under a colour at 230 gives 115.
        const std::uint32_t alpha = (pixel >> 24) * (colour >> 24) / 255;
        pixel = (colour & 0x00FFFFFF) | (alpha << 24);
    }
    return out;
}

/// Blends a word, centred on a point.
void write_word(Picture& picture, std::u32string_view word, float em, Vec2 centre,
                std::uint32_t colour, bool outline = false) {
    const Glyph glyph = typeset(Typeface::display, em, word);
    Picture ink = tinted(glyph.ink, colour);
    if (outline) {
        ink = outlined(ink);
    }
    const int x = static_cast<int>(std::lround(centre.x - ink.width / 2.0f));
    const int y = static_cast<int>(std::lround(centre.y - ink.height / 2.0f));
    // The ink goes onto an empty layer of the picture's own size, so that one index reaches the
    // same pixel in both below.
    Picture over(picture.width, picture.height, 0);
    over.paste(ink, x, y);
    for (std::size_t i = 0; i < picture.pixels.size(); ++i) {
        const float a = (over.pixels[i] >> 24) / 255.0f;
        if (a > 0) {
            // The ink's alpha is already the weight `a`, so its colour goes in as opaque;
            // otherwise the alpha would count twice.
            picture.pixels[i] = mix_colours(picture.pixels[i], over.pixels[i] | 0xFF000000, a);
            // Keeping the larger alpha means that lettering never thins the face under it, and
            // that on an empty pixel it keeps its own alpha.
            const std::uint32_t alpha = std::max(picture.pixels[i] >> 24, over.pixels[i] >> 24);
            picture.pixels[i] = (picture.pixels[i] & 0x00FFFFFF) | (alpha << 24);
        }
    }
}

struct DialShape {
    int width, height;
    float pivot_dx, pivot_dy;  ///< From the centre.
    float radius;
    float start, end;  ///< Degrees from straight down, clockwise.
};

Vec2 on_dial(const DialShape& shape, float degrees, float fraction) {
    // Adding 90 turns "from straight down" into an angle for a picture whose y grows downwards. At
    // 0 degrees the cosine is 0 and the sine 1, a point right below the pivot; at 90 the point
    // lies to its left, which is clockwise on screen. A `fraction` of 0 gives the pivot itself, 1
    // the full radius.
    const float a = (degrees + 90) * std::numbers::pi_v<float> / 180;
    const Vec2 pivot = {shape.width / 2.0f + shape.pivot_dx, shape.height / 2.0f + shape.pivot_dy};
    return {pivot.x + std::cos(a) * shape.radius * fraction,
            pivot.y + std::sin(a) * shape.radius * fraction};
}

/// A dark face with a rim and figures at each whole `label_step` up to `max`.
Picture dial(const DialShape& shape, float max, float label_step, float divisor, float red_from) {
    Picture picture(shape.width, shape.height, 0);
    const Vec2 pivot = on_dial(shape, 0, 0);
    picture.draw_disc(pivot, shape.radius * 1.04f, kFace);
    picture.draw_ring(pivot, shape.radius * 1.04f, 2, kRim);
    picture.draw_disc(pivot, 4, kRim);
    const float em = std::max(9.0f, shape.radius * 0.2f);
    // The small slack keeps the last figure if repeated adding drifts above `max`. A step that
    // doesn't divide `max` ends below it: 13000 in steps of 2000 stops at 12000.
    for (float value = 0; value <= max + 0.01f; value += label_step) {
        // The value's share of `max` is taken of the sweep. On the in-car dial 4000 of 8000 gives
        // 72.5 + 0.5 * 215 = 180, straight up.
        const float degrees = shape.start + value / max * (shape.end - shape.start);
        const int figure = static_cast<int>(std::lround(value / divisor));
        std::u32string word;
        for (const char c : std::to_string(figure)) {
            word.push_back(static_cast<char32_t>(c));
        }
        // A `red_from` of 0 means no red figures. With a `max` of 8000 the rev dials pass 6500, so
        // 7 and 8 are red.
        const std::uint32_t colour = red_from > 0 && value >= red_from ? kRed : kFigure;
        write_word(picture, word, em, on_dial(shape, degrees, 0.74f), colour);
    }
    return picture;
}

constexpr DialShape kInCarDial = {170, 110, 0, 23, 75, 72.5f, 287.5f};
constexpr DialShape kChaseDial = {160, 140, 3, 4, 73, 29.85f, 238.34f};
// The negative start lies to the right of straight down, and the sweep runs clockwise from there
// past the top.
constexpr DialShape kBoostDial = {72, 64, 0, 0, 32, -45, 200.32f};

void add_dials(std::vector<NamedPicture>& all) {
    for (const int n : {6, 7, 8, 9, 10, 11, 12, 18}) {
        // The name keeps `n` while the face uses `scale`, so rev_18 is drawn to 13000, with
        // figures 0 to 12 in twos.
        const int scale = n == 18 ? 13 : n;
        const float max = scale * 1000.0f;
        const float step = scale >= 13 ? 2000 : 1000;
        const float red = max - 1500;
        all.push_back({strprintf("rev_%02d", n), dial(kInCarDial, max, step, 1000, red)});
        all.push_back({strprintf("revb_%02d", n), dial(kChaseDial, max, step, 1000, red)});
    }
    const std::pair<const char*, float> speeds[] = {{"speed_180km", 160}, {"speed_240km", 240},
                                                    {"speed_320km", 320}, {"speed_120mp", 100},
                                                    {"speed_160mp", 150}, {"speed_200mp", 200}};
    for (const auto& [name, max] : speeds) {
        // Here `max` alone sets the face, whatever number the name holds. A face to 150 steps by
        // 20 and so ends at 140.
        all.push_back({name, dial(kInCarDial, max, max <= 200 ? 20 : 40, 1, 0)});
    }
    all.push_back({"boost", dial(kBoostDial, 2, 1, 1, 0)});
}

/// White becomes the colour; the dark rim stays dark.
Picture multiplied(Picture picture, std::uint32_t colour) {
    for (std::uint32_t& pixel : picture.pixels) {
        std::uint32_t out = pixel & 0xFF000000;
        // Only the three colour channels are scaled; the pixel keeps its alpha, and the alpha of
        // `colour` is ignored.
        for (int shift = 0; shift < 24; shift += 8) {
            const std::uint32_t channel =
                ((pixel >> shift) & 0xFF) * ((colour >> shift) & 0xFF) / 255;
            out |= channel << shift;
        }
        pixel = out;
    }
    return picture;
}

Picture word_picture(std::u32string_view word, float em, std::uint32_t colour) {
    const Glyph glyph = typeset(Typeface::display, em, word);
    // The outline must exist before the colouring, and the colouring must multiply: a flat tint
    // would give rim and letter the same colour.
    return multiplied(outlined(glyph.ink), colour);
}

void add_signs(std::vector<NamedPicture>& all) {
    all.push_back({"count1", word_picture(U"1", 96, rgb(0xFFB020))});
    all.push_back({"count2", word_picture(U"2", 96, rgb(0xFFB020))});
    all.push_back({"count3", word_picture(U"3", 96, rgb(0xFFB020))});
    all.push_back({"start", word_picture(U"GO!", 88, rgb(0x60E040))});
    all.push_back({"finish", word_picture(U"FINISH", 64, rgb(0xF0F4FA))});

    const std::pair<const char*, std::uint32_t> marks[] = {
        {"mark_1st", rgb(0xFFD700)}, {"mark_2nd", rgb(0xD8E0E8)}, {"mark_3rd", rgb(0xD0966E)}};
    for (const auto& [name, colour] : marks) {
        Picture mark(20, 20, 0);
        mark.draw_disc({10, 10}, 8.5f, colour);
        mark.draw_ring({10, 10}, 8.5f, 1.2f, rgb(0x302010));
        all.push_back({name, mark});
    }
    Picture opponent(8, 8, 0);
    opponent.draw_disc({4, 4}, 3.4f, rgb(0x40A0FF));
    all.push_back({"ecar_dot", opponent});
    Picture player(8, 8, 0);
    player.draw_disc({4, 4}, 3.6f, rgb(0xFFD020));
    player.draw_ring({4, 4}, 3.6f, 1, rgb(0x000000));
    all.push_back({"1pcar_dot", player});

    Picture logo(128, 28, 0);
    logo.draw_box({0, 0}, {128, 28}, 6, rgb(0x101820, 200));
    // The mark shows in every replay, the disc's demos as well: the game's name alone.
    write_word(logo, U"TROVALE", 20, {64, 14}, rgb(0xFFB020));
    all.push_back({"zv_logo_mini", logo});
}

/// The car from above. Each wheel has its own alpha, 10 to 40, by which the HUD finds it; the body
/// outline has 90 and more. No edge is smoothed, so no other pixel takes those values.
Picture tyre_picture() {
    Picture picture(40, 64, 0);
    const std::uint32_t body = rgb(0x202020, 220);
    picture.fill_rect(8, 4, 24, 2, body);
    picture.fill_rect(8, 58, 24, 2, body);
    picture.fill_rect(8, 4, 2, 56, body);
    picture.fill_rect(30, 4, 2, 56, body);
    picture.fill_rect(10, 22, 20, 2, body);
    // In the same order as `alphas`: top left, top right, bottom left, bottom right. The wheels
    // cover columns 1 to 7 and 32 to 38 and the body 8 to 31, so neither overwrites the other's
    // alpha.
    const int wheels[4][2] = {{1, 8}, {32, 8}, {1, 42}, {32, 42}};
    const std::uint8_t alphas[4] = {10, 20, 30, 40};
    for (int k = 0; k < 4; ++k) {
        picture.fill_rect(wheels[k][0], wheels[k][1], 7, 14, rgb(0xFFFFFF, alphas[k]));
    }
    return picture;
}

void add_gauges(std::vector<NamedPicture>& all) {
    all.push_back({"tire_gage", tyre_picture()});

    Picture mini(48, 18, 0);
    for (int x = 0; x < 48; ++x) {
        const float t = x / 47.0f;
        // Squaring `t` holds the green longer: halfway along, the colour is only a quarter of the
        // way to red.
        const std::uint32_t colour = mix_colours(rgb(0x40D040), rgb(0xF03020), t * t);
        // Every fourth column stays empty, which cuts the ramp into bars three pixels wide.
        // Heights grow from 3 at the left to 16 at the last drawn column, all standing on the
        // bottom edge.
        if (x % 4 != 3) {
            mini.fill_rect(x, 18 - 3 - static_cast<int>(t * 14), 1, 3 + static_cast<int>(t * 14),
                           colour);
        }
    }
    all.push_back({"meter_mini", mini});

    // The HUD turns it about the point 43 units below its top, where the hub is; the mark above
    // the rim shows straight ahead.
    Picture wheel(56, 68, 0);
    const Vec2 hub = {28, 43};
    wheel.draw_ring(hub, 20, 5, rgb(0xD0D0D0));
    wheel.draw_line({8, 43}, {48, 43}, 4, rgb(0xD0D0D0));
    wheel.draw_line(hub, {28, 63}, 4, rgb(0xD0D0D0));
    wheel.draw_disc(hub, 6, rgb(0x404448));
    wheel.fill_rect(26, 20, 4, 5, rgb(0xFFB020));
    all.push_back({"steering", wheel});

    for (const char* name : {"brake_gage", "accel_gage"}) {
        Picture gauge(10, 60, 0);
        const std::uint32_t edge = rgb(0xE0E4EA);
        gauge.fill_rect(0, 0, 10, 1, edge);
        gauge.fill_rect(0, 59, 10, 1, edge);
        gauge.fill_rect(0, 0, 1, 60, edge);
        gauge.fill_rect(9, 0, 1, 60, edge);
        // Ticks fall at 12, 24, 36 and 48, splitting the gauge into fifths; the inside stays
        // transparent.
        for (int y = 12; y < 59; y += 12) {
            gauge.fill_rect(1, y, 3, 1, edge);
        }
        all.push_back({name, gauge});
    }
}

}  // namespace

std::vector<NamedPicture> hud_pictures() {
    std::vector<NamedPicture> all;
    add_dials(all);
    add_signs(all);
    add_gauges(all);
    return all;
}

Picture titled_card(int width, int height, std::u32string_view title) {
    Picture card(width, height, rgb(0x3A5683, 240));
    // The card starts filled with the edge colour, and this inset leaves one pixel of it showing
    // all round.
    card.fill_rect(1, 1, width - 2, height - 2, rgb(0x0B1324, 235));
    write_word(card, title, 22, {width / 2.0f, 22}, rgb(0xE8EEF7));
    card.fill_rect(16, 40, width - 32, 2, rgb(0xFFB020));
    return card;
}

Bytes course_map_block(const std::vector<Vec2>& line) {
    constexpr int kSide = 128;
    constexpr float kRoom = 112;
    // `line` must hold at least one point, as the bounds start from the first.
    Vec2 low = line.front();
    Vec2 high = line.front();
    for (const Vec2 point : line) {
        low = {std::min(low.x, point.x), std::min(low.y, point.y)};
        high = {std::max(high.x, point.x), std::max(high.y, point.y)};
    }
    const Vec2 centre = (low + high) * 0.5f;
    // The longer side fills 112 of the 128 pixels, leaving 8 at each end: a course 560 by 280 gets
    // a scale of 0.2 and covers 112 by 56. The floor of 1 avoids dividing by zero when all points
    // coincide.
    const float scale = kRoom / std::max({high.x - low.x, high.y - low.y, 1.0f});
    auto to_map = [&](Vec2 point) {
        return Vec2{(point.x - centre.x) * scale + kSide / 2.0f,
                    (point.y - centre.y) * scale + kSide / 2.0f};
    };
    Picture map(kSide, kSide, 0);
    // The whole dark, wider loop is drawn before the light one. Doing both segment by segment
    // would let a later dark stroke cover the light line at joints and crossings.
    for (const std::uint32_t colour : {rgb(0x000000, 160), rgb(0xE8EEF7, 230)}) {
        const float width = colour == rgb(0x000000, 160) ? 5.0f : 2.6f;
        for (std::size_t i = 0; i < line.size(); ++i) {
            // The modulo joins the last point to the first and closes the loop.
            map.draw_line(to_map(line[i]), to_map(line[(i + 1) % line.size()]), width, colour);
        }
    }
    map.draw_disc(to_map(line.front()), 3, rgb(0xF03020));

    ByteWriter out;
    out.text("ZVCM");
    out.pad_to(24, 0);
    // These are the same centre and scale that `to_map` used, so a reader can place a ground point
    // on the picture: subtract the centre, multiply by the scale, add 64.
    out.f32(centre.x);
    out.f32(centre.y);
    out.f32(scale);
    out.f32(0);  // rotation, degrees
    // Equals the offset at which the texture set begins, so this value and the padding below must
    // change together.
    out.u32(48);
    out.pad_to(48, 0);
    out.bytes(texture_set_of({map}));
    return out.take();
}

}  // namespace trov::sample
