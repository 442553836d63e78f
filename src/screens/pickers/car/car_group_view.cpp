/*
 * Draws the group level of the car picker and records where the pointer can act on it. `render`
 * picks one of three screens: an empty car list, a grouping with no groups, or the grid with the
 * chosen group's name under it. The Grid tables hold each grouping's layout, and `render_grid` and
 * `render_cell` must pick the same one from `by_class`. Cells, tabs and the filter switch add
 * their own rectangles to the shared HitList under CarPicker's hit kinds. Only the scroll row is
 * kept between frames.
 */
#include "screens/pickers/car/car_group_view.h"

#include <cmath>

#include "app/ui/colors.h"
#include "app/ui/ui.h"
#include "app/ui/widgets.h"
#include "screens/pickers/car/car_picker.h"
#include "screens/pickers/car/car_picker_colors.h"
#include "screens/pickers/picker_art.h"
#include "screens/pickers/picker_gradient.h"

namespace trov {
namespace {

using namespace car_picker_colors;
using Group = CarGroup;

constexpr int kBands = 24;
constexpr Color kGroupsTop = colors::kBackdropTop;
constexpr Color kGroupsBottom = colors::kBackdropBottom;
constexpr Color kCell{30, 33, 44, 230};
constexpr Color kSelectedCell{58, 64, 92};

/// The group grid of one grouping.
struct Grid {
    int columns;
    int visible_rows;
    float width;
    float height;
    float pitch;
    float gap;
    float row_pitch;
    float top;
    float bar_trim;

