#include <SDL3/SDL_render.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <span>
#include <string_view>

#include "core/strings.h"
#include "race/hud/draw/hud_split.h"

#include "race/hud/draw/hud_meters.h"
#include "race/hud/draw/pen/hud_colors.h"
#include "race/hud/draw/pen/hud_pen.h"
#include "race/hud/draw/split_layout.h"
#include "race/hud/events/hud_time.h"

namespace trov::race {
namespace {

using text::HAlign;

constexpr const char* kRank[] = {"1st", "2nd", "3rd", "4th",  "5th",  "6th",
                                 "7th", "8th", "9th", "10th", "11th", "12th"};
constexpr float kMapShrink = 0.7f;
constexpr float kDot = 4.9f;
constexpr int kBlinkFrames = 3;

enum class Side { left, centre, right };

/// How one half maps layout units onto the screen.
struct HalfUnits {
    SDL_FRect half;
    float ux = 1;
    float uy = 1;
    float slack = 0;

    SDL_FPoint point(float lx, float ly, Side side) const {
        float x = half.x + lx * ux;
        if (side == Side::centre) {
            x += slack / 2;
        } else if (side == Side::right) {
            x += slack;
        }
        return {x, half.y + ly * uy};
    }

    SDL_FRect rect(float lx, float ly, float w, float h, Side side) const {
        const SDL_FPoint at = point(lx, ly, side);
        return {at.x, at.y, w * ux, h * uy};
    }
};

HalfUnits half_units(const SplitLayout& layout, const SDL_FRect& half) {
    HalfUnits units{half};
    units.uy = half.h / layout.frame_h;
    units.ux =
        std::min(half.w / layout.frame_w, half.h * (layout.ref_w / layout.frame_w) / layout.ref_h);
    units.slack = std::max(half.w - layout.frame_w * units.ux, 0.0f);
    return units;
}

std::string split_gear_text(std::int32_t gear) {
    if (gear < 0) {
        return "R";
    }
    return gear == 0 ? "N" : std::to_string(std::min(gear, 9));
}

}  // namespace

void HudSplit::draw(SDL_Renderer* renderer, const HudData& data, const SDL_FRect& half,
                    bool horizontal, const SDL_FRect& bounds, SDL_FRect& event_icon) {
    if (half.x <= bounds.x && half.y <= bounds.y) {
        ++frames_;
    }
    float message_width = 0;
    const SplitLayout L = split_layout(horizontal, message_width);
    const HalfUnits u = half_units(L, half);
    pen_.place().set(bounds, half, true);
    pen_.place().set_units(u.ux, u.uy);
    // Most of the split layout's points are the tops of their texts: a time line's value stands
    // 12 units and its label 8 units above the line, and the gear and gearbox glyph sit in the
    // speed panel below their points. The rank and the side-by-side halves' paired texts (a
    // value and its label at one point) stand on their baseline, as in the live HUD.
    const Color orange = hud_color::kOrange;
    SDL_BlendMode blend = SDL_BLENDMODE_NONE;
    SDL_GetRenderDrawBlendMode(renderer, &blend);
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);

    auto say = [&](float lx, float ly, Side side, std::string_view words, bool game,
                   const char* font, float size, Color colour, HAlign align, bool plain,
                   float stretch = 1, float spacing = 0, text::VAlign stand = text::VAlign::top) {
        if (!pen_.fonts_loaded()) {
            return;
        }
        const SDL_FPoint at = u.point(lx, ly, side);
        pen_.set_valign(stand);
        pen_.draw_text(renderer, at.x, at.y, words, game, font, size, colour, align, plain, spacing,
                       stretch);
        pen_.set_valign(text::VAlign::baseline);
    };
    auto right_text = [&](float lx, float ly, std::string_view words, const char* font) {
        say(lx, ly, Side::right, words, false, font, 1, orange, HAlign::right, true, 1, 0,
            text::VAlign::baseline);
        return pen_.fonts_loaded() && !words.empty() ? pen_.text_width(words, font, 1) : 0.0f;
    };

    // The course map and its dots.
    const HudPictures::CourseMap& map = pen_.pictures().map();
    if (map.texture) {
        pen_.blit(renderer, map.texture.get(),
                  u.rect(L.map_x, L.map_y, kMapShrink * map.w, kMapShrink * map.h, Side::left));
        const float c = std::cos(map.rotation);
        const float s = std::sin(map.rotation);
        auto dot = [&](float x, float z, const char* picture) {
            const HudPictures::Image* face = pen_.image(picture);
            if (!face) {
                return;
            }
            const float dx = x - map.cx;
            const float dz = z - map.cz;
            const float mu = map.w / 2 + map.scale * (c * dx - s * dz);
            const float mv = map.h / 2 + map.scale * (s * dx + c * dz);
            pen_.blit(renderer, face->texture.get(),
                      u.rect(L.map_x + kMapShrink * mu - kDot / 2,
                             L.map_y + kMapShrink * mv - kDot / 2, kDot, kDot, Side::left));
        };
        for (const HudData::Point& other : data.others) {
            dot(other.x, other.z, "ecar_dot");
        }
        dot(data.x, data.z, "1pcar_dot");
    }

