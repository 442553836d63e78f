/*
 * Draws a round rev counter with plain lines. `draw_rev_counter` picks the scale's top from the
 * redline, then draws ticks, rim and needle in that order, so the needle lies over the rest. All
 * three turn a speed into an angle and the angle into a screen point through the same two helpers.
 */
#include "screens/sound_test/engine_dial.h"

#include <SDL3/SDL_render.h>

#include <cmath>

#include "app/ui/colors.h"
#include "app/ui/ui.h"
#include "core/maths/numeric.h"
#include "core/text/strings.h"

namespace trov {
namespace {

constexpr float kCentreX = 358;
constexpr float kCentreY = 140;
constexpr float kTickStep = 500;
constexpr float kRim = 74;
constexpr int kArcSegments = 60;

/// From 0 at the lower left, clockwise, to the dial's top value at the lower right.
float angle_of(float rpm, float top) {
    // The sweep is 270 degrees: 0 gives 1.25 pi, half of `top` gives 0.5 pi, straight up, and
    // `top` gives -0.25 pi.
    return (1.25f - 1.5f * rpm / top) * kPi;
}

SDL_FPoint on_dial(float angle, float radius) {
    // The sine is subtracted because y grows downward on the screen.
    return {kCentreX + radius * std::cos(angle), kCentreY - radius * std::sin(angle)};
}

void line(Ui& ui, SDL_FPoint from, SDL_FPoint to, Color color) {
    SDL_SetRenderDrawColor(ui.renderer, color.r, color.g, color.b, color.a);
    SDL_RenderLine(ui.renderer, from.x, from.y, to.x, to.y);
}

void draw_ticks(Ui& ui, float redline, float top) {
    const int ticks = static_cast<int>(top / kTickStep);
    for (int i = 0; i <= ticks; ++i) {
        const float value = kTickStep * static_cast<float>(i);
        const float angle = angle_of(value, top);
        const Color color = redline <= value ? colors::kBad : colors::kText;
        line(ui, on_dial(angle, i % 2 == 1 ? 69 : 64), on_dial(angle, kRim), color);
        // Even ticks are whole thousands, so tick 6 stands for 3000 rpm and is labelled 3.
        if (i % 2 == 0) {
            const SDL_FPoint label = on_dial(angle, 54);
            ui.text(label.x - 4, label.y - 4, strprintf("%d", i / 2), color);
        }
    }
}

void draw_arc(Ui& ui, float top) {
    for (int i = 0; i < kArcSegments; ++i) {
        const float from = top * static_cast<float>(i) / kArcSegments;
        const float to = top * static_cast<float>(i + 1) / kArcSegments;
        line(ui, on_dial(angle_of(from, top), kRim), on_dial(angle_of(to, top), kRim),
             colors::kBad);
    }
}

void draw_needle(Ui& ui, float rpm, float top) {
    const SDL_FPoint tip = on_dial(angle_of(rpm, top), 68);
    for (int k = -2; k <= 2; ++k) {
        // Five lines half a pixel apart make the needle thicker than one line.
        const float shift = 0.5f * static_cast<float>(k);
        line(ui, {kCentreX + shift, kCentreY + shift}, {tip.x + shift, tip.y}, colors::kAccent);
    }
}

}  // namespace

void draw_rev_counter(Ui& ui, float redline, float rpm) {
    // Leaves at least 1000 rpm above the redline: 7000 gives a top of 8000, and 7200 gives 9000.
    const float top = std::ceil((redline + 1000) / 1000) * 1000;
    draw_ticks(ui, redline, top);
    draw_arc(ui, top);
    draw_needle(ui, rpm, top);
}

}  // namespace trov
