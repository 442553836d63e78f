// The graph view under the page: speed and pedal curves of both tracks, sector lines, the cursor,
// and the map with both cars.

#include <SDL3/SDL_render.h>

#include <algorithm>
#include <cmath>

#include "menu/files/element.h"
#include "race/menus/analyzer/analyzer.h"
#include "race/menus/overlays/overlay_text.h"
#include "text/game_fonts.h"

namespace trov::race {
namespace {

constexpr float kPageWidth = 640;
constexpr float kPageHeight = 448;
constexpr float kGraphLeft = 16;
constexpr float kGraphRight = 624;
constexpr float kGraphWidth = kGraphRight - kGraphLeft;
// Heights are page units counted upwards. Speed fills 300 to 436, the accelerator 258 to 294 and
// the brake 218 to 254, so the bands stay apart and the vertical lines, 218 to 436, cross all
// three.
constexpr float kSpeedBase = 300;
constexpr float kSpeedHeight = 136;
constexpr float kThrottleBase = 258;
constexpr float kBrakeBase = 218;
constexpr float kPedalHeight = 36;
constexpr float kLinesBottom = 218;
constexpr float kLinesTop = 436;
constexpr float kMphPerKmh = 0.6213712f;
constexpr SDL_Color kBlack{0, 0, 0, 255};
constexpr SDL_Color kGrid{48, 48, 52, 255};
constexpr SDL_Color kBand{16, 16, 18, 255};
constexpr SDL_Color kSectorLine{70, 60, 40, 255};
constexpr SDL_Color kCursorLine{255, 255, 255, 160};
constexpr SDL_Color kMapFrame{0, 0, 0, 200};
constexpr SDL_Color kTrackA{205, 73, 73, 255};
constexpr SDL_Color kTrackB{80, 124, 186, 255};
constexpr Color kLabel{110, 110, 110};

// Turns page units into screen positions. It holds a reference to the rectangle, so it must not
// outlive it.
struct Page {
    const SDL_FRect& rect;

    float x(float page_x) const { return rect.x + page_x * rect.w / kPageWidth; }
    float y(float page_y) const { return rect.y + (kPageHeight - page_y) * rect.h / kPageHeight; }
    /// A rectangle covering page_y .. page_y + h.
    SDL_FRect box(float left, float bottom, float w, float h) const {
        return {x(left), y(bottom + h), w * rect.w / kPageWidth, h * rect.h / kPageHeight};
    }
};

void fill(SDL_Renderer* renderer, const SDL_FRect& box, SDL_Color colour) {
    // The renderer keeps its blend mode between calls, and the half clear cursor line and map
    // frame need blending.
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer, colour.r, colour.g, colour.b, colour.a);
    SDL_RenderFillRect(renderer, &box);
}

bool shown(const AnalyzerTrack& track) {
    return track.lap_trace.distance.size() >= 2;
}

float highest_speed(const AnalyzerTrack& track) {
    const std::vector<float>& speed = track.lap_trace.speed;
    // An empty trace has no largest element to read, so it counts as 0.
    return speed.empty() ? 0 : *std::ranges::max_element(speed);
}

}  // namespace

GraphWindow graph_window(float lap_length, float cursor) {
    // A 4000 lap with the cursor at 1000 gives a span of 1000 from about 667. A 1200 lap has its
    // quarter, 300, raised to 400, and a 300 lap shows whole. Taking the lap as 1 at the least
    // keeps the span above zero for the divisions by it. At either end of the lap the start is
    // clamped, so the cursor leaves its place a third of the way in.
    const float lap = std::max(lap_length, 1.0f);
    const float span = std::min(std::max(lap / 4, 400.0f), lap);
    return {std::clamp(cursor - span / 3, 0.0f, std::max(lap - span, 0.0f)), span};
}

void Analyzer::draw_graph(SDL_Renderer* renderer, const SDL_FRect& rect) {
    const Page page{rect};
    // Starts at 180, leaving the page below the graphs unpainted.
    fill(renderer, page.box(0, 180, kPageWidth, kPageHeight - 180), kBlack);
    const auto [start, span] = graph_window(lap_length, cursor);
    const auto x_of = [&](float d) { return (d - start) * kGraphWidth / span + kGraphLeft; };
    const float f = units_mph ? kMphPerKmh : 1;
    // Speeds are brought to the shown unit first. Both tracks count even when one is hidden, so
    // the scale holds still when the display choice changes.
    const float fastest =
        std::max({100.0f, f * highest_speed(track_a), f * highest_speed(track_b)});
    // Rounded up to a full 50, so 213 gives 250 while 250 stays.
    const float top = 50 * std::ceil(fastest / 50);

    const auto label = [&](float x, float y, const std::string& words) {
        if (!fonts_) {
            return;
        }
        overlay::TextSpec spec;
        spec.x = x;
        spec.y = kPageHeight - y;
        spec.font = "sw_12#1";
        spec.sx = spec.sy = 0.8f;
        spec.colour = kLabel;
        spec.align = text::HAlign::right;
        spec.stand = overlay::Stand::middle;
        overlay::draw_text(*fonts_, rect, words, spec);
    };
    for (float level = 50; top > 50 && level < top; level += 50) {
        // With a top of 250 the lines are at 50, 100, 150 and 200, and the one for 100 lies at 100
        // * 136 / 250 + 300 = 354.4.
        const float y = level * kSpeedHeight / top + kSpeedBase;
        fill(renderer, page.box(kGraphLeft, y, kGraphWidth, 1), kGrid);
        label(622, y + 6, std::to_string(static_cast<int>(level)));
    }
    fill(renderer, page.box(kGraphLeft, kThrottleBase, kGraphWidth, 294 - kThrottleBase), kBand);
    fill(renderer, page.box(kGraphLeft, kBrakeBase, kGraphWidth, 254 - kBrakeBase), kBand);
    label(622, 287, "ACCEL");
    label(622, 247, "BRAKE");
    for (const float sector : sectors) {
        // x_of does not clip, so a start outside the window would put its line beyond the graph.
        if (sector >= start && sector <= start + span) {
            fill(renderer, page.box(x_of(sector), kLinesBottom, 1, kLinesTop - kLinesBottom),
                 kSectorLine);
        }
    }
    // The curves go over the grid and sector lines, and the cursor line over the curves.
    draw_curves(renderer, rect, start, span, top, f);
    fill(renderer, page.box(x_of(cursor), kLinesBottom, 1, kLinesTop - kLinesBottom), kCursorLine);
    draw_map(renderer, rect);
}

