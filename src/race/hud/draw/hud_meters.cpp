/*
 * Draws the main meter group, either as full dials or as a compact speed box, whichever the layout
 * has for the view. Each dial is a plain record of its box, pivot, arc and scale, built anew on
 * each draw, and one needle routine turns any of them into ticks and a needle. Faces, digits and
 * lamps go down first and the needles last, so that they lie on top. Lamp phase and needle angles
 * carry over between draws, and a measuring pass leaves both unchanged.
 */
#include <SDL3/SDL_render.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <iterator>
#include <numbers>

#include "core/text/strings.h"
#include "race/hud/draw/hud_meters.h"

#include "race/hud/draw/hud_gear.h"
#include "race/hud/draw/pen/hud_clearance.h"
#include "race/hud/draw/pen/hud_colors.h"
#include "race/hud/draw/pen/hud_pen.h"

namespace trov::race {
namespace {

using text::HAlign;
namespace part = hud_part;

constexpr float kKmPerMile = 1.609344f;
// Counted in the dial's own unit, so the speed needle may pass its end by 8 km/h or mph, while 8
// rpm barely shows.
constexpr float kNeedleOvershoot = 8;
constexpr int kNeedlePasses = 8;
// Added after the placement's conversion, so these fractions do not grow with the HUD's scale.
// They spread the passes by less than a pixel, which softens the needle's edges. There must be one
// entry for each pass.
constexpr SDL_FPoint kPassOffsets[kNeedlePasses] = {{0, 0},         {-0.5f, 0},     {0, -0.5f},
                                                    {-0.5f, -0.5f}, {0, -0.25f},    {-0.5f, -0.25f},
                                                    {0, -0.75f},    {-0.5f, -0.75f}};
// One pass is faint on purpose of the stacking: eight layers at 0.125 leave 0.875 to the eighth
// power uncovered, so a still needle comes out about 66% opaque at its core.
constexpr SDL_FColor kNeedleColour = {0.753f, 0, 0, 0.125f};
constexpr SDL_FColor kTickColour = {0.81f, 1, 1, 0.9f};
constexpr SDL_FColor kRedTickColour = {0.941f, 0, 0, 1};
constexpr Color kOdometer = {98, 192, 192, 255};
constexpr Color kAmber = {255, 184, 20, 255};
/// How far the lamps' blink advances each drawn frame, out of 256.
constexpr std::uint8_t kLampPhaseStep = 21;
constexpr Color kUnlit = {0, 0, 0, 128};

// Indexed by the `dial` that `speed_scale` returns, 0 to 2, as is the mph table.
constexpr const char* kKmhFace[] = {"speed_180km", "speed_240km", "speed_320km"};
constexpr const char* kMphFace[] = {"speed_120mp", "speed_160mp", "speed_200mp"};

/// The in-car tachometer and speedometer share one face: its box, its pivot and the arc its
/// needle sweeps.
HudMeters::Meter in_car_dial(const HudPictures::Image* face, float x, float tail,
                             const HudMeters::Scale& scale, float red, int kind) {
    return {.face = face,
            .x = x,
            .y = 326,
            .w = 170,
            .h = 110,
            .pivot_dx = 0,
            .pivot_dy = 23,
            .radius = 75,
            .start_angle = 72.5f,
            .end_angle = 287.5f,
            .tail = tail,
            .tip = 0.95f,
            .max = scale.max,
            .red = red,
            .step = scale.step,
            .kind = kind};
}

float radians(float degrees) {
    return degrees * std::numbers::pi_v<float> / 180;
}

/// A lamp that is lit, or blinking and in its lit phase.
bool lamp_lit(std::int32_t lamp, std::uint8_t phase) {
    // In steps of 21 the phase stays positive as a signed byte up to 126 and turns negative at
    // 147, so a blinking lamp is lit for about six draws and dark for six.
    return lamp == 1 || (lamp == 2 && static_cast<std::int8_t>(phase) > 0);
}

/// The dials of this frame's view: the chase view has its own tachometer and no speedometer.
struct Dials {
    HudMeters::Meter rev;
    HudMeters::Meter speedometer;
    HudMeters::Meter boost;
};

// The positive tail starts this needle at 0.38 of the radius, leaving the middle free for the
// gear. Its own `kind` keeps its remembered angle apart from the in-car dial's, so changing the
// view does not sweep one needle from the other's position.
HudMeters::Meter chase_tachometer(const HudPictures::Image* face, float side,
                                  const HudMeters::Scale& tach, float red) {
    return {.face = face,
            .x = 460 + side,
            .y = 250,
            .w = 160,
            .h = 140,
            .pivot_dx = 3,
            .pivot_dy = 4,
            .radius = 73,
            .start_angle = 29.85f,
            .end_angle = 238.34f,
            .tail = 0.38f,
            .tip = 0.9f,
            .max = tach.max,
            .red = red,
            .step = tach.step,
            .kind = 2};
}

// Runs from 0 to 2, because `draw_meters` adds 1 to the boost. A step of 0 leaves out the ticks.
HudMeters::Meter boost_gauge(const HudPictures::Image* face, bool in_car, float side) {
    return {.face = face,
            .x = in_car ? 530 : 403 + side,
            .y = 372,
            .w = 72,
            .h = 64,
            .pivot_dx = 0,
            .pivot_dy = 0,
            .radius = 32,
            .start_angle = -45,
            .end_angle = 200.32f,
            .tail = -0.1f,
            .tip = 0.95f,
            .max = 2,
            .red = 0,
            .step = 0,
            .kind = 3};
}

Dials dials_of(HudPen& pen, const HudData& data, float side) {
    const HudMeters::Scale tach = HudMeters::tach_scale(data.rev_limit);
    const HudMeters::Scale speed = HudMeters::speed_scale(data.top_speed_kmh, data.imperial);
    const char* speed_face = (data.imperial ? kMphFace : kKmhFace)[speed.dial];
    Dials dials;
    if (data.in_car) {
        dials.rev = in_car_dial(pen.image(strprintf("rev_%02d", tach.dial)), 350, -0.2f, tach,
                                data.shift_rpm, 0);
    } else {
        dials.rev = chase_tachometer(pen.image(strprintf("revb_%02d", tach.dial)), side, tach,
                                     data.shift_rpm);
    }
    // Filled in for the chase view too, where its users check `in_car` and leave it undrawn.
    dials.speedometer = in_car_dial(pen.image(speed_face), 120, -0.1f, speed, 0, 1);
    dials.boost = boost_gauge(pen.image("boost"), data.in_car, side);
    return dials;
}

// A dial without a picture is skipped here, yet its needle and ticks can still be drawn.
void draw_face(HudPen& pen, SDL_Renderer* renderer, const HudMeters::Meter& meter) {
    if (meter.face) {
        pen.blit(renderer, meter.face->texture.get(),
                 pen.place().rect(meter.x, meter.y, meter.w, meter.h));
    }
}

/// The gearbox mode's glyph on the tachometer.
void draw_gearbox_mode(HudPen& pen, SDL_Renderer* renderer, const HudData& data,
                       const HudMeters::Meter& rev) {
    const std::string glyph(1, static_cast<char>('=' + data.gearbox_mode));
    // The first numbers are half the dial's box, 85 by 55 in the car and 80 by 70 outside, so the
    // glyph is placed from the dial's middle.
    const SDL_FPoint mode_at = data.in_car ? pen.place().point(rev.x + 85 - 10, rev.y + 55 - 15)
                                           : pen.place().point(rev.x + 80 - 2, rev.y + 70 + 28);
    pen.text(renderer, mode_at.x, mode_at.y, glyph, "meter#1", 1, hud_color::kGearbox, HAlign::left,
             true);
}

void draw_faces(HudPen& pen, SDL_Renderer* renderer, const HudData& data, const Dials& dials) {
    draw_face(pen, renderer, dials.rev);
    draw_gearbox_mode(pen, renderer, data, dials.rev);
    if (data.in_car) {
        draw_face(pen, renderer, dials.speedometer);
    }
    if (data.turbo) {
        draw_face(pen, renderer, dials.boost);
    }
}

/// The speed in the unit shown.
float shown_speed(const HudData& data) {
    return data.imperial ? data.speed_kmh / kKmPerMile : data.speed_kmh;
}

void draw_speed_digits(HudPen& pen, SDL_Renderer* renderer, const HudData& data, float side) {
    const std::string digits = strprintf("%3d", static_cast<int>(shown_speed(data)));
    const char* unit = data.imperial ? "mph" : "km/h";
    const bool in_car = data.in_car;
    const SDL_FPoint digits_at =
        in_car ? pen.place().point(350, 410) : pen.place().point(580 + side, 385);
    pen.text(renderer, digits_at.x, digits_at.y, digits, "speed", 1, hud_color::kOrange,
             HAlign::right, true);
    const SDL_FPoint unit_at =
        in_car ? pen.place().point(306, 430) : pen.place().point(585 + side, 385);
    pen.text(renderer, unit_at.x, unit_at.y, unit, "sw_12", 1, hud_color::kOrange, HAlign::left,
             true);
}

void draw_dial_gear(HudGear& gear, SDL_Renderer* renderer, const HudData& data, float side) {
    if (data.in_car) {
        gear.draw(renderer, data, 283.5f, 344.5f, 73, 31, -35, 0);
    } else {
        gear.draw(renderer, data, 470 + side, 255, 150, 140, -4, -12);
    }
}

/// The panel behind the odometer and its lamps.
void draw_odometer_panel(HudPen& pen, SDL_Renderer* renderer, bool in_car, float side) {
    // `side` moves the chase view's elements with the screen edge; the in-car ones stand at fixed
    // places and ignore it.
    if (!in_car) {
        pen.draw_panel(renderer, 484 + side, 400, 620 - 484, 430 - 400);
        return;
    }
    // Left and right points alternate, mirrored about x 320. The shape covers the height from
    // 344.5 to 375.5, the same as the in-car gear box, so it has to be painted before the gear.
    pen.polygon_strip(
        renderer,
        {{284, 344.5f},
         {356, 344.5f},
         {281, 347.5f},
         {359, 347.5f},
         {281, 353.8f},
         {359, 353.8f},
         {292.7f, 375.5f},
         {347.3f, 375.5f}},
        {hud_color::kPanel.r, hud_color::kPanel.g, hud_color::kPanel.b, hud_color::kPanel.a});
}

/// The four warning lamps, a blinking one lit in its phase.
void draw_lamps(HudPen& pen, SDL_Renderer* renderer, const HudData& data, float side,
                std::uint8_t phase) {
    // The blanks are pieces of the run and keep the lamps apart. The first two lamps can blink;
    // the last two are simply on or off.
    const std::array<std::pair<std::string_view, Color>, 7> lamps = {{
        {"!", lamp_lit(data.lamp_green, phase) ? hud_color::kGreen : kUnlit},
        {" ", kUnlit},
        {"\"", lamp_lit(data.lamp_amber, phase) ? kAmber : kUnlit},
        {" ", kUnlit},
        {"#", data.lamp_red ? hud_color::kAlert : kUnlit},
        {" ", kUnlit},
        {"$", data.oil_worn ? hud_color::kAlert : kUnlit},
    }};
    if (data.in_car) {
        // The run starts at its left end, so half its summed width is taken off to centre it on x
        // 435.
        float total = 0;
        for (const auto& [piece, colour] : lamps) {
            total += pen.text_width(piece, "odo#1", 1);
        }
        pen.glyph_run(renderer, 435 - total / 2, 430, lamps, "odo#1");
    } else {
        pen.glyph_run(renderer, 495 + side, 410, lamps, "odo#1");
    }
}

/// The total and trip distances, in the unit shown.
void draw_distances(HudPen& pen, SDL_Renderer* renderer, const HudData& data, float side) {
    // Metres in one shown unit. The total counts whole units and wraps at 1000000, while the trip
    // counts tenths and wraps at 10000: 12345 m reads 0123, which is 12.3 km. Negative distances
    // show as zero.
    const double unit = data.imperial ? 1609.344 : 1000;
    const auto total =
        static_cast<long long>(std::fmod(std::max(data.odometer_km * 1000 / unit, 0.0), 1000000.0));
    const auto trip =
        static_cast<long long>(std::fmod(std::max(data.trip_m / unit * 10, 0.0), 10000.0));
    const std::string total_text = strprintf("%06lld", total);
    const std::string trip_text = strprintf("%04lld", trip);
    if (data.in_car) {
        const SDL_FPoint total_at = pen.place().point(205, 428);
        const SDL_FPoint trip_at = pen.place().point(205, 370);
        pen.text(renderer, total_at.x, total_at.y, total_text, "odo#1", 1, kOdometer,
                 HAlign::centre, true);
        pen.text(renderer, trip_at.x, trip_at.y, trip_text, "odo#1", 1, kOdometer, HAlign::centre,
                 true);
    } else {
        const SDL_FPoint total_at = pen.place().point(605 + side, 424);
        const SDL_FPoint trip_at = pen.place().point(525 + side, 424);
        pen.text(renderer, total_at.x, total_at.y, total_text, "odo#1", 1, kOdometer, HAlign::right,
                 true);
        pen.text(renderer, trip_at.x, trip_at.y, trip_text, "odo#1", 1, kOdometer, HAlign::right,
                 true);
    }
}

}  // namespace

// The scale ends at the thousand that leaves 500 to 1500 rpm above the limit: 7000 gives n = 8, a
// maximum of 8000 and ticks every 500. The picture number follows n from 7 to 12 and is fixed at 6
// below and 18 above.
HudMeters::Scale HudMeters::tach_scale(float rev_limit) {
    const int n = static_cast<int>(std::floor((rev_limit + 1500) / 1000));
    Scale scale;
    scale.max = static_cast<float>(n) * 1000;
    scale.dial = n <= 6 ? 6 : (n >= 13 ? 18 : n);
    scale.step = n >= 13 ? 1000 : 500;
    return scale;
}

HudMeters::Scale HudMeters::speed_scale(float top_speed_kmh, bool imperial) {
    // The top speed in m/s plus a tenth, counted in whole steps of 22.2222 m/s, which is 80 km/h.
    // At 200 km/h that is 2.75, cut to 2 and raised to 3, so the scale ends at 240 km/h or 150
    // mph. The result stays between 2 and 4.
    int a = static_cast<int>(top_speed_kmh / 3.6f * 1.1f / 22.2222f);
    a = a <= 0 ? 2 : (a <= 2 ? a + 1 : 4);
    Scale scale;
    scale.max = static_cast<float>(imperial ? a * 50 : a * 80);
    const float first = imperial ? 120 : 180;
    const float second = imperial ? 160 : 240;
    scale.dial = scale.max <= first ? 0 : (scale.max <= second ? 1 : 2);
    scale.step = imperial ? 5 : 10;
    return scale;
}

void HudMeters::draw_group(SDL_Renderer* renderer, const HudData& data, int value,
                           const SDL_FRect& bounds) {
    // Shrinks the group when the safe area is narrow, but to no less than 0.7. With bounds 640
    // wide, a safe area of 448 gives 448 / 560 = 0.8.
    const float scale = std::clamp(data.safe_area.w / std::min(bounds.w - 80, 560.0f), 0.7f, 1.0f);
    pen_.place().set_scale(scale, safe_shift_x(data, bounds), safe_shift_y(data, bounds));
    // A meters row whose slot equals the view value asks for the full dials; without it the speed
    // box is tried.
    if (hud_row(data.mode, part::kMeters, value, value)) {
        draw_meters(renderer, data);
    } else {
        draw_speed_box(renderer, data, value);
    }
    // The placement is shared with the groups drawn later, so scale and shift must not stay
    // behind.
    pen_.place().set_scale(1, 0, 0);
}

void HudMeters::draw_speed_box(SDL_Renderer* renderer, const HudData& data, int value) {
    const HudRow* box = hud_row(data.mode, part::kMeters, part::kSpeedBoxSlot, value);
    // Without the box's row, the digits and the gear are left out as well.
    if (!box) {
        return;
    }
    pen_.draw_panel(renderer, pen_.place().box_left(*box, box->w),
                    pen_.place().box_top(*box, box->h), box->w, box->h);
    if (const HudRow* row = hud_row(data.mode, part::kSpeedDigits, -1, value)) {
        const float shown = data.imperial ? data.speed_kmh / 1.609344f : data.speed_kmh;
        const float x = pen_.place().anchored_x(*row);
        const SDL_FPoint digits = pen_.place().point(x, row->y);
        pen_.text(renderer, digits.x, digits.y, strprintf("%3d", static_cast<int>(shown)), "speed",
                  1, hud_color::kOrange, HAlign::right, true);
        const SDL_FPoint unit = pen_.place().point(x + row->w, row->y + row->h);
        pen_.text(renderer, unit.x, unit.y, data.imperial ? "mph" : "km/h", "sw_12", 1,
                  hud_color::kOrange, HAlign::left, true);
    }
    if (const HudRow* row = hud_row(data.mode, part::kGear, -1, value)) {
        const bool tight = row->slot & 1;
        gear_.draw(renderer, data, pen_.place().box_left(*row, row->w),
                   pen_.place().box_top(*row, row->h), row->w, row->h, tight ? -4 : -35,
                   tight ? -12 : 0);
    }
}

void HudMeters::draw_meters(SDL_Renderer* renderer, const HudData& data) {
    const float side = pen_.place().side();
    const Dials dials = dials_of(pen_, data, side);
    draw_faces(pen_, renderer, data, dials);
    draw_speed_digits(pen_, renderer, data, side);
    draw_odometer(renderer, data, side);
    draw_dial_gear(gear_, renderer, data, side);
    // Needles come after the faces, digits and gear, which would otherwise cover them.
    draw_needle(renderer, dials.rev, data.rpm);
    if (data.in_car) {
        draw_needle(renderer, dials.speedometer, shown_speed(data));
    }
    if (data.turbo) {
        // The scale's middle is a boost of 0: -1 puts the needle at the start, 1 at the end, and
        // anything beyond is held there.
        draw_needle(renderer, dials.boost, std::clamp(data.boost + 1, 0.0f, 2.0f));
    }
}

void HudMeters::draw_odometer(SDL_Renderer* renderer, const HudData& data, float side) {
    draw_odometer_panel(pen_, renderer, data.in_car, side);
    // A measuring pass draws nothing, so the lamps blink at the pace of the frames drawn.
    const auto phase = static_cast<std::uint8_t>(lamp_phase_ + kLampPhaseStep);
    if (!pen_.measuring()) {
        lamp_phase_ = phase;
    }
    draw_lamps(pen_, renderer, data, side, phase);
    draw_distances(pen_, renderer, data, side);
}

// Splits the arc into one short band per step, red from the step that holds `red`. With a maximum
// of 8000, steps of 500 and a red of 7200 there are 16 bands, and those from number 14, at 7000,
// are red.
void HudMeters::draw_ticks(SDL_Renderer* renderer, const Meter& meter, SDL_FPoint pivot, float rx,
                           float ry) {
    const int d = static_cast<int>(meter.max / meter.step);
    if (d < 1 || pen_.measuring()) {
        return;
    }
    // With no red value the limit lies past the last band, so none turns red.
    const int e = meter.red > 0 ? static_cast<int>(meter.red / meter.step) : d + 1;
    const float span = (meter.end_angle - meter.start_angle) / static_cast<float>(std::max(d, 1));
    constexpr int kQuads = 4;
    for (int i = 0; i < d; ++i) {
        // Each band fills 85% of its share of the arc, leaving 7.5% free at either end as the gap
        // to its neighbour.
        const float from = meter.start_angle + 90 + span * (static_cast<float>(i) + 0.075f);
        const float length = span * 0.85f;
        const SDL_FColor colour = i < e ? kTickColour : kRedTickColour;
        std::array<SDL_Vertex, kQuads * 6> vertices;
        auto corner = [&](float degrees, float fraction) {
            const float a = radians(degrees);
            const SDL_FPoint at = pen_.place().point(pivot.x + std::cos(a) * rx * fraction,
                                                     pivot.y + std::sin(a) * ry * fraction);
            return SDL_Vertex{at, colour, {0, 0}};
        };
        // Four flat pieces follow the curve of one band, between 0.95 and 0.98 of the radius.
        for (int q = 0; q < kQuads; ++q) {
            const float a0 = from + length * static_cast<float>(q) / kQuads;
            const float a1 = from + length * static_cast<float>(q + 1) / kQuads;
            const SDL_Vertex quad[] = {corner(a0, 0.95f), corner(a1, 0.95f), corner(a0, 0.98f),
                                       corner(a1, 0.98f)};
            const SDL_Vertex triangles[] = {quad[0], quad[1], quad[2], quad[1], quad[3], quad[2]};
            std::copy(std::begin(triangles), std::end(triangles), vertices.begin() + q * 6);
        }
        SDL_RenderGeometry(renderer, nullptr, vertices.data(), static_cast<int>(vertices.size()),
                           nullptr, 0);
    }
}

void HudMeters::draw_needle(SDL_Renderer* renderer, const Meter& meter, float value) {
    // The picture may be stretched unevenly into its box, so the pivot and radius scale separately
    // in x and y, and the needle's path becomes an ellipse that still fits the face.
    const float fx = meter.face ? meter.w / meter.face->w : 1;
    const float fy = meter.face ? meter.h / meter.face->h : 1;
    const SDL_FPoint pivot = {meter.x + meter.w / 2 + meter.pivot_dx * fx,
                              meter.y + meter.h / 2 + meter.pivot_dy * fy};
    const float rx = meter.radius * fx;
    const float ry = meter.radius * fy;
    if (meter.step > 0) {
        draw_ticks(renderer, meter, pivot, rx, ry);
    }
    // Leaves before the remembered angle changes, so a measuring pass does not use up the needle's
    // movement. The negated test also stops a maximum that is not a number.
    if (!(meter.max > 0) || pen_.measuring()) {
        return;
    }
    const float clamped = std::clamp(value, 0.0f, meter.max + kNeedleOvershoot);
    const float angle =
        clamped / meter.max * (meter.end_angle - meter.start_angle) + meter.start_angle + 90;
    // One remembered angle for each `kind`. The step needs the old value, so it is worked out
    // before the new one is stored; on the first draw there is no old angle and the needle does
    // not smear.
    float& remembered = needle_angles[meter.kind & 3];
    const float step = remembered == kNoAngle ? 0 : (angle - remembered) / kNeedlePasses;
    remembered = angle;

    const float length = meter.tip - meter.tail;
    // Half widths as shares of the needle's length: it is twice as wide at the tail as at the tip.
    const float tail_half = 0.02f * length;
    const float tip_half = 0.01f * length;
    // A still needle has a step of 0, so the passes lie on one angle and add up to a firm line. A
    // moving one spreads them a step apart into a paler fan: a change of 8 degrees puts them 1
    // degree apart.
    for (int k = 1; k <= kNeedlePasses; ++k) {
        const float a = radians(angle + static_cast<float>(k) * step);
        const float c = std::cos(a);
        const float s = std::sin(a);
        const SDL_FPoint shift = kPassOffsets[k - 1];
        auto vertex = [&](float along, float across) {
            // Rotated first and stretched by the two radii afterwards, so the needle keeps to the
            // same ellipse as the ticks.
            const float lx = (c * along - s * across) * rx;
            const float ly = (s * along + c * across) * ry;
            const SDL_FPoint at = pen_.place().point(pivot.x + lx, pivot.y + ly);
            return SDL_Vertex{{at.x + shift.x, at.y + shift.y}, kNeedleColour, {0, 0}};
        };
        const SDL_Vertex quad[] = {vertex(meter.tail, -tail_half), vertex(meter.tail, tail_half),
                                   vertex(meter.tip, -tip_half), vertex(meter.tip, tip_half)};
        const SDL_Vertex triangles[] = {quad[0], quad[1], quad[2], quad[1], quad[3], quad[2]};
        SDL_RenderGeometry(renderer, nullptr, triangles, 6, nullptr, 0);
    }
}

}  // namespace trov::race
