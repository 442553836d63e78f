/*
 * Shows a notice that fades in, holds and fades out, with its text split into two copies that meet
 * at full strength. ExamMessageState advances one tick at a time, and `at` replays it from the
 * beginning to obtain the look at a given frame, which `draw` then paints. Fade lengths are
 * counted by running the same machine, so they agree with what is shown.
 */
#include "race/menus/overlays/vexlin_exam_message.h"

#include <algorithm>
#include <cmath>

#include "race/menus/overlays/overlay_text.h"

namespace trov::race {
namespace {

// Given by its bits because the fades add it up repeatedly, and the rounding of those sums decides
// on which tick a fade ends.
constexpr ee::F kStep = ee::bits(0x3C888889);  // 0.016666668, one sixtieth
constexpr int kFullTicks = 180;
constexpr int kFirstFrame = 61;
constexpr Color kFailureGreen = {160, 192, 64, 255};

}  // namespace

// Runs one tick. The countdown drops after the switch, so the tick that sets it to 180 already
// leaves 179, and the 180th tick in state 2 finds 0 and ends the hold.
void ExamMessageState::step(bool keep) {
    switch (state) {
    case 0:
        state = 1;
        alpha = ee::kZero + kStep;
        if (alpha >= ee::kOne) {
            state = 2;
            countdown = kFullTicks;
        }
        break;
    case 1:
        alpha = alpha + kStep;
        if (alpha >= ee::kOne) {
            state = 2;
            countdown = kFullTicks;
        }
        break;
    case 2:
        if (countdown <= 0) {
            // The summed alpha can stand slightly above one during the hold; here it becomes
            // exactly one, from which the fade-out counts down.
            alpha = ee::kOne;
            if (keep) {
                held = true;
            } else {
                state = 3;
            }
        }
        break;
    case 3:
        alpha = alpha + -kStep;
        // The fade ends below zero, not at it, so an alpha of exactly zero lasts one more tick.
        if (alpha < ee::kZero) {
            done = true;
            state = 4;
        }
        break;
    default:
        break;
    }
    if (countdown >= 0) {
        --countdown;
    }
}

VexlinExamMessage::Look VexlinExamMessage::at(int frame, bool keep) {
    if (frame < kFirstFrame) {
        return {};
    }
    // The notice exists on this frame at zero strength; the first step belongs to frame 62.
    if (frame == kFirstFrame) {
        return {true, false, 0};
    }
    ExamMessageState state;
    for (int f = kFirstFrame + 1; f <= frame; ++f) {
        state.step(keep);
        // A held or finished state no longer changes its look, so later frames need no further
        // steps.
        if (state.held || state.done) {
            break;
        }
    }
    if (state.done) {
        return {};
    }
    return {true, state.held, ee::to_host(state.alpha)};
}

// Counts the steps by running the machine, as accumulated rounding may make them differ from 60.
// The result is worked out once and kept.
int VexlinExamMessage::fade_in_steps() {
    static const int steps = [] {
        ExamMessageState state;
        int count = 0;
        while (state.state < 2) {
            state.step(false);
            ++count;
        }
        return count;
    }();
    return steps;
}

int VexlinExamMessage::fade_out_steps() {
    static const int steps = [] {
        // Starts as the hold leaves it: full alpha and a spent countdown.
        ExamMessageState state{.state = 3, .countdown = -1, .alpha = ee::kOne};
        int count = 0;
        while (!state.done) {
            state.step(false);
            ++count;
        }
        return count;
    }();
    return steps;
}

int VexlinExamMessage::alpha128(float alpha) {
    return static_cast<int>(128.0 * static_cast<double>(alpha)) & 0xFF;
}

// Half strength gives 15 units. An alpha just over one gives a small negative value, which the
// cast cuts to 0.
int VexlinExamMessage::split(float alpha) {
    return static_cast<int>(30.0 * (1.0 - static_cast<double>(alpha)));
}

SDL_FRect VexlinExamMessage::text_frame(const SDL_FRect& rect, bool four_three) {
    if (!four_three) {
        return rect;
    }
    // A 1280 by 720 view gives a frame 960 wide, set in by 160 on either side.
    const float width = rect.h * 4 / 3;
    return {rect.x + (rect.w - width) / 2, rect.y, width, rect.h};
}

void VexlinExamMessage::draw(SDL_Renderer* renderer, text::GameFonts& fonts, const Look& look,
                             const std::string& text, const SDL_FRect& rect, bool four_three) {
    if (!look.visible) {
        return;
    }
    const int a = alpha128(look.alpha);
    overlay::subtract_wash(renderer, rect, 160, 160, 255, (a / 2) & 0x7F);
    const SDL_FRect frame = text_frame(rect, four_three);
    // The cap is for an alpha slightly above one, which would push the value past 255.
    const auto alpha = static_cast<std::uint8_t>(std::lround(std::min(a, 128) * 255.0 / 128));
    const int off = split(look.alpha);
    // The copies are placed on the frame's scale but from the rectangle's top, as the game does.
    const SDL_FRect canvas = {frame.x, rect.y, frame.w, frame.h};
    overlay::TextSpec line = {.x = 320,
                              .y = static_cast<float>(224 + off),
                              .font = "sw_20",
                              .sx = 1.5f,
                              .sy = 1.5f,
                              .colour = kFailureGreen.with_alpha(alpha),
                              .align = text::HAlign::centre,
                              .stand = overlay::Stand::middle,
                              .game = true};
    overlay::draw_text(fonts, canvas, text, line);
    if (off != 0) {
        line.y = static_cast<float>(224 - off);
        overlay::draw_text(fonts, canvas, text, line);
    }
}

}  // namespace trov::race
