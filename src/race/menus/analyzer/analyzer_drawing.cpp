// Drawing the analyzer page: the disc's elements, the track panels and their numbers, the sector
// strip and the graph options.

#include <SDL3/SDL_render.h>

#include <algorithm>
#include <cmath>

#include "menu/pages/menu_renderer.h"
#include "race/menus/analyzer/analyzer.h"
#include "race/menus/overlays/overlay_text.h"
#include "text/codec.h"
#include "text/game_fonts.h"

namespace trov::race {
namespace {

constexpr Color kTrackA{205, 73, 73};
constexpr Color kTrackB{80, 124, 186};
constexpr Color kValue{204, 204, 204};
constexpr SDL_Color kBarBack{48, 48, 52, 255};
constexpr SDL_Color kBarFill{233, 112, 20, 255};
constexpr float kPageWidth = 640;
constexpr float kPageHeight = 448;
constexpr std::size_t kShownSectors = 10;
constexpr std::size_t kLongestName = 21;
constexpr std::size_t kCutName = 19;

// Indexed by replay_row, so the order has to match the cases in Analyzer::replay_tick.
constexpr const char* kReplayControls[] = {
    "RawListItemFixed_ReplayStart", "RawListItemFixed_ReplayStop", "RawListItemFixed_ReplaySlow",
    "RawListItemFixed_ReplayCamera"};
constexpr const char* kRowLabels[] = {"r_speed", "r_total", "r_sector", "r_average"};
// In the order of the values array in draw_panel_texts, which pairs each box with its text by
// index.
constexpr const char* kInfo[] = {"r_speed_info", "r_total_info", "r_sector_info", "r_average_info"};
constexpr const char* kOptionWindow[] = {
    "LoggerGraphOperation", "RawListV_GraphOperation", "GraphOperationTitle", "GraphVelocityTitle",
    "GraphAccellTitle",     "GraphBrakeTitle",         "GraphDisplayTitle"};
// Indexed by options_row, so the order has to match the rows that Analyzer::options_tick changes.
constexpr const char* kOptionRows[] = {"RawListHFixed_GraphVelocity", "RawListHFixed_GraphAccell",
                                       "RawListHFixed_GraphBrake", "RawListHFixed_GraphDisplay"};

/// A rectangle of page units, y upwards, on the screen.
SDL_FRect on_screen(const SDL_FRect& rect, float x, float y, float w, float h) {
    const float sx = rect.w / kPageWidth;
    const float sy = rect.h / kPageHeight;
    // The screen counts y downwards, so the box's upper edge, y + h, gives its screen position. On
    // a 640 by 448 rect at the origin, a box at y 100 with height 20 starts at 448 - 100 - 20 =
    // 328.
    return {rect.x + x * sx, rect.y + (kPageHeight - y - h) * sy, w * sx, h * sy};
}

void fill(SDL_Renderer* renderer, const SDL_FRect& rect, SDL_Color colour) {
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer, colour.r, colour.g, colour.b, colour.a);
    SDL_RenderFillRect(renderer, &rect);
}

bool shown(const AnalyzerTrack& track) {
    return track.lap_trace.distance.size() >= 2;
}

}  // namespace

std::string panel_name(const std::string& name) {
    // A length of 20 passes unchanged, while 21 becomes 19 and the dot, 20 in all.
    if (text::game_text_length(name) < kLongestName) {
        return name;
    }
    return text::game_text_prefix(name, kCutName) + ".";
}

std::size_t first_shown_sector(std::size_t current, std::size_t count) {
    // From index 5 on, the current sector holds the sixth place until the list's end is reached.
    // Of 14 sectors, current 7 gives min(2, 4) = 2, and current 13 gives min(8, 4) = 4, so the
    // last ten show. Raising count to at least 10 first keeps the unsigned subtraction from
    // wrapping when there are fewer.
    if (current < 5) {
        return 0;
    }
    return std::min(current - 5, std::max(count, kShownSectors) - kShownSectors);
}

