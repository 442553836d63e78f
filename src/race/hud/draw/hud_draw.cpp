#include <SDL3/SDL_render.h>

#include <algorithm>
#include <cmath>

#include "core/strings.h"
#include "race/hud/draw/hud.h"
#include "race/hud/draw/hud_colors.h"

namespace trov::race {
namespace {

using text::HAlign;
namespace part = hud_part;

constexpr float kTouchMargin = 4;
constexpr float kTouchReach = 24;

/// The row lookup value: 0 for the in-car view, 1 for the chase view.
int view_value(const HudData& data) {
    return data.in_car ? 0 : 1;
}

bool overlaps(const SDL_FRect& r, float shift, const HudData::Rect& c) {
    const float m = kTouchMargin;
    return r.x + shift - m < c.x + c.w && c.x < r.x + r.w + shift + m && r.y - m < c.y + c.h &&
           c.y < r.y + r.h + m;
}

/// How far a group must move, left (`toward_left`) or right, to stay clear of the touch controls
/// that reach up to it.
float clearance(const std::vector<SDL_FRect>& drawn, const std::vector<HudData::Rect>& controls,
                bool toward_left) {
    float lowest = 0;
    for (const SDL_FRect& r : drawn) {
        lowest = std::max(lowest, r.y + r.h);
    }
    float shift = 0;
    for (bool raised = true; raised;) {
        raised = false;
        for (const HudData::Rect& c : controls) {
            if (c.y >= lowest - kTouchReach) {
                continue;
            }
            for (const SDL_FRect& r : drawn) {
                const float moved = toward_left ? -shift : shift;
                if (!overlaps(r, moved, c)) {
                    continue;
                }
                const float need =
                    toward_left ? r.x + r.w + kTouchMargin - c.x : c.x + c.w + kTouchMargin - r.x;
                if (need > shift) {
                    shift = need;
                    raised = true;
                }
            }
        }
    }
    return shift;
}

float safe_shift_x(const HudData& data, const SDL_FRect& bounds) {
    return std::min(data.safe_area.x + data.safe_area.w - (bounds.x + bounds.w), 0.0f);
}

float safe_shift_y(const HudData& data, const SDL_FRect& bounds) {
    return std::min(data.safe_area.y + data.safe_area.h - (bounds.y + bounds.h), 0.0f);
}

}  // namespace

SDL_FRect Hud::view_or_bounds(const SDL_FRect* view) const {
    return view ? *view : bounds;
}

void Hud::begin_frame(SDL_Renderer* renderer, const HudData& data, const SDL_FRect* view) {
    (void)renderer;
    place_.set(bounds, view_or_bounds(view), data.raw_layout);
    ++frames_;
    event_icon_rect = {};
    pole_icon_rect = {};
}

const HudRow* Hud::event_row(HudMode mode, std::uint8_t items, int value) {
    return items & hud_item::kTimes ? hud_row(mode, part::kMessages, -1, value) : nullptr;
}

void Hud::draw(SDL_Renderer* renderer, const HudData& data, const SDL_FRect* view) {
    begin_frame(renderer, data, view);
    SDL_BlendMode blend = SDL_BLENDMODE_NONE;
    SDL_GetRenderDrawBlendMode(renderer, &blend);
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    const int value = view_value(data);
    if (data.items & hud_item::kMeters) {
        draw_meter_group(renderer, data, value);
    }
    if (data.items & hud_item::kTimes) {
        draw_times_clear(renderer, data, value);
    }
    draw_rank_and_map(renderer, data, value);
    draw_title(renderer, data, view);
    draw_countdown(renderer, data);
    draw_finish(renderer, data);
    draw_prompt(renderer, data, value);
    if (data.items & hud_item::kTimes) {
        draw_messages(renderer, data, value);
    }
    if (data.items & hud_item::kTyres) {
        draw_tyres(renderer, data, value);
    }
    if (data.items & hud_item::kName) {
        draw_name(renderer, data, value);
    }
    if (const HudRow* row = hud_row(data.mode, part::kSteering, -1, value);
        row && data.items & hud_item::kSteering) {
        draw_steering_row(renderer, data, *row, 0);
    }
    if (const HudRow* row = hud_row(data.mode, part::kPedals, 0, value);
        row && data.items & hud_item::kPedals) {
        draw_pedals_row(renderer, data, *row, 0);
    }
    SDL_SetRenderDrawBlendMode(renderer, blend);
}

void Hud::draw_meter_group(SDL_Renderer* renderer, const HudData& data, int value) {
    const float scale = std::clamp(data.safe_area.w / std::min(bounds.w - 80, 560.0f), 0.7f, 1.0f);
    place_.set_scale(scale, safe_shift_x(data, bounds), safe_shift_y(data, bounds));
    if (hud_row(data.mode, part::kMeters, value, value)) {
        draw_meters(renderer, data);
    } else {
        draw_speed_box(renderer, data, value);
    }
    place_.set_scale(1, 0, 0);
}

void Hud::draw_speed_box(SDL_Renderer* renderer, const HudData& data, int value) {
    const HudRow* box = hud_row(data.mode, part::kMeters, part::kSpeedBoxSlot, value);
    if (!box) {
        return;
    }
    draw_panel(renderer, place_.box_left(*box, box->w), place_.box_top(*box, box->h), box->w,
               box->h);
    if (const HudRow* row = hud_row(data.mode, part::kSpeedDigits, -1, value)) {
        const float shown = data.imperial ? data.speed_kmh / 1.609344f : data.speed_kmh;
        const float x = place_.anchored_x(*row);
        const SDL_FPoint digits = place_.point(x, row->y);
        text(renderer, digits.x, digits.y, strprintf("%3d", static_cast<int>(shown)), "speed", 1,
             hud_color::kOrange, HAlign::right, true);
        const SDL_FPoint unit = place_.point(x + row->w, row->y + row->h);
        text(renderer, unit.x, unit.y, data.imperial ? "mph" : "km/h", "sw_12", 1,
             hud_color::kOrange, HAlign::left, true);
    }
    if (const HudRow* row = hud_row(data.mode, part::kGear, -1, value)) {
        const bool tight = row->slot & 1;
        draw_gear(renderer, data, place_.box_left(*row, row->w), place_.box_top(*row, row->h),
                  row->w, row->h, tight ? -4 : -35, tight ? -12 : 0);
    }
}

void Hud::draw_times_clear(SDL_Renderer* renderer, const HudData& data, int value) {
    if (data.controls.empty()) {
        draw_times(renderer, data, value);
        return;
    }
    const auto drawn = measure([&] { draw_times(renderer, data, value); });
    const float shift = clearance(drawn, data.controls, true);
    const float dx = safe_shift_x(data, bounds);
    if (shift <= -dx) {
        place_.set_scale(1, -shift, 0);
    } else {
        place_.set_scale(1, dx, std::max(data.safe_area.y, 0.0f));
    }
    draw_times(renderer, data, value);
    place_.set_scale(1, 0, 0);
}

void Hud::draw_rank_and_map(SDL_Renderer* renderer, const HudData& data, int value) {
    if (data.controls.empty()) {
        draw_map(renderer, data, value);
        draw_rank(renderer, data, value);
        return;
    }
    const float rank_shift =
        clearance(measure([&] { draw_rank(renderer, data, value); }), data.controls, false);
    const float map_shift =
        clearance(measure([&] { draw_map(renderer, data, value); }), data.controls, false);
    const float room = std::max(data.safe_area.x, 0.0f);
    const float down = std::max(data.safe_area.y, 0.0f);
    const bool both_down = rank_shift > room;
    if (both_down || map_shift > room) {
        place_.set_scale(1, room, down);
    } else {
        place_.set_scale(1, map_shift, 0);
    }
    draw_map(renderer, data, value);
    place_.set_scale(1, both_down ? room : rank_shift, both_down ? down : 0);
    draw_rank(renderer, data, value);
    place_.set_scale(1, 0, 0);
}

void Hud::draw_title(SDL_Renderer* renderer, const HudData& data, const SDL_FRect* view) {
    const HudRow* row = hud_row(data.mode, part::kTitle, 0, view_value(data));
    if (!row || data.title.empty() || !(data.title_alpha > 0) || !fonts_loaded_) {
        return;
    }
    place_.set(bounds, view_or_bounds(view), data.raw_layout);
    constexpr float kSize = 1.6f;
    const float width = game_text_width(data.title, "sw_20", kSize);
    const float squeeze = row->w > 0 && width > row->w ? row->w / width : 1;
    const auto alpha =
        static_cast<std::uint8_t>(std::lround(std::min(data.title_alpha, 1.0f) * 255));
    const SDL_FPoint at = place_.point(row->x, row->y);
    draw_text(renderer, at.x, at.y, data.title, true, "sw_20", kSize,
              hud_color::kGrey.with_alpha(alpha), HAlign::centre, false, 0, squeeze);
}

void Hud::draw_countdown(SDL_Renderer* renderer, const HudData& data) {
    if (data.countdown < 0) {
        return;
    }
    const int n = std::clamp(static_cast<int>(std::ceil(data.countdown)), 1, 3);
    const std::string name = data.countdown > 0 ? "count" + std::to_string(n) : "start";
    if (const Image* picture = image(name)) {
        blit(renderer, picture->texture.get(),
             place_.rect(320 - picture->w / 2, 170 - picture->h / 2, picture->w, picture->h));
    } else if (data.countdown > 0) {
        draw_text(renderer, 320, 120, std::to_string(n), false, "speed", 2.5f, hud_color::kOrange,
                  HAlign::centre, false);
    }
}

void Hud::draw_finish(SDL_Renderer* renderer, const HudData& data) {
    if (!(data.since_finish >= 0 && data.since_finish < 4)) {
        return;
    }
    if (data.battle && data.winner > 0) {
        const SDL_FPoint at = place_.point(320, 105);
        text(renderer, at.x, at.y, "PLAYER " + std::to_string(data.winner) + " WIN!", "sw_20", 1.5f,
             hud_color::kOrange, HAlign::centre, false);
        return;
    }
    const HudRow* row = hud_row(data.mode, part::kTitle, 0, view_value(data));
    const Image* picture = image("finish");
    if (row && picture) {
        blit(renderer, picture->texture.get(),
             place_.rect(place_.box_left(*row, picture->w), place_.box_top(*row, picture->h),
                         picture->w, picture->h));
    }
}

void Hud::draw_prompt(SDL_Renderer* renderer, const HudData& data, int value) {
    const HudRow* row = hud_row(data.mode, part::kPrompt, -1, value);
    if (!row || !data.live) {
        return;
    }
    const SDL_FPoint at = place_.point(row->x, data.battle ? 200 : row->y);
    const float y = at.y - 6;
    if (data.wrong_way) {
        text(renderer, at.x, y, "WRONG WAY", "sw_16", 1, hud_color::kAlert, HAlign::centre, false);
    } else if (!data.prompt.empty()) {
        game_text(renderer, at.x, y, data.prompt, "sw_16", 1,
                  data.prompt_alert ? hud_color::kAlert : hud_color::kOrange, HAlign::centre,
                  false);
    } else if (data.auto_drive) {
        text(renderer, at.x, y, "AUTO DRIVE", "sw_16", 1, hud_color::kOrange, HAlign::centre,
             false);
    }
}

void Hud::draw_messages(SDL_Renderer* renderer, const HudData& data, int value) {
    const HudRow* row = hud_row(data.mode, part::kMessages, -1, value);
    if (!row) {
        return;
    }
    for (const EventDisplay::Message& message : data.messages) {
        const char* font = message.big ? "sw_20" : "sw_16";
        float squeeze = 1;
        if (fonts_loaded_ && row->w >= 1) {
            const float width = game_text_width(message.text, font, 1);
            squeeze = width > row->w ? row->w / width : 1;
        }
        const SDL_FPoint at = place_.point(row->x + message.dx, row->y + message.dy);
        draw_text(renderer, at.x, at.y, message.text, true, font, 1,
                  {message.r, message.g, message.b, 255}, HAlign::centre, true, 0, squeeze);
    }
    if (data.icon_shown) {
        event_icon_rect =
            place_.rect(row->x + data.icon_dx - 32, row->y + data.icon_dy - 16, 64, 32);
    }
}

void Hud::draw_tyres(SDL_Renderer* renderer, const HudData& data, int value) {
    const HudRow* row = hud_row(data.mode, part::kTyres, -1, value);
    const Image& outline = tyre_masks_[4];
    if (!row || !data.tyres_valid || !outline.texture) {
        return;
    }
    place_.set_scale(1, 0, safe_shift_y(data, bounds));
    float x = row->x;
    if ((row->x_anchor & 3) == 1) {
        x += place_.side();
    } else if ((row->x_anchor & 3) == 0) {
        x -= place_.side();
    }
    const SDL_FRect box = place_.rect(x, row->y - outline.h, outline.w, outline.h);
    for (std::size_t k = 0; k < 4; ++k) {
        if (SDL_Texture* mask = tyre_masks_[k].texture.get()) {
            const SDL_Color tint = tire_color(data.tyres[k]);
            SDL_SetTextureColorMod(mask, tint.r, tint.g, tint.b);
            blit(renderer, mask, box);
        }
    }
    SDL_SetTextureColorMod(outline.texture.get(), 32, 32, 32);
    blit(renderer, outline.texture.get(), box);
    place_.set_scale(1, 0, 0);
}

void Hud::draw_name(SDL_Renderer* renderer, const HudData& data, int value) {
    const HudRow* row = hud_row(data.mode, part::kName, -1, value);
    if (!row || data.car_name.empty()) {
        return;
    }
    float width = game_text_width(data.car_name, "sw_16", 1);
    float squeeze = 1;
    if (row->w > 0 && width > row->w) {
        squeeze = row->w / width;
        width = row->w;
    }
    // The name's own box is what the row's anchors place, so it hangs from the box's top.
    const float height = line_height("sw_16");
    const SDL_FPoint at = place_.point(place_.box_left(*row, width), place_.box_top(*row, height));
    valign_ = text::VAlign::top;
    draw_text(renderer, at.x, at.y, data.car_name, true, "sw_16", 1, hud_color::kGrey, HAlign::left,
              false, 0, squeeze);
    valign_ = text::VAlign::baseline;
}

}  // namespace trov::race
