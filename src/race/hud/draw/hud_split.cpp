/*
 * Draws the HUD of one half of a two-player screen, in one of two arrangements: halves one above
 * the other (`horizontal`) or side by side. `HudSplit::draw` takes the layout for the arrangement,
 * works out how its units map onto the half, gives the pen the same units and then runs the part
 * functions back to front over one `HalfCanvas`. The parts read `HudData` and keep nothing
 * themselves; the state carried between frames here is the counter behind the shift light's
 * blinking. `rank_rects` and `map_rect` repeat the same unit calculation, so the boxes they report
 * match what `draw` puts on the screen.
 */
#include <SDL3/SDL_render.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <span>
#include <string_view>

#include "core/text/strings.h"
#include "race/hud/draw/hud_split.h"

#include "race/hud/draw/hud_meters.h"
#include "race/hud/draw/pen/hud_colors.h"
#include "race/hud/draw/pen/hud_pen.h"
#include "race/hud/draw/split_layout.h"
#include "race/hud/events/hud_time.h"

namespace trov::race {
namespace {

using text::HAlign;

// Indexed by rank minus one; the upper bound of 12 in `draw_rank` must match the length of this
// table.
constexpr const char* kRank[] = {"1st", "2nd", "3rd", "4th",  "5th",  "6th",
                                 "7th", "8th", "9th", "10th", "11th", "12th"};
// Layout units per pixel of the map picture. The picture, the dots on it and `map_rect` all use
// it, so they stay in register.
constexpr float kMapShrink = 0.7f;
constexpr float kDot = 4.9f;
constexpr int kBlinkFrames = 3;

// Which edge of the half a point keeps to when the half is wider than the layout: left points
// ignore the slack, centre points take half of it and right points take it all.
enum class Side { left, centre, right };

/// How one half maps layout units onto the screen.
struct HalfUnits {
    // In screen pixels.
    SDL_FRect half;
    // Pixels per layout unit, across and down; the two may differ.
    float ux = 1;
    float uy = 1;
    // Pixels of the half's width that the layout leaves over.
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
        // Only the corner moves with the side; the size is scaled alone, so a box is equally large
        // at whichever edge it stands.
        const SDL_FPoint at = point(lx, ly, side);
        return {at.x, at.y, w * ux, h * uy};
    }
};

HalfUnits half_units(const SplitLayout& layout, const SDL_FRect& half) {
    HalfUnits units{half};
    units.uy = half.h / layout.frame_h;
    // The frame is never wider than the half, nor wider than the half's height allows at the
    // proportions `ref_w` to `ref_h`, so a very wide half gets slack instead of stretched
    // pictures. With a half of 1920 by 540 and a reference of 640 by 240, the frame takes 540 *
    // 640 / 240 = 1440 pixels and the slack is 480: centre points move 240 to the right, right
    // points 480.
    units.ux =
        std::min(half.w / layout.frame_w, half.h * (layout.ref_w / layout.frame_w) / layout.ref_h);
    // The difference can fall just below zero by rounding when the width is the limit.
    units.slack = std::max(half.w - layout.frame_w * units.ux, 0.0f);
    return units;
}

// Negative gears give "R", zero gives "N", and gears above 9 stay at "9" so the text is one
// character long.
std::string split_gear_text(std::int32_t gear) {
    if (gear < 0) {
        return "R";
    }
    return gear == 0 ? "N" : std::to_string(std::min(gear, 9));
}

/// One half being drawn: the pen, the layout and its units, and the orientation of the halves.
/// Most of the split layout's points are the tops of their texts: a time line's value stands 12
/// units and its label 8 units above the line, and the gear and gearbox glyph sit in the speed
/// panel below their points. The rank and the side-by-side halves' paired texts (a value and its
/// label at one point) stand on their baseline, as in the live HUD.
struct HalfCanvas {
    SDL_Renderer* renderer;
    HudPen& pen;
    const SplitLayout& L;
    const HalfUnits& u;
    bool horizontal;

    // Takes the point in layout units and the side it keeps to. Note that `stretch` comes before
    // `spacing` here, but after it in the pen's `draw_text`.
    void say(float lx, float ly, Side side, std::string_view words, bool game, const char* font,
             float size, Color colour, HAlign align, bool plain, float stretch = 1,
             float spacing = 0, text::VAlign stand = text::VAlign::top) const {
        if (!pen.fonts_loaded()) {
            return;
        }
        const SDL_FPoint at = u.point(lx, ly, side);
        // The vertical alignment is state on the pen, so it is put back to the baseline for
        // whatever text is drawn next.
        pen.set_valign(stand);
        pen.draw_text(renderer, at.x, at.y, words, game, font, size, colour, align, plain, spacing,
                      stretch);
        pen.set_valign(text::VAlign::baseline);
    }