void Analyzer::draw(SDL_Renderer* renderer, const SDL_FRect& rect) {
    if (!scene || !renderer_) {
        return;
    }
    // The graph goes first because its black ground would otherwise cover the page's elements.
    if (view == View::graph) {
        draw_graph(renderer, rect);
    }
    // A scene's pictures are uploaded once, when it becomes the one drawn.
    if (renderer_->scene() != &*scene) {
        renderer_->set_scene(&*scene);
    }
    std::vector<menu::ElementDraw> batch;
    // A name the layout lacks is skipped, so the rest of the page still draws. The batch holds
    // pointers into the scene and is used up within this call.
    const auto add = [&](const char* name, float alpha = 1, Vec2 offset = {}) {
        if (const menu::Element* element = find(name)) {
            batch.push_back({.element = element, .alpha = alpha, .offset = offset});
        }
    };
    add("bg");
    add("indicator_back");
    if (view == View::graph) {
        add("jump");
    } else {
        add("RawWindow_SectorBoxBG");
        const bool normal = playing && !slow;
        // 0.8 marks the replay's present state: start while it plays at normal speed, stop while
        // it is stopped, slow while slow is set. Stopped in slow motion, both stop and slow have
        // it. The camera has no state to show, and the selected control gets 1 whatever its state.
        const float alphas[] = {normal ? 0.8f : 0.45f, playing ? 0.45f : 0.8f, slow ? 0.8f : 0.45f,
                                0.45f};
        for (int i = 0; i < 4; ++i) {
            add(kReplayControls[i], replay_row == i ? 1.0f : alphas[i]);
        }
    }
    const menu::Element* status = find("LoggerReplayStatus");
    const char* slot_prefix =
        view == View::graph ? "LoggerReplayStatus_Graph" : "LoggerReplayStatus_Replay";
    // An offset stays empty when the status element or the track's slot is missing, and the text
    // loop below then skips that panel.
    std::array<std::optional<Vec2>, 2> offsets;
    if (status) {
        for (int t = 0; t < 2; ++t) {
            const menu::Element* slot =
                find(std::string(slot_prefix) + (t == 0 ? "TrackA" : "TrackB"));
            if (!slot) {
                continue;
            }
            // The layout has one status panel, drawn once per track; the offset carries it from
            // its own place to the slot. A panel at x 20 and a slot at x 340 give 320, and the
            // labels and texts shift by the same amount.
            const Vec2 offset{slot->x - status->x, slot->y - status->y};
            offsets[static_cast<std::size_t>(t)] = offset;
            const AnalyzerTrack& track = t == 0 ? track_a : track_b;
            add("LoggerReplayStatus", shown(track) ? 1.0f : 0.4f, offset);
            for (const char* label : kRowLabels) {
                add(label, 1, offset);
            }
        }
    }
    // The panels are drawn before their texts, so that the numbers lie on top; the options window
    // comes last, over everything else.
    renderer_->draw_elements(batch, {false, false, true, true}, rect);
    for (int t = 0; t < 2; ++t) {
        if (const auto& offset = offsets[static_cast<std::size_t>(t)]) {
            draw_panel_texts(rect, t == 0 ? track_a : track_b, t == 0, offset->x, offset->y);
        }
    }
    draw_sector_strip(renderer, rect);
    if (view == View::graph && options_open) {
        draw_options(rect);
    }
}

void Analyzer::draw_panel_texts(const SDL_FRect& rect, const AnalyzerTrack& track, bool is_a,
                                float dx, float dy) {
    if (!fonts_) {
        return;
    }
    const auto put = [&](float x, float y, const std::string& words, std::string_view font,
                         float scale, Color colour, text::HAlign align, bool game) {
        overlay::TextSpec spec;
        spec.x = x;
        // Turns the page's upward y into the downward one of the text: 400 becomes 48.
        spec.y = kPageHeight - y;
        spec.font = font;
        spec.sx = spec.sy = scale;
        spec.colour = colour;
        spec.align = align;
        spec.stand = overlay::Stand::middle;
        spec.game = game;
        overlay::draw_text(*fonts_, rect, words, spec);
    };
    if (const menu::Element* icon = find("r_icon")) {
        // Half the element's height, together with the middle stand, centres the words on it. The
        // label is put before the sample check, so a panel without a lap still tells which track
        // it is.
        put(dx + icon->x - 32, dy + icon->y + icon->h * 0.5f, is_a ? "TRACK A" : "TRACK B",
            "sw_16#!1", 1, is_a ? kTrackA : kTrackB, text::HAlign::left, false);
    }
    // texts_of requires at least two samples.
    if (!shown(track)) {
        return;
    }
    const AnalyzerTexts texts = texts_of(track);
    const std::string* values[] = {&texts.speed, &texts.total, &texts.sector, &texts.average};
    for (std::size_t i = 0; i < std::size(kInfo); ++i) {
        if (const menu::Element* box = find(kInfo[i])) {
            // Anchored at the box's right edge, so values of different lengths end in line.
            put(dx + box->x + box->w, dy + box->y + box->h * 0.5f, *values[i], "sw_16#1", 0.9f,
                kValue, text::HAlign::right, false);
        }
    }
    if (const menu::Element* title = find("r_title")) {
        put(dx + title->x + 4, dy + title->y + title->h * 0.5f, panel_name(track.name), "sw_12#1",
            1, kValue, text::HAlign::left, true);
    }
}

