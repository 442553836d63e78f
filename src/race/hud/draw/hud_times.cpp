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

constexpr float kLabelGap = 10;
constexpr float kValueWidth = 90;
constexpr float kWidthWithoutFonts = 30;
constexpr float kMapDot = 7;

bool layout_has_line(HudMode mode, TimeLine line, int value) {
    return hud_row(mode, part::kTimeLine, static_cast<int>(line), value) != nullptr;
}

/// The value a time line shows, in seconds.
double time_line_value(const HudData& data, TimeLine line) {
    switch (line) {
    case TimeLine::total:
    case TimeLine::total_time:
        return data.total_time;
    case TimeLine::best:
    case TimeLine::best_alt:
        return data.best_lap;
    case TimeLine::last:
        return data.last_lap;
    case TimeLine::lap:
    case TimeLine::time:
        return data.lap_time;
    default:
        return data.record_time;
    }
}

}  // namespace

void Hud::draw_times(SDL_Renderer* renderer, const HudData& data, int value) {
    if (const HudRow* row = hud_row(data.mode, part::kLapCounter, -1, value)) {
        draw_lap_counter(renderer, data, *row);
    }
    const bool lap_hidden =
        data.finished && (layout_has_line(data.mode, TimeLine::lap_list, value) ||
                          layout_has_line(data.mode, TimeLine::last, value));
    for (const HudRow& row : hud_layout(data.mode)) {
        if (row.cond != HudRow::kAnyCondition && row.cond != value) {
            continue;
        }
        if (row.part == part::kTimeLine) {
            draw_time_line(renderer, data, row, lap_hidden);
        } else if (row.part == part::kLicenseMark) {
            draw_license_mark(renderer, data, row);
        }
    }
}

void Hud::draw_lap_counter(SDL_Renderer* renderer, const HudData& data, const HudRow& row) {
    int lap = std::min(std::max(data.lap, 1), 9999);
    std::string counter;
    if (data.total_laps < 1) {
        counter = std::to_string(lap);
    } else {
        lap = std::min(lap, data.total_laps);
        counter = strprintf("%d/%d", lap, data.total_laps);
    }
    // Always stuck to the right side of the screen, whatever the row's anchor.
    const float x = row.x + place_.side();
    const SDL_FPoint at = place_.point(x, row.y);
    text(renderer, at.x, at.y, counter, "sw_20", 1, hud_color::kOrange, HAlign::right, true);
    const float width = fonts_loaded_ ? text_width(counter, "sw_20", 1) : kWidthWithoutFonts;
    const SDL_FPoint label = place_.point(x - width - kLabelGap, row.y);
    text(renderer, label.x, label.y, "Lap", "sw_16", 1, hud_color::kOrange, HAlign::right, true);
}

void Hud::draw_time_line(SDL_Renderer* renderer, const HudData& data, const HudRow& row,
                         bool lap_hidden) {
    const auto line = static_cast<TimeLine>(row.slot);
    const float x = place_.anchored_x(row);
    if (line == TimeLine::lap_list) {
        draw_lap_list(renderer, data, x, row.y);
        return;
    }
    if (line == TimeLine::lap && lap_hidden) {
        return;
    }
    const bool pole_picture = line == TimeLine::pole && data.pole_icon;
    const std::string label = pole_picture ? "" : time_line_label(line);
    float used = 0;
    if (line == TimeLine::record_speed || line == TimeLine::best_speed) {
        const char* unit = data.imperial ? "mph" : "km/h";
        const float unit_width = fonts_loaded_ ? text_width(unit, "sw_12", 1) : kWidthWithoutFonts;
        const std::string speed =
            speed_text(line == TimeLine::best_speed ? data.test_value : -1, data.imperial);
        const SDL_FPoint value_at = place_.point(x - unit_width, row.y);
        text(renderer, value_at.x, value_at.y, speed, "sw_16", 1, hud_color::kOrange, HAlign::right,
             true);
        const SDL_FPoint unit_at = place_.point(x, row.y);
        text(renderer, unit_at.x, unit_at.y, unit, "sw_12", 1, hud_color::kOrange, HAlign::right,
             true);
        used = std::max(unit_width + text_width(speed, "sw_16", 1), kValueWidth);
    } else {
        const std::string time = format_time(time_line_value(data, line));
        const SDL_FPoint at = place_.point(x, row.y);
        text(renderer, at.x, at.y, time, "sw_16", 1, hud_color::kOrange, HAlign::right, true);
        const float width = text_width(time, "sw_16", 1);
        used = std::max(width, kValueWidth);
        if (pole_picture) {
            pole_icon_rect =
                place_.rect(x - width - kLabelGap + row.w - 64, row.y + row.h - 16, 64, 32);
            record(pole_icon_rect);
        }
    }
    const SDL_FPoint label_at = place_.point(x - used - kLabelGap, row.y);
    text(renderer, label_at.x, label_at.y, label, "sw_12", 1, hud_color::kOrange, HAlign::right,
         true);
}

