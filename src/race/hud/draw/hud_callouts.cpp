/*
 * Draws the HUD's passing texts and pictures, from title and countdown to messages, and also the
 * tyre picture and the car's name. The drawing methods test their part of the snapshot, look up a
 * layout row where they need one, and draw through the shared pen and its placement. A missing row
 * or empty data means nothing is drawn. Two methods change the pen's scale or vertical alignment
 * for their own drawing and must set it back, since later elements use the same pen.
 */
#include "race/hud/draw/hud_callouts.h"

#include <SDL3/SDL_render.h>

#include <algorithm>
#include <cmath>

#include "race/hud/draw/pen/hud_clearance.h"
#include "race/hud/draw/pen/hud_colors.h"
#include "race/hud/draw/pen/hud_pen.h"

namespace trov::race {
namespace {

using text::HAlign;
namespace part = hud_part;

// The remainder of a negative number is negative in C++, so 256 is added before the second one: -4
// becomes 252.
int wrap_byte(int value) {
    return ((value % 256) + 256) % 256;
}

}  // namespace

void HudCallouts::draw_title(SDL_Renderer* renderer, const HudData& data, int value) {
    const HudRow* row = hud_row(data.mode, part::kTitle, 0, value);
    // Written as a negated comparison so that a NaN alpha is turned away too.
    if (!row || data.title.empty() || !(data.title_alpha > 0) || !pen_.fonts_loaded()) {
        return;
    }
    constexpr float kSize = 1.6f;
    const float width = pen_.game_text_width(data.title, "sw_20", kSize);
    // Text wider than the row is narrowed to fit: a width of 250 in a row of 200 gives 0.8. A row
    // width of 0 sets no limit.
    const float squeeze = row->w > 0 && width > row->w ? row->w / width : 1;
    // The cap at 1 keeps the product within 255, the most a byte holds.
    const auto alpha =
        static_cast<std::uint8_t>(std::lround(std::min(data.title_alpha, 1.0f) * 255));
    const SDL_FPoint at = pen_.place().point(row->x, row->y);
    pen_.draw_text(renderer, at.x, at.y, data.title, true, "sw_20", kSize,
                   hud_color::kGrey.with_alpha(alpha), HAlign::centre, false, 0, squeeze);
}

void HudCallouts::draw_countdown(SDL_Renderer* renderer, const HudData& data) {
    if (data.countdown < 0) {
        return;
    }
    // Rounding up shows a number for its whole second: 2.3 gives 3, 0.4 gives 1. Anything above 3
    // stays at 3, and at exactly 0 the number is unused because the start picture is chosen.
    const int n = std::clamp(static_cast<int>(std::ceil(data.countdown)), 1, 3);
    const std::string name = data.countdown > 0 ? "count" + std::to_string(n) : "start";
    if (const HudPictures::Image* picture = pen_.image(name)) {
        pen_.blit(
            renderer, picture->texture.get(),
            pen_.place().rect(320 - picture->w / 2, 170 - picture->h / 2, picture->w, picture->h));
    } else if (data.countdown > 0) {
        pen_.draw_text(renderer, 320, 120, std::to_string(n), false, "speed", 2.5f,
                       hud_color::kOrange, HAlign::centre, false);
    }
}

void HudCallouts::draw_finish(SDL_Renderer* renderer, const HudData& data, int value) {
    // Shown for the first four seconds after the finish; the -1 that stands for no finish fails
    // the lower bound.
    if (!(data.since_finish >= 0 && data.since_finish < 4)) {
        return;
    }
    // A decided battle names its winner in place of the finish picture, at a fixed spot that needs
    // no layout row. Without a winner the picture below is used.
    if (data.battle && data.winner > 0) {
        const SDL_FPoint at = pen_.place().point(320, 105);
        pen_.text(renderer, at.x, at.y, "PLAYER " + std::to_string(data.winner) + " WIN!", "sw_20",
                  1.5f, hud_color::kOrange, HAlign::centre, false);
        return;
    }
    const HudRow* row = hud_row(data.mode, part::kTitle, 0, value);
    const HudPictures::Image* picture = pen_.image("finish");
    if (row && picture) {
        pen_.blit(
            renderer, picture->texture.get(),
            pen_.place().rect(pen_.place().box_left(*row, picture->w),
                              pen_.place().box_top(*row, picture->h), picture->w, picture->h));
    }
}

void HudCallouts::draw_prompt(SDL_Renderer* renderer, const HudData& data, int value) {
    const HudRow* row = hud_row(data.mode, part::kPrompt, -1, value);
    if (!row || !data.live) {
        return;
    }
    // In a battle the height is fixed at 200 and only x comes from the row.
    const SDL_FPoint at = pen_.place().point(row->x, data.battle ? 200 : row->y);
    const float y = at.y - 6;
    // One line has room for one text, so the order is the priority: wrong way hides the game's
    // prompt, which hides the auto drive notice.
    if (data.wrong_way) {
        pen_.text(renderer, at.x, y, "WRONG WAY", "sw_16", 1, hud_color::kAlert, HAlign::centre,
                  false);
    } else if (!data.prompt.empty()) {
        pen_.game_text(renderer, at.x, y, data.prompt, "sw_16", 1,
                       data.prompt_alert ? hud_color::kAlert : hud_color::kOrange, HAlign::centre,
                       false);
    } else if (data.auto_drive) {
        pen_.text(renderer, at.x, y, "AUTO DRIVE", "sw_16", 1, hud_color::kOrange, HAlign::centre,
                  false);
    }
}

void HudCallouts::draw_messages(SDL_Renderer* renderer, const HudData& data, int value,
                                SDL_FRect& event_icon) {
    const HudRow* row = hud_row(data.mode, part::kMessages, -1, value);
    if (!row) {
        return;
    }
    for (const EventDisplay::Message& message : data.messages) {
        const char* font = message.big ? "sw_20" : "sw_16";
        float squeeze = 1;
        // The text is measured only with the fonts loaded, and a row width below 1 means no limit.
        if (pen_.fonts_loaded() && row->w >= 1) {
            const float width = pen_.game_text_width(message.text, font, 1);
            squeeze = width > row->w ? row->w / width : 1;
        }
        const SDL_FPoint at = pen_.place().point(row->x + message.dx, row->y + message.dy);
        pen_.draw_text(renderer, at.x, at.y, message.text, true, font, 1,
                       {message.r, message.g, message.b, 255}, HAlign::centre, true, 0, squeeze);
    }
    // The rectangle is written only while the icon is shown; otherwise the caller's value stays
    // from before. Taking off 32 and 16 centres the 64 by 32 box on the message point.
    if (data.icon_shown) {
        event_icon =
            pen_.place().rect(row->x + data.icon_dx - 32, row->y + data.icon_dy - 16, 64, 32);
    }
}

void HudCallouts::draw_tyres(SDL_Renderer* renderer, const HudData& data, int value,
                             const SDL_FRect& bounds) {
    const HudRow* row = hud_row(data.mode, part::kTyres, -1, value);
    const HudPictures::TyreMasks& masks = pen_.pictures().tyre_masks();
    const HudPictures::Image& outline = masks[4];
    // This return must stay ahead of `set_scale`, so that no path leaves the placement shifted.
    if (!row || !data.tyres_valid || !outline.texture) {
        return;
    }
    pen_.place().set_scale(1, 0, safe_shift_y(data, bounds));
    float x = row->x;
    // A row anchored to the right edge moves out by the side margin and one anchored to the left
    // moves the other way; centred rows stay.
    if ((row->x_anchor & 3) == 1) {
        x += pen_.place().side();
    } else if ((row->x_anchor & 3) == 0) {
        x -= pen_.place().side();
    }
    // The row's y is the bottom edge here, so the height is taken off. The four masks and the
    // outline share this one box, which keeps them in register.
    const SDL_FRect box = pen_.place().rect(x, row->y - outline.h, outline.w, outline.h);
    for (std::size_t k = 0; k < 4; ++k) {
        if (SDL_Texture* mask = masks[k].texture.get()) {
            const SDL_Color tint = tire_color(data.tyres[k]);
            // The colour is kept by the texture and not passed to the draw call, so it has to be
            // set before each blit.
            SDL_SetTextureColorMod(mask, tint.r, tint.g, tint.b);
            pen_.blit(renderer, mask, box);
        }
    }
    SDL_SetTextureColorMod(outline.texture.get(), 32, 32, 32);
    pen_.blit(renderer, outline.texture.get(), box);
    pen_.place().set_scale(1, 0, 0);
}

void HudCallouts::draw_name(SDL_Renderer* renderer, const HudData& data, int value) {
    const HudRow* row = hud_row(data.mode, part::kName, -1, value);
    if (!row || data.car_name.empty()) {
        return;
    }
    float width = pen_.game_text_width(data.car_name, "sw_16", 1);
    float squeeze = 1;
    if (row->w > 0 && width > row->w) {
        squeeze = row->w / width;
        // The width becomes the squeezed one before the box is placed, or a right or centre anchor
        // would be worked out from the full text.
        width = row->w;
    }
    // The name's own box is what the row's anchors place, so it hangs from the box's top.
    const float height = pen_.line_height("sw_16");
    const SDL_FPoint at =
        pen_.place().point(pen_.place().box_left(*row, width), pen_.place().box_top(*row, height));
    pen_.set_valign(text::VAlign::top);
    pen_.draw_text(renderer, at.x, at.y, data.car_name, true, "sw_16", 1, hud_color::kGrey,
                   HAlign::left, false, 0, squeeze);
    pen_.set_valign(text::VAlign::baseline);
}

// Maps a colour index to a tint that runs from black below -63 through blue to green at 0, yellow
// at 32 and red at 127. At -63 the green is 4 * -63 - 4 = -256, wrapped to 0, and the blue 252.
SDL_Color HudCallouts::tire_color(std::int32_t v) {
    auto byte = [](int value) { return static_cast<Uint8>(wrap_byte(value)); };
    if (v < -63) {
        return {0, 0, 0, 255};
    }
    if (v < 0) {
        return {0, byte(4 * v - 4), byte(-4 * v), 255};
    }
    if (v < 32) {
        return {byte(8 * v), 252, 0, 255};
    }
    if (v < 64) {
        return {252, byte(124 - 4 * v), 0, 255};
    }
    // The exclusive or with 254 turns the rising value into a falling one: 64 gives 128 ^ 254 =
    // 126, going on from 128 at index 63, and 127 gives 0. Higher indices are held at 127.
    return {252, byte((2 * std::min(v, 127)) ^ 254), 0, 255};
}

}  // namespace trov::race