void Analyzer::draw_sector_strip(SDL_Renderer* renderer, const SDL_FRect& rect) {
    const menu::Element* strip = find("LoggerSector_Sectors");
    if (!strip) {
        return;
    }
    const std::size_t n = sectors.size();
    const std::size_t h = sector_at(cursor);
    const std::size_t first = first_shown_sector(h, n);
    // With fewer than ten sectors the row ends early, and the cells keep their width of a tenth of
    // the strip.
    const std::size_t last = std::min(first + kShownSectors, n);
    std::vector<menu::ElementDraw> icons;
    const float cell = strip->w / static_cast<float>(kShownSectors);
    for (std::size_t i = first; i < last; ++i) {
        // The layout numbers its icons from 1, the sector list from 0.
        const menu::Element* icon = find("icon_sector" + std::to_string(i + 1));
        if (!icon) {
            continue;
        }
        const float k = static_cast<float>(i - first);
        // Centres the icon in its cell: a strip 300 wide has cells of 30, which leave 5 on each
        // side of an icon 20 wide. The icon's own position is subtracted because an offset is
        // relative to it.
        const Vec2 offset{strip->x + k * cell + (cell - icon->w) * 0.5f - icon->x,
                          strip->y - icon->y};
        icons.push_back({.element = icon, .alpha = i == h ? 1.0f : 0.45f, .offset = offset});
    }
    renderer_->draw_elements(icons, {false, false, true, true}, rect);
    // Without a lap length there is no share to show, and the division below would be by zero.
    if (lap_length > 0) {
        const float part = std::clamp(cursor / lap_length, 0.0f, 1.0f);
        // The bar is 2 units high, with its upper edge 1 below the strip. At 1000 of a 4000 lap, a
        // 300 wide strip gets 75 units of fill over the dark back.
        fill(renderer, on_screen(rect, strip->x, strip->y - 1 - 2, strip->w, 2), kBarBack);
        fill(renderer, on_screen(rect, strip->x, strip->y - 1 - 2, strip->w * part, 2), kBarFill);
    }
}

void Analyzer::draw_options(const SDL_FRect& rect) {
    std::vector<menu::ElementDraw> batch;
    const auto add = [&](const char* name, float alpha) {
        if (const menu::Element* element = find(name)) {
            // Each entry carries its element's z as depth, because sort_by_depth below puts this
            // batch in drawing order, whatever the order of the calls.
            batch.push_back({.element = element, .alpha = alpha, .depth = element->z});
        }
    };
    for (const char* name : kOptionWindow) {
        add(name, 1);
    }
    for (int row = 0; row < 4; ++row) {
        add(kOptionRows[row], options_row == row ? 2.2f : 1.0f);
    }
    // Two marks work together: the selected row has 2.2 against 1, and in every row the current
    // choice has 1.6 against 0.55. A row thus goes on showing its choice while another is
    // selected.
    const auto choice = [&](const char* name, bool current) { add(name, current ? 1.6f : 0.55f); };
    // Each switch lights one of its two items, and display one of three. The strings have to match
    // the layout letter for letter, since a name that is not found is passed over without a
    // warning.
    choice("RawListItemFixed_GraphVelocityN", show_speed);
    choice("RawListItemFixed_GraphVelocityF", !show_speed);
    choice("RawListItemFixed_GraphAccellON", show_throttle);
    choice("RawListItemFixed_GraphAccellOFF", !show_throttle);
    choice("RawListItemFixed_GraphBraleON", show_brake);
    choice("RawListItemFixed_GraphBraleOFF", !show_brake);
    choice("RawListItemFixed_GraphDisplayA", display == 0);
    choice("RawListItemFixed_GraphDisplayB", display == 1);
    choice("RawListItemFixed_GraphDisplayAB", display == 2);
    menu::sort_by_depth(batch);
    renderer_->draw_elements(batch, {false, false, true, true}, rect);
}

}  // namespace trov::race
