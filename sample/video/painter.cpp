/*
 * Paints the sample movies and stills as simple shapes computed from the time alone, so a frame
 * can be painted without the ones before it. Each painter makes a fresh RGB canvas of the frame's
 * size, draws from back to front and converts the result into the frame's planes at the end. The
 * frame must arrive with its planes sized, as blank_frame() makes them. Positions are mostly
 * fractions of the canvas, which lets the same scene fit both television formats.
 */
#include "sample/video/painter.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace trov::sample {
namespace {

constexpr double kPi = 3.14159265358979323846;

struct Rgb {
    float r = 0;
    float g = 0;
    float b = 0;
};

// The clamp lets callers pass amounts beyond the range: a fade that has reached 1.5 simply stays
// at `b`.
Rgb mix(Rgb a, Rgb b, double amount) {
    const auto f = static_cast<float>(std::clamp(amount, 0.0, 1.0));
    return {a.r + (b.r - a.r) * f, a.g + (b.g - a.g) * f, a.b + (b.b - a.b) * f};
}

/// RGB pixels, converted to limited-range YCbCr 4:2:0 at the end.
class Canvas {
public:
    Canvas(int width, int height)
        : width(width), height(height), pixels(static_cast<std::size_t>(width) * height) {}

    // Does no bounds check; the drawing functions clip their loops first.
    Rgb& at(int x, int y) { return pixels[static_cast<std::size_t>(y) * width + x]; }

    // Tests pixel centres, hence the 0.5. The box is clipped to the canvas, and a disc wholly
    // outside leaves an empty loop: at cx = -50 with radius 10, x runs from 0 to -39.
    void disc(double cx, double cy, double radius, Rgb colour) {
        const int x0 = std::max(0, static_cast<int>(cx - radius));
        const int x1 = std::min(width - 1, static_cast<int>(cx + radius + 1));
        const int y0 = std::max(0, static_cast<int>(cy - radius));
        const int y1 = std::min(height - 1, static_cast<int>(cy + radius + 1));
        for (int y = y0; y <= y1; ++y) {
            for (int x = x0; x <= x1; ++x) {
                const double dx = x + 0.5 - cx;
                const double dy = y + 0.5 - cy;
                if (dx * dx + dy * dy <= radius * radius) {
                    at(x, y) = colour;
                }
            }
        }
    }

    // The right and bottom edges are excluded after truncation, so rectangles that share an edge
    // neither overlap nor leave a gap. With alpha below 1 an overlap would be blended twice and
    // show.
    void rect(double x0, double y0, double x1, double y1, Rgb colour, double alpha = 1.0) {
        for (int y = std::max(0, static_cast<int>(y0)); y < std::min(height, static_cast<int>(y1));
             ++y) {
            for (int x = std::max(0, static_cast<int>(x0));
                 x < std::min(width, static_cast<int>(x1)); ++x) {
                at(x, y) = mix(at(x, y), colour, alpha);
            }
        }
    }

    // White gives 16 + 65.481 + 128.553 + 24.966 = 235 in Y, and greys give 128 in both chroma
    // planes. Rows are packed without padding, so the planes must have exactly the canvas's
    // dimensions.
    void to_frame(video::Frame& frame) const {
        const int chroma_width = (width + 1) / 2;
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                const Rgb& p = pixels[static_cast<std::size_t>(y) * width + x];
                frame.y[static_cast<std::size_t>(y) * width + x] =
                    byte(16.0 + 65.481 * p.r + 128.553 * p.g + 24.966 * p.b);
            }
        }
        for (int cy = 0; cy < (height + 1) / 2; ++cy) {
            for (int cx = 0; cx < chroma_width; ++cx) {
                const Rgb p = average(cx * 2, cy * 2);
                const std::size_t at = static_cast<std::size_t>(cy) * chroma_width + cx;
                frame.cb[at] = byte(128.0 - 37.797 * p.r - 74.203 * p.g + 112.0 * p.b);
                frame.cr[at] = byte(128.0 + 112.0 * p.r - 93.786 * p.g - 18.214 * p.b);
            }
        }
    }

    int width;
    int height;

