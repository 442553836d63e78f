/*
 * Draws the right-hand panels for disc events and for custom races: a framed course picture, a
 * title and then labelled lines. The current height `y` is passed by reference from one helper to
 * the next, and each line drawn moves it down, so a line that does not apply leaves no gap. Facts
 * about an event come from its database record and, when the catalogue has a mode, from that
 * mode's rules. Small text helpers turn those numbers into phrases, where an empty string stands
 * for nothing to say.
 */
#include "screens/quick_race/panels/info_panels.h"

#include <cctype>
#include <optional>
#include <set>
#include <vector>

#include "app/app.h"
#include "app/ui/colors.h"
#include "app/ui/ui.h"
#include "data/database/car_database.h"
#include "game/career/zv_mode.h"
#include "screens/pickers/picker_art.h"
#include "screens/quick_race/catalogue/catalogue.h"
#include "screens/quick_race/catalogue/custom_races.h"
#include "screens/quick_race/launch/last_result.h"
#include "screens/race_setup/opponent_grid.h"
#include "sim/event/event_start.h"

namespace trov {
namespace {
// Values wrap at 400 + 232 = 632, the same right edge as the picture and title, which start at 330
// and are 302 wide.
constexpr float kLabelX = 330;
constexpr float kValueX = 400;
constexpr float kValueWidth = 232;
constexpr float kLineHeight = 11;
// Opponent lines start above this height. A line at 319 is 11 high and ends at 330, where the last
// race's result is drawn.
constexpr float kOpponentsEnd = 320;

bool digit(char c) {
    // The cast matters: `std::isdigit` is undefined for negative values, which a plain `char` can
    // hold for non-ASCII bytes.
    return std::isdigit(static_cast<unsigned char>(c)) != 0;
}

/// Licence courses share the picture of the course they are cut from: "L_" and the number at the
/// end go, and with the number any letter that follows it.
std::string picture_id(const std::string& course) {
    // For example "L_abc12b" loses its prefix, then "b" because a digit stands before it, then "2"
    // and "1", and stops at "abc". Other course ids are returned unchanged.
    if (!course.starts_with("L_")) {
        return course;
    }
    std::string id = course.substr(2);
    while (!id.empty()) {
        const char last = id.back();
        // The size test keeps the index valid when one character is left.
        const bool after_digit = id.size() >= 2 && digit(id[id.size() - 2]);
        if (!digit(last) && !after_digit) {
            break;
        }
        id.pop_back();
    }
    return id;
}

/// One labelled line of an information panel, its value wrapped under itself.
void info_line(Ui& ui, float& y, const char* label, const std::string& value, Color color) {
    const std::vector<std::string> lines = Ui::wrap(value, kValueWidth);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i == 0) {
            ui.text(kLabelX, y, label, colors::kDim);
        }
        ui.text(kValueX, y, lines[i], color);
        y += kLineHeight;
    }
}

// Time trials and machine tests have fixed texts and ignore the record. For the others the lap
// count decides, and a count of 0 with a start time means a race against the clock.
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
        // Adding 0.5 before the cut rounds to the nearest minute: 1770 seconds is 29.5, which
        // becomes 30.
        return std::to_string(static_cast<int>(seconds / 60 + 0.5)) + " minutes";
    }
    if (laps == 1) {
        return "1 lap";
    }
    // With no laps and no start time the value is empty.
    return laps > 1 ? std::to_string(laps) + " laps" : std::string();
}

// The rule numbers count from 1 while the tables count from 0, and a number outside its table adds
// no phrase. A licence of 2 with a drivetrain rule of 3 gives "A licence, 4WD only (not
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
        for (const data::Regulation& list : database.regulations) {
            // The phrase needs the list's size, so a label that is not among the regulations adds
            // nothing. The first match ends the search.
            if (list.label == rules.car_list) {
                phrases.push_back("listed cars only (" + std::to_string(list.cars.size()) + ")");
                break;
            }
        }
    }
    // Returning here keeps the closing "(not enforced)" from standing alone when no rule applies.
    if (phrases.empty()) {
        return {};
    }
    std::string line;
    for (std::size_t i = 0; i < phrases.size(); ++i) {
        line += (i ? ", " : "") + phrases[i];
    }
    return line + " (not enforced)";
}