    // Centres a row of cells on the 640-wide screen, with one gap fewer than cells. For makers
    // that is (640 - (4 * 148 + 6 * 3)) / 2 = 15.
    float left() const {
        const auto n = static_cast<float>(columns);
        return (640 - (n * width + gap * (n - 1))) / 2;
    }
};

// The fields depend on each other: pitch is width plus gap (148 + 6 = 154) and row_pitch is height
// plus gap (56 + 6 = 62), so a new cell size needs new pitches too.
constexpr Grid kMakerGrid{4, 4, 148, 56, 154, 6, 62, 48, 6};
constexpr Grid kClassGrid{3, 2, 200, 116, 208, 8, 124, 50, 8};

std::string count_text(std::size_t cars) {
    return std::to_string(cars) + (cars == 1 ? " car" : " cars");
}

}  // namespace

void CarGroupView::render(App& app, Ui& ui, const GroupViewFacts& facts, PickerArt* art,
                          const PointerInput& pointer, HitList& hits) {
    // Has to come before the grid, which dereferences `art`; here it may still be null.
    if (facts.car_count == 0) {
        render_empty(ui, pointer, hits);
        return;
    }
    ui.clear();
    fill_gradient(ui, 0, 20, 640, 324, kGroupsTop, kGroupsBottom, kBands);
    ui.header("CAR SELECT", facts.by_class ? "Choose a class" : "Choose a maker");
    render_tabs(ui, 24, facts, pointer, hits);
    const std::vector<FooterAction> actions = buttons(facts);
    // The list has cars but the grouping shows none, for instance when the filter refuses them
    // all. `render_grid` would index an empty list, so only the footer with its switches follows.
    if (facts.groups.empty()) {
        render_no_groups(ui, facts);
        footer_actions(ui, "", actions, hits, CarPicker::footer_button, pointer);
        return;
    }
    render_grid(app, ui, facts, *art, hits);
    footer_actions(ui, "{Arrows}: choose", actions, hits, CarPicker::footer_button, pointer);
}

void CarGroupView::render_empty(Ui& ui, const PointerInput& pointer, HitList& hits) const {
    ui.clear();
    ui.header("CAR SELECT", "");
    ui.text_center(150, "No cars", kWarning);
    footer_actions(ui, "", {{"{Triangle}: back", CarPicker::back}}, hits, CarPicker::footer_button,
                   pointer);
}

std::vector<FooterAction> CarGroupView::buttons(const GroupViewFacts& facts) {
    std::vector<FooterAction> buttons;
    if (!facts.groups.empty()) {
        buttons.push_back({"{Cross}: its cars", CarPicker::confirm});
    }
    // The label names the grouping the button leads to, not the one on show; the filter button
    // works likewise.
    if (facts.has_classes) {
        buttons.push_back({facts.by_class ? "{L1}/{R1}: makers" : "{L1}/{R1}: classes",
                           CarPicker::toggle_grouping});
    }
    if (facts.has_filter) {
        buttons.push_back({facts.filter_on ? "{Square}: all cars" : "{Square}: allowed only",
                           CarPicker::toggle_filter});
    }
    buttons.push_back({"{Triangle}: back", CarPicker::back});
    return buttons;
}

void CarGroupView::render_no_groups(Ui& ui, const GroupViewFacts& facts) {
    if (!facts.has_filter || !facts.filter_on) {
        ui.text_center(130, "No cars here.", kWhite);
        return;
    }
    ui.text_center(130,
                   facts.by_class ? "No class car meets this lobby's rules."
                                  : "No maker's car meets this lobby's rules.",
                   kWhite);
    const char* hint = !facts.has_classes ? "Show all cars ({Square})."
                       : facts.by_class
                           ? "Try the makers ({L1}/{R1}), or show all cars ({Square})."
                           : "Try the classes ({L1}/{R1}), or show all cars ({Square}).";
    ui.text_center(146, hint, kGrey);
}

void CarGroupView::render_grid(App& app, Ui& ui, const GroupViewFacts& facts, PickerArt& art,
                               HitList& hits) {
    const Grid& grid = facts.by_class ? kClassGrid : kMakerGrid;
    // Scrolls by the least that brings the chosen row into view. Maker group 17 is in row 17 / 4 =
    // 4; from scroll 0 that is below the four visible rows, so scroll becomes 4 - 4 + 1 = 1 and
    // cells 4 to 19 can show.
    const int selected_row = facts.selected / grid.columns;
    if (selected_row < scroll_) {
        scroll_ = selected_row;
    } else if (selected_row >= scroll_ + grid.visible_rows) {
        scroll_ = selected_row - grid.visible_rows + 1;
    }
    const int count = static_cast<int>(facts.groups.size());
    const int end = std::min(count, (scroll_ + grid.visible_rows) * grid.columns);
    for (int index = scroll_ * grid.columns; index < end; ++index) {
        const float x = grid.left() + static_cast<float>(index % grid.columns) * grid.pitch;
        const float y =
            grid.top + static_cast<float>(index / grid.columns - scroll_) * grid.row_pitch;
        render_cell(app, ui, facts, art, hits, index, x, y);
    }
    // Rounds up so that a part-filled last row counts: 17 makers give (17 + 3) / 4 = 5 rows, one
    // more than fits.
    const int rows = (count + grid.columns - 1) / grid.columns;
    if (rows > grid.visible_rows) {
        const UiRect view{632, grid.top, 4,
                          static_cast<float>(grid.visible_rows) * grid.row_pitch - grid.bar_trim};
        ui.scrollbar(view, grid.row_pitch * static_cast<float>(rows),
                     grid.row_pitch * static_cast<float>(scroll_));
    }
    const float label_y = static_cast<float>(grid.visible_rows) * grid.row_pitch + grid.top + 2;
    ui.text_center(label_y, facts.groups[static_cast<std::size_t>(facts.selected)].label, kAmber);
}

void CarGroupView::render_cell(App& app, Ui& ui, const GroupViewFacts& facts, PickerArt& art,
                               HitList& hits, int index, float x, float y) {
    const Grid& grid = facts.by_class ? kClassGrid : kMakerGrid;
    const Group& group = facts.groups[static_cast<std::size_t>(index)];
    const bool selected = index == facts.selected;
    const float w = grid.width;
    const float h = grid.height;
    ui.fill_round(x, y, w, h, 6, selected ? kSelectedCell : kCell);
    if (selected) {
        ui.frame_round(x, y, w, h, 6, 2, kAmber);
    }
    // The target carries the index in the whole group list, not the place on screen, so scrolling
    // does not upset it.
    hits.add({x, y, w, h}, CarPicker::group_cell, index);
    const std::string count = count_text(group.cars.size());
    const Color main = selected ? kAmber : kWhite;
    if (facts.by_class) {
        const SDL_FRect logo{x + 8, y + 6, w - 16, h - 30};
        // The logo box ends at y + 92 of a 116-high cell, clear of the caption at y + 96. If no
        // logo is drawn, the label takes its place.
        if (!art.class_logo(app, group.car_class, logo, selected ? 1.0f : 0.75f)) {
            const float label_w = Ui::text_width(group.label, 2);
            ui.text_big(x + (w - label_w) / 2, y + 36, group.label, 2, main);
        }
        ui.text_center_in(x, w, y + h - 20, group.label + "  -  " + count,
                          selected ? kAmber : kGrey);
        return;
    }
    bool logo_drawn = false;
    // An empty name marks the garage, which has no flag or logo to look up and falls through to
    // the text label.
    if (!group.name.empty()) {
        art.region_flag(app, group.region, {x + 5, y + 4, 15, 12}, selected ? 1.0f : 0.7f);
        logo_drawn = art.maker_logo(app, group.name, {x + 22, y + 4, w - 44, h - 19},
                                    selected ? 1.0f : 0.8f);
    }
    std::string bottom = logo_drawn ? group.label + "  -  " + count : count;
    if (!logo_drawn) {
        // The label is clipped to the cell, then drawn at size 2 only if it fits that way too. The
        // limit is 148 - 12 = 136, so one that measures 160 at size 2 is drawn at normal size.
        const std::string label = Ui::clip(group.label, w - 12);
        const float label_w = Ui::text_width(label, 2);
        if (label_w <= w - 12) {
            ui.text_big(x + (w - label_w) / 2, y + 13, label, 2, main);
        } else {
            ui.text_center_in(x, w, y + 17, label, main);
        }
    }
    if (group.name.empty()) {
        bottom = "VI Vedu, " + count;
    }
    ui.text_center_in(x, w, y + h - 13, bottom, kGrey);
}

void CarGroupView::render_tabs(Ui& ui, float y, const GroupViewFacts& facts,
                               const PointerInput& pointer, HitList& hits) {
    const bool by_class = facts.by_class;
    // Only the inactive tab is given a hover state. The target's index says which grouping the tab
    // stands for: 0 for makers, 1 for classes.
    if (facts.has_classes) {
        const float makers_w = std::ceil(Ui::text_width("Makers")) + (ui.touch ? 20 : 16);
        const float classes_x = 12 + makers_w + 4;
        const float classes_w = std::ceil(Ui::text_width("Classes")) + (ui.touch ? 20 : 16);
        const UiRect makers{12, y, makers_w, 18};
        const UiRect classes{classes_x, y, classes_w, 18};
        ui.tab(makers.x, y, 18, "Makers", !by_class, by_class && hovering(pointer, makers));
        ui.tab(classes.x, y, 18, "Classes", by_class, !by_class && hovering(pointer, classes));
        hits.add(makers, CarPicker::grouping_tab, 0);
        hits.add(classes, CarPicker::grouping_tab, 1);
        ui.text(classes.right() + 10, y + 5, "L1/R1", kGrey);
    }
    if (facts.has_filter) {
        const std::string_view label = "Only cars this lobby allows";
        const float pill = ui.touch ? 52 : 46;
        // Laid out from the right edge: label, a gap of 10 and pill together end at 628, so the
        // pill starts at 628 - 46 = 582 whatever the label's width, or at 576 on touch.
        const float b = Ui::text_width(label) + 10 + pill;
        const UiRect rect{628 - b, y, b, 18};
        if (hovering(pointer, rect)) {
            ui.fill_round(rect.x - 4, y, b + 8, 18, 4, kBox);
        }
        ui.text(rect.x, y + 5, label, facts.filter_on ? kWhite : kGrey);
        ui.toggle_pill(rect.x + b - pill, y + 9, facts.filter_on);
        hits.add(rect, CarPicker::filter_switch, 0);
    }
}

}  // namespace trov