private:
    static std::uint8_t byte(double value) {
        return static_cast<std::uint8_t>(std::clamp(std::lround(value), 0L, 255L));
    }

    // The mean of a 2x2 group. At an odd edge the last column or row counts twice: with a width of
    // 5, the third chroma sample reads column 4 for both columns.
    Rgb average(int x, int y) const {
        Rgb sum;
        for (const auto& [dx, dy] : {std::pair{0, 0}, {1, 0}, {0, 1}, {1, 1}}) {
            const Rgb& p = pixels[static_cast<std::size_t>(std::min(y + dy, height - 1)) * width +
                                  std::min(x + dx, width - 1)];
            sum = {sum.r + p.r / 4, sum.g + p.g / 4, sum.b + p.b / 4};
        }
        return sum;
    }

    std::vector<Rgb> pixels;
};

void sky(Canvas& c, double dusk) {
    const Rgb top = mix({0.22f, 0.16f, 0.45f}, {0.05f, 0.04f, 0.16f}, dusk);
    const Rgb horizon = mix({1.0f, 0.62f, 0.30f}, {0.75f, 0.30f, 0.25f}, dusk);
    for (int y = 0; y < c.height; ++y) {
        // The gradient ends at 65% of the height; below that mix() holds the horizon colour.
        const Rgb colour = mix(top, horizon, static_cast<double>(y) / (c.height * 0.65));
        for (int x = 0; x < c.width; ++x) {
            c.at(x, y) = colour;
        }
    }
}

// Heights are fractions from the top, so a larger `base` lies lower. With base 0.60 and swings of
// 0.05 and 0.03 the ridge stays between 0.52 and 0.68. The colour fills down to the bottom edge,
// so nearer hills must be drawn later.
void hill(Canvas& c, double base, double a, double fa, double b, double fb, Rgb colour) {
    for (int x = 0; x < c.width; ++x) {
        const double u = static_cast<double>(x) / c.width;
        const double top = (base + a * std::sin(fa * u + 1.0) + b * std::sin(fb * u)) * c.height;
        for (int y = std::max(0, static_cast<int>(top)); y < c.height; ++y) {
            c.at(x, y) = colour;
        }
    }
}

void road(Canvas& c, double t) {
    const double top = c.height * 0.80;
    const double bottom = c.height * 0.92;
    c.rect(0, top, c.width, bottom, {0.16f, 0.15f, 0.18f});
    const double dash = c.width / 8.0;
    // Dashes move 40 pixels a second and the pattern repeats after one spacing: 80 pixels, or 2
    // seconds, at a width of 640. Starting one spacing to the left keeps the edge filled.
    const double shift = std::fmod(t * 40.0, dash);
    for (double x = -dash + shift; x < c.width; x += dash) {
        c.rect(x, (top + bottom) / 2 - 1.5, x + dash / 2, (top + bottom) / 2 + 1.5,
               {0.9f, 0.88f, 0.8f});
    }
}

// `x` is the left end of the car and may lie off the canvas, as the shapes are clipped. The window
// goes over the cabin and the wheels over the body, so the order matters.
void car(Canvas& c, double x, Rgb body) {
    const double ground = c.height * 0.86;
    const double length = c.width * 0.16;
    const double h = c.height * 0.05;
    c.rect(x, ground - h, x + length, ground - h * 0.2, body);
    c.rect(x + length * 0.25, ground - h * 1.7, x + length * 0.7, ground - h, body);
    c.rect(x + length * 0.3, ground - h * 1.55, x + length * 0.65, ground - h * 1.05,
           {0.55f, 0.7f, 0.85f});
    for (const double wheel : {0.2, 0.8}) {
        c.disc(x + length * wheel, ground - h * 0.15, h * 0.45, {0.05f, 0.05f, 0.05f});
    }
}

