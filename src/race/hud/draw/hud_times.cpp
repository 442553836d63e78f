/*
 * Draws the HUD's lap counter, time and speed lines, lap list and licence targets. The counter is
 * looked up on its own, then one pass over the mode's layout sends each row that fits `value` to
 * the method for its part. Values are right-aligned at the row's x, and labels or marks go to
 * their left, at a distance taken from the measured width of the value. Text widths are in layout
 * units, so they are subtracted before a point is converted to the screen.
 */
#include <SDL3/SDL_render.h>

#include <algorithm>
#include <cmath>

#include "core/text/strings.h"
#include "race/hud/draw/hud_times.h"

#include "race/hud/draw/pen/hud_colors.h"
#include "race/hud/draw/pen/hud_pen.h"
#include "race/hud/events/hud_time.h"

namespace trov::race {
namespace {

using text::HAlign;
namespace part = hud_part;

constexpr float kLabelGap = 10;
// The least width kept for a value, so that labels line up in one column while the values beside
// them are narrower.
constexpr float kValueWidth = 90;
// Stands in for the measured width of the lap counter or the speed unit when no fonts are loaded.
constexpr float kWidthWithoutFonts = 30;

bool layout_has_line(HudMode mode, TimeLine line, int value) {
    return hud_row(mode, part::kTimeLine, static_cast<int>(line), value) != nullptr;
}

/// The value a time line shows, in seconds.
double time_line_value(const HudData& data, TimeLine line) {
    // Several lines share a value and differ only in label or place. Lines not listed, the pole
    // line among them, show the record time.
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

void HudTimes::draw(SDL_Renderer* renderer, const HudData& data, int value, SDL_FRect& pole_icon) {
    if (const HudRow* row = hud_row(data.mode, part::kLapCounter, -1, value)) {
        draw_lap_counter(renderer, data, *row);
    }
    // After the finish the running lap's line is dropped if the layout also has the lap list or
    // the last lap. Only `TimeLine::lap` obeys this; `TimeLine::time` shows the same value and
    // stays.
    const bool lap_hidden =
        data.finished && (layout_has_line(data.mode, TimeLine::lap_list, value) ||
                          layout_has_line(data.mode, TimeLine::last, value));
    for (const HudRow& row : hud_layout(data.mode)) {
        if (row.cond != HudRow::kAnyCondition && row.cond != value) {
            continue;
        }
        if (row.part == part::kTimeLine) {
            draw_time_line(renderer, data, row, lap_hidden, pole_icon);
        } else if (row.part == part::kLicenseMark) {
            draw_license_mark(renderer, data, row);
        }
    }
}

void HudTimes::draw_lap_counter(SDL_Renderer* renderer, const HudData& data, const HudRow& row) {
    // Keeps the counter within the race: lap 0 of 3 reads 1/3 and lap 4 of 3 reads 3/3. Without a
    // total the lap stands alone, at most 9999.
    int lap = std::min(std::max(data.lap, 1), 9999);
    std::string counter;
    if (data.total_laps < 1) {
        counter = std::to_string(lap);
    } else {
        lap = std::min(lap, data.total_laps);
        counter = strprintf("%d/%d", lap, data.total_laps);
    }
    // Always stuck to the right side of the screen, whatever the row's anchor.
    const float x = row.x + pen_.place().side();
    const SDL_FPoint at = pen_.place().point(x, row.y);
    pen_.text(renderer, at.x, at.y, counter, "sw_20", 1, hud_color::kOrange, HAlign::right, true);
    const float width =
        pen_.fonts_loaded() ? pen_.text_width(counter, "sw_20", 1) : kWidthWithoutFonts;
    const SDL_FPoint label = pen_.place().point(x - width - kLabelGap, row.y);
    pen_.text(renderer, label.x, label.y, "Lap", "sw_16", 1, hud_color::kOrange, HAlign::right,
              true);
}

void HudTimes::draw_time_line(SDL_Renderer* renderer, const HudData& data, const HudRow& row,
                              bool lap_hidden, SDL_FRect& pole_icon) {
    // For a time line, the row's slot holds the number of a `TimeLine`.
    const auto line = static_cast<TimeLine>(row.slot);
    const float x = pen_.place().anchored_x(row);
    if (line == TimeLine::lap_list) {
        draw_lap_list(renderer, data, x, row.y);
        return;
    }
    if (line == TimeLine::lap && lap_hidden) {
        return;
    }
    // The pole car's icon takes the place of the label, which is then left empty.
    const bool pole_picture = line == TimeLine::pole && data.pole_icon;
    const std::string label = pole_picture ? "" : time_line_label(line);
    float used = 0;
    if (line == TimeLine::record_speed || line == TimeLine::best_speed) {
        const char* unit = data.imperial ? "mph" : "km/h";
        const float unit_width =
            pen_.fonts_loaded() ? pen_.text_width(unit, "sw_12", 1) : kWidthWithoutFonts;
        // Only the best speed line has a value to pass; the record speed line passes -1.
        const std::string speed =
            hud_speed_text(line == TimeLine::best_speed ? data.test_value : -1, data.imperial);
        const SDL_FPoint value_at = pen_.place().point(x - unit_width, row.y);
        pen_.text(renderer, value_at.x, value_at.y, speed, "sw_16", 1, hud_color::kOrange,
                  HAlign::right, true);
        const SDL_FPoint unit_at = pen_.place().point(x, row.y);
        pen_.text(renderer, unit_at.x, unit_at.y, unit, "sw_12", 1, hud_color::kOrange,
                  HAlign::right, true);
        // The label must clear both speed and unit: widths of 40 and 20 make 60, raised to 90, so
        // the label ends 100 units left of x.
        used = std::max(unit_width + pen_.text_width(speed, "sw_16", 1), kValueWidth);
    } else {
        const std::string time = format_hud_time(time_line_value(data, line));
        const SDL_FPoint at = pen_.place().point(x, row.y);
        pen_.text(renderer, at.x, at.y, time, "sw_16", 1, hud_color::kOrange, HAlign::right, true);
        const float width = pen_.text_width(time, "sw_16", 1);
        used = std::max(width, kValueWidth);
        if (pole_picture) {
            // The icon is 64 by 32 and centred on `row.y + row.h`. With x 600, a time 50 wide and
            // a row width of 0, it spans 476 to 540. On other lines the caller's rectangle is left
            // as it was.
            pole_icon =
                pen_.place().rect(x - width - kLabelGap + row.w - 64, row.y + row.h - 16, 64, 32);
            // Nothing is drawn for the icon here, so its rectangle has to be noted by hand for a
            // measure to include it.
            pen_.record(pole_icon);
        }
    }
    const SDL_FPoint label_at = pen_.place().point(x - used - kLabelGap, row.y);
    pen_.text(renderer, label_at.x, label_at.y, label, "sw_12", 1, hud_color::kOrange,
              HAlign::right, true);
}

void HudTimes::draw_lap_list(SDL_Renderer* renderer, const HudData& data, float x, float y) {
    const int n = std::max(data.lap_lines, 1);
    float line_height = 24;
    if (text::GameFont* font = pen_.fonts_loaded() ? pen_.fonts().get("sw_16") : nullptr) {
        line_height = font->latin().line_height * 0.8f;
    }
    const int count = static_cast<int>(data.lap_times.size());
    // The newest n times are shown, oldest first: with 5 stored and n 3, entries 2 to 4. With only
    // 1 stored, the two lines after it get -1.
    const int first = std::max(count - n, 0);
    float widest = kValueWidth;
    for (int i = 0; i < n; ++i) {
        const int entry = first + i;
        const std::string time = format_hud_time(entry < count ? data.lap_times[entry] : -1);
        const SDL_FPoint at = pen_.place().point(x, y + i * line_height);
        pen_.text(renderer, at.x, at.y, time, "sw_16", 1, hud_color::kOrange, HAlign::right, true);
        widest = std::max(widest, pen_.text_width(time, "sw_16", 1));
    }
    // Lap numbers wait for a second pass because their column depends on the widest time. They
    // count from `laps_done`: 5 done with 3 lines gives 3, 4, 5, and 1 done gives 1, 2, 3.
    const int first_lap = std::max(data.laps_done - n + 1, 1);
    for (int i = 0; i < n; ++i) {
        const SDL_FPoint at = pen_.place().point(x - widest - kLabelGap, y + i * line_height);
        pen_.text(renderer, at.x, at.y, std::to_string(first_lap + i), "sw_12", 1,
                  hud_color::kOrange, HAlign::right, true);
    }
}

void HudTimes::draw_license_mark(SDL_Renderer* renderer, const HudData& data, const HudRow& row) {
    constexpr const char* kMarks[] = {"mark_1st", "mark_2nd", "mark_3rd"};
    // Slots above 2 share the third target and mark, which keeps the index inside `kMarks`; a slot
    // must not be negative.
    const int slot = std::min<int>(row.slot, 2);
    const float x = pen_.place().anchored_x(row);
    const std::string time = format_hud_time(data.targets[slot]);
    const SDL_FPoint at = pen_.place().point(x, row.y);
    pen_.text(renderer, at.x, at.y, time, "sw_16", 1, hud_color::kOrange, HAlign::right, true);
    if (const HudPictures::Image* mark = pen_.image(kMarks[slot])) {
        const float used = std::max(pen_.text_width(time, "sw_16", 1), kValueWidth) + kLabelGap;
        // The mark's right edge ends where a label's would: with x 600, a time 80 wide and a row
        // width of 0, that is 600 - (90 + 10) = 500.
        const float left = x - std::trunc(used) + row.w - mark->w;
        pen_.blit(renderer, mark->texture.get(),
                  pen_.place().rect(left, row.y + row.h - mark->h / 2, mark->w, mark->h));
    }
}

}  // namespace trov::race
