/*
 * Builds the replay option panel in two layouts, for one and for two players, and registers them
 * as disc content. A table of rows gives the captions and cells; the captions go on the page's
 * default layer, the cells and three named state colours on the hidden one. The panel's size
 * follows from the number of rows.
 */
#include "sample/disc/content.h"
#include "sample/menu/menu_set_writer.h"
#include "sample/menu/theme.h"

namespace trov::sample {
namespace {

// The column counts from 0 and must stay below 4, the number of columns the panel is wide.
struct Cell {
    const char* name;
    const char* caption;
    int column;
};

struct Row {
    const char* caption;
    std::vector<Cell> cells;
};

constexpr float kMargin = 18;
constexpr float kHeadingHeight = 52;
constexpr float kCaptionWidth = 76;
constexpr float kColumnWidth = 116;
constexpr float kRowHeight = 36;
constexpr float kGap = 6;

std::vector<Row> panel_rows(bool two_players) {
    std::vector<Row> rows = {
        {"Camera",
         {{"mode_traditional", "Classic", 0},
          {"mode_avantgarde", "Avant-garde", 1},
          {"mode_broadcast", "Broadcast", 2},
          {"mode_crs", "Trackside", 3}}},
        {"Follow",
         {{"target_manual", "Chosen car", 0},
          {"target_top", "Leader", 1},
          {"target_auto", "Auto", 2}}},
        {"Show",
         {{"item_easymeter", "Meter", 0},
          {"item_carname", "Car name", 1},
          {"item_time", "Time", 2}}},
        {"",
         {{"item_map", "Map", 0},
          {"item_steering", "Steering", 1},
          {"item_tire", "Tyres", 2},
          {"item_accel", "Pedals", 3}}},
        {"Sound", {{"sound_bgm", "Music", 0}, {"sound_se", "Effects", 1}}},
    };
    // Both splits take column 1 and so lie on top of each other.
    if (two_players) {
        // The game shows one of the two splits.
        rows.push_back({"Screen",
                        {{"screen_single", "Single", 0},
                         {"screen_v_split", "Side by side", 1},
                         {"screen_h_split", "Stacked", 1}}});
    }
    return rows;
}

/// White, for the game to tint by its state.
Element cell_element(const Cell& cell, const Box& box) {
    return with_text(fill(cell.name, box, {255, 255, 255}, {205, 205, 205}, theme::kItemDepth),
                     cell.caption, {theme::kBodyFont, theme::kTextOnAccent, Align::centre});
}

void add_row(menu::Page& page, const Row& row, float left, float bottom) {
    const float height = kRowHeight - kGap;
    layer_of(page).elements.push_back(label("caption", {left, bottom, kCaptionWidth, height},
                                            row.caption, {theme::kBodyFont, theme::kQuietText},
                                            theme::kLabelDepth));
    for (const Cell& cell : row.cells) {
        // Column 2 starts 76 + 2 * 116 + 6 = 314 right of the row's left edge and is 110 wide,
        // which leaves a gap of 6 before column 3 at 430.
        const float x = left + kCaptionWidth + cell.column * kColumnWidth + kGap;
        layer_of(page, menu::kHiddenLayer)
            .elements.push_back(cell_element(cell, {x, bottom, kColumnWidth - kGap, height}));
    }
}

// The box is left empty: the element carries just a name and a colour.
void add_state_colour(menu::Page& page, const char* name, menu::Rgba colour) {
    layer_of(page, menu::kHiddenLayer).elements.push_back(fill(name, {}, colour, colour, 0));
}

Layout replay_panel(bool two_players) {
    const std::vector<Row> rows = panel_rows(two_players);
    // Five rows give 52 + 5 * 36 - 6 = 226 in height, six give 262. The gap is taken off once
    // because the top row has none above it.
    const Box area = menu::kWholeCanvas.centred(kCaptionWidth + 4 * kColumnWidth,
                                                kHeadingHeight + rows.size() * kRowHeight - kGap);
    Layout layout;
    menu::Page& page = layout.add_page("replay_panel");
    const menu::Rgba shade = {0, 0, 0, 126};
    // This assignment replaces the layer's elements, so it must come before the heading and the
    // rows, which append.
    layer_of(page).elements = {
        fill("shade", menu::kWholeCanvas, shade, shade, theme::kBackdropDepth),
        theme::panel(layout, "card", area.centred(area.w + 2 * kMargin, area.h + 2 * kMargin))};
    theme::add_heading(layer_of(page), area, "Replay options");
    for (std::size_t i = 0; i < rows.size(); ++i) {
        // Offsets count up from the bottom: of five rows, the first sits 144 above the area's
        // lower edge and the last right on it.
        add_row(page, rows[i], area.x, area.y + (rows.size() - 1 - i) * kRowHeight);
    }
    add_state_colour(page, "color_on", {240, 156, 20});
    add_state_colour(page, "color_off", {118, 138, 172});
    add_state_colour(page, "color_disable", {42, 50, 66});
    return layout;
}

const Registration kReplayPanels("replay panels", [](DiscContent& disc) {
    add_layout(disc, "replay_panel1", replay_panel(false));
    add_layout(disc, "replay_panel2", replay_panel(true));
});

}  // namespace
}  // namespace trov::sample