void title_card(Canvas& c, double alpha) {
    // Twenty square cells span the width, 32 pixels each at 640; the heights below count in cells
    // too.
    const double cell = c.width / 20.0;
    const double top = c.height * 0.30;
    for (int row = 0; row < 2; ++row) {
        for (int column = 0; column < 20; ++column) {
            const Rgb colour = (row + column) % 2 == 0 ? Rgb{0.95f, 0.95f, 0.95f} : Rgb{};
            c.rect(column * cell, top + row * cell, (column + 1) * cell, top + (row + 1) * cell,
                   colour, alpha);
        }
    }
    c.rect(c.width * 0.2, top + 2.4 * cell, c.width * 0.8, top + 4.4 * cell, {0.85f, 0.15f, 0.12f},
           alpha);
    c.rect(c.width * 0.25, top + 3.1 * cell, c.width * 0.75, top + 3.7 * cell, {0.98f, 0.85f, 0.3f},
           alpha);
}

// fmod keeps the sign of its first argument, so negative results are lifted: wrap(-10, 160) is
// 150. The period must be positive.
double wrap(double value, double period) {
    const double r = std::fmod(value, period);
    return r < 0 ? r + period : r;
}

// Back to front: the sun sinks by 2% of the height a second and is covered by the hills drawn
// after it.
void landscape(Canvas& c, double t, double dusk) {
    sky(c, dusk);
    c.disc(c.width * 0.7, c.height * (0.5 + 0.02 * t), c.height * 0.08, {1.0f, 0.85f, 0.5f});
    hill(c, 0.60, 0.05, 6.0, 0.03, 13.0, {0.30f, 0.18f, 0.35f});
    hill(c, 0.70, 0.04, 4.0, 0.02, 9.0, {0.16f, 0.12f, 0.22f});
    road(c, t);
}

// Draws a closed outline, whose points are fractions of the canvas, as a row of discs up to
// `fraction` of the way round. Each edge gets eight steps whatever its length, so the marker
// crosses long edges faster. Ten points at fraction 0.5 give steps 0 to 40 of 80. The outline
// needs at least one point, as indices are taken modulo its size.
void draw_outline(Canvas& c, const Outline& outline, double fraction, Rgb colour) {
    const std::size_t steps = outline.size() * 8;
    const auto point = [&](double s) {
        // Position 1 wraps to 0, which closes the outline at its first point.
        const double where = wrap(s, 1.0) * outline.size();
        const std::size_t i = static_cast<std::size_t>(where) % outline.size();
        const std::size_t j = (i + 1) % outline.size();
        const double f = where - std::floor(where);
        const double x = outline[i].first + (outline[j].first - outline[i].first) * f;
        const double y = outline[i].second + (outline[j].second - outline[i].second) * f;
        return std::pair{c.width * x, c.height * y};
    };
    const std::size_t shown = static_cast<std::size_t>(fraction * steps);
    for (std::size_t step = 0; step <= std::min(shown, steps); ++step) {
        const auto [x, y] = point(static_cast<double>(step) / steps);
        c.disc(x, y, c.height * 0.012, colour);
    }
    const auto [x, y] = point(fraction);
    c.disc(x, y, c.height * 0.025, {0.95f, 0.2f, 0.15f});
}

void outline_background(Canvas& c) {
    for (int y = 0; y < c.height; ++y) {
        const Rgb colour = mix({0.12f, 0.32f, 0.16f}, {0.2f, 0.45f, 0.22f}, double(y) / c.height);
        for (int x = 0; x < c.width; ++x) {
            c.at(x, y) = colour;
        }
    }
}

}  // namespace

// Black in limited range: Y 16 and neutral chroma 128. Chroma sizes round up, as in
// Canvas::to_frame().
video::Frame blank_frame(int width, int height) {
    video::Frame frame;
    frame.width = width;
    frame.height = height;
    const std::size_t chroma = static_cast<std::size_t>((width + 1) / 2) * ((height + 1) / 2);
    frame.y.assign(static_cast<std::size_t>(width) * height, 16);
    frame.cb.assign(chroma, 128);
    frame.cr.assign(chroma, 128);
    return frame;
}

void paint_opening(double t, video::Frame& frame) {
    Canvas c(frame.width, frame.height);
    landscape(c, t, t / 8.0);
    // Both cars start beyond the left edge and have left on the right after about 4.2 seconds,
    // before the title card fades in between 5.5 and 6.5.
    car(c, -c.width * 0.2 + (t - 0.5) * c.width * 0.35, {0.85f, 0.12f, 0.10f});
    car(c, -c.width * 0.2 + (t - 1.5) * c.width * 0.45, {0.12f, 0.30f, 0.80f});
    if (t > 5.5) {
        title_card(c, (t - 5.5) / 1.0);
    }
    c.to_frame(frame);
}

