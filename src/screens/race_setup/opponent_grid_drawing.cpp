/*
 * Draws one setup row of the lineup per call: render_row lays the background, registers the row's
 * rectangle and hands over to render_setting for rows 0 to 2 or render_place for the grid. These
 * read the same shown, who and place values that action changes, so the text agrees with what the
 * next input does. Nothing here alters the lineup. Later calls paint over earlier ones, so
 * backgrounds come first.
 */
#include <algorithm>

#include "app/app.h"
#include "app/ui/colors.h"
#include "app/ui/input/hit_list.h"
#include "app/ui/ui.h"
#include "core/text/strings.h"
#include "screens/pickers/car/car_picker.h"
#include "screens/pickers/picker_art.h"
#include "screens/pickers/picker_car.h"
#include "screens/race_setup/opponent_grid.h"

namespace trov {
namespace {

constexpr Color kSelectionBar = colors::kHover;
constexpr Color kPlayerRow = colors::kPanel;

Color rgb_color(std::uint32_t rgb) {
    // The lowest byte becomes the first component: 0x102030 gives 0x30, 0x20, 0x10.
    return {static_cast<std::uint8_t>(rgb & 0xFF), static_cast<std::uint8_t>((rgb >> 8) & 0xFF),
            static_cast<std::uint8_t>((rgb >> 16) & 0xFF)};
}

void draw_background(Ui& ui, const UiRect& rect, bool selected,
                     const OpponentGrid::RowTheme* theme) {
    // A themed row is filled in either state, while an unthemed one gets a bar only when selected.
    // The height less 2 leaves a strip free below each row, and the hit rectangle in render_row
    // uses the same height.
    if (theme) {
        ui.fill_round(rect.x, rect.y, rect.w, rect.h - 2, 4,
                      selected ? theme->selected_background : theme->background);
        if (selected) {
            ui.frame_round(rect.x, rect.y, rect.w, rect.h - 2, 4, 1, theme->outline);
        }
    } else if (selected) {
        ui.fill_round(rect.x, rect.y, rect.w, rect.h - 2, 4, kSelectionBar);
    }
}

}  // namespace

void OpponentGrid::render_row(App& app, Ui& ui, int row, const UiRect& rect, bool selected,
                              const Hits& hits, const RowTheme* theme) const {
    draw_background(ui, rect, selected, theme);
    if (hits.list) {
        hits.list->add({rect.x, rect.y, rect.w, rect.h - 2}, hits.row_kind, hits.item);
    }
    if (row < 3) {
        render_setting(ui, row, rect, selected, hits, theme);
    } else {
        render_place(app, ui, row, rect, selected, hits, theme);
    }
}

void OpponentGrid::render_setting(Ui& ui, int row, const UiRect& rect, bool selected,
                                  const Hits& hits, const RowTheme* theme) const {
    // A row 34 high puts the text 12 below its top, the offset that render_place uses for its
    // number.
    const float label_y = rect.y + (rect.h - 2 - 8) / 2;
    const int n = shown();
    std::string label;
    std::string value;
    if (row == 0) {
        label = count_label;
        value = n == 0 ? "None" : std::to_string(n);
    } else if (row == 1) {
        label = place_label;
        // Capped as in player_row, so the text fits the grid on show. With 10 opponents and place
        // 3 it reads "4th of 11", or "Behind 3 cars" when a player label is set.
        const int ahead = std::min(n, place);
        if (!player_label.empty()) {
            value = ahead == 0 ? "On pole"
                               : strprintf("Behind %d %s", ahead, ahead == 1 ? "car" : "cars");
        } else {
            value = ordinal(ahead + 1) + " of " + std::to_string(n + 1);
        }
    } else {
        label = "Skill for all";
        // Compares the shown rows alone, so a differing skill further down does not make it
        // "Mixed". With none shown the test holds and the first row's skill is named, the one
        // action steps from.
        const bool same = std::all_of(rows.begin(), rows.begin() + n,
                                      [&](const Car& car) { return car.skill == rows[0].skill; });
        value = same ? skill_name(rows[0].skill, vexlin_levels) : "Mixed";
    }
    ui.text(rect.x + 6, label_y, label, selected ? colors::kAccent : colors::kText);
    // A locked row gets plain text without arrows, in line with action, which ignores input while
    // locked.
    if (locked) {
        ui.text_right(rect.x + rect.w - 10, label_y, value, colors::kText);
        return;
    }
    // Stands in when the caller passes no pointer, since value_arrows is given a reference. It is
    // const and shared by all calls.
    static const PointerInput kNoPointer;
    value_arrows(ui, {rect.x + rect.w - 156, rect.y + 1, 152, rect.h - 4}, value, colors::kText,
                 *hits.list, hits.minus_kind, hits.plus_kind, hits.item,
                 hits.pointer ? *hits.pointer : kNoPointer, 0, theme ? &theme->minus : nullptr,
                 theme ? &theme->plus : nullptr);
}

void OpponentGrid::render_skill(Ui& ui, int skill, const UiRect& rect, const Hits& hits,
                                const RowTheme* theme) const {
    const char* name = skill_name(std::max(skill, 0), vexlin_levels);
    if (locked) {
        ui.text_right(rect.x + rect.w - 10, rect.y + 12, name, colors::kText);
        return;
    }
    static const PointerInput kNoPointer;
    value_arrows(ui, {rect.x + rect.w - 156, rect.y + 4, 152, rect.h - 10}, name, colors::kText,
                 *hits.list, hits.minus_kind, hits.plus_kind, hits.item,
                 hits.pointer ? *hits.pointer : kNoPointer, 0, theme ? &theme->minus : nullptr,
                 theme ? &theme->plus : nullptr);
}

void OpponentGrid::render_place(App& app, Ui& ui, int row, const UiRect& rect, bool selected,
                                const Hits& hits, const RowTheme* theme) const {
    const int opponent = who(row);
    const bool player = opponent == kPlayer;
    const float x = rect.x;
    const float y = rect.y;
    const float w = rect.w;
    const auto draw_number = [&] {
        // Row 3 is start place 1, hence the 2 taken off.
        ui.text(x + 6, y + 12, std::to_string(row - 2), selected ? colors::kAccent : colors::kDim);
    };
    const auto shade_player_row = [&] {
        // A selected or themed row already has its fill from draw_background, which this one would
        // cover.
        if (!selected && !theme) {
            ui.fill_round(x, y, w, rect.h - 2, 4, kPlayerRow);
        }
    };
    // A player label takes the place of the car, so the row needs no valid player_car.
    if (player && !player_label.empty()) {
        shade_player_row();
        draw_number();
        ui.text(x + 84, y + 12, Ui::clip(player_label, w - 90), colors::kAccent);
        return;
    }
    // Null for the player and for an opponent number outside the rows. It also decides below
    // whether a skill is drawn, so the player's row never shows one.
    const Car* own = player || opponent < 0 || opponent >= kMaxCars
                         ? nullptr
                         : &rows[static_cast<std::size_t>(opponent)];
    const int index = player ? player_car : (own ? own->index : -1);
    const int paint = player ? player_paint : (own ? own->paint : 0);
    const int car_count = cars_ ? static_cast<int>(cars_->size()) : 0;
    // An opponent whose label matched no car still shows that label, dimmed, and keeps its skill
    // control.
    if (index < 0 || index >= car_count) {
        draw_number();
        const std::string name = player ? "You" : (own ? own->label : "");
        ui.text(x + 84, y + 12, Ui::clip(name, w - 250), colors::kDim);
        if (own) {
            render_skill(ui, own->skill, rect, hits, theme);
        }
        return;
    }
    if (player) {
        shade_player_row();
    }
    draw_number();
    render_car(app, ui, rect, (*cars_)[static_cast<std::size_t>(index)], paint, selected || player,
               player);
    if (own) {
        render_skill(ui, own->skill, rect, hits, theme);
    }
}

void OpponentGrid::render_car(App& app, Ui& ui, const UiRect& rect, const PickerCar& car, int paint,
                              bool lit, bool player) const {
    const float x = rect.x;
    const float y = rect.y;
    const float w = rect.w;
    if (art_) {
        art_->car_icon(app, car_icon_name(car), {x + 20, y + 2, 58, 31}, 1, 1);
    }
    // The skill arrows start 156 from the right edge, so an opponent's text stops at 160. The
    // player's row has no skill and may run almost to the edge.
    const float right = player ? x + w - 6 : x + w - 160;
    const std::string name = player ? "You: " + car.name : car.name;
    ui.text(x + 84, y + 4, Ui::clip(name, right - (x + 84)), lit ? colors::kAccent : colors::kText);
    if (!picker_) {
        return;
    }
    const std::vector<PaintInfo> paints = picker_->paints(app, car);
    // With a single paint there is nothing to tell apart, so the second line stays empty.
    if (paints.size() >= 2) {
        // A stored paint past the end shows the last one: 7 with 3 paints picks index 2. The
        // stored number itself is not changed.
        const PaintInfo& shown_paint =
            paints[static_cast<std::size_t>(std::clamp(paint, 0, int(paints.size()) - 1))];
        draw_paint_chip(ui, x + 84, y + 18, 18, 9, rgb_color(shown_paint.rgb), false);
        // The paint name starts 23 to the right of the car name, so its width is 23 less.
        ui.text(x + 107, y + 18, Ui::clip(shown_paint.name, right - (x + 84) - 23), colors::kDim);
    }
}

}  // namespace trov
