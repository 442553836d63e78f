/*
 * Draws the quick race screen's information panels and its custom race page. Small text helpers
 * turn an event record and its rules into short phrases, and the panels stack their lines by
 * passing one y position from call to call. The custom page brings the grid order and the scroll
 * position up to date before it draws, and its rows record their click areas in the shared hit
 * list while being drawn. The car preview and the footer hint both follow the row under the
 * cursor.
 */
#include <algorithm>
#include <cmath>
#include <set>

#include "app/app.h"
#include "app/ui/colors.h"
#include "app/ui/ui.h"
#include "app/ui/widgets.h"
#include "data/car_database.h"
#include "game/career/zv_mode.h"
#include "screens/quick_race/last_result.h"
#include "screens/quick_race/quick_race_screen.h"
#include "sim/event/event_start.h"

namespace trov {
namespace {

constexpr Color kDarkPanel{28, 30, 38};
constexpr float kLabelX = 330;
constexpr float kValueX = 400;
constexpr float kValueWidth = 232;
constexpr float kLineHeight = 11;
// No line of the opponents list starts at or below this height, which keeps the list clear of the
// last result drawn at 330.
constexpr float kOpponentsEnd = 320;
// Height of the band in which the custom page's grid rows scroll: it runs from 26 to 312, the same
// limits that render_custom_row tests.
constexpr float kGridView = 286;
constexpr const char* kDefaultHint = "{Up/Down}: choose   {Left/Right}: change";

/// One labelled line of an information panel, its value wrapped under itself.
void info_line(Ui& ui, float& y, const char* label, const std::string& value, Color color) {
    // If the wrap yields no lines, nothing is drawn, not even the label, and y stays where it is,
    // so the next entry takes the place.
    const std::vector<std::string> lines = Ui::wrap(value, kValueWidth);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i == 0) {
            ui.text(kLabelX, y, label, colors::kDim);
        }
        ui.text(kValueX, y, lines[i], color);
        y += kLineHeight;
    }
}

// Gives the length of a run as text. Time trials and machine tests are settled by their kind; for
// the rest the record decides, and zero laps with a positive start time means a race against the
// clock. The result is empty when neither gives a length.
std::string race_line(int kind, const std::string& code, const data::Event& record) {
    if (kind == QuickEvent::time_trial) {
        return "1 lap";
    }
    if (kind == QuickEvent::machine_test) {
        return code == "MMAX" ? "top speed run" : "standing start to the mark";
    }
    const int laps = record.laps;
    const double seconds = race::event_start(record).start_time;
    if (laps == 0 && seconds > 0) {
        // Adding a half before the cut rounds to the nearest minute: 100 seconds is 1.67 minutes,
        // plus 0.5 makes 2.17, shown as 2.
        return std::to_string(static_cast<int>(seconds / 60 + 0.5)) + " minutes";
    }
    if (laps == 1) {
        return "1 lap";
    }
    return laps > 1 ? std::to_string(laps) + " laps" : std::string();
}

// Collects one phrase for each rule that is set and joins them with commas. Numbered rules count
// from 1 and are checked against their range before they index a table, so zero or an unknown
// number adds nothing. License 3 with drivetrain rule 2 gives "IB licence, FR only (not
// enforced)".
std::string rules_line(const game::EventRules& rules, const data::CarDatabase& database) {
    static constexpr const char* kLicences[] = {"B", "A", "IB", "IA", "S", "R"};
    static constexpr const char* kDrives[] = {"FF", "FR", "4WD", "MR", "RR"};
    static constexpr const char* kCategories[] = {"race cars", "tuned cars",
                                                  "stock production cars"};
    std::vector<std::string> phrases;
    if (rules.license >= 1 && rules.license <= 6) {
        phrases.push_back(std::string(kLicences[rules.license - 1]) + " licence");
    }
    if (rules.drivetrain_rule >= 1 && rules.drivetrain_rule <= 5) {
        phrases.push_back(std::string(kDrives[rules.drivetrain_rule - 1]) + " only");
    }
    if (rules.aspiration_rule == 1 || rules.aspiration_rule == 2) {
        phrases.emplace_back(rules.aspiration_rule == 1 ? "NA only" : "turbo only");
    }
    if (rules.tuning_rule >= 1 && rules.tuning_rule <= 3) {
        phrases.emplace_back(kCategories[rules.tuning_rule - 1]);
    }
    if (rules.dirt) {
        phrases.emplace_back("dirt tyres");
    }
    if (!rules.car_list.empty()) {
        // The regulation is looked up by label just to count its cars; a label that matches none
        // adds no phrase.
        for (const data::Regulation& list : database.regulations) {
            if (list.label == rules.car_list) {
                phrases.push_back("listed cars only (" + std::to_string(list.cars.size()) + ")");
                break;
            }
        }
    }
    if (phrases.empty()) {
        return {};
    }
    std::string line;
    for (std::size_t i = 0; i < phrases.size(); ++i) {
        line += (i ? ", " : "") + phrases[i];
    }
    return line + " (not enforced)";
}

}  // namespace