void Hud::draw_lap_list(SDL_Renderer* renderer, const HudData& data, float x, float y) {
    const int n = std::max(data.lap_lines, 1);
    float line_height = 24;
    if (text::GameFont* font = fonts_loaded_ ? fonts_.get("sw_16") : nullptr) {
        line_height = font->latin().line_height * 0.8f;
    }
    const int count = static_cast<int>(data.lap_times.size());
    const int first = std::max(count - n, 0);
    float widest = kValueWidth;
    for (int i = 0; i < n; ++i) {
        const int entry = first + i;
        const std::string time = format_time(entry < count ? data.lap_times[entry] : -1);
        const SDL_FPoint at = place_.point(x, y + i * line_height);
        text(renderer, at.x, at.y, time, "sw_16", 1, hud_color::kOrange, HAlign::right, true);
        widest = std::max(widest, text_width(time, "sw_16", 1));
    }
    const int first_lap = std::max(data.laps_done - n + 1, 1);
    for (int i = 0; i < n; ++i) {
        const SDL_FPoint at = place_.point(x - widest - kLabelGap, y + i * line_height);
        text(renderer, at.x, at.y, std::to_string(first_lap + i), "sw_12", 1, hud_color::kOrange,
             HAlign::right, true);
    }
}

void Hud::draw_license_mark(SDL_Renderer* renderer, const HudData& data, const HudRow& row) {
    constexpr const char* kMarks[] = {"mark_1st", "mark_2nd", "mark_3rd"};
    const int slot = std::min<int>(row.slot, 2);
    const float x = place_.anchored_x(row);
    const std::string time = format_time(data.targets[slot]);
    const SDL_FPoint at = place_.point(x, row.y);
    text(renderer, at.x, at.y, time, "sw_16", 1, hud_color::kOrange, HAlign::right, true);
    if (const Image* mark = image(kMarks[slot])) {
        const float used = std::max(text_width(time, "sw_16", 1), kValueWidth) + kLabelGap;
        const float left = x - std::trunc(used) + row.w - mark->w;
        blit(renderer, mark->texture.get(),
             place_.rect(left, row.y + row.h - mark->h / 2, mark->w, mark->h));
    }
}

void Hud::draw_rank(SDL_Renderer* renderer, const HudData& data, int value) {
    const HudRow* row = hud_row(data.mode, part::kRank, -1, value);
    if (!row || !data.live || data.cars <= 1 || data.rank < 1 || data.rank > 99) {
        return;
    }
    const std::string ordinal = rank_ordinal(data.rank);
    const float size = row->w / 100.0f;
    const float x = row->x - place_.side();
    const SDL_FPoint shadow = place_.point(x + 4, row->y + 4);
    draw_text(renderer, shadow.x, shadow.y, ordinal, false, "rank#1", size, hud_color::kShadow,
              HAlign::left, true, 3);
    const SDL_FPoint at = place_.point(x, row->y);
    draw_text(renderer, at.x, at.y, ordinal, false, "rank#1", size, hud_color::kOrange,
              HAlign::left, true, 3);
}

void Hud::draw_map(SDL_Renderer* renderer, const HudData& data, int value) {
    const HudRow* row = hud_row(data.mode, part::kMap, -1, value);
    if (!row || !(data.items & hud_item::kMap) || !map_.texture) {
        return;
    }
    const float m = row->w / 100.0f;
    const float w = map_.w * m;
    const float h = map_.h * m;
    const float left = place_.box_left(*row, w);
    const float top = place_.box_top(*row, h);
    blit(renderer, map_.texture.get(), place_.rect(left, top, w, h));
    const float c = std::cos(map_.rotation);
    const float s = std::sin(map_.rotation);
    auto dot = [&](float x, float z, const char* picture) {
        const float dx = x - map_.cx;
        const float dz = z - map_.cz;
        const float u = map_.scale * (c * dx - s * dz) + map_.w / 2;
        const float v = map_.scale * (s * dx + c * dz) + map_.h / 2;
        const float cx = left + u * m;
        const float cy = top + v * m;
        if (const Image* face = image(picture)) {
            const float size = kMapDot * m;
            blit(renderer, face->texture.get(),
                 place_.rect(cx - size / 2, cy - size / 2, size, size));
            return;
        }
        const SDL_FPoint at = place_.point(cx, cy);
        const SDL_FRect square = {at.x - 2, at.y - 2, 4, 4};
        if (measuring_) {
            record(square);
            return;
        }
        SDL_SetRenderDrawColor(renderer, hud_color::kOrange.r, hud_color::kOrange.g,
                               hud_color::kOrange.b, 255);
        SDL_RenderFillRect(renderer, &square);
    };
    for (const HudData::Point& other : data.others) {
        dot(other.x, other.z, "ecar_dot");
    }
    dot(data.x, data.z, "1pcar_dot");
}

}  // namespace trov::race