void paint_ending(double t, video::Frame& frame) {
    Canvas c(frame.width, frame.height);
    landscape(c, t, 0.6 + t / 10.0);
    car(c, c.width * 0.1 + t * c.width * 0.25, {0.85f, 0.12f, 0.10f});
    // Starts where the road ends and covers the hill that reaches down to the bottom.
    c.rect(0, c.height * 0.92, c.width, c.height, {0.80f, 0.70f, 0.50f});  // the verge
    c.to_frame(frame);
}

Painter menu_loop(LoopTheme theme, double period) {
    return [theme, period](double t, video::Frame& frame) {
        Canvas c(frame.width, frame.height);
        const double stripe = static_cast<double>(c.width) / theme.stripes;
        // The bands travel one stripe width per period, so the picture at its end equals the one
        // at its start. Four stripes on 640 pixels are 160 wide; with a period of 2 seconds the
        // shift at 0.5 is 40.
        const double shift = wrap(t, period) / period * stripe;
        const Rgb base{theme.base[0], theme.base[1], theme.base[2]};
        const Rgb band{theme.stripe[0], theme.stripe[1], theme.stripe[2]};
        for (int y = 0; y < c.height; ++y) {
            const Rgb row_base = mix(base, Rgb{}, 0.4 * y / c.height);
            for (int x = 0; x < c.width; ++x) {
                // Adding 1.5 pixels per line slants the bands. The cosine has the same value at
                // both ends of a stripe, so no seam shows, and squaring it below narrows the
                // bright part.
                const double u = wrap(x + y * 1.5 - shift, stripe) / stripe;
                const double glow = 0.5 + 0.5 * std::cos(2 * kPi * u);
                c.at(x, y) = mix(row_base, band, glow * glow * 0.8);
            }
        }
        c.to_frame(frame);
    };
}

Painter course_movie(Outline outline, double period) {
    return [outline = std::move(outline), period](double t, video::Frame& frame) {
        Canvas c(frame.width, frame.height);
        outline_background(c);
        // After the period the fraction stays at 1: the outline is complete and the marker is back
        // at its start.
        draw_outline(c, outline, std::min(t / period, 1.0), {0.85f, 0.85f, 0.8f});
        c.to_frame(frame);
    };
}

void paint_course_still(const Outline& outline, video::Frame& frame) {
    Canvas c(frame.width, frame.height);
    sky(c, 0.0);
    c.rect(0, c.height * 0.42, c.width, c.height, {0.16f, 0.38f, 0.18f});
    draw_outline(c, outline, 1.0, {0.9f, 0.9f, 0.85f});
    c.to_frame(frame);
}

void paint_stacked_fields(const Painter& paint, double t, double later, video::Frame& frame) {
    video::Frame first = blank_frame(frame.width, frame.height);
    video::Frame second = blank_frame(frame.width, frame.height);
    paint(t, first);
    paint(t + later, second);
    const auto stack = [](const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b,
                          std::vector<std::uint8_t>& out, int width, int rows) {
        const int half = rows / 2;
        for (int i = 0; i < half; ++i) {
            std::memcpy(out.data() + static_cast<std::size_t>(i) * width,
                        a.data() + static_cast<std::size_t>(2 * i) * width, width);
            std::memcpy(out.data() + static_cast<std::size_t>(half + i) * width,
                        b.data() + static_cast<std::size_t>(2 * i + 1) * width, width);
        }
    };
    const int chroma_width = (frame.width + 1) / 2;
    const int chroma_rows = (frame.height + 1) / 2;
    stack(first.y, second.y, frame.y, frame.width, frame.height);
    stack(first.cb, second.cb, frame.cb, chroma_width, chroma_rows);
    stack(first.cr, second.cr, frame.cr, chroma_width, chroma_rows);
}

}  // namespace trov::sample
