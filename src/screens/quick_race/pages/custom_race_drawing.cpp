/*
 * Draws the custom race page: settings on the left, the scrolling opponent grid on the right,
 * buttons below and a preview of a car. render() builds the row list with rows(), the same
 * function that input uses, so an index means the same row for drawing, cursor and hit areas.
 * While drawing, the rows also register their hit areas for the pointer. The preview and the hint
 * both follow the row under the cursor.
 */
#include <algorithm>

#include "app/app.h"
#include "app/ui/colors.h"
#include "app/ui/ui.h"
#include "app/ui/widgets.h"
#include "screens/pickers/car/car_turntable.h"
#include "screens/quick_race/catalogue/catalogue.h"
#include "screens/quick_race/pages/custom_race_page.h"
#include "screens/quick_race/panels/info_panels.h"
#include "screens/quick_race/panels/page_tools.h"

namespace trov {
namespace {

constexpr Color kSelectionBar = colors::kHover;
constexpr float kGridView = 286;
constexpr const char* kDefaultHint = "{Up/Down}: choose   {Left/Right}: change";

}  // namespace

void CustomRacePage::render(App& app, Ui& ui, const PageTools& tools,
                            const std::string& last_result) {
    refresh_grid_order(app);
    // Must come before rows(), which bakes the scroll offset into the grid rows' positions. The
    // grid may have become shorter since the last frame.
    clamp_grid_scroll();
    // race_ owns the player's car and paint; the grid gets a fresh copy each frame, before its
    // rows are drawn.
    grid_.player_car = race_.car;
    grid_.player_paint = race_.paint;
    ui.header("QUICK RACE", open_name_.empty() ? "Custom race" : "Custom race: " + open_name_);
    const std::vector<CustomRow> shown = rows();
    for (std::size_t r = 0; r < shown.size(); ++r) {
        render_row(app, ui, shown[r], static_cast<int>(r), tools);
    }
    // With 4 opponents the content is 251 high and fits; with 5 it is 288 and the bar appears.
    if (grid_content() > kGridView) {
        ui.scrollbar({248, 26, 390, 286}, grid_content(), grid_scroll_);
    }
    draw_course_art(app, ui, tools.art, catalogue_, race_.course, {10, 28, 228, 76});
    render_car(app, ui, tools, last_result);
    footer_actions(ui, hint(), {{"{Cross}: choose", 0}, {"{Triangle}: back", 1}}, tools.hits,
                   PointerPick::footer_hit, tools.pointer);
    // Comes last so that the name field lies over the page.
    if (naming_) {
        render_naming(ui);
    }
}

void CustomRacePage::render_row(App& app, Ui& ui, const CustomRow& row, int index,
                                const PageTools& tools) const {
    const bool selected = index == cursor_;
    const UiRect rect{row.x, row.y, row.w, row.h};
    // Relies on the order of the CustomRow kinds: the buttons come after the other kinds, as save,
    // remove, start, matching kButtons.
    if (row.kind >= CustomRow::save) {
        static constexpr const char* kButtons[] = {"Save race", "Delete race", "Start race"};
        const char* label = kButtons[row.kind - CustomRow::save];
        if (row.kind == CustomRow::remove && delete_armed_) {
            label = "Press again";
        }
        ui.button(rect, label, selected, false, row.kind == CustomRow::start);
        tools.hits.add(rect, PointerPick::button_hit, index);
        return;
    }
    if (row.kind == CustomRow::grid) {
        // A grid row is drawn only when it lies wholly within 26 to 312, with half a unit of
        // tolerance for fractional scroll offsets. Skipped rows get no hit area either: scrolled
        // by 10, the first row sits at 16 and can't be clicked.
        if (row.y >= 25.5f && row.y + row.h <= 312.5f) {
            const OpponentGrid::Hits hits{&tools.hits,           &tools.pointer,
                                          PointerPick::row_hit,  PointerPick::minus_hit,
                                          PointerPick::plus_hit, index};
            grid_.render_row(app, ui, row.arg, rect, selected, hits, nullptr);
        }
        return;
    }
    render_setting(ui, row, index, tools);
}

void CustomRacePage::render_setting(Ui& ui, const CustomRow& row, int index,
                                    const PageTools& tools) const {
    const bool selected = index == cursor_;
    if (selected) {
        ui.fill_round(row.x, row.y, row.w, row.h - 2, 4, kSelectionBar);
    }
    tools.hits.add({row.x, row.y, row.w, row.h - 2}, PointerPick::row_hit, index);
    // Indexed by row kind, so the order must follow the enum. The course has an empty label, which
    // gives its value the whole width.
    static constexpr const char* kLabels[] = {"", "Laps", "Transmission", "Catch-up", "Grid order"};
    std::string value;
    switch (row.kind) {
    case CustomRow::course:
        value = catalogue_.course_name(race_.course);
        break;
    case CustomRow::laps:
        value = std::to_string(race_.laps);
        break;
    case CustomRow::transmission:
        value = race_.manual ? "Manual" : "Automatic";
        break;
    case CustomRow::catch_up:
        value = race_.catch_up ? "On" : "Off";
        break;
    default:
        value = race_.fastest_first ? "Fastest first" : "As listed";
        break;
    }
    const std::string label = kLabels[row.kind];
    if (!label.empty()) {
        ui.text(row.x + 6, row.y + (row.h - 10) / 2, label,
                selected ? colors::kAccent : colors::kText);
    }
    // Where the value starts: after a label column of 78, or at 2 without a label. In a row 232
    // wide that leaves 152 or 228 for the value.
    const float d = label.empty() ? 2 : 78;
    value_arrows(ui, {row.x + d, row.y + 1, row.w - d - 2, row.h - 4}, value, colors::kText,
                 tools.hits, PointerPick::minus_hit, PointerPick::plus_hit, index, tools.pointer);
}

// The clamp matters because the list can shrink under the cursor, for example when the delete
// button goes. The list is never empty, since the settings, save and start rows are always in it.
CustomRow CustomRacePage::focused(const std::vector<CustomRow>& shown) const {
    return shown[static_cast<std::size_t>(
        std::clamp(cursor_, 0, static_cast<int>(shown.size()) - 1))];
}

void CustomRacePage::render_car(App& app, Ui& ui, const PageTools& tools,
                                const std::string& last_result) {
    const CustomRow row = focused(rows());
    int car = race_.car;
    int paint = race_.paint;
    if (row.kind == CustomRow::grid) {
        // who() is asked about the rows above the lineup as well. Only a result that is a valid
        // opponent index changes the preview; otherwise the player's car stays.
        const int opponent = grid_.who(row.arg);
        if (opponent >= 0 && opponent < OpponentGrid::kMaxCars) {
            car = grid_.rows[static_cast<std::size_t>(opponent)].index;
            paint = grid_.rows[static_cast<std::size_t>(opponent)].paint;
        }
    }
    ui.fill_round(8, 220, 232, 92, 6, colors::kPanel);
    // Without a valid car only the empty panel is drawn.
    if (car >= 0 && car < static_cast<int>(catalogue_.cars.size())) {
        const PickerCar& shown = catalogue_.cars[static_cast<std::size_t>(car)];
        tools.turntable.draw(app, {8, 220, 232, 92}, catalogue_.database, shown, paint, tools.art);
        ui.text(16, 226, Ui::clip(shown.name, 216), colors::kText);
    }
    if (!last_result.empty()) {
        ui.text(16, 300, Ui::clip(last_result, 216), colors::kGood);
    }
}

std::string CustomRacePage::hint() const {
    const CustomRow row = focused(rows());
    if (row.kind == CustomRow::catch_up) {
        return "Catch-up: cars far ahead of you slow down, cars far behind you speed up";
    }
    if (row.kind == CustomRow::grid_order) {
        return race_.fastest_first
                   ? std::string("Opponents start by weight per ") +
                         (power_unit_flag_ ? "HP" : "PS") + ", the best on pole, as in VI Vedu"
                   : std::string("Opponents start in the lineup's order");
    }
    if (row.kind != CustomRow::grid) {
        return kDefaultHint;
    }
    // Grid rows 0 to 2 are the opponent count, the start place and the common skill. From 3 on,
    // each row is a car in the lineup, and who() tells whose it is.
    if (row.arg == 0) {
        return grid_.limit <= 30
                   ? "This course's grid has room for " + std::to_string(grid_.limit) + " opponents"
                   : std::string(kDefaultHint);
    }
    if (row.arg == 1) {
        return "Where you start, 1st on pole";
    }
    if (row.arg == 2) {
        return "Sets every opponent's skill at once";
    }
    const int opponent = grid_.who(row.arg);
    if (opponent == OpponentGrid::kPlayer) {
        return "{Cross}: your car and colour";
    }
    if (opponent >= 0 && opponent < OpponentGrid::kMaxCars) {
        const OpponentGrid::Car& car = grid_.rows[static_cast<std::size_t>(opponent)];
        return std::string(OpponentGrid::skill_name(car.skill, catalogue_.vexlin)) + ": " +
               catalogue_.skill_facts(car.skill, car.label, dirt());
    }
    return kDefaultHint;
}

// With the on-screen keyboard open, it draws the text itself. Otherwise a panel shows the name
// with an underscore as the caret, and the footer explains the keys.
void CustomRacePage::render_naming(Ui& ui) {
    if (keyboard_.is_open()) {
        keyboard_.draw(ui, name_text_);
        return;
    }
    ui.fill_round(118, 68, 404, 56, 6, colors::kOutline);
    ui.fill_round(120, 70, 400, 52, 5, colors::kPanel);
    ui.text(132, 80, "Save race as", colors::kAccent);
    ui.text(132, 100, Ui::elide(name_text_ + "_", 376), colors::kText);
    ui.footer(
        "Type a name, Enter to save, Esc to cancel (pad: up/down letter, right add, left "
        "delete, A save)");
}

}  // namespace trov
