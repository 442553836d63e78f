/*
 * Draws the setup of one event: header, event details, the car on its turntable, the setting rows
 * and the footer. The rows are recomputed for each drawing, and their index decides position,
 * highlight and hit area together. Each setting row first gets its value, drawing any icon or
 * colour chip on the way, and then the arrows around it. Drawing leaves the page's settings
 * unchanged but adds hit areas to the shared tools.
 */
#include <algorithm>

#include "app/app.h"
#include "app/ui/colors.h"
#include "app/ui/ui.h"
#include "app/ui/widgets.h"
#include "screens/pickers/car/car_picker.h"
#include "screens/pickers/car/car_turntable.h"
#include "screens/pickers/picker_art.h"
#include "screens/pickers/picker_car_lists.h"
#include "screens/quick_race/catalogue/catalogue.h"
#include "screens/quick_race/pages/event_setup_page.h"
#include "screens/quick_race/panels/info_panels.h"
#include "screens/quick_race/panels/page_tools.h"
#include "screens/race_setup/opponent_grid.h"

namespace trov {
namespace {

constexpr Color kSelectionBar = colors::kHover;

// The lowest byte becomes the first component, so 0x102030 gives 0x30, 0x20, 0x10.
Color rgb_color(std::uint32_t rgb) {
    return {static_cast<std::uint8_t>(rgb & 0xFF), static_cast<std::uint8_t>((rgb >> 8) & 0xFF),
            static_cast<std::uint8_t>((rgb >> 16) & 0xFF)};
}

}  // namespace

void EventSetupPage::render(App& app, Ui& ui, const QuickEvent* event, const PageTools& tools,
                            const std::string& last_result) const {
    ui.header("QUICK RACE", event ? event->name : std::string());
    // The page can be drawn without an event; the details panel is then left out, and the car and
    // rows are still drawn.
    if (event) {
        draw_event_info(app, ui, tools.art, catalogue_,
                        {.event = *event,
                         .code = event_code(event),
                         .course = event_course(event),
                         .from_list = false,
                         .last_result = last_result});
    }
    render_car(app, ui, event, tools);
    const std::vector<Row> shown = rows(event);
    for (std::size_t i = 0; i < shown.size(); ++i) {
        render_row(app, ui, event, shown[i], static_cast<int>(i), tools);
    }
    if (!last_result.empty()) {
        ui.text(330, 330, Ui::clip(last_result, 302), colors::kGood);
    }
    footer_actions(ui, "{Up/Down}: choose   {Left/Right}: change",
                   {{"{Cross}: choose", 0}, {"{Triangle}: events", 1}}, tools.hits,
                   PointerPick::footer_hit, tools.pointer);
}

void EventSetupPage::render_car(App& app, Ui& ui, const QuickEvent* event,
                                const PageTools& tools) const {
    int shown = -1;
    int shown_paint = 0;
    if (own_car_) {
        shown = car_;
        shown_paint = paint_;
    } else if (event) {
        // The event's car is looked up through its base car. If the catalogue does not list that
        // one, the chosen car is drawn instead, although the caption below still names the event's
        // car.
        shown = catalogue_.find_car(catalogue_.base_car(event->car));
        if (shown < 0) {
            shown = car_;
        }
    }
    ui.fill_round(8, 28, 310, 170, 6, colors::kPanel);
    // The panel is already filled, so an index out of range simply leaves it empty.
    if (shown >= 0 && shown < static_cast<int>(catalogue_.cars.size())) {
        tools.turntable.draw(app, {8, 28, 310, 170}, catalogue_.database,
                             catalogue_.cars[static_cast<std::size_t>(shown)], shown_paint,
                             tools.art);
    }
    if (own_car_ && car_ >= 0) {
        ui.text(16, 204, Ui::clip(catalogue_.cars[static_cast<std::size_t>(car_)].name, 300),
                colors::kText);
        // The note depends on both the event and the car, and is shown only for the player's own
        // car. An empty one draws nothing.
        if (const std::string note = catalogue_.car_note(event, car_); !note.empty()) {
            ui.text(16, 217, Ui::clip(note, 300), colors::kDim);
        }
    } else if (!own_car_ && event) {
        ui.text(16, 204, Ui::clip(catalogue_.car_name(event->car), 300), colors::kText);
    }
}

void EventSetupPage::render_row(App& app, Ui& ui, const QuickEvent* event, Row row, int index,
                                const PageTools& tools) const {
    // Rows are 18 units apart and 17 high, leaving one unit between them: index 0 starts at 234
    // and index 5 at 324.
    const float y = 234 + 18.0f * static_cast<float>(index);
    const bool selected = index == cursor_;
    if (selected) {
        ui.fill_round(8, y, 310, 17, 4, kSelectionBar);
    }
    tools.hits.add({8, y, 310, 17}, PointerPick::row_hit, index);
    // The row's enumerator is the index into this table, so the labels have to keep the order of
    // the enumerators, and a new row needs its label at the matching position.
    static constexpr const char* kLabels[] = {"Car",   "Colour", "Transmission",
                                              "Level", "Course", "Start race"};
    const char* label = row == level_row && !catalogue_.vexlin ? "Difficulty" : kLabels[row];
    ui.text(16, y + 4, label,
            selected           ? colors::kAccent
            : row == start_row ? colors::kGood
                               : colors::kText);
    // The start row is a button without a value, so it gets no arrows.
    if (row == start_row) {
        return;
    }
    float offset = 0;
    // The value has to be fetched before the arrows are drawn, because the call also draws the
    // icon or chip and reports through the offset how much room it takes.
    const std::string value = row_value(app, ui, event, row, y, tools, offset);
    value_arrows(ui, {92, y + 1, 222, 15}, value, colors::kText, tools.hits, PointerPick::minus_hit,
                 PointerPick::plus_hit, index, tools.pointer, offset);
}

std::string EventSetupPage::row_value(App& app, Ui& ui, const QuickEvent* event, Row row, float y,
                                      const PageTools& tools, float& offset) const {
    const bool has_car = car_ >= 0 && car_ < static_cast<int>(catalogue_.cars.size());
    switch (row) {
    case car_row:
        if (own_car_ && has_car) {
            const PickerCar& car = catalogue_.cars[static_cast<std::size_t>(car_)];
            // The offset is set only when the icon was really drawn, so a car without one leaves
            // no gap. Its 30 units cover the icon's 26 plus a small space.
            if (tools.art.car_icon(app, car_icon_name(car), {122, y + 1, 26, 14}, 1, 1)) {
                offset = 30;
            }
            return car.name;
        }
        if (!own_car_) {
            return "The test's car: " + catalogue_.car_name(event ? event->car : std::string());
        }
        // With the own car selected but no valid index, the value stays empty.
        return {};
    case paint_row: {
        std::vector<PaintInfo> paints;
        if (has_car) {
            paints = picker_.paints(app, catalogue_.cars[static_cast<std::size_t>(car_)]);
        }
        // At least one paint is assumed, which keeps the clamp's upper bound from falling below 0.
        // A car without paints therefore reads "1 of 1".
        const int n = std::max(static_cast<int>(paints.size()), 1);
        // The stored paint may exceed what this car offers, so it is limited for display only:
        // paint 7 of a car with 4 paints gives index 3, shown as "4 of 4".
        const int k = std::clamp(paint_, 0, n - 1);
        std::string value;
        if (!paints.empty()) {
            const PaintInfo& paint = paints[static_cast<std::size_t>(k)];
            draw_paint_chip(ui, 122, y + 4, 18, 9, rgb_color(paint.rgb), false);
            offset = 24;
            // A paint without a name shows just its number, after the chip.
            if (!paint.name.empty()) {
                value = paint.name + "  ";
            }
        }
        return value + std::to_string(k + 1) + " of " + std::to_string(n);
    }
    case transmission_row:
        return manual_ ? "Manual" : "Automatic";
    case level_row:
        return OpponentGrid::skill_name(level_, catalogue_.vexlin);
    case course_row:
        return catalogue_.course_name(event_course(event));
    case start_row:
        // The start row returns before its value is asked for; the case completes the switch and
        // falls to the empty string below.
        break;
    }
    return {};
}

}  // namespace trov
