// The car picker's empty screen, its group view and the grouping tabs.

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
    // Distance between the left edges of neighbouring columns. It must stay width plus gap, since
    // left() centres the grid from those two: 148 + 6 = 154.
    float pitch;
    float gap;
    // Height plus the space between rows, such as 56 + 6 = 62 for makers.
    float row_pitch;
    float top;
    // Taken off the scrollbar's height so that it ends with the last visible row and not after the
    // space below it: 48 + 4 * 62 - 6 = 290.
    float bar_trim;

    // Centres the columns on the 640 wide screen: four makers take 4 * 148 + 3 * 6 = 610, which
    // leaves 15 on each side.
    float left() const {
        const auto n = static_cast<float>(columns);
        return (640 - (n * width + gap * (n - 1))) / 2;
    }
};

// pointer_wheel steps by a row with its own 4 and 3, which have to follow any change to the column
// counts here.
constexpr Grid kMakerGrid{4, 4, 148, 56, 154, 6, 62, 48, 6};
constexpr Grid kClassGrid{3, 2, 200, 116, 208, 8, 124, 50, 8};

std::string count_text(std::size_t cars) {
    return std::to_string(cars) + (cars == 1 ? " car" : " cars");
}

}  // namespace

// The order of the tests matters: no cars at all comes first, and a car view whose grouping has no
// groups falls back to the group view, where the filter and the grouping can still be changed.
void CarPicker::render(App& app, Ui& ui) {
    hits_.clear();
    if (car_count() == 0) {
        render_empty(ui);
    } else if (!in_cars_ || !has_groups()) {
        render_groups(app, ui);
    } else {
        render_cars(app, ui);
    }
}

void CarPicker::render_empty(Ui& ui) {
    ui.clear();
    ui.header("CAR SELECT", "");
    ui.text_center(150, "No cars", kWarning);
    footer_actions(ui, "", {{"{Triangle}: back", back}}, hits_, footer_button, pointer);
}

// Tabs and buttons are drawn even without groups, so the player can switch back to a list that has
// some. The grid is skipped then because it reads the current group.
void CarPicker::render_groups(App& app, Ui& ui) {
    ui.clear();
    fill_gradient(ui, 0, 20, 640, 324, kGroupsTop, kGroupsBottom, kBands);
    ui.header("CAR SELECT", by_class_ ? "Choose a class" : "Choose a maker");
    render_tabs(ui, 24);
    const std::vector<FooterAction> buttons = group_buttons();
    if (!has_groups()) {
        render_no_groups(ui);
        footer_actions(ui, "", buttons, hits_, footer_button, pointer);
        return;
    }
    render_group_grid(app, ui);
    footer_actions(ui, "{Arrows}: choose", buttons, hits_, footer_button, pointer);
}

// Offers just what the present state can answer: no way into a group when there is none, and no
// switches without classes or a filter.
std::vector<FooterAction> CarPicker::group_buttons() const {
    std::vector<FooterAction> buttons;
    if (has_groups()) {
        buttons.push_back({"{Cross}: its cars", confirm});
    }
    if (has_classes_) {
        buttons.push_back(
            {by_class_ ? "{L1}/{R1}: makers" : "{L1}/{R1}: classes", toggle_grouping});
    }
    if (filter_) {
        // The label names what a press brings, not the present state, so an active filter reads
        // "all cars".
        buttons.push_back(
            {filter_on_ ? "{Square}: all cars" : "{Square}: allowed only", toggle_filter});
    }
    buttons.push_back({"{Triangle}: back", back});
    return buttons;
}

void CarPicker::render_no_groups(Ui& ui) const {
    // Without an active filter the rules cannot be the reason for the empty list, so the message
    // leaves them out.
    if (!filter_ || !filter_on_) {
        ui.text_center(130, "No cars here.", kWhite);
        return;
    }
    ui.text_center(130,
                   by_class_ ? "No class car meets this lobby's rules."
                             : "No maker's car meets this lobby's rules.",
                   kWhite);
    // Without classes there is no other grouping to try, so the hint keeps to the filter.
    const char* hint = !has_classes_ ? "Show all cars ({Square})."
                       : by_class_   ? "Try the makers ({L1}/{R1}), or show all cars ({Square})."
                                     : "Try the classes ({L1}/{R1}), or show all cars ({Square}).";
    ui.text_center(146, hint, kGrey);
}