    /// An orange text whose right edge is at the point, on its baseline; gives its width.
    float right_text(float lx, float ly, std::string_view words, const char* font) const {
        say(lx, ly, Side::right, words, false, font, 1, hud_color::kOrange, HAlign::right, true, 1,
            0, text::VAlign::baseline);
        // Callers place a label to the left of the text by this width, so it has to be measured
        // with the font and size drawn above. Without fonts or words it is 0.
        return pen.fonts_loaded() && !words.empty() ? pen.text_width(words, font, 1) : 0.0f;
    }
};

void draw_course_map(const HalfCanvas& c, const HudData& data) {
    const HudPictures::CourseMap& map = c.pen.pictures().map();
    if (!map.texture || (data.items & hud_item::kMap) == 0) {
        return;
    }
    const SplitLayout& L = c.L;
    c.pen.blit(c.renderer, map.texture.get(),
               c.u.rect(L.map_x, L.map_y, kMapShrink * map.w, kMapShrink * map.h, Side::left));
    // The map picture may be turned against the world, so each car's offset from the map's centre
    // is rotated by the same angle.
    const float cos_r = std::cos(map.rotation);
    const float sin_r = std::sin(map.rotation);
    auto dot = [&](float x, float z, const char* picture) {
        const HudPictures::Image* face = c.pen.image(picture);
        if (!face) {
            return;
        }
        // World offset from the map centre, rotated, scaled to picture pixels and counted from the
        // picture's middle. With no rotation, a scale of 0.1 and a picture 200 wide, a car 100
        // along x from the centre gets mu = 100 + 10 = 110, which is 77 units right of `map_x`
        // after the shrink. Half a dot is then taken off to centre it.
        const float dx = x - map.cx;
        const float dz = z - map.cz;
        const float mu = map.w / 2 + map.scale * (cos_r * dx - sin_r * dz);
        const float mv = map.h / 2 + map.scale * (sin_r * dx + cos_r * dz);
        c.pen.blit(c.renderer, face->texture.get(),
                   c.u.rect(L.map_x + kMapShrink * mu - kDot / 2,
                            L.map_y + kMapShrink * mv - kDot / 2, kDot, kDot, Side::left));
    };
    for (const HudData::Point& other : data.others) {
        dot(other.x, other.z, "ecar_dot");
    }
    // Drawn last, so this player's dot lies over the others where they meet.
    dot(data.x, data.z, "1pcar_dot");
}

/// The map begins just below the rank's point.
void draw_rank(const HalfCanvas& c, const HudData& data) {
    // A lone car has no rank to show, and the range check keeps the index into `kRank` valid.
    if (data.cars < 2 || data.rank < 1 || data.rank > 12 || !c.pen.fonts().get("rank")) {
        return;
    }
    const char* rank = kRank[data.rank - 1];
    const SplitLayout& L = c.L;
    // The shadow goes first, 4 units right and down, so that the orange text covers it. The
    // trailing 1 and 3 are stretch and letter spacing.
    c.say(L.rank_x + 4, L.rank_y + 4, Side::left, rank, false, "rank#1", 0.8f, hud_color::kShadow,
          HAlign::left, true, 1, 3, text::VAlign::baseline);
    c.say(L.rank_x, L.rank_y, Side::left, rank, false, "rank#1", 0.8f, hud_color::kOrange,
          HAlign::left, true, 1, 3, text::VAlign::baseline);
}

/// The speed panel behind the meter, in the halves one above the other.
void draw_speed_panel(const HalfCanvas& c) {
    // The geometry goes straight to the renderer and not through the pen, so a measuring pass has
    // to skip it here.
    if (!c.horizontal || c.pen.measuring()) {
        return;
    }
    // A box from 484 to 610 across and 181 to 210 down with its corners cut by 3 units, ordered as
    // a triangle strip: the points run left and right in turn, going down.
    const SDL_FPoint strip[] = {{487, 181}, {607, 181}, {484, 184}, {610, 184},
                                {484, 207}, {610, 207}, {487, 210}, {607, 210}};
    // `SDL_RenderGeometry` without indices wants separate triangles, so the 8 strip points become
    // 6 triangles of 3 vertices: points 0, 1, 2, then 1, 2, 3, up to 5, 6, 7.
    std::array<SDL_Vertex, 6 * 3> vertices;
    std::size_t next = 0;
    for (int k = 0; k + 2 < 8; ++k) {
        for (int i = k; i < k + 3; ++i) {
            vertices[next++] = {
                c.u.point(strip[i].x, strip[i].y, Side::right), {0, 0, 0, 0.5f}, {0, 0}};
        }
    }
    // Without a texture the half-transparent black follows the renderer's draw blend mode, which
    // `HudSplit::draw` has set to blend.
    SDL_RenderGeometry(c.renderer, nullptr, vertices.data(), static_cast<int>(vertices.size()),
                       nullptr, 0);
}

void draw_lap_counter(const HalfCanvas& c, const HudData& data) {
    if (data.lap < 1 || (data.items & hud_item::kTimes) == 0) {
        return;
    }
    // The lap is held at the total: lap 4 of 3 still reads "3/3". Without a total the lap number
    // stands alone.
    const int lap = data.total_laps >= 1 ? std::min(data.lap, data.total_laps) : data.lap;
    const std::string count =
        data.total_laps >= 1 ? strprintf("%d/%d", lap, data.total_laps) : std::to_string(lap);
    const SplitLayout& L = c.L;
    if (c.horizontal) {
        c.say(L.lap_x, L.lap_y, Side::right, "Lap " + count, false, "sw_20", 0.7f,
              hud_color::kOrange, HAlign::right, false);
    } else {
        // The label ends 10 units left of the count, so it moves as the count gets wider.
        const float width = c.right_text(L.lap_x, L.lap_y, count, "sw_20");
        c.right_text(L.lap_x - width - 10, L.lap_y, "Lap", "sw_16");
    }
}

void draw_time_lines(const HalfCanvas& c, const HudData& data) {
    if ((data.items & hud_item::kTimes) == 0) {
        return;
    }
    struct Line {
        const char* label;
        double value;
        float y;
    };
    const SplitLayout& L = c.L;
    // The running lap must stay last, since a finished run drops it by taking only the first two
    // lines. Before the first lap its value is -1 in place of the lap time.
    const std::array<Line, 3> lines = {{{"Fastest", data.record_time, L.fastest_y},
                                        {"Last", data.last_lap, L.last_y},
                                        {"Lap", data.lap < 1 ? -1 : data.lap_time, L.lap_time_y}}};
    // A finished run shows no running lap.
    const std::size_t line_count = data.finished ? 2 : 3;
    for (const Line& line : std::span(lines).first(line_count)) {
        const std::string time = format_hud_time(line.value);
        if (c.horizontal) {
            c.say(L.times_x, line.y - 12, Side::right, time, false, "sw_16", 1.015f,
                  hud_color::kOrange, HAlign::right, false);
            c.say(L.times_x - 104, line.y - 8, Side::right, line.label, false, "sw_12", 1.015f,
                  hud_color::kOrange, HAlign::right, false);
        } else {
            // Times narrower than 90 units count as 90, which keeps the labels in one column: a
            // time 70 wide still puts its label's right edge 100 units left of `times_x`. A time
            // 95 wide pushes it to 105.
            const float width = std::max(c.right_text(L.times_x, line.y, time, "sw_16"), 90.0f);
            c.right_text(L.times_x - width - 10, line.y, line.label, "sw_12");
        }
    }
}

/// The meter dimmed, then lit from the left as far as the revs reach.
void draw_meter_picture(const HalfCanvas& c, const HudPictures::Image& meter, const SDL_FRect& box,
                        float fill) {
    // The picture is drawn past the pen, so its box is recorded by hand when the pen is only
    // measuring.
    if (c.pen.measuring()) {
        c.pen.record(box);
        return;
    }
    // The alpha sits on the texture, so it must be back at 255 before the lit part is drawn, and
    // it stays there for later users.
    SDL_SetTextureAlphaMod(meter.texture.get(), 70);
    SDL_RenderTexture(c.renderer, meter.texture.get(), nullptr, &box);
    SDL_SetTextureAlphaMod(meter.texture.get(), 255);
    // Source and target are cut by the same fraction, so the lit part lies exactly over the dim
    // one. At a fill of 0.25 a picture 200 wide gives its left 50 pixels to the left quarter of
    // the box.
    const SDL_FRect source = {0, 0, fill * meter.w, meter.h};
    const SDL_FRect lit = {box.x, box.y, box.w * fill, box.h};
    SDL_RenderTexture(c.renderer, meter.texture.get(), &source, &lit);
}

/// The shift light beside the meter, blinking past the shift revs.
void draw_shift_light(const HalfCanvas& c, const HudData& data, float top, int frames) {
    const bool over = data.shift_rpm > 0 && data.rpm > data.shift_rpm;
    // Lit for 3 frames and dark for 3: frames 0 to 2 are lit, 3 to 5 dark, 6 to 8 lit again. A
    // shift point of 0 or less never lights it, and the square then stays dark red.
    const bool lit = over && (frames / kBlinkFrames) % 2 == 0;
    const Color light = lit ? hud_color::kAlert : Color{60, 0, 0, 200};
    const SDL_FRect square = c.u.rect(c.L.meter_x + 3, top - 4, 3, 3, Side::right);
    if (!c.pen.measuring()) {
        SDL_SetRenderDrawColor(c.renderer, light.r, light.g, light.b, light.a);
        SDL_RenderFillRect(c.renderer, &square);
    }
}

/// The mini rev meter with the gearbox glyph and, in halves one above the other, the shift light.
void draw_mini_meter(const HalfCanvas& c, const HudData& data, int frames) {
    const HudPictures::Image* meter = c.pen.image("meter_mini");
    if (!meter) {
        return;
    }
    const SplitLayout& L = c.L;
    // The layout's meter point is the bottom right corner of the picture.
    const float left = L.meter_x - L.meter_w;
    const float top = L.meter_y - L.meter_h;
    const SDL_FRect box = c.u.rect(left, top, L.meter_w, L.meter_h, Side::right);
    // Share of the dial's full scale, which is picked from the rev limit: 4500 revs on a scale up
    // to 9000 light half the meter. Revs past the end are held at 1, so the lit part cannot
    // outgrow the picture.
    const float f = std::clamp(data.rpm / HudMeters::tach_scale(data.rev_limit).max, 0.0f, 1.0f);
    draw_meter_picture(c, *meter, box, f);
    // The gearbox symbols sit in the meter font from '=' upwards, one per mode: mode 0 is '=',
    // mode 1 is '>'.
    const std::string glyph(1, static_cast<char>('=' + data.gearbox_mode));
    if (c.horizontal) {
        c.say(left + L.meter_w / 2, top - 3, Side::right, glyph, false, "meter#1", 0.7f,
              hud_color::kGearbox, HAlign::centre, false);
        draw_shift_light(c, data, top, frames);
    } else {
        c.say(left, top + 5, Side::right, glyph, false, "meter#1", 1, hud_color::kGearbox,
              HAlign::left, true);
    }
}

void draw_speed(const HalfCanvas& c, const HudData& data) {
    const float shown = data.imperial ? data.speed_kmh / 1.609344f : data.speed_kmh;
    // Cut off, not rounded: 160.9 km/h is 99.98 mph and shows as 99.
    const std::string speed = strprintf("%3d", static_cast<int>(std::trunc(shown)));
    const char* unit = data.imperial ? "mph" : "km/h";
    const SplitLayout& L = c.L;
    const Color orange = hud_color::kOrange;
    if (c.horizontal) {
        c.say(L.speed_x, L.speed_y - 21, Side::right, speed, false, "speed", 0.791f, orange,
              HAlign::right, false);
        c.say(L.speed_x + 3, L.speed_y - 9, Side::right, unit, false, "sw_12", 0.805f, orange,
              HAlign::left, false);
    } else {
        c.say(L.speed_x, L.speed_y - 28, Side::right, speed, false, "speed", 1, orange,
              HAlign::right, false);
        c.say(L.speed_x + 3, L.speed_y - 14, Side::right, unit, false, "sw_12", 1, orange,
              HAlign::left, false);
    }
}

void draw_gear(const HalfCanvas& c, const HudData& data) {
    const std::string gear = split_gear_text(data.gear);
    const bool neutral = gear == "N";
    // "N" comes from another font than the digits and "R", so it has a scale of its own. In halves
    // one above the other it ends at 0.7 * 1.3 = 0.91 and a digit at 0.7 * 1.15 = 0.805; side by
    // side they are 1.3 and 0.8.
    const float k = neutral ? 1.3f : (c.horizontal ? 1.15f : 0.8f);
    const float gear_size = (c.horizontal ? 0.7f : 1.0f) * k;
    c.say(c.L.gear_x - 30, c.L.gear_y - (c.horizontal ? 30 : 22), Side::right, gear, false,
          neutral ? "sw_20" : "gearr#1", gear_size,
          data.gear < 0 ? hud_color::kAlert : hud_color::kOrange, HAlign::left, false);
}

/// The gear's shaded mark, in halves one above the other.
void draw_gear_mark(const HalfCanvas& c) {
    c.say(c.L.gear_x - 8, c.L.gear_y - 20, Side::right, ">8", false, "gearr#1", 0.385f,
          {0, 0, 0, 110}, HAlign::left, false);
}

void draw_countdown(const HalfCanvas& c, const HudData& data) {
    // A negative countdown means there is none to draw.
    if (data.countdown < 0) {
        return;
    }
    // Rounded up, so 2.3 seconds show "count3" and 0.4 show "count1"; exactly 0 shows "start".
    // Longer countdowns hold at 3.
    const int n = std::clamp(static_cast<int>(std::ceil(data.countdown)), 1, 3);
    const std::string name = data.countdown > 0 ? "count" + std::to_string(n) : "start";
    if (const HudPictures::Image* picture = c.pen.image(name)) {
        c.pen.blit(c.renderer, picture->texture.get(),
                   c.u.rect(c.L.title_x - picture->w / 2, c.L.title_y - picture->h / 2, picture->w,
                            picture->h, Side::centre));
    }
}

void draw_auto_drive(const HalfCanvas& c, const HudData& data) {
    if (c.horizontal && data.auto_drive) {
        c.say(c.L.speed_x - 78, c.L.speed_y - 20, Side::right, "AUTO DRIVE", false, "sw_16", 0.91f,
              hud_color::kOrange, HAlign::right, false);
    }
}

float prompt_size(const HalfCanvas& c) {
    return c.horizontal ? 0.7f : 1.0f;
}

void draw_prompt(const HalfCanvas& c, const HudData& data) {
    // The wrong-way warning takes the place of any other prompt, as both stand at the same point.
    if (data.wrong_way) {
        c.say(c.L.title_x, c.L.prompt_y - 8, Side::centre, "WRONG WAY", false, "sw_16",
              prompt_size(c), hud_color::kAlert, HAlign::centre, false);
    } else if (!data.prompt.empty()) {
        c.say(c.L.title_x, c.L.prompt_y - 8, Side::centre, data.prompt, true, "sw_16",
              prompt_size(c), data.prompt_alert ? hud_color::kAlert : hud_color::kOrange,
              HAlign::centre, false);
    }
}

/// Where the event messages are centred, from the disc's battle rows where it has them.
SDL_FPoint message_point(bool horizontal) {
    const HudMode mode = horizontal ? hud_modes::kBattle : hud_modes::kBattleWide;
    const HudRow* row = hud_row(mode, hud_part::kMessages, -1, 1);
    // The fixed points serve when the row lookup finds nothing.
    const float mx = row ? row->x : (horizontal ? 320.0f : 213.0f);
    const float my = row ? row->y : (horizontal ? 75.0f : 165.0f);
    return {mx, my};
}

/// Each message squeezed to `message_width` where it is wider.
void draw_messages(const HalfCanvas& c, const HudData& data, SDL_FPoint at, float message_width) {
    if (!c.pen.fonts_loaded()) {
        return;
    }
    for (const EventDisplay::Message& message : data.messages) {
        const char* font = message.big ? "sw_20" : "sw_16";
        // Measured with the same font and size as the draw below, or the squeeze would not fit.
        // With 200 units to spare, a text 250 wide is drawn at 0.8 of its width; narrower texts
        // keep their own width and are not widened.
        const float width = c.pen.game_text_width(message.text, font, prompt_size(c));
        const float squeeze = width > message_width ? message_width / width : 1;
        c.say(at.x + message.dx, at.y + message.dy, Side::centre, message.text, true, font,
              prompt_size(c), {message.r, message.g, message.b, 255}, HAlign::centre, true,
              squeeze);
    }
}

// Draws nothing; it only gives the caller the icon's box in pixels. The box is centred on the
// message point plus the icon's own offset and is 64 by 32 units, or 44.8 by 22.4 in halves one
// above the other. With no icon shown `event_icon` keeps its old value, so the caller has to set
// it beforehand.
void place_event_icon(const HalfCanvas& c, const HudData& data, SDL_FPoint at,
                      SDL_FRect& event_icon) {
    if (data.icon_shown) {
        const float icon = c.horizontal ? 0.7f : 1.0f;
        event_icon = c.u.rect(at.x + data.icon_dx - 32 * icon, at.y + data.icon_dy - 16 * icon,
                              64 * icon, 32 * icon, Side::centre);
    }
}

// Gives the pen the same units as the canvas, so what the pen scales itself agrees with the points
// from `HalfUnits`. It has to run before anything is drawn or measured for the half, and the pen
// keeps this placement afterwards.
void place_half(HudPen& pen, const HalfUnits& units, const SDL_FRect& bounds) {
    pen.place().set(bounds, units.half, true);
    pen.place().set_units(units.ux, units.uy);
}

}  // namespace