bool is_race(int kind) {
    return kind == QuickEvent::series_race || kind == QuickEvent::single_race ||
           kind == QuickEvent::pod_race;
}

// Times are stored in milliseconds, and dividing by 1000.0 keeps the fraction: 83456 becomes
// 83.456 seconds. A silver or bronze time of 0 is left out; gold is written without a test, so the
// caller checks it first.
std::string targets_line(const game::EventRules& rules) {
    std::string targets = "gold " + lap_time(rules.gold_ms / 1000.0);
    if (rules.silver_ms != 0) {
        targets += "  silver " + lap_time(rules.silver_ms / 1000.0);
    }
    if (rules.bronze_ms != 0) {
        targets += "  bronze " + lap_time(rules.bronze_ms / 1000.0);
    }
    return targets;
}

/// The record's opponents by name, each once, cut with " ..." where the panel ends.
void opponents_lines(Ui& ui, float& y, const Catalogue& catalogue, const data::Event& record) {
    std::set<std::string> taken;
    std::string names;
    for (const std::string& entry : record.entries) {
        const std::string name = catalogue.car_name(entry);
        // Duplicates are judged by the name shown and not by the entry, so two entries with the
        // same name appear once. Entries without a name are skipped.
        if (!name.empty() && taken.insert(name).second) {
            names += (names.empty() ? "" : ", ") + name;
        }
    }
    const std::vector<std::string> lines = Ui::wrap(names, kValueWidth);
    if (lines.empty() || y >= kOpponentsEnd) {
        return;
    }
    ui.text(kLabelX, y, "Opponents", colors::kDim);
    for (std::size_t i = 0; i < lines.size() && y < kOpponentsEnd; ++i) {
        // True for the last line that fits when more would follow. At 308 the next line starts at
        // 319 and still fits; at 319 it would start at 330, so this line takes the dots and is
        // clipped to the width.
        const bool cut = i + 1 < lines.size() && y + kLineHeight >= kOpponentsEnd;
        ui.text(kValueX, y, cut ? Ui::clip(lines[i] + " ...", kValueWidth) : lines[i],
                colors::kText);
        y += kLineHeight;
    }
}

void record_lines(Ui& ui, float& y, const Catalogue& catalogue, const EventInfo& info,
                  const data::Event& record) {
    const QuickEvent& event = info.event;
    const bool race = is_race(event.kind);
    info_line(ui, y, race ? "Race" : "Run", race_line(event.kind, info.code, record),
              colors::kText);
    // Empty when the catalogue has no mode, in which case the targets and rules lines are left out
    // and the field comes from the record.
    const auto rules =
        catalogue.mode ? catalogue.mode->entry.rules(info.code) : std::optional<game::EventRules>();
    if (race) {
        // A car count of 0 in the rules means that they set none, and the record's count is used.
        const int cars = rules && rules->cars != 0 ? rules->cars : record.cars;
        info_line(ui, y, "Field", std::to_string(cars) + " cars", colors::kText);
    }
    if (event.kind == QuickEvent::license_test && rules && rules->gold_ms != 0) {
        info_line(ui, y, "Targets", targets_line(*rules), colors::kText);
    }
    if (!event.car.empty()) {
        info_line(ui, y, "Car", catalogue.car_name(event.car) + " (the test's car, or your own)",
                  colors::kText);
    }
    if (rules) {
        info_line(ui, y, "Rules", rules_line(*rules, catalogue.database), colors::kDim);
    }
    if (info.from_list &&
        (event.kind == QuickEvent::series_race || event.kind == QuickEvent::single_race)) {
        opponents_lines(ui, y, catalogue, record);
    }
}

}  // namespace

