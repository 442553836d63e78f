/*
 * Fills placeholder widgets by turning the widget's class name and the career's state into the
 * name of a hidden picture. widget_draws reads the session from menu_state(), bundles controller,
 * widget and draw list into a WidgetPlace, and picks a helper by page or class name. The helpers
 * parse numbers, levels or licence ids out of the name, check the state, and pass a picture name
 * to the WidgetPlace, which appends the draw. The gear chart takes the controller, widget and list
 * directly.
 */
#include "menu/career/draws/widget_draws.h"

#include <array>
#include <cctype>
#include <cstdlib>

#include "game/career/cars/career_garage.h"
#include "game/career/zv_mode.h"
#include "game/data/zv_data.h"
#include "game/state/license_names.h"
#include "menu/career/career_menu_state.h"
#include "menu/career/draws/event_rows.h"
#include "menu/career/draws/widget_places.h"
#include "menu/career/zv_mode_session.h"
#include "menu/files/career_page_names.h"
#include "menu/files/page_names.h"
#include "menu/flow/controller/menu_controller.h"

namespace trov::game::zv_menu {
namespace {

using menu::ElementDraw;
using menu::flow::MenuController;

constexpr std::array<const char*, 3> kDiff = {"easy", "normal", "hard"};
// Indexed by the highest licence held, counted from 0, and gives the number in the picture's name:
// licence 0 shows lc_mark2, licence 2 shows lc_mark4.
constexpr std::array<int, 5> kMark = {2, 1, 4, 3, 5};
// Counts licences from 0, as license_held and the index into the licence tests do.
constexpr int kRallyLicense = 5;
// Counts from 1, as EventRules::license does, where 0 stands for no licence. Do not compare it
// with the 0-based kRallyLicense.
constexpr int kDirtLicense = 6;

const std::vector<ZvData::ArcadeCourse>* single_races(const ZvData& data) {
    const auto found = data.arcade_courses.find("SINGLE_RACE");
    return found != data.arcade_courses.end() ? &found->second : nullptr;
}

/// The course of the n-th (from 1) single race when it is open; empty otherwise.
std::string open_course(const ZvMode& mode, int n) {
    const std::vector<ZvData::ArcadeCourse>* courses = single_races(*mode.data);
    // n comes from a widget name, where number_after yields 0 for a missing number; the range test
    // must come before the subtraction below.
    if (!courses || n < 1 || static_cast<std::size_t>(n) > courses->size()) {
        return {};
    }
    const std::string& course = (*courses)[static_cast<std::size_t>(n - 1)].code;
    return mode.arcade.arcade_course_open(course) ? course : std::string();
}

/// "mark_easy_3" and "prize_normal_b": the level's index, and the rest after its "_".
int arcade_level_of(std::string_view name, std::string_view prefix, std::string_view& rest) {
    // rest is written only on a match, so callers must test for -1 before using it. "mark_easy_3"
    // with prefix "mark_" returns 0 and leaves "3"; "prize_normal_b" with "prize_" returns 1 and
    // leaves "b".
    if (!name.starts_with(prefix)) {
        return -1;
    }
    name.remove_prefix(prefix.size());
    for (std::size_t i = 0; i < kDiff.size(); ++i) {
        const std::string level = std::string(kDiff[i]) + "_";
        if (name.starts_with(level)) {
            rest = name.substr(level.size());
            return static_cast<int>(i);
        }
    }
    return -1;
}

// Each name family yields at most one picture, and only for something already opened or won. Data
// without a SINGLE_RACE list leaves the whole page's widgets empty, marks and prizes included.
void goodies_widget(const ZvMode& mode, const WidgetPlace& place, std::string_view name) {
    if (!single_races(*mode.data)) {
        return;
    }
    if (name.starts_with("course_logo_") || name.starts_with("course_name_")) {
        const bool logo = name.starts_with("course_logo_");
        // The widget number is a place in the course list, not a course code: course_logo_2 takes
        // the second course's code and draws the picture named by that code plus "_mini";
        // course_name_2 uses "_doc".
        const std::string course =
            open_course(mode, number_after(name, logo ? "course_logo_" : "course_name_"));
        if (!course.empty()) {
            place.in_widget(course + (logo ? "_mini" : "_doc"));
        }
        return;
    }
    std::string_view rest;
    if (const int level = arcade_level_of(name, "mark_", rest); level >= 0) {
        // Groups are numbered from 1 in the names and from 0 in the arcade state: mark_easy_3 asks
        // about group 2 at level 0 and draws clear_easy.
        const int group = number_after(rest, "");
        if (mode.arcade.arcade_won_at_least(group - 1, level)) {
            place.in_widget(std::string("clear_") + kDiff[static_cast<std::size_t>(level)]);
        }
        return;
    }
    if (const int level = arcade_level_of(name, "prize_", rest); level >= 0 && rest.size() == 1) {
        // The group is a letter here: prize_normal_b asks about group 1 at level 1 and draws
        // prize_item_normal.
        if (mode.arcade.arcade_group_won(rest.front() - 'a', level)) {
            place.in_widget(std::string("prize_item_") + kDiff[static_cast<std::size_t>(level)]);
        }
    }
}

// The name must begin with disp_license_cup_, which widget_draws has checked; substr throws on a
// shorter name. What follows is a licence id and one digit from 1 to 8, so "r3" is the third test
// of licence 5, stored at kLicenseTests * 5 + 2.
void license_cup(const ZvMode& mode, const WidgetPlace& place, std::string_view name) {
    std::string_view rest = name.substr(std::string_view("disp_license_cup_").size());
    if (rest.size() < 2) {
        return;
    }
    const char digit = rest.back();
    const std::string_view id = rest.substr(0, rest.size() - 1);
    const int license = id == "r" ? kRallyLicense : license_from_menu_id(id);
    if (license < 0 || digit < '1' || digit > '8') {
        return;
    }
    const auto test = static_cast<std::size_t>(kLicenseTests * license + (digit - '1'));
    const std::int32_t medal = mode.state.licenses[test].medal;
    // A medal of -1 means none was won, and the widget stays empty.
    if (medal != -1) {
        place.in_widget(std::string("cup_") + medal_name(static_cast<Medal>(medal)));
    }
}

void status_button(const ZvMode& mode, const WidgetPlace& place, std::string_view name) {
    const int n = number_after(name, "event_status_button");
    const auto& items = place.controller.items();
    // Item 0 can't be addressed, since 0 is also what number_after returns without a number.
    // event_status_button3 stands for items()[3], whose name serves as the event code for both the
    // place mark and the course picture.
    if (n <= 0 || static_cast<std::size_t>(n) >= items.size() ||
        !items[static_cast<std::size_t>(n)].item || !place.controller.item_box(n)) {
        return;
    }
    const std::string& code = items[static_cast<std::size_t>(n)].item->name;
    if (const std::string mark = mark_name(code); !mark.empty()) {
        place.over_item(mark, n);
    }
    if (const data::Event* event = mode.data->event(code)) {
        place.over_item(event->course, n);
    }
}

void license_marks(const ZvMode& mode, const WidgetPlace& place, std::string_view name) {
    if (name == "license_mark") {
        const std::int32_t highest = mode.licenses.highest_license();
        if (highest >= 0 && static_cast<std::size_t>(highest) < kMark.size()) {
            place.in_widget("lc_mark" + std::to_string(kMark[static_cast<std::size_t>(highest)]));
        }
    } else if (mode.licenses.license_held(kRallyLicense)) {
        place.in_widget("lc_mark6");
    }
}

// The rules number licences from 1, hence the - 1 before the cast to License. The resulting name
// is itself the picture's name; 6 has its own, "DIRT".
void violated_license(const ZvModeSession& session, const WidgetPlace& place) {
    const std::optional<EventRules> rules = session.mode.entry.rules(session.event);
    if (!rules || rules->license <= 0) {
        return;
    }
    place.in_widget(rules->license == kDirtLicense
                        ? std::string("DIRT")
                        : std::string(license_name(static_cast<License>(rules->license - 1))));
}

/// The maker's name as logo keys: letters and digits only, and with '-' and ' ' as '_'.
std::pair<std::string, std::string> logo_keys(const std::string& maker) {
    std::string plain;
    std::string joined;
    for (const char c : maker) {
        // std::isalnum and std::tolower are undefined for negative values other than EOF, which a
        // plain char can hold for non-ASCII bytes.
        const auto byte = static_cast<unsigned char>(c);
        if (std::isalnum(byte)) {
            plain += static_cast<char>(std::tolower(byte));
            joined += static_cast<char>(std::tolower(byte));
        } else if (c == '-' || c == ' ') {
            joined += '_';
        }
    }
    return {plain, joined};
}

void tuner_logo(const ZvMode& mode, const WidgetPlace& place) {
    const GarageCar* ridden = ridden_car(mode.state);
    const data::Car* car = ridden ? mode.data->car(ridden->code) : nullptr;
    if (!car) {
        return;
    }
    const auto [plain, joined] = logo_keys(car->maker_name);
    // Pages may name a logo either way: "Ab-Cd 1" gives "abcd1" and "ab_cd_1". The plain key wins
    // when the page has it; if neither exists, in_widget draws nothing.
    place.in_widget(place.hidden(plain) ? plain : joined);
}

void car_logo(const ZvModeSession& session, const WidgetPlace& place) {
    std::string name = session.dealer_car;
    const auto& garage = session.mode.state.garage;
    // On pages whose name starts with kHome the garage car at wheel_car replaces the dealer car.
    // The index is checked against the garage size, so a negative or stale one keeps the dealer
    // car's name.
    if (place.controller.page_name().starts_with(menu::page::kHome) && session.wheel_car >= 0 &&
        static_cast<std::size_t>(session.wheel_car) < garage.size()) {
        name = garage[static_cast<std::size_t>(session.wheel_car)].code;
    }
    // A picture under the car's own code comes first; otherwise the catalogue is searched by that
    // name and the code of the entry found is tried.
    if (place.hidden(name)) {
        place.in_widget(name);
    } else if (const DealerCar* dealer = session.mode.data->catalog.dealer_car(name)) {
        place.in_widget(dealer->code);
    }
}

}  // namespace

int number_after(std::string_view name, std::string_view prefix) {
    if (!name.starts_with(prefix)) {
        return 0;
    }
    // The copy provides the terminating null that atoi needs and a string_view does not promise.
    const std::string rest(name.substr(prefix.size()));
    return std::atoi(rest.c_str());
}

void widget_draws(const MenuController& controller, const menu::Element& widget,
                  std::vector<ElementDraw>& draws) {
    const ZvModeSession* session = menu_state().session.get();
    const std::string_view name = widget.widget_class();
    if (!session || name.empty()) {
        return;
    }
    const ZvMode& mode = session->mode;
    const WidgetPlace place{controller, widget, draws};
    // The page test comes first, so on this page every named widget goes to goodies_widget, even
    // one whose class name matches a branch below.
    if (controller.page_name() == menu::page::kGoodies) {
        goodies_widget(mode, place, name);
    } else if (name.starts_with("disp_license_cup_")) {
        license_cup(mode, place, name);
    } else if (name.starts_with("event_status_button")) {
        status_button(mode, place, name);
    } else if (name == "event_status" || name == "need_license") {
        event_row_draws(*session, place, name == "need_license");
    } else if (name == "license_mark" || name == "license_mark_rally") {
        license_marks(mode, place, name);
    } else if (name == "violated_license") {
        violated_license(*session, place);
    } else if (name == "tuner_logo") {
        tuner_logo(mode, place);
    } else if (name == "gear_chart") {
        gear_chart_draws(controller, widget, draws);
    } else if (name == "car_logo") {
        car_logo(*session, place);
    }
}

}  // namespace trov::game::zv_menu