void HudSplit::draw(SDL_Renderer* renderer, const HudData& data, const SDL_FRect& half,
                    bool horizontal, const SDL_FRect& bounds, SDL_FRect& event_icon) {
    // Only the half in the top left corner of `bounds` advances the counter, so two halves drawn
    // in a frame count as one. With bounds at 0, 0 and halves at heights 0 and 540, the second
    // fails the test.
    if (half.x <= bounds.x && half.y <= bounds.y) {
        ++frames_;
    }
    float message_width = 0;
    const SplitLayout layout = split_layout(horizontal, message_width);
    const HalfUnits units = half_units(layout, half);
    place_half(pen_, units, bounds);
    SDL_BlendMode blend = SDL_BLENDMODE_NONE;
    SDL_GetRenderDrawBlendMode(renderer, &blend);
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);

    const HalfCanvas canvas{renderer, pen_, layout, units, horizontal};
    // Later parts cover earlier ones: the speed panel has to come before the speed and the gear
    // that stand on it.
    draw_course_map(canvas, data);
    draw_rank(canvas, data);
    draw_speed_panel(canvas);
    draw_lap_counter(canvas, data);
    draw_time_lines(canvas, data);
    draw_mini_meter(canvas, data, frames_);
    draw_speed(canvas, data);
    draw_gear(canvas, data);
    if (horizontal) {
        // The countdown pictures are drawn here only for side-by-side halves, the gear's mark only
        // for the others.
        draw_gear_mark(canvas);
    } else {
        draw_countdown(canvas, data);
    }
    draw_auto_drive(canvas, data);
    draw_prompt(canvas, data);
    // Messages and the event icon share this point, each adding its own offset.
    const SDL_FPoint messages = message_point(horizontal);
    draw_messages(canvas, data, messages, message_width);
    place_event_icon(canvas, data, messages, event_icon);
    SDL_SetRenderDrawBlendMode(renderer, blend);
}

