/*
 * Draws the end of a licence test or failed time trial as a function of the frame number, keeping
 * no state between calls. The static methods give the caller the frames at which the sequence can
 * be cut short and at which it ends. A medal run shows its word and time through draw_medal, a
 * failed one a colour wash and text through draw_fail, and draw_dim darkens the view for either.
 * Gold starts later than the other medals, and its end and skip frames shift by the same amount.
 */
#include "race/menus/overlays/license_result_overlay.h"

#include <SDL3/SDL_render.h>

#include <algorithm>
#include <cmath>

#include "race/hud/events/hud_time.h"
#include "race/menus/overlays/overlay_text.h"

namespace trov::race {
namespace {

using overlay::Stand;

constexpr const char* kWords[] = {"GOLD", "SILVER", "BRONZE"};
constexpr Color kColors[] = {{255, 215, 0, 255}, {224, 238, 224, 255}, {208, 150, 122, 255}};
constexpr Color kFailureGreen = {160, 192, 64, 255};
constexpr float kBig = 1.25f;

// Gold begins 150 frames after silver and bronze. The frames in skippable_from and end_frame keep
// that gap: 548 against 398, and 848 against 698.
int medal_start(int medal) {
    return medal == 0 ? 217 : 67;
}

// The clamp lets callers pass a fraction for frames before a fade begins, which is negative, or
// after it is over.
float ramp(double value) {
    return static_cast<float>(std::clamp(value, 0.0, 1.0));
}

overlay::TextSpec big_text(float x, float y, Color colour) {
    return {.x = x,
            .y = y,
            .font = "sw_20",
            .sx = kBig,
            .sy = kBig,
            .colour = colour,
            .align = text::HAlign::centre,
            .stand = Stand::middle};
}

}  // namespace

int LicenseResultOverlay::skippable_from(int medal, bool time_trial) {
    if (medal < 0) {
        return time_trial ? 421 : -1;
    }
    return medal == 0 ? 548 : 398;
}

int LicenseResultOverlay::end_frame(int medal, bool time_trial) {
    if (medal < 0) {
        return time_trial ? 661 : 469;
    }
    return medal == 0 ? 848 : 698;
}

float LicenseResultOverlay::model_weight(int frame, int medal) {
    // The model takes 60 frames from the medal's start: for gold, frame 247 gives (247 - 217) / 60
    // = 0.5.
    return ramp((frame - medal_start(medal)) / 60.0);
}

void LicenseResultOverlay::draw_dim(SDL_Renderer* renderer, int frame,
                                    const SDL_FRect& rect) const {
    // The dimming grows from frame 7 to frame 37 and stops at a third of full black, an alpha of
    // 85.
    const float x = ramp((frame - 7) / 30.0);
    if (x <= 0) {
        return;
    }
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, static_cast<Uint8>(std::lround(255 * x / 3)));
    SDL_RenderFillRect(renderer, &rect);
}

void LicenseResultOverlay::draw_medal(SDL_Renderer* renderer, text::GameFonts& fonts, int frame,
                                      int medal, double seconds, const SDL_FRect& rect) const {
    (void)renderer;
    const int start = medal_start(medal);
    // The range check also guards the lookups in kWords and kColors.
    if (medal < 0 || medal > 2 || frame < start) {
        return;
    }
    const int k = frame - start;
    // The word is whole after 30 frames and the time after 60, so at k = 15 their alphas are 127
    // and 63.
    const auto a1 = static_cast<std::uint8_t>(255 * std::min(k / 30.0, 1.0));
    const auto a2 = static_cast<std::uint8_t>(255 * std::min(k / 60.0, 1.0));
    // The black copy goes first, so that the coloured one, two units right and up, covers it.
    overlay::draw_text(fonts, rect, kWords[medal], big_text(320, 336, Color{0, 0, 0, a1}));
    overlay::draw_text(fonts, rect, kWords[medal],
                       big_text(322, 334, kColors[medal].with_alpha(a1)));
    overlay::draw_text(fonts, rect, format_hud_time(seconds),
                       big_text(320, 112, kColors[medal].with_alpha(a2)));
}

void LicenseResultOverlay::draw_fail(SDL_Renderer* renderer, text::GameFonts& fonts, int frame,
                                     const std::string& text, double seconds,
                                     const SDL_FRect& rect) const {
    const float w = ramp((frame - 60) / 30.0);
    if (w <= 0) {
        return;
    }
    // The cast applies before the halving: w = 0.5 gives 64 and then 32. The wash thus peaks at
    // 64, half of what subtract_wash accepts.
    overlay::subtract_wash(renderer, rect, 160, 160, 255, static_cast<int>(128 * w) / 2);
    if (frame < 90) {
        return;
    }
    const int k = frame - 90;
    const double f = std::min(k / 30.0, 1.0);
    const double g = std::min(k / 60.0, 1.0);
    // The opacity is cut to a whole step of 128 before it is widened to 255: at k = 15 it is 64
    // steps, which becomes 128.
    const auto alpha = static_cast<std::uint8_t>(
        std::lround(std::min(static_cast<int>(128 * f), 128) * 255.0 / 128));
    const int off = static_cast<int>(30 * (1 - f));
    overlay::TextSpec line =
        big_text(320, static_cast<float>(224 - off), kFailureGreen.with_alpha(alpha));
    line.game = true;
    overlay::draw_text(fonts, rect, text, line);
    // Once the offset is cut to 0 the copies would coincide, so one is enough.
    if (off >= 1) {
        line.y = static_cast<float>(224 + off);
        overlay::draw_text(fonts, rect, text, line);
    }
    if (seconds >= 0) {
        overlay::draw_text(
            fonts, rect, format_hud_time(seconds),
            big_text(320, 140, kFailureGreen.with_alpha(static_cast<std::uint8_t>(255 * g))));
    }
}

}  // namespace trov::race