// Needs at least one group. It first moves group_scroll_, which counts rows and lasts between
// frames, and then draws the rows in view.
void CarPicker::render_group_grid(App& app, Ui& ui) {
    const Grid& grid = by_class_ ? kClassGrid : kMakerGrid;
    const int selected_row = group_ / grid.columns;
    // Scrolls no further than needed to show the selected row: maker 22 is in row 5, so from
    // scroll 0 the grid moves to 5 - 4 + 1 = 2.
    if (selected_row < group_scroll_) {
        group_scroll_ = selected_row;
    } else if (selected_row >= group_scroll_ + grid.visible_rows) {
        group_scroll_ = selected_row - grid.visible_rows + 1;
    }
    const int count = static_cast<int>(groups_.size());
    // The last row may be partly filled: 18 makers at scroll 1 stop at 18, not at 20.
    const int end = std::min(count, (group_scroll_ + grid.visible_rows) * grid.columns);
    for (int index = group_scroll_ * grid.columns; index < end; ++index) {
        const float x = grid.left() + static_cast<float>(index % grid.columns) * grid.pitch;
        const float y =
            grid.top + static_cast<float>(index / grid.columns - group_scroll_) * grid.row_pitch;
        render_group_cell(app, ui, index, x, y);
    }
    // Rounds up, so 18 groups in four columns make (18 + 3) / 4 = 5 rows.
    const int rows = (count + grid.columns - 1) / grid.columns;
    if (rows > grid.visible_rows) {
        const UiRect view{632, grid.top, 4,
                          static_cast<float>(grid.visible_rows) * grid.row_pitch - grid.bar_trim};
        ui.scrollbar(view, grid.row_pitch * static_cast<float>(rows),
                     grid.row_pitch * static_cast<float>(group_scroll_));
    }
    const float label_y = static_cast<float>(grid.visible_rows) * grid.row_pitch + grid.top + 2;
    ui.text_center(label_y, current_group().label, kAmber);
}

void CarPicker::render_group_cell(App& app, Ui& ui, int index, float x, float y) {
    const Grid& grid = by_class_ ? kClassGrid : kMakerGrid;
    const Group& group = groups_[static_cast<std::size_t>(index)];
    const bool selected = index == group_;
    const float w = grid.width;
    const float h = grid.height;
    ui.fill_round(x, y, w, h, 6, selected ? kSelectedCell : kCell);
    if (selected) {
        ui.frame_round(x, y, w, h, 6, 2, kAmber);
    }
    // pointer_tap and pointer_hover put this index straight into group_.
    hits_.add({x, y, w, h}, group_cell, index);
    const std::string count = count_text(group.cars.size());
    const Color main = selected ? kAmber : kWhite;
    if (by_class_) {
        const SDL_FRect logo{x + 8, y + 6, w - 16, h - 30};
        // When no logo is drawn, the label takes its place in large letters.
        if (!art_->class_logo(app, group.car_class, logo, selected ? 1.0f : 0.75f)) {
            const float label_w = Ui::text_width(group.label, 2);
            ui.text_big(x + (w - label_w) / 2, y + 36, group.label, 2, main);
        }
        ui.text_center_in(x, w, y + h - 20, group.label + "  -  " + count,
                          selected ? kAmber : kGrey);
        return;
    }
    bool logo_drawn = false;
    if (!group.name.empty()) {
        art_->region_flag(app, group.region, {x + 5, y + 4, 15, 12}, selected ? 1.0f : 0.7f);
        logo_drawn = art_->maker_logo(app, group.name, {x + 22, y + 4, w - 44, h - 19},
                                      selected ? 1.0f : 0.8f);
    }
    // The label joins the bottom line only when a logo has taken its place above; otherwise it
    // would appear twice.
    std::string bottom = logo_drawn ? group.label + "  -  " + count : count;
    if (!logo_drawn) {
        // The clipped label is measured at double size. If that is too wide it is drawn at normal
        // size, the size it was clipped for.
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

// Tabs stand on the left and the filter switch on the right, each drawn and made tappable only
// when there is something to switch.
void CarPicker::render_tabs(Ui& ui, float y) {
    if (has_classes_) {
        // The width is worked out here because the tap area and the place of the second tab depend
        // on it; touch gets wider tabs.
        const float makers_w = std::ceil(Ui::text_width("Makers")) + (ui.touch ? 20 : 16);
        const float classes_x = 12 + makers_w + 4;
        const float classes_w = std::ceil(Ui::text_width("Classes")) + (ui.touch ? 20 : 16);
        const UiRect makers{12, y, makers_w, 18};
        const UiRect classes{classes_x, y, classes_w, 18};
        ui.tab(makers.x, y, 18, "Makers", !by_class_, by_class_ && hovering(pointer, makers));
        ui.tab(classes.x, y, 18, "Classes", by_class_, !by_class_ && hovering(pointer, classes));
        hits_.add(makers, grouping_tab, 0);
        // The value 1 means classes and 0 makers; pointer_tap compares it with by_class_.
        hits_.add(classes, grouping_tab, 1);
        ui.text(classes.right() + 10, y + 5, "L1/R1", kGrey);
    }
    if (filter_) {
        const std::string_view label = "Only cars this lobby allows";
        const float pill = ui.touch ? 52 : 46;
        // Label, space and pill form one target that ends at x 628: a label 140 wide with a 46
        // pill gives 196, so it starts at 432.
        const float b = Ui::text_width(label) + 10 + pill;
        const UiRect rect{628 - b, y, b, 18};
        if (hovering(pointer, rect)) {
            ui.fill_round(rect.x - 4, y, b + 8, 18, 4, kBox);
        }
        ui.text(rect.x, y + 5, label, filter_on_ ? kWhite : kGrey);
        ui.toggle_pill(rect.x + b - pill, y + 9, filter_on_);
        hits_.add(rect, filter_switch, 0);
    }
}

}  // namespace trov