    // The map begins just below the rank's point.
    if (data.cars >= 2 && data.rank >= 1 && data.rank <= 12 && pen_.fonts().get("rank")) {
        const char* rank = kRank[data.rank - 1];
        say(L.rank_x + 4, L.rank_y + 4, Side::left, rank, false, "rank#1", 0.8f, hud_color::kShadow,
            HAlign::left, true, 1, 3, text::VAlign::baseline);
        say(L.rank_x, L.rank_y, Side::left, rank, false, "rank#1", 0.8f, orange, HAlign::left, true,
            1, 3, text::VAlign::baseline);
    }

    // The speed panel behind the meter, in the halves one above the other.
    if (horizontal && !pen_.measuring()) {
        const SDL_FPoint strip[] = {{487, 181}, {607, 181}, {484, 184}, {610, 184},
                                    {484, 207}, {610, 207}, {487, 210}, {607, 210}};
        std::array<SDL_Vertex, 6 * 3> vertices;
        std::size_t next = 0;
        for (int k = 0; k + 2 < 8; ++k) {
            for (int i = k; i < k + 3; ++i) {
                vertices[next++] = {
                    u.point(strip[i].x, strip[i].y, Side::right), {0, 0, 0, 0.5f}, {0, 0}};
            }
        }
        SDL_RenderGeometry(renderer, nullptr, vertices.data(), static_cast<int>(vertices.size()),
                           nullptr, 0);
    }

    // The lap counter.
    if (data.lap >= 1) {
        const int lap = data.total_laps >= 1 ? std::min(data.lap, data.total_laps) : data.lap;
        const std::string count =
            data.total_laps >= 1 ? strprintf("%d/%d", lap, data.total_laps) : std::to_string(lap);
        if (horizontal) {
            say(L.lap_x, L.lap_y, Side::right, "Lap " + count, false, "sw_20", 0.7f, orange,
                HAlign::right, false);
        } else {
            const float width = right_text(L.lap_x, L.lap_y, count, "sw_20");
            right_text(L.lap_x - width - 10, L.lap_y, "Lap", "sw_16");
        }
    }

    // The time lines.
    struct Line {
        const char* label;
        double value;
        float y;
    };
    const std::array<Line, 3> lines = {{{"Fastest", data.record_time, L.fastest_y},
                                        {"Last", data.last_lap, L.last_y},
                                        {"Lap", data.lap < 1 ? -1 : data.lap_time, L.lap_time_y}}};
    // A finished run shows no running lap.
    const std::size_t line_count = data.finished ? 2 : 3;
    for (const Line& line : std::span(lines).first(line_count)) {
        const std::string time = format_hud_time(line.value);
        if (horizontal) {
            say(L.times_x, line.y - 12, Side::right, time, false, "sw_16", 1.015f, orange,
                HAlign::right, false);
            say(L.times_x - 104, line.y - 8, Side::right, line.label, false, "sw_12", 1.015f,
                orange, HAlign::right, false);
        } else {
            const float width = std::max(right_text(L.times_x, line.y, time, "sw_16"), 90.0f);
            right_text(L.times_x - width - 10, line.y, line.label, "sw_12");
        }
    }

    // The mini rev meter.
    if (const HudPictures::Image* meter = pen_.image("meter_mini")) {
        const float left = L.meter_x - L.meter_w;
        const float top = L.meter_y - L.meter_h;
        const SDL_FRect box = u.rect(left, top, L.meter_w, L.meter_h, Side::right);
        const float f =
            std::clamp(data.rpm / HudMeters::tach_scale(data.rev_limit).max, 0.0f, 1.0f);
        if (pen_.measuring()) {
            pen_.record(box);
        } else {
            SDL_SetTextureAlphaMod(meter->texture.get(), 70);
            SDL_RenderTexture(renderer, meter->texture.get(), nullptr, &box);
            SDL_SetTextureAlphaMod(meter->texture.get(), 255);
            const SDL_FRect source = {0, 0, f * meter->w, meter->h};
            const SDL_FRect lit = {box.x, box.y, box.w * f, box.h};
            SDL_RenderTexture(renderer, meter->texture.get(), &source, &lit);
        }
        const std::string glyph(1, static_cast<char>('=' + data.gearbox_mode));
        if (horizontal) {
            say(left + L.meter_w / 2, top - 3, Side::right, glyph, false, "meter#1", 0.7f,
                hud_color::kGearbox, HAlign::centre, false);
            const bool over = data.shift_rpm > 0 && data.rpm > data.shift_rpm;
            const bool lit = over && (frames_ / kBlinkFrames) % 2 == 0;
            const Color light = lit ? hud_color::kAlert : Color{60, 0, 0, 200};
            const SDL_FRect square = u.rect(L.meter_x + 3, top - 4, 3, 3, Side::right);
            if (!pen_.measuring()) {
                SDL_SetRenderDrawColor(renderer, light.r, light.g, light.b, light.a);
                SDL_RenderFillRect(renderer, &square);
            }
        } else {
            say(left, top + 5, Side::right, glyph, false, "meter#1", 1, hud_color::kGearbox,
                HAlign::left, true);
        }
    }