void Analyzer::draw_curves(SDL_Renderer* renderer, const SDL_FRect& rect, float start, float span,
                           float top, float unit) {
    const Page page{rect};
    const auto polyline = [&](const AnalyzerTrack& track, const std::vector<float>& values,
                              float base, float height, float scale, SDL_Color colour) {
        const std::vector<float>& distance = track.lap_trace.distance;
        std::vector<SDL_FPoint> points;
        // The shorter of the two lists ends the curve, so a trace lacking one channel is not read
        // past its end.
        for (std::size_t i = 0; i < distance.size() && i < values.size(); ++i) {
            const float d = distance[i];
            // Samples outside the window are left out, so a curve runs from the first sample
            // inside it to the last.
            if (d < start || d > start + span) {
                continue;
            }
            const float x = (d - start) * kGraphWidth / span + kGraphLeft;
            // The clamp keeps values beyond the scale inside their own band.
            const float y = base + height * std::clamp(values[i] / scale, 0.0f, 1.0f);
            points.push_back({page.x(x), page.y(y)});
        }
        if (points.size() >= 2) {
            SDL_SetRenderDrawColor(renderer, colour.r, colour.g, colour.b, colour.a);
            SDL_RenderLines(renderer, points.data(), static_cast<int>(points.size()));
        }
    };
    const auto curves_of = [&](const AnalyzerTrack& track, SDL_Color colour) {
        const LapTrace& trace = track.lap_trace;
        if (show_speed) {
            // The axis is converted back to the trace's unit instead of every sample: in mph a top
            // of 150 becomes 150 / 0.6213712, about 241.4 km/h.
            polyline(track, trace.speed, kSpeedBase, kSpeedHeight, top / unit, colour);
        }
        if (show_throttle) {
            polyline(track, trace.throttle, kThrottleBase, kPedalHeight, 1, colour);
        }
        if (show_brake) {
            polyline(track, trace.brake, kBrakeBase, kPedalHeight, 1, colour);
        }
    };
    // A is drawn first, so B lies on top where the curves meet.
    if ((display == 0 || display == 2) && shown(track_a)) {
        curves_of(track_a, kTrackA);
    }
    if ((display == 1 || display == 2) && shown(track_b)) {
        curves_of(track_b, kTrackB);
    }
}

void Analyzer::draw_map(SDL_Renderer* renderer, const SDL_FRect& rect) {
    const menu::Element* box = find("LoggerMapCourse_GraphMode");
    if (!box) {
        return;
    }
    const Page page{rect};
    fill(renderer, page.box(box->x - 4, box->y - 4, box->w + 8, box->h + 8), kMapFrame);
    const SDL_FRect area = page.box(box->x, box->y, box->w, box->h);
    // The picture may be absent, as when the course was set without a renderer; the frame and the
    // cars are drawn all the same.
    if (map_texture_) {
        SDL_RenderTexture(renderer, map_texture_.get(), nullptr, &area);
    }
    if (!map) {
        return;
    }
    // Sizes below 2 count as 1, so that an empty map cannot cause a division by zero.
    const float w = map->width < 2 ? 1.0f : static_cast<float>(map->width);
    const float h = map->height < 2 ? 1.0f : static_cast<float>(map->height);
    const auto dot = [&](const AnalyzerTrack& track, SDL_Color colour) {
        const LapTrace& trace = track.lap_trace;
        // The index is found among the distances, so it fits the positions only when those lists
        // are equally long.
        if (!shown(track) || trace.pos_x.size() != trace.distance.size() ||
            trace.pos_z.size() != trace.distance.size()) {
            return;
        }
        const std::size_t i = track.index_at_distance(cursor);
        const auto [u, v] = map->project(trace.pos_x[i], trace.pos_z[i]);
        // Scales map pixels to the box: on a map 256 wide, u = 64 lies 32 units into a box of 128.
        // v counts downwards from the map's upper edge, so it is taken from the box's top.
        const float cx = box->x + u * box->w / w;
        const float cy = box->y + box->h - v * box->h / h;
        fill(renderer, page.box(cx - 3, cy - 3, 6, 6), colour);
    };
    // Here A comes last, so its dot stays visible when both cars are at the same place.
    dot(track_b, kTrackB);
    dot(track_a, kTrackA);
}

}  // namespace trov::race