// Fills the panel for the selected event from top to bottom, each line starting where the one
// before it ended. Without a record, the details after the course line are left out. The from_list
// flag adds the note on the course, the opponents and the last result.
void QuickRaceScreen::render_info(App& app, Ui& ui, bool from_list) {
    const QuickEvent* event = selected_event();
    if (event == nullptr) {
        return;
    }
    const std::string code = event_code();
    const std::string course = event_course();
    const data::Event* record = catalogue_.database.event(code);
    course_art(app, ui, course, {330, 28, 302, 128});
    ui.text(330, 162, Ui::clip(event->name, 302), colors::kAccent);
    float y = 176;
    std::string course_text = catalogue_.course_name(course);
    if (from_list && event->kind == QuickEvent::single_race) {
        course_text += "  (chosen in the setup)";
    }
    info_line(ui, y, "Course", course_text, colors::kText);
    if (record) {
        const bool race = event->kind == QuickEvent::series_race ||
                          event->kind == QuickEvent::single_race ||
                          event->kind == QuickEvent::pod_race;
        info_line(ui, y, race ? "Race" : "Run", race_line(event->kind, code, *record),
                  colors::kText);
        // Stays empty when there is no mode. The targets and rules lines are then skipped, and the
        // field size comes from the record alone.
        const auto rules =
            catalogue_.mode ? catalogue_.mode->rules(code) : std::optional<game::EventRules>();
        if (race) {
            // A car count in the rules wins over the record's, and zero there means not set: rules
            // with 6 and a record with 16 show 6 cars.
            const int cars = rules && rules->cars != 0 ? rules->cars : record->cars;
            info_line(ui, y, "Field", std::to_string(cars) + " cars", colors::kText);
        }
        // Targets are held in milliseconds, with zero for none. Without a gold time the whole line
        // is left out, even if silver or bronze is set. Dividing by 1000.0 keeps the fraction, so
        // 83500 becomes 83.5 seconds.
        if (event->kind == QuickEvent::license_test && rules && rules->gold_ms != 0) {
            std::string targets = "gold " + lap_time(rules->gold_ms / 1000.0);
            if (rules->silver_ms != 0) {
                targets += "  silver " + lap_time(rules->silver_ms / 1000.0);
            }
            if (rules->bronze_ms != 0) {
                targets += "  bronze " + lap_time(rules->bronze_ms / 1000.0);
            }
            info_line(ui, y, "Targets", targets, colors::kText);
        }
        if (!event->car.empty()) {
            info_line(ui, y, "Car",
                      catalogue_.car_name(event->car) + " (the test's car, or your own)",
                      colors::kText);
        }
        if (rules) {
            info_line(ui, y, "Rules", rules_line(*rules, catalogue_.database), colors::kDim);
        }
        if (from_list &&
            (event->kind == QuickEvent::series_race || event->kind == QuickEvent::single_race)) {
            std::set<std::string> taken;
            std::string names;
            for (const std::string& entry : record->entries) {
                const std::string name = catalogue_.car_name(entry);
                // Several entries can share one display name. The set lets each name through once,
                // while the string keeps the order of first appearance, which the sorted set would
                // lose.
                if (!name.empty() && taken.insert(name).second) {
                    names += (names.empty() ? "" : ", ") + name;
                }
            }
            const std::vector<std::string> lines = Ui::wrap(names, kValueWidth);
            if (!lines.empty() && y < kOpponentsEnd) {
                ui.text(kLabelX, y, "Opponents", colors::kDim);
                for (std::size_t i = 0; i < lines.size() && y < kOpponentsEnd; ++i) {
                    // True for the last line that fits while more text follows, so the dots show
                    // that names are missing. From y = 300, lines land at 300 and 311, and the
                    // second is cut because 311 + 11 reaches past 320.
                    const bool cut = i + 1 < lines.size() && y + kLineHeight >= kOpponentsEnd;
                    ui.text(kValueX, y, cut ? Ui::clip(lines[i] + " ...", kValueWidth) : lines[i],
                            colors::kText);
                    y += kLineHeight;
                }
            }
        }
    }
    if (from_list && !last_result_.empty()) {
        ui.text(330, 330, Ui::clip(last_result_, 302), colors::kGood);
    }
}