void draw_course_art(App& app, Ui& ui, PickerArt& art, const Catalogue& catalogue,
                     const std::string& course, const SDL_FRect& rect) {
    // Pictures are looked up under the shortened id, while the name drawn as a last resort uses
    // the full course id.
    const std::string picture = picture_id(course);
    // The frame is a filled shape two units larger on each side, so it has to be drawn before the
    // picture that covers its middle.
    ui.fill_round(rect.x - 2, rect.y - 2, rect.w + 4, rect.h + 4, 4, colors::kOutline);
    if (art.course_still(app, picture, rect, true, 1)) {
        art.course_logo(app, picture, {rect.x + 4, rect.y + rect.h - 34, 96, 30}, 1);
        return;
    }
    ui.fill(rect.x, rect.y, rect.w, rect.h, colors::kPanel);
    // The map is drawn inset on the panel: in a picture of 302 by 128 it gets 122 by 108.
    if (!art.course_map(app, picture, {rect.x + 90, rect.y + 10, rect.w - 180, rect.h - 20}, 1)) {
        ui.text_center_in(rect.x, rect.w, rect.y + rect.h / 2 - 4, catalogue.course_name(course),
                          colors::kDim);
    }
}

void draw_event_info(App& app, Ui& ui, PickerArt& art, const Catalogue& catalogue,
                     const EventInfo& info) {
    const QuickEvent& event = info.event;
    draw_course_art(app, ui, art, catalogue, info.course, {330, 28, 302, 128});
    ui.text(330, 162, Ui::clip(event.name, 302), colors::kAccent);
    float y = 176;
    std::string course_text = catalogue.course_name(info.course);
    if (info.from_list && event.kind == QuickEvent::single_race) {
        // The list page shows the course as it stands now, and the player can still change it on
        // the setup page.
        course_text += "  (chosen in the setup)";
    }
    info_line(ui, y, "Course", course_text, colors::kText);
    // Without a record for the code, the panel stops at the course line.
    if (const data::Event* record = catalogue.database.event(info.code)) {
        record_lines(ui, y, catalogue, info, *record);
    }
    if (info.from_list && !info.last_result.empty()) {
        // Placed at a fixed height and not at `y`, so it stays put however many lines come before
        // it.
        ui.text(330, 330, Ui::clip(info.last_result, 302), colors::kGood);
    }
}

void draw_custom_info(App& app, Ui& ui, PickerArt& art, const Catalogue& catalogue,
                      const CustomSummary& summary) {
    draw_course_art(app, ui, art, catalogue, summary.course, {330, 28, 302, 128});
    ui.text(330, 162, Ui::clip(summary.name.empty() ? "New custom race" : summary.name, 302),
            colors::kAccent);
    float y = 176;
    info_line(ui, y, "Course", catalogue.course_name(summary.course), colors::kText);
    info_line(ui, y, "Race", std::to_string(summary.laps) + (summary.laps == 1 ? " lap" : " laps"),
              colors::kText);
    info_line(ui, y, "Car", catalogue.car_name(summary.car), colors::kText);
    // `labels` holds the opponents only, so the player adds one: five labels make "6 cars".
    info_line(ui, y, "Field", std::to_string(summary.labels.size() + 1) + " cars", colors::kText);
    // `place` counts from 0, so 0 is shown as first.
    info_line(ui, y, "You start", OpponentGrid::ordinal(summary.place + 1), colors::kText);
    std::string names;
    for (std::size_t i = 0; i < summary.labels.size(); ++i) {
        // Opponents that share a car are named once for each of them, unlike in the panel of a
        // disc event.
        names += (i ? ", " : "") + catalogue.car_name(summary.labels[i]);
    }
    info_line(ui, y, "Opponents", names, colors::kText);
}

}  // namespace trov
