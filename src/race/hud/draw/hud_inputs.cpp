/*
 * Draws the steering, pedals, capacity and small rev meter from normalised inputs, clamping each
 * value before it becomes an angle or a bar length. Layout units go through the pen's placement to
 * become screen rectangles, and a measuring pass records an outer box in place of the fills and
 * pictures. Where a picture is missing, the steering and pedals fall back to another form. The
 * logger walks its own layout rows and sends each to the matching drawing, adding a sideways
 * offset so that the same layout can be shown at different places.
 */
#include <SDL3/SDL_render.h>

#include <algorithm>
#include <cmath>

#include "core/text/strings.h"
#include "race/hud/draw/hud_inputs.h"

#include "race/hud/draw/hud_gear.h"
#include "race/hud/draw/hud_meters.h"
#include "race/hud/draw/pen/hud_colors.h"
#include "race/hud/draw/pen/hud_pen.h"

namespace trov::race {
namespace {

using text::HAlign;
namespace part = hud_part;

constexpr SDL_Color kBrake = {240, 0, 0, 255};
constexpr SDL_Color kThrottle = {73, 204, 43, 255};
constexpr Color kBoxBlack = {0, 0, 0, 128};

SDL_FColor float_color(SDL_Color colour, float alpha) {
    return {colour.r / 255.0f, colour.g / 255.0f, colour.b / 255.0f, alpha};
}

/// A see-through black box and the dark trough in it that a meter fills.
void fill_box(SDL_Renderer* renderer, const SDL_FRect& back, const SDL_FRect& trough) {
    SDL_SetRenderDrawColor(renderer, kBoxBlack.r, kBoxBlack.g, kBoxBlack.b, kBoxBlack.a);
    SDL_RenderFillRect(renderer, &back);
    SDL_SetRenderDrawColor(renderer, 32, 32, 32, 255);
    SDL_RenderFillRect(renderer, &trough);
}

/// The fill of the mini rev meter: the engine speed over the tachometer's scale.
float rev_fraction(const HudData& data) {
    return std::clamp(data.rpm / HudMeters::tach_scale(data.rev_limit).max, 0.0f, 1.0f);
}

}  // namespace

// Full lock is a quarter turn: a steering value of -0.5 turns the picture by -45 degrees, which
// SDL draws counter-clockwise. The offset is added here, so callers pass the row as it stands and
// not an x already moved.
void HudInputs::draw_steering_row(SDL_Renderer* renderer, const HudData& data, const HudRow& row,
                                  float x_offset) {
    const float cx = pen_.place().anchored_x(row) + x_offset;
    const float cy = row.y;
    const double angle = std::clamp(data.steering, -1.0f, 1.0f) * 90.0;
    if (const HudPictures::Image* wheel = pen_.image("steering")) {
        // An upright mark one unit wide and 19 high over the straight-ahead point. It is painted
        // before the wheel and does not turn with it.
        pen_.polygon_strip(renderer,
                           {{cx - 0.5f, cy - 43},
                            {cx + 0.5f, cy - 43},
                            {cx - 0.5f, cy - 24},
                            {cx + 0.5f, cy - 24}},
                           {208, 208, 208, 255});
        const SDL_FRect box = pen_.place().rect(cx - wheel->w / 2, cy - 43, wheel->w, wheel->h);
        // The pivot is given relative to the box's corner and in screen units, hence the unit
        // factors. The box starts 43 above `cy` and the pivot lies 43 down in it, so the wheel
        // turns about exactly (`cx`, `cy`).
        const SDL_FPoint centre = {wheel->w / 2 * pen_.place().unit_x(),
                                   43 * pen_.place().unit_y()};
        if (pen_.measuring()) {
            pen_.record(box);
        } else {
            SDL_RenderTextureRotated(renderer, wheel->texture.get(), nullptr, &box, angle, &centre,
                                     SDL_FLIP_NONE);
        }
        return;
    }
    // Without the wheel picture this sign is centred on the row's point and turned about its own
    // middle, which is what a null centre means to SDL.
    if (const HudPictures::Image* sign = pen_.image("replay_sign_zvforce")) {
        const SDL_FRect box = pen_.place().rect(cx - row.w / 2.0f, cy - row.h / 2.0f, row.w, row.h);
        if (pen_.measuring()) {
            pen_.record(box);
            return;
        }
        SDL_SetTextureColorMod(sign->texture.get(), 208, 208, 208);
        SDL_RenderTextureRotated(renderer, sign->texture.get(), nullptr, &box, angle, nullptr,
                                 SDL_FLIP_NONE);
        // A texture keeps its colour mod between draws, so it goes back to white for the next use
        // of the picture.
        SDL_SetTextureColorMod(sign->texture.get(), 255, 255, 255);
    }
}

void HudInputs::draw_pedals_row(SDL_Renderer* renderer, const HudData& data, const HudRow& row,
                                float x_offset) {
    // The brake picture alone decides between gauges and boxes. If just the throttle's picture is
    // missing, its gauge is still drawn, as a plain bar of 8 by 64.
    if (!pen_.image("brake_gage")) {
        draw_pedal_boxes(renderer, data, pen_.place().box_left(row, row.w) + x_offset,
                         pen_.place().box_top(row, row.h), row.w, row.h);
        return;
    }
    auto gauge = [&](float x, SDL_Color colour, float value, const char* picture) {
        const HudPictures::Image* face = pen_.image(picture);
        const float gw = face ? face->w : 8;
        const float gh = face ? face->h : 64;
        const float q = pen_.place().stick(row.x_anchor);
        float left = x;
        // The low two bits of the anchor choose the way the gauge moves by the placement's `stick`
        // distance: 0 goes left, 1 goes right, and other values stay where they are.
        if ((row.x_anchor & 3) == 0) {
            left -= q;
        } else if ((row.x_anchor & 3) == 1) {
            left += q;
        }
        left += x_offset;
        // The row's y is the gauge's foot, so a taller face grows upwards.
        const float top = row.y - gh;
        const SDL_FRect trough = pen_.place().rect(left, top, gw, gh);
        // Rounded down to a whole layout unit: 0.7 of a 64 high gauge fills 44, and the bar's top
        // is lowered by the remaining 20 to keep its foot in place.
        const float filled = std::floor(std::clamp(value, 0.0f, 1.0f) * gh);
        const SDL_FRect bar = pen_.place().rect(left, top + gh - filled, gw, filled);
        if (pen_.measuring()) {
            pen_.record(trough);
            return;
        }
        SDL_SetRenderDrawColor(renderer, 32, 32, 32, 255);
        SDL_RenderFillRect(renderer, &trough);
        SDL_SetRenderDrawColor(renderer, colour.r, colour.g, colour.b, 255);
        SDL_RenderFillRect(renderer, &bar);
        // The face goes on last, over both the trough and the bar.
        if (face) {
            pen_.blit(renderer, face->texture.get(), trough);
        }
    };
    gauge(row.x, kBrake, data.brake, "brake_gage");
    gauge(static_cast<float>(row.x + row.w), kThrottle, data.accel, "accel_gage");
}

// Each box has a margin of 2, a trough of height `hb`, a gap of 4 and a sign at its foot. A box 26
// wide and 100 high gives a 22 wide trough, a sign 16 high and a trough 76 high.
void HudInputs::draw_pedal_boxes(SDL_Renderer* renderer, const HudData& data, float x, float y,
                                 float w, float h) {
    const int iw = static_cast<int>(std::trunc(w)) - 4;
    const int q = static_cast<int>(std::trunc(16.0f * static_cast<float>(iw) / 22));
    const float hb = h - static_cast<float>(q) - 8;
    auto box = [&](float bx, SDL_Color colour, float value, float previous, const char* sign) {
        const SDL_FRect back = pen_.place().rect(bx, y, w, h);
        if (pen_.measuring()) {
            pen_.record(back);
            return;
        }
        fill_box(renderer, back, pen_.place().rect(bx + 2, y + 2, static_cast<float>(iw), hb));
        if (const HudPictures::Image* picture = pen_.image(sign)) {
            pen_.blit(renderer, picture->texture.get(),
                      pen_.place().rect(bx + 2, y + h - static_cast<float>(q) - 2,
                                        static_cast<float>(iw), static_cast<float>(q)));
        }
        const float a = std::clamp(value, 0.0f, 1.0f);
        // A negative previous value means there is none; the current value takes its place, and
        // the fade below then has no height.
        const float p = std::clamp(previous < 0 ? value : previous, 0.0f, 1.0f);
        const float hi = std::max(a, p);
        const float lo = std::min(a, p);
        const float bottom = y + 2 + hb;
        const float left = bx + 2;
        const float right = bx + 2 + static_cast<float>(iw);
        auto vertex = [&](float vx, float vy, float alpha) {
            return SDL_Vertex{pen_.place().point(vx, vy), float_color(colour, alpha), {0, 0}};
        };
        // Solid colour up to the lower of the two values, then a fade to nothing at the higher
        // one. With a trough of 76, a value of 0.75 and a previous 0.25, it is solid for 19 units
        // and fades out at 57.
        const SDL_Vertex vertices[] = {
            vertex(left, bottom - hb * hi, 0), vertex(right, bottom - hb * hi, 0),
            vertex(left, bottom - hb * lo, 1), vertex(right, bottom - hb * lo, 1),
            vertex(left, bottom, 1),           vertex(right, bottom, 1)};
        // Two triangles for the fading band and two for the solid one. Vertices 2 and 3 belong to
        // both, so no seam shows between them.
        const int indices[] = {0, 1, 2, 1, 3, 2, 2, 3, 4, 3, 5, 4};
        SDL_RenderGeometry(renderer, nullptr, vertices, 6, indices, 12);
    };
    box(x, kBrake, data.brake, data.prev_brake, "replay_sign_brake");
    box(x + w + 4, kThrottle, data.accel, data.prev_accel, "replay_sign_accel");
}

// The bar's range stops above the sign, though the trough runs behind it. For a box 32 wide and
// 100 high the sign is 20 high and the range is 74, so half capacity draws a bar of 37.
void HudInputs::draw_capacity(SDL_Renderer* renderer, const HudData& data, float x, float y,
                              float w, float h) {
    const int iw = static_cast<int>(std::trunc(w)) - 4;
    const int ih = static_cast<int>(std::trunc(20.0f * static_cast<float>(iw) / 28));
    const SDL_FRect back = pen_.place().rect(x, y, w, h);
    if (pen_.measuring()) {
        pen_.record(back);
        return;
    }
    fill_box(renderer, back, pen_.place().rect(x + 2, y + 2, static_cast<float>(iw), h - 4));
    if (const HudPictures::Image* sign = pen_.image("meter_sign_hybrid")) {
        SDL_SetTextureColorMod(sign->texture.get(), 0, 70, 204);
        pen_.blit(renderer, sign->texture.get(),
                  pen_.place().rect(x + 2, y + h - static_cast<float>(ih) - 2,
                                    static_cast<float>(iw), static_cast<float>(ih)));
        SDL_SetTextureColorMod(sign->texture.get(), 255, 255, 255);
    }
    const float bottom = y + h - static_cast<float>(ih) - 4;
    const float b = std::trunc((bottom - (y + 2)) * std::clamp(data.capacity, 0.0f, 1.0f));
    // `capacity_flow` selects the first value of each pair below, otherwise the second, which
    // gives the colour 140, 25, 63.
    const float t = data.capacity_flow ? 1.0f : 0.0f;
    auto channel = [&](float c1, float c0) {
        return static_cast<Uint8>(std::trunc(255 * (t * c1 + (1 - t) * c0)));
    };
    SDL_SetRenderDrawColor(renderer, channel(0, 0.55f), channel(0.2745098f, 0.1f),
                           channel(0.8f, 0.25f), 255);
    const SDL_FRect bar = pen_.place().rect(x + 2, bottom - b, static_cast<float>(iw), b);
    SDL_RenderFillRect(renderer, &bar);
}

void HudInputs::draw_mini_meter(SDL_Renderer* renderer, const HudData& data, const SDL_FRect& box) {
    const HudPictures::Image* meter = pen_.image("meter_mini");
    if (!meter) {
        return;
    }
    const SDL_FRect whole = pen_.place().rect(box.x, box.y, box.w, box.h);
    const float f = rev_fraction(data);
    if (pen_.measuring()) {
        pen_.record(whole);
        return;
    }
    SDL_Texture* texture = meter->texture.get();
    // The whole meter is painted faintly, then its left part again at full strength. Source and
    // target are cut by the same fraction, so the lit part lines up with the faint one and is not
    // stretched.
    SDL_SetTextureAlphaMod(texture, 70);
    SDL_RenderTexture(renderer, texture, nullptr, &whole);
    SDL_SetTextureAlphaMod(texture, 255);
    const SDL_FRect source = {0, 0, f * meter->w, meter->h};
    const SDL_FRect part_box = {whole.x, whole.y, whole.w * f, whole.h};
    SDL_RenderTexture(renderer, texture, &source, &part_box);
}

void HudInputs::draw_logger(SDL_Renderer* renderer, const HudData& data, float x_offset) {
    for (const HudRow& row : hud_layout(hud_modes::kLogger)) {
        const float left = pen_.place().box_left(row, row.w) + x_offset;
        const float top = pen_.place().box_top(row, row.h);
        switch (row.part) {
        case part::kSteering:
            draw_steering_row(renderer, data, row, x_offset);
            break;
        case part::kPedals:
            // Slot 1 of the pedals is the capacity box, shown just for a hybrid; the other slots
            // hold the pedals.
            if (row.slot != 1) {
                draw_pedals_row(renderer, data, row, x_offset);
            } else if (data.hybrid) {
                draw_capacity(renderer, data, left, top, row.w, row.h);
            }
            break;
        case part::kMiniMeter:
            if (pen_.image("meter_mini")) {
                draw_mini_meter(renderer, data,
                                {left, top, static_cast<float>(row.w), static_cast<float>(row.h)});
                const SDL_FPoint at = pen_.place().point(left, top + 5);
                pen_.text(renderer, at.x, at.y,
                          std::string(1, static_cast<char>('=' + data.gearbox_mode)), "meter#1", 1,
                          hud_color::kGearbox, HAlign::left, true);
            }
            break;
        case part::kSpeedDigits: {
            // The cast below drops the fraction: 120 km/h is 74.56 mph and shows as 74.
            const float shown = data.imperial ? data.speed_kmh / 1.609344f : data.speed_kmh;
            const float x = pen_.place().anchored_x(row) + x_offset;
            const SDL_FPoint digits = pen_.place().point(x, row.y);
            pen_.text(renderer, digits.x, digits.y, strprintf("%3d", static_cast<int>(shown)),
                      "speed", 1, hud_color::kOrange, HAlign::right, true);
            const SDL_FPoint unit = pen_.place().point(x + row.w, row.y + row.h);
            pen_.text(renderer, unit.x, unit.y, data.imperial ? "mph" : "km/h", "sw_12", 1,
                      hud_color::kOrange, HAlign::left, true);
            break;
        }
        case part::kGear: {
            // The slot's low bit chooses the tighter offset of the shift light from the gear's
            // centre.
            const bool tight = row.slot & 1;
            gear_.draw(renderer, data, left, top, row.w, row.h, tight ? -4 : -35, tight ? -12 : 0);
            break;
        }
        default:
            break;
        }
    }
}

}  // namespace trov::race