const std::vector<SDL_FRect>& HudSplit::rank_rects(SDL_Renderer* renderer, const HudData& data,
                                                   const SDL_FRect& half, bool horizontal,
                                                   const SDL_FRect& bounds) {
    // Filled in by `split_layout` along with the layout, but not needed for the rank.
    float message_width = 0;
    const SplitLayout layout = split_layout(horizontal, message_width);
    const HalfUnits units = half_units(layout, half);
    place_half(pen_, units, bounds);
    const HalfCanvas canvas{renderer, pen_, layout, units, horizontal};
    // Runs the real drawing code under the pen's measuring, so the boxes follow the same
    // conditions and positions as the rank in `draw`. The frame counter is left alone, so
    // measuring does not disturb the blinking.
    return pen_.measure([&] { draw_rank(canvas, data); });
}

std::optional<SDL_FRect> HudSplit::map_rect(const SDL_FRect& half, bool horizontal) const {
    const HudPictures::CourseMap& map = pen_.pictures().map();
    // Empty only when there is no map picture; whether the HUD data switches the map off is not
    // looked at here.
    if (!map.texture) {
        return std::nullopt;
    }
    float message_width = 0;
    const SplitLayout layout = split_layout(horizontal, message_width);
    const HalfUnits units = half_units(layout, half);
    // `drawn` is a part of the picture in picture pixels, so it takes the same shrink as the map
    // itself: a part starting 10 pixels in begins 7 units right of `map_x`.
    const SDL_FRect& drawn = map.drawn;
    return units.rect(layout.map_x + kMapShrink * drawn.x, layout.map_y + kMapShrink * drawn.y,
                      kMapShrink * drawn.w, kMapShrink * drawn.h, Side::left);
}

}  // namespace trov::race
