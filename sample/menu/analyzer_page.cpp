/*
 * Lays out a page for comparing two tracks: info panels, a strip of sector icons, a map area,
 * replay buttons and a window of graph options. The entry point adds the background band and then
 * calls one helper per group. Every element goes to the same hidden layer, and many are blanks,
 * given a name and a box but no picture or text. Several groups overlap in position, so the code
 * here fixes where things lie, not when they are shown.
 */
#include "sample/menu/analyzer_page.h"

#include "core/text/strings.h"
#include "sample/menu/theme.h"

namespace trov::sample {
namespace {

constexpr float kBandTop = 178;
// Boxes hold x, y, width and height, and y grows upward, so a panel's title line has a larger y
// than its rows. All four panels are of one size, so rows laid out at the first also fit the
// others.
constexpr Box kPanel = {16, 30, 212, 108};
constexpr Box kPanelB = {236, 30, 212, 108};
constexpr Box kReplayPanel = {16, 300, 212, 108};
constexpr Box kReplayPanelB = {412, 300, 212, 108};
constexpr Box kStrip = {16, 184, 440, 24};
constexpr Box kMap = {470, 14, 154, 150};
constexpr int kSectorIcons = 40;
constexpr float kRowHeight = 19;

const TextLook kLabel = {theme::kSmallFont, theme::kQuietText};
const TextLook kCaption = {theme::kBodyFont, theme::kText, Align::centre};

menu::Layer& hidden(menu::Page& page) {
    return layer_of(page, menu::kHiddenLayer);
}

/// The rows of one track's panel, laid out at the first panel: labels on the left, value boxes on
/// the right, the "TRACK" label's anchor and the name's along the top.
void add_panel_rows(menu::Page& page) {
    const char* rows[][3] = {{"r_speed", "r_speed_info", "Speed"},
                             {"r_total", "r_total_info", "Total"},
                             {"r_sector", "r_sector_info", "Sector"},
                             {"r_average", "r_average_info", "Average"}};
    for (int i = 0; i < 4; ++i) {
        // The first row is the highest: Speed lies at y = 91 and Average at 34. Speed ends at 110,
        // below the title line at 120, so a fifth row of this height would not fit.
        const float y = kPanel.y + 4 + static_cast<float>(3 - i) * kRowHeight;
        hidden(page).elements.push_back(label(rows[i][0], {kPanel.x + 8, y, 80, kRowHeight},
                                              rows[i][2], kLabel, theme::kLabelDepth));
        hidden(page).elements.push_back(
            blank(rows[i][1], {kPanel.x + 92, y, kPanel.w - 100, kRowHeight}, theme::kLabelDepth));
    }
    const float top = kPanel.y + kPanel.h - 18;
    hidden(page).elements.push_back(blank("r_icon", {kPanel.x + 40, top, 60, 14}));
    hidden(page).elements.push_back(blank("r_title", {kPanel.x + 86, top, 120, 14}));
}

void add_track_panels(Layout& layout, menu::Page& page) {
    // Only the first panel gets a background here. The four blanks after it mark the places of
    // tracks A and B, first for the graph and then for the replay.
    hidden(page).elements.push_back(theme::panel(layout, "LoggerReplayStatus", kPanel));
    hidden(page).elements.push_back(blank("LoggerReplayStatus_GraphTrackA", kPanel));
    hidden(page).elements.push_back(blank("LoggerReplayStatus_GraphTrackB", kPanelB));
    hidden(page).elements.push_back(blank("LoggerReplayStatus_ReplayTrackA", kReplayPanel));
    hidden(page).elements.push_back(blank("LoggerReplayStatus_ReplayTrackB", kReplayPanelB));
    add_panel_rows(page);
}

void add_sector_strip(Layout& layout, menu::Page& page) {
    hidden(page).elements.push_back(blank("LoggerSector_Sectors", kStrip));
    // A tenth of the strip is 44, and icons are 4 narrower to leave a gap, so the tile is 40 by
    // 24.
    const float cell = kStrip.w / 10;
    Picture tile(static_cast<std::uint32_t>(cell - 4), static_cast<std::uint32_t>(kStrip.h),
                 rgb(0x3A5683, 240));
    // Filling all but the outermost pixels leaves the first colour as a border one pixel wide.
    tile.fill_rect(1, 1, tile.width - 2, tile.height - 2, rgb(0x18253F, 240));
    for (int i = 1; i <= kSectorIcons; ++i) {
        // All forty icons get the first cell's box; the strip has room for only ten, so their
        // places along it are not set here.
        const Box box = {kStrip.x, kStrip.y, cell - 4, kStrip.h};
        hidden(page).elements.push_back(
            with_text(layout.picture(strprintf("icon_sector%d", i), box, tile, theme::kItemDepth),
                      std::to_string(i), kCaption));
    }
}

void add_replay_controls(Layout& layout, menu::Page& page) {
    const char* controls[][2] = {{"RawListItemFixed_ReplayStart", "Play"},
                                 {"RawListItemFixed_ReplayStop", "Stop"},
                                 {"RawListItemFixed_ReplaySlow", "Slow"},
                                 {"RawListItemFixed_ReplayCamera", "Camera"}};
    const Box area = {16, 18, 440, 34};
    hidden(page).elements.push_back(
        theme::panel(layout, "RawWindow_SectorBoxBG", {area.x - 4, area.y - 4, area.w + 8, 200}));
    for (int i = 0; i < 4; ++i) {
        // Buttons 104 wide start every 110, so the last ends at 450, inside the area's right edge
        // at 456.
        const Box box = {area.x + static_cast<float>(i) * 110, area.y, 104, area.h};
        hidden(page).elements.push_back(
            theme::plate(layout, controls[i][0], box, controls[i][1], false));
    }
}

void add_graph_options(Layout& layout, menu::Page& page) {
    const Box window = {150, 150, 340, 170};
    hidden(page).elements.push_back(theme::panel(layout, "LoggerGraphOperation", window));
    hidden(page).elements.push_back(
        fill("RawListV_GraphOperation", {window.x + 10, window.y + 10, window.w - 20, 120},
             {24, 37, 63, 200}, {24, 37, 63, 200}, theme::kLabelDepth - 1));
    hidden(page).elements.push_back(label("GraphOperationTitle",
                                          {window.x, window.y + window.h - 30, window.w, 24},
                                          "Graph options", kCaption, theme::kLabelDepth));
    const char* rows[][7] = {
        {"GraphVelocityTitle", "Speed", "RawListHFixed_GraphVelocity",
         "RawListItemFixed_GraphVelocityN", "On", "RawListItemFixed_GraphVelocityF", "Off"},
        {"GraphAccellTitle", "Accelerator", "RawListHFixed_GraphAccell",
         "RawListItemFixed_GraphAccellON", "On", "RawListItemFixed_GraphAccellOFF", "Off"},
        {"GraphBrakeTitle", "Brake", "RawListHFixed_GraphBrake", "RawListItemFixed_GraphBraleON",
         "On", "RawListItemFixed_GraphBraleOFF", "Off"},
    };
    const auto row_box = [&](int i) {
        // Rows go down from the top: y is 250, 220, 190 and 160, each 26 high with a gap of 4. The
        // last one rests on the lower edge of the list's fill.
        return Box{window.x + 10, window.y + 100 - static_cast<float>(i) * 30, window.w - 20, 26};
    };
    const auto choice = [&](const char* name, const char* caption, const Box& box) {
        hidden(page).elements.push_back(
            with_text(fill(name, box, {60, 84, 122}, {40, 58, 90}, theme::kItemDepth), caption,
                      {theme::kSmallFont, theme::kText, Align::centre}));
    };
    // The fourth row has three choices and so no entry in the table, which holds three rows; the
    // checks on i keep the table from being read past its end.
    for (int i = 0; i < 4; ++i) {
        const Box box = row_box(i);
        const char* title = i < 3 ? rows[i][0] : "GraphDisplayTitle";
        const char* caption = i < 3 ? rows[i][1] : "Show";
        const char* row = i < 3 ? rows[i][2] : "RawListHFixed_GraphDisplay";
        // Faint, so that the page's stronger alpha for the chosen row shows it.
        hidden(page).elements.push_back(
            fill(row, box, {64, 92, 140, 100}, {54, 78, 120, 100}, theme::kLabelDepth));
        // The title lies over the row's fill, in the same place, and so takes the next depth.
        hidden(page).elements.push_back(
            label(title, {box.x + 8, box.y, 110, box.h}, caption, kLabel, theme::kLabelDepth + 1));
        if (i < 3) {
            choice(rows[i][3], rows[i][4], {box.x + 130, box.y + 3, 80, box.h - 6});
            choice(rows[i][5], rows[i][6], {box.x + 216, box.y + 3, 80, box.h - 6});
        }
    }
    const Box shows = row_box(3);
    choice("RawListItemFixed_GraphDisplayA", "Track A", {shows.x + 130, shows.y + 3, 54, 20});
    choice("RawListItemFixed_GraphDisplayB", "Track B", {shows.x + 188, shows.y + 3, 54, 20});
    choice("RawListItemFixed_GraphDisplayAB", "Both", {shows.x + 246, shows.y + 3, 54, 20});
}

}  // namespace

void add_analyzer_page(Layout& layout, menu::Page& page) {
    menu::Layer& band = hidden(page);
    // The map box keeps the right end of the band clear.
    band.elements.push_back(
        fill("bg", {0, 0, kMap.x - 8, kBandTop}, {14, 22, 40}, {6, 10, 20}, theme::kBackdropDepth));
    // Starts at y = 178, exactly where the band ends, and reaches 4 past the strip at each side.
    band.elements.push_back(fill("indicator_back", {kStrip.x - 4, kStrip.y - 6, kStrip.w + 8, 34},
                                 {20, 30, 52, 220}, {20, 30, 52, 220}, theme::kPanelDepth));
    band.elements.push_back(label("jump", {16, 146, 440, 16},
                                  "L1 / R1: sector    Left / Right: move    Cross: options", kLabel,
                                  theme::kLabelDepth));
    band.elements.push_back(blank("LoggerMapCourse_GraphMode", kMap));
    add_track_panels(layout, page);
    add_sector_strip(layout, page);
    add_replay_controls(layout, page);
    add_graph_options(layout, page);
}

}  // namespace trov::sample