// Works from the summary alone and not from the race in custom_, so a race can be described
// without being opened for editing.
void QuickRaceScreen::render_custom_info(App& app, Ui& ui, const CustomSummary& summary) {
    course_art(app, ui, summary.course, {330, 28, 302, 128});
    ui.text(330, 162, Ui::clip(summary.name.empty() ? "New custom race" : summary.name, 302),
            colors::kAccent);
    float y = 176;
    info_line(ui, y, "Course", catalogue_.course_name(summary.course), colors::kText);
    info_line(ui, y, "Race", std::to_string(summary.laps) + (summary.laps == 1 ? " lap" : " laps"),
              colors::kText);
    info_line(ui, y, "Car", catalogue_.car_name(summary.car), colors::kText);
    // The labels cover the opponents only, and the 1 added is the player: five labels make 6 cars.
    info_line(ui, y, "Field", std::to_string(summary.labels.size() + 1) + " cars", colors::kText);
    // The place counts from zero, hence the 1 added before it is turned into an ordinal.
    info_line(ui, y, "You start", OpponentGrid::ordinal(summary.place + 1), colors::kText);
    std::string names;
    for (std::size_t i = 0; i < summary.labels.size(); ++i) {
        names += (i ? ", " : "") + catalogue_.car_name(summary.labels[i]);
    }
    info_line(ui, y, "Opponents", names, colors::kText);
}

void QuickRaceScreen::render_custom(App& app, Ui& ui) {
    refresh_grid_order(app);
    clamp_grid_scroll();
    // The grid keeps its own copy of the player's car and paint. It is renewed before the rows are
    // drawn, so that a change made since the last frame shows at once.
    grid_.player_car = custom_.car;
    grid_.player_paint = custom_.paint;
    ui.header("QUICK RACE", open_name_.empty() ? "Custom race" : "Custom race: " + open_name_);
    const std::vector<CustomRow> rows = custom_rows();
    // A row's position in this list is also its cursor index and the value stored with its hits,
    // so whatever interprets the cursor has to use the same row order.
    for (std::size_t r = 0; r < rows.size(); ++r) {
        render_custom_row(app, ui, rows[r], static_cast<int>(r));
    }
    if (grid_content() > kGridView) {
        ui.scrollbar({248, 26, 390, 286}, grid_content(), grid_scroll_);
    }
    course_art(app, ui, custom_.course, {10, 28, 228, 76});
    render_custom_car(app, ui);
    footer_actions(ui, custom_hint(), {{"{Cross}: choose", 0}, {"{Triangle}: back", 1}}, hits_,
                   footer_hit, pointer_);
}

// Draws one row and records its click areas under the row's index. Kinds from save onwards are
// buttons, grid rows are passed to the grid, and the rest are lines with a value between arrows.
// The order of the CustomRow kinds matters, since they index both text tables here.
void QuickRaceScreen::render_custom_row(App& app, Ui& ui, const CustomRow& row, int index) {
    const bool selected = index == custom_cursor_;
    const UiRect rect{row.x, row.y, row.w, row.h};
    if (row.kind >= CustomRow::save) {
        static constexpr const char* kButtons[] = {"Save race", "Delete race", "Start race"};
        const char* label = kButtons[row.kind - CustomRow::save];
        if (row.kind == CustomRow::remove && delete_armed_) {
            label = "Press again";
        }
        ui.button(rect, label, selected, false, row.kind == CustomRow::start);
        hits_.add(rect, button_hit, index);
        return;
    }
    if (row.kind == CustomRow::grid) {
        // Only a grid row wholly inside the scroll band is passed on, so a hidden row gets neither
        // drawing nor hits. The half pixel of slack at both ends allows for rounding: a row at
        // 25.8 still counts as inside.
        if (row.y >= 25.5f && row.y + row.h <= 312.5f) {
            OpponentGrid::Hits hits{&hits_, &pointer_, row_hit, minus_hit, plus_hit, index};
            grid_.render_row(app, ui, row.arg, rect, selected, hits, nullptr);
        }
        return;
    }
    if (selected) {
        ui.fill_round(row.x, row.y, row.w, row.h - 2, 4, Color{52, 58, 82});
    }
    hits_.add({row.x, row.y, row.w, row.h - 2}, row_hit, index);
    static constexpr const char* kLabels[] = {"", "Laps", "Transmission", "Catch-up", "Grid order"};
    std::string value;
    switch (row.kind) {
    case CustomRow::course:
        value = catalogue_.course_name(custom_.course);
        break;
    case CustomRow::laps:
        value = std::to_string(custom_.laps);
        break;
    case CustomRow::transmission:
        value = custom_.manual ? "Manual" : "Automatic";
        break;
    case CustomRow::catch_up:
        value = custom_.catch_up ? "On" : "Off";
        break;
    default:
        value = custom_.fastest_first ? "Fastest first" : "As listed";
        break;
    }
    const std::string label = kLabels[row.kind];
    if (!label.empty()) {
        ui.text(row.x + 6, row.y + (row.h - 10) / 2, label,
                selected ? colors::kAccent : colors::kText);
    }
    // A row with an empty label gives its value the full width less 2 pixels on each side;
    // otherwise the value starts 78 in. In a row 228 wide that leaves 224 or 148.
    const float d = label.empty() ? 2 : 78;
    value_arrows(ui, {row.x + d, row.y + 1, row.w - d - 2, row.h - 4}, value, colors::kText, hits_,
                 minus_hit, plus_hit, index, pointer_);
}

