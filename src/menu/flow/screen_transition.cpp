/*
 * Draws the wipe one frame per call and keeps its progress between calls. `start` resets the whole
 * state, then each `draw_frame` counts the delays down, paints the look or the plain cover, and
 * paints the loading square last, on top. The bars and streaks advance as a side effect of being
 * drawn, so an extra or a skipped call changes their pace.
 */
#include "menu/flow/screen_transition.h"

#include <algorithm>
#include <cmath>

#include "core/sdl/render_scopes.h"
#include "menu/files/element.h"

namespace trov::menu::flow {
namespace {

// Used by `start` and by `delay_fadeout_cover`, which must agree on when the veil begins.
constexpr int kVeilDelay = 10;
constexpr int kBarsPerFrame = 16;
constexpr float kStreakSpread = 320;
constexpr float kStreakGrowth = 26.666666f;
constexpr int kIndicatorPeriod = 32;

constexpr SDL_FColor grey(float level, float alpha) {
    return {level, level, level, alpha};
}

constexpr SDL_FColor kBlack = grey(0, 1);
constexpr float kVeilGrey = 12.8f / 255;

/// Fills rectangles of a canvas whose y, unlike the menus', points down.
struct Painter {
    SDL_Renderer* renderer;
    SDL_FRect target;

    void fill(SDL_FColor color, const SDL_FRect& area = {0, 0, kCanvasWidth, kCanvasHeight}) const {
        const Vec2 scale = {target.w / kCanvasWidth, target.h / kCanvasHeight};
        const SDL_FRect rect = {target.x + scale.x * area.x, target.y + scale.y * area.y,
                                scale.x * area.w, scale.y * area.h};
        const sdl::BlendScope blend(renderer,
                                    color.a < 1 ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColorFloat(renderer, color.r, color.g, color.b, color.a);
        SDL_RenderFillRect(renderer, &rect);
    }
};

/// Even columns close in from the left and odd ones from the right.
void draw_bars(const Painter& painter, int& bars) {
    // `bars` is still 0 on the first frame, which draws nothing; the second draws columns 0 to 14
    // in steps of 2 from each side. The count goes on growing, so the width bounds the loop.
    for (float column = 0; column < std::min<float>(bars, kCanvasWidth); column += 2) {
        painter.fill(kBlack, {column, 0, 1, kCanvasHeight});
        painter.fill(kBlack, {kCanvasWidth - 1 - column, 0, 1, kCanvasHeight});
    }
    bars += kBarsPerFrame;
}

void draw_streaks(const Painter& painter, std::array<float, 256>& streaks) {
    float y = 0;
    for (float& length : streaks) {
        // A streak that starts at -100 grows to 6.67 in four frames and is first drawn, 6 wide, on
        // the fifth.
        if (length >= 1) {
            painter.fill(grey(32.0f / 255, 0.75f), {0, y, std::trunc(length), 2});
        }
        length += kStreakGrowth;
        y += 2;
    }
}

void draw_look(const Painter& painter, ScreenTransition& transition) {
    switch (transition.type) {
    case TransitionType::dim:
        painter.fill(grey(12.0f / 255, 0.09375f));
        break;
    case TransitionType::veil:
        painter.fill(grey(kVeilGrey, 0.5f));
        break;
    case TransitionType::bars:
        draw_bars(painter, transition.bars);
        break;
    case TransitionType::streaks:
        draw_streaks(painter, transition.streaks);
        break;
    }
}

}  // namespace

void ScreenTransition::start(TransitionType look) {
    *this = {.active = true,
             .type = look,
             .start_delay = look == TransitionType::veil ? kVeilDelay : 0,
             .seed = 100};
    for (float& length : streaks) {
        seed = seed * 1103515245 + 12345;
        // Sixteen bits of the seed give a fraction below 1, so lengths start from -320 up to just
        // under 0; 32768 gives -160. The fixed seed makes the pattern the same each time.
        length = (seed >> 8 & 0xFFFF) / 65536.0f * kStreakSpread - kStreakSpread;
    }
}

void ScreenTransition::draw_frame(SDL_Renderer* renderer, const SDL_FRect& target) {
    if (!active) {
        return;
    }
    ++frames;
    // While the delay runs, neither the look nor the square's countdown moves, but the frame is
    // counted.
    if (start_delay > 0) {
        --start_delay;
        return;
    }
    const Painter painter{renderer, target};
    if (cover) {
        painter.fill(kBlack);
    } else {
        draw_look(painter, *this);
    }
    if (indicator_delay > 0) {
        --indicator_delay;
    } else {
        // Counts 1 to 31 are light, 32 to 63 dark, 64 to 95 light again.
        const bool dark = ++indicator_frames / kIndicatorPeriod % 2 != 0;
        painter.fill(dark ? kBlack : grey(0.9f, 1), {20, 20, 16, 16});
    }
}

int ScreenTransition::settle_frames(TransitionType look) {
    // In the order of `TransitionType`; a look without an entry gets 30.
    constexpr int kFrames[] = {48, 18, 21, 36};
    const auto index = static_cast<std::size_t>(look);
    return index < std::size(kFrames) ? kFrames[index] : 30;
}

SDL_FColor ScreenTransition::delay_fadeout_cover(int frame) {
    // Frame 11 gives an alpha of 0.5, frame 12 0.75, and frame 17 about 0.99, after which black
    // takes over.
    constexpr int kLastVeiledFrame = 17;
    if (frame > kLastVeiledFrame) {
        return kBlack;
    }
    // What the veil, half opaque each frame, would have added up to.
    return grey(kVeilGrey, frame <= kVeilDelay ? 0 : 1 - std::ldexp(1.0f, kVeilDelay - frame));
}

int LoadingPicture::frames_for(std::uint64_t nanoseconds) {
    constexpr std::uint64_t kSecond = 1'000'000'000;
    // Capping first keeps the product in range; a span under 1/60 s truncates to 0 and is raised
    // to 1.
    return std::max(static_cast<int>(std::min(nanoseconds, 10 * kSecond) * 60 / kSecond), 1);
}

LoadingPicture& race_loading_picture() {
    static LoadingPicture picture;
    return picture;
}

}  // namespace trov::menu::flow