    // The speed and its unit.
    const float shown = data.imperial ? data.speed_kmh / 1.609344f : data.speed_kmh;
    const std::string speed = strprintf("%3d", static_cast<int>(std::trunc(shown)));
    const char* unit = data.imperial ? "mph" : "km/h";
    if (horizontal) {
        say(L.speed_x, L.speed_y - 21, Side::right, speed, false, "speed", 0.791f, orange,
            HAlign::right, false);
        say(L.speed_x + 3, L.speed_y - 9, Side::right, unit, false, "sw_12", 0.805f, orange,
            HAlign::left, false);
    } else {
        say(L.speed_x, L.speed_y - 28, Side::right, speed, false, "speed", 1, orange, HAlign::right,
            false);
        say(L.speed_x + 3, L.speed_y - 14, Side::right, unit, false, "sw_12", 1, orange,
            HAlign::left, false);
    }

    // The gear.
    const std::string gear = split_gear_text(data.gear);
    const bool neutral = gear == "N";
    const float k = neutral ? 1.3f : (horizontal ? 1.15f : 0.8f);
    const float gear_size = (horizontal ? 0.7f : 1.0f) * k;
    say(L.gear_x - 30, L.gear_y - (horizontal ? 30 : 22), Side::right, gear, false,
        neutral ? "sw_20" : "gearr#1", gear_size, data.gear < 0 ? hud_color::kAlert : orange,
        HAlign::left, false);

    if (horizontal) {
        say(L.gear_x - 8, L.gear_y - 20, Side::right, ">8", false, "gearr#1", 0.385f,
            {0, 0, 0, 110}, HAlign::left, false);
    } else if (data.countdown >= 0) {
        const int n = std::clamp(static_cast<int>(std::ceil(data.countdown)), 1, 3);
        const std::string name = data.countdown > 0 ? "count" + std::to_string(n) : "start";
        if (const HudPictures::Image* picture = pen_.image(name)) {
            pen_.blit(renderer, picture->texture.get(),
                      u.rect(L.title_x - picture->w / 2, L.title_y - picture->h / 2, picture->w,
                             picture->h, Side::centre));
        }
    }

    if (horizontal && data.auto_drive) {
        say(L.speed_x - 78, L.speed_y - 20, Side::right, "AUTO DRIVE", false, "sw_16", 0.91f,
            orange, HAlign::right, false);
    }

    // The prompt line.
    const float prompt_size = horizontal ? 0.7f : 1.0f;
    if (data.wrong_way) {
        say(L.title_x, L.prompt_y - 8, Side::centre, "WRONG WAY", false, "sw_16", prompt_size,
            hud_color::kAlert, HAlign::centre, false);
    } else if (!data.prompt.empty()) {
        say(L.title_x, L.prompt_y - 8, Side::centre, data.prompt, true, "sw_16", prompt_size,
            data.prompt_alert ? hud_color::kAlert : orange, HAlign::centre, false);
    }

    // The event messages and the icon beside them.
    const HudMode mode = horizontal ? hud_modes::kBattle : hud_modes::kBattleWide;
    const HudRow* row = hud_row(mode, hud_part::kMessages, -1, 1);
    const float mx = row ? row->x : (horizontal ? 320.0f : 213.0f);
    const float my = row ? row->y : (horizontal ? 75.0f : 165.0f);
    if (pen_.fonts_loaded()) {
        for (const EventDisplay::Message& message : data.messages) {
            const char* font = message.big ? "sw_20" : "sw_16";
            const float width = pen_.game_text_width(message.text, font, prompt_size);
            const float squeeze = width > message_width ? message_width / width : 1;
            say(mx + message.dx, my + message.dy, Side::centre, message.text, true, font,
                prompt_size, {message.r, message.g, message.b, 255}, HAlign::centre, true, squeeze);
        }
    }
    if (data.icon_shown) {
        const float icon = horizontal ? 0.7f : 1.0f;
        event_icon = u.rect(mx + data.icon_dx - 32 * icon, my + data.icon_dy - 16 * icon, 64 * icon,
                            32 * icon, Side::centre);
    }
    SDL_SetRenderDrawBlendMode(renderer, blend);
}

}  // namespace trov::race