// Shows the car of the opponent under the cursor, or the player's car when the cursor is elsewhere
// or the grid returns no valid opponent index.
void QuickRaceScreen::render_custom_car(App& app, Ui& ui) {
    const std::vector<CustomRow> rows = custom_rows();
    // The clamp brings a cursor beyond the end back to the last row. It needs at least one row, as
    // an empty list has no valid index.
    const CustomRow& focused =
        rows[static_cast<std::size_t>(std::clamp(custom_cursor_, 0, int(rows.size()) - 1))];
    int car = custom_.car;
    int paint = custom_.paint;
    if (focused.kind == CustomRow::grid) {
        const int opponent = grid_.who(focused.arg);
        if (opponent >= 0 && opponent < OpponentGrid::kMaxCars) {
            car = grid_.rows[static_cast<std::size_t>(opponent)].index;
            paint = grid_.rows[static_cast<std::size_t>(opponent)].paint;
        }
    }
    ui.fill_round(8, 220, 232, 92, 6, kDarkPanel);
    // With no valid car index the panel stays empty, though the last result can still appear on
    // it.
    if (car >= 0 && car < static_cast<int>(catalogue_.cars.size())) {
        const PickerCar& shown = catalogue_.cars[static_cast<std::size_t>(car)];
        turntable_.draw(app, {8, 220, 232, 92}, catalogue_.database, shown, paint, art_);
        ui.text(16, 226, Ui::clip(shown.name, 216), colors::kText);
    }
    if (!last_result_.empty()) {
        ui.text(16, 300, Ui::clip(last_result_, 216), colors::kGood);
    }
}

// Chooses the footer text for the row under the cursor. Rows with nothing particular to say fall
// back to the general key hint.
std::string QuickRaceScreen::custom_hint() const {
    const std::vector<CustomRow> rows = custom_rows();
    const CustomRow& row =
        rows[static_cast<std::size_t>(std::clamp(custom_cursor_, 0, int(rows.size()) - 1))];
    if (row.kind == CustomRow::catch_up) {
        return "Catch-up: cars far ahead of you slow down, cars far behind you speed up";
    }
    if (row.kind == CustomRow::grid_order) {
        return custom_.fastest_first
                   ? std::string("Opponents start by weight per ") +
                         (power_unit_flag_ ? "HP" : "PS") + ", the best on pole, as in VI Vedu"
                   : std::string("Opponents start in the lineup's order");
    }
    if (row.kind != CustomRow::grid) {
        return kDefaultHint;
    }
    // The first three grid rows are settings for the whole field; from 3 on, a row stands for one
    // slot of the grid and is resolved through who().
    if (row.arg == 0) {
        // The room on the grid is mentioned only for a limit of 30 or less; a limit of 31 gives
        // the general hint.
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
    // The player's slot has its own marker value, so it is tested before the range check on
    // opponent rows.
    if (opponent == OpponentGrid::kPlayer) {
        return "{Cross}: your car and colour";
    }
    if (opponent >= 0 && opponent < OpponentGrid::kMaxCars) {
        const OpponentGrid::Car& car = grid_.rows[static_cast<std::size_t>(opponent)];
        return std::string(OpponentGrid::skill_name(car.skill, catalogue_.vexlin)) + ": " +
               skill_facts(car.skill, car.label);
    }
    return kDefaultHint;
}

}  // namespace trov
