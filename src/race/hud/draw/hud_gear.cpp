/*
 * Draws the gear cluster as layers of text glyphs around one centre: a faint backing, the current
 * gear, a frame, the hint letter and the shift light. Two byte counters carry the blinking from
 * one draw to the next, wrapping at 256, and the sign of the byte chooses lit or dark.
 */
#include <SDL3/SDL_render.h>

#include "race/hud/draw/hud_gear.h"
#include "race/hud/draw/pen/hud_colors.h"
#include "race/hud/draw/pen/hud_pen.h"

namespace trov::race {
namespace {

using text::HAlign;

// From 0 the phase runs 42, 84, 126 and then 168, 210, 252, which are negative as signed bytes:
// about three draws lit, then three dark.
constexpr std::uint8_t kPhaseStep = 42;

Color halved(Color colour) {
    return {static_cast<std::uint8_t>(colour.r / 2), static_cast<std::uint8_t>(colour.g / 2),
            static_cast<std::uint8_t>(colour.b / 2), static_cast<std::uint8_t>(colour.a / 2)};
}

// Gears above 9 show as 9, which keeps the result to one character. `draw` prints neutral itself
// and does not ask for it here.
std::string gear_glyph(std::int32_t gear) {
    if (gear < 0) {
        return "R";
    }
    return std::string(1, static_cast<char>('0' + std::min(gear, 9)));
}

}  // namespace

void HudGear::draw(SDL_Renderer* renderer, const HudData& data, float x, float y, float w, float h,
                   float light_dx, float light_dy) {
    // These sizes serve while the fonts are not loaded or the font is not found.
    float gw = 24;
    float gh = 13;
    if (text::GameFont* font = pen_.fonts_loaded() ? pen_.fonts().get("gearr") : nullptr) {
        gw = font->latin().size;
        gh = font->latin().line_height / 2.0f;
    }
    const float cx = x + w / 2;
    const float cy = y + h / 2 + gh;

    const SDL_FPoint digit_at = pen_.place().point(cx - gw, cy);
    pen_.game_text(renderer, digit_at.x, digit_at.y, "8\r1\r", "gearr#1", 1, hud_color::kFaint,
                   HAlign::left, true);
    Color colour = data.gear < 0 ? hud_color::kAlert : hud_color::kOrange;
    if (!data.gear_lit) {
        colour = halved(colour);
    }
    if (data.gear == 0) {
        pen_.game_text(renderer, digit_at.x, digit_at.y, "N", "sw_20", 1.3f, colour, HAlign::left,
                       true);
    } else {
        pen_.game_text(renderer, digit_at.x, digit_at.y, gear_glyph(data.gear), "gearr#1", 1,
                       colour, HAlign::left, true);
    }

    const SDL_FPoint frame_at = pen_.place().point(cx, cy);
    pen_.game_text(renderer, frame_at.x, frame_at.y, " > H\r", "gearr#1", 1, hud_color::kFaint,
                   HAlign::left, true);

    // A measuring pass draws nothing, so the lights blink on only when drawn.
    const auto hint_phase = static_cast<std::uint8_t>(hint_phase_ + kPhaseStep);
    if (!pen_.measuring()) {
        hint_phase_ = hint_phase;
    }
    if (data.hint_gear > 0) {
        // Hint gear 1 gives A, 3 gives C, and 9 or more gives I.
        const char letter = static_cast<char>('A' + std::min(data.hint_gear, 9) - 1);
        const bool dark = data.hint_blink && static_cast<std::int8_t>(hint_phase) <= 0;
        pen_.game_text(renderer, frame_at.x, frame_at.y, std::string(" >") + letter, "gearr#1", 1,
                       dark ? Color{0, 0, 0, 255} : hud_color::kAlert, HAlign::left, true);
    }

    // A `shift_rpm` of 0 keeps the light dark. Dropping back to the threshold clears the phase, so
    // the next blink starts at 42, which is lit.
    const bool over = data.shift_rpm > 0 && data.shift_rpm < data.rpm;
    const std::uint8_t shift_phase =
        over ? static_cast<std::uint8_t>(shift_phase_ + kPhaseStep) : std::uint8_t{0};
    if (!pen_.measuring()) {
        shift_phase_ = shift_phase;
    }
    const bool lit = over && static_cast<std::int8_t>(shift_phase) > 0;
    const SDL_FPoint light_at = pen_.place().point(cx + light_dx, cy + light_dy);
    pen_.game_text(renderer, light_at.x, light_at.y, ":", "gearr#1", 1,
                   lit ? Color{255, 0, 0, 255} : Color{0, 0, 0, 255}, HAlign::left, true);
}

}  // namespace trov::race
