/*
 * Turns event rules, licence tests and career totals into widget texts. Each public function first
 * decides by the widget's name whether it answers, returning no value if not; a known widget whose
 * event or rules cannot be found gives an empty string. Licence tests take their event code from
 * the element's name, while the prizes and rules of an entry take it from the session's event. The
 * status page reads some figures directly from the career state and gets others by counting or
 * from the records.
 */
#include <cmath>
#include <cstdlib>

#include "core/text/strings.h"
#include "game/career/zv_mode.h"
#include "game/data/zv_data.h"
#include "game/state/career_texts.h"
#include "game/state/license_names.h"
#include "menu/career/career_names.h"
#include "menu/career/pages/menu_texts.h"
#include "menu/career/texts/widget_text_parts.h"
#include "menu/career/zv_mode_session.h"
#include "menu/files/element.h"

// The texts of the career's events: a licence test's target times, car and launch speed, the
// prizes and rules of the event being entered, and the career's status page.

namespace trov::game::zv_menu {
namespace {

constexpr std::size_t kLaunchSpeedAt = 408;
constexpr double kMilesPerKilometre = 0.621371;
constexpr double kMetresPerMile = 1609.344;
constexpr int kPaidPlaces = 6;
constexpr const char* kNoLimit = "No Limitations";

// The part before the first underscore: "abc_gold" gives "abc", and a name without one is used
// whole.
std::string test_code(const menu::Element& element) {
    return element.name.substr(0, element.name.find('_'));
}

std::string license_car_text(const TextAsk& ask, const EventRules& rules) {
    const auto& regulations = ask.data.regulations;
    const auto list = std::ranges::find_if(
        regulations, [&](const data::Regulation& each) { return each.label == rules.car_list; });
    if (rules.car_list.empty() || list == regulations.end() || list->cars.empty()) {
        return {};
    }
    // The first entry of the list stands for the test's car. It may be the label of a variant,
    // which is turned into its car; otherwise it is taken as a car code itself.
    const std::string& first = list->cars.front();
    const data::CarVariant* variant = ask.data.variant(first);
    return car_name(ask.mode, variant ? variant->car : first);
}

std::string launch_speed_text(const TextAsk& ask, const std::string& code) {
    const data::Event* event = ask.data.event(code);
    // The launch speed, in km/h, sits at position 408, so a record needs at least 409 entries to
    // have one.
    if (!event || event->record.size() <= kLaunchSpeedAt) {
        return {};
    }
    const int speed = event->record[kLaunchSpeedAt];
    if (ask.miles) {
        // 100 km/h becomes 62.1371 and is shown as "62mph".
        return strprintf("%dmph", static_cast<int>(std::lround(speed * kMilesPerKilometre)));
    }
    return strprintf("%dkm/h", speed);
}

// Drivetrain and tuning rules are numbered from 1, with the text tables one lower: drivetrain rule
// 3 reads kDrives[2], "4WD". Zero or a number outside the table means no limit, which keeps the
// index in range.
Text rule_text(std::string_view widget, const EventRules& rules) {
    static constexpr const char* kDrives[] = {"FF", "FR", "4WD", "MR", "RR"};
    static constexpr const char* kTunings[] = {"RACE CAR", "TUNED", "NORMAL"};
    if (widget == "regulation_license") {
        // The rule is one above the License value, so 1 stands for the value 0, and 0 is left for
        // no licence needed.
        return rules.license == 0
                   ? std::string(kNoLimit)
                   : std::string(license_name(static_cast<License>(rules.license - 1)));
    }
    if (widget == "regulation_dr_type") {
        const int drive = rules.drivetrain_rule;
        return std::string(drive >= 1 && drive <= 5 ? kDrives[drive - 1] : kNoLimit);
    }
    if (widget == "regulation_aspiration") {
        const int rule = rules.aspiration_rule;
        return std::string(rule == 1 ? "NA" : rule == 2 ? "TURBO" : kNoLimit);
    }
    if (widget == "regulation_tire") {
        return std::string(rules.dirt ? "DIRT" : kNoLimit);
    }
    if (widget == "regulation_tuning") {
        const int rule = rules.tuning_rule;
        return std::string(rule >= 1 && rule <= 3 ? kTunings[rule - 1] : kNoLimit);
    }
    if (widget == "regulation_car") {
        return std::string(rules.car_list.empty() ? kNoLimit : "LIMITED");
    }
    return std::nullopt;
}

// Must name the same widgets as rule_text: one missing here is turned away by entered_event_text
// before its rule is looked up.
bool listed_rule(std::string_view widget) {
    return widget == "regulation_license" || widget == "regulation_dr_type" ||
           widget == "regulation_aspiration" || widget == "regulation_tire" ||
           widget == "regulation_tuning" || widget == "regulation_car";
}

int medals_of(const GameState& state, std::int32_t medal) {
    return static_cast<int>(std::ranges::count_if(
        state.licenses, [medal](const LicenseResult& test) { return test.medal == medal; }));
}

// Adds up dealer prices by car code, not what the cars would sell for, so the state of a car plays
// no part.
std::int64_t garage_value(const ZvMode& mode) {
    std::int64_t total = 0;
    for (const GarageCar& car : mode.state.garage) {
        total += mode.dealer.car_price(car.code);
    }
    return total;
}

Text status_counts(const TextAsk& ask) {
    const GameState& state = ask.mode.state;
    const std::string_view widget = ask.widget;
    if (widget == "status_ttl_wins") {
        return std::to_string(state.wins);
    }
    if (widget == "status_ttl_races") {
        return std::to_string(state.races);
    }
    if (widget == "status_avg_win") {
        // Avoids dividing by zero before the first race; after it, 3 wins in 8 races give "37.5
        // %".
        if (state.races == 0) {
            return std::string("0 %");
        }
        return strprintf("%.1f %%", static_cast<double>(state.wins) * 100 / state.races);
    }
    if (widget == "status_ttl_milage") {
        // Distance is kept in metres, so 5000 becomes 5 km or about 3.1 miles.
        return ask.miles ? number_text("%.1f miles", state.distance / kMetresPerMile)
                         : number_text("%.1f km", state.distance / 1000);
    }
    if (widget == "status_no_trophy") {
        return std::to_string(state.trophies);
    }
    if (widget == "status_ave_prize_car") {
        return std::to_string(state.prize_cars);
    }
    return std::nullopt;
}

}  // namespace

Text license_test_text(const TextAsk& ask) {
    const std::string_view widget = ask.widget;
    const bool time =
        widget == "disp_time_gold" || widget == "disp_time_silver" || widget == "disp_time_bronze";
    if (!time && widget != "license_car_name" && widget != "license_launch_speed") {
        return std::nullopt;
    }
    const std::string code = test_code(ask.element);
    // Answered before the rules are fetched, as the speed comes from the event's record and needs
    // none.
    if (widget == "license_launch_speed") {
        return launch_speed_text(ask, code);
    }
    const std::optional<EventRules> rules = ask.mode.entry.rules(code);
    if (!rules) {
        return std::string();
    }
    if (widget == "license_car_name") {
        return license_car_text(ask, *rules);
    }
    const std::uint32_t ms = widget == "disp_time_gold"     ? rules->gold_ms
                             : widget == "disp_time_silver" ? rules->silver_ms
                                                            : rules->bronze_ms;
    return format_time_ms(ms);
}

Text entered_event_text(const TextAsk& ask) {
    const std::string_view widget = ask.widget;
    const bool prize = widget.starts_with("race_prize_");
    if (!prize && !listed_rule(widget)) {
        return std::nullopt;
    }
    const std::optional<EventRules> rules = ask.mode.entry.rules(ask.session.event);
    if (!rules) {
        return std::string();
    }
    if (prize) {
        // "race_prize_" is 11 characters long, so "race_prize_3" gives place 3 and reads
        // prize_money[2]. An ending that is no number gives 0 and, like places past 6, an empty
        // string.
        const int place = std::atoi(std::string(widget.substr(11)).c_str());
        if (place < 1 || place > kPaidPlaces) {
            return std::string();
        }
        return cr_num(rules->prize_money[static_cast<std::size_t>(place - 1)]);
    }
    return rule_text(widget, *rules);
}

Text status_text(const TextAsk& ask) {
    if (!ask.widget.starts_with("status_")) {
        return std::nullopt;
    }
    if (Text text = status_counts(ask)) {
        return text;
    }
    const std::string_view widget = ask.widget;
    const ZvMode& mode = ask.mode;
    if (widget == "status_prize_money") {
        return " " + cr_num(mode.state.prize_money);
    }
    if (widget == "status_no_cars") {
        return std::to_string(mode.state.garage.size());
    }
    if (widget == "status_ttl_car_price") {
        return " " + cr_num(garage_value(mode));
    }
    if (widget == "status_no_lc_g" || widget == "status_no_lc_s" || widget == "status_no_lc_b") {
        // The last letter picks the medal number: g is 0, s is 1 and b is 2.
        const std::int32_t medal = widget.back() == 'g' ? 0 : widget.back() == 's' ? 1 : 2;
        return std::to_string(medals_of(mode.state, medal));
    }
    if (widget == "status_complete") {
        return mode.records.completion_text();
    }
    return std::nullopt;
}

}  // namespace trov::game::zv_menu
