/*
 * Turns menu events into a walk through a mode's picker pages and, past the last one, into a race
 * request. handle_arcade() gives the top page's events to choose_mode(), which loads the page list
 * and clears old picks, and other pages' events to handle_step_page(), where picker_confirm() or
 * picker_cancel() acts before arcade_step() or arcade_back() moves on. They share
 * arcade_step_index, which is -1 when none of the mode's pages is open. Carousel input runs beside
 * this: carousel_tap() remembers an icon, and the next carousel_step() that finds the controller
 * idle applies it.
 */
#include "menu/flow/arcade/arcade_flow.h"

#include <algorithm>
#include <map>
#include <utility>

#include "core/text/strings.h"
#include "menu/files/page_names.h"
#include "menu/flow/game_options.h"
#include "menu/flow/hooks/vexlin_hooks.h"
#include "menu/flow/hooks/zv_mode_hooks.h"
#include "menu/flow/modes/flow_core.h"

namespace trov::menu::flow {
namespace {

// Null for an action that has no pages. The table is static, so the pointer stays valid after the
// return.
const std::vector<std::string>* mode_steps(const std::string& action) {
    static const std::map<std::string, std::vector<std::string>, std::less<>> kModes = {
        {"single_race", {page::kLevel, page::kSelectCourse, page::kSelectClass, page::kSelectCar}},
        {"time_attack", {page::kSelectCourse, page::kSelectClass, page::kSelectCar}},
        {"compulsory", {page::kSelectCompulsory}},
        {"two_player_battle", {page::kSelectCourse, page::kSelectCar2p}},
        {"goodies", {page::kGoodies}},
    };
    const auto mode = kModes.find(action);
    return mode != kModes.end() ? &mode->second : nullptr;
}

// The mark tells garage cars apart in the menu only; the race request carries the bare name, so
// "_abc" becomes "abc".
std::string without_garage_mark(const std::string& car) {
    return car.starts_with('_') ? car.substr(1) : car;
}

}  // namespace

// Leaves course, class and car as they were; choose_mode() clears them once a mode is picked.
void ArcadeFlow::enter() {
    arcade_top_focus = 0;
    read_gearbox_option();
}

void ArcadeFlow::read_gearbox_option() {
    // Any value other than "off" counts as automatic.
    arcade_transmission = option_value(core_.settings(), "gear_auto") == "off" ? 1 : 0;
}

void ArcadeFlow::read_assist_option() {
    const GameOption* assist = find_game_option("assist");
    arcade_assist_level = assist ? option_index(core_.settings(), *assist) : 0;
}

// Opens no page and keeps the earlier picks and step index, so the caller must follow with
// arcade_step(0) and set or clear the picks itself.
void ArcadeFlow::begin_mode(std::string mode, std::vector<std::string> steps) {
    arcade_mode = std::move(mode);
    arcade_steps = std::move(steps);
}

void ArcadeFlow::focus_top_item(int top_item) {
    arcade_top_focus = std::max(top_item, 0);
}

void ArcadeFlow::choose_level(int level) {
    arcade_level = std::max(level, 0);
}

void ArcadeFlow::choose_course(std::string course) {
    arcade_course = std::move(course);
}

void ArcadeFlow::choose_class(std::string car_class) {
    arcade_class = std::move(car_class);
}

// From -1 this opens the first page, and from the last page it starts the race.
void ArcadeFlow::next_step() {
    arcade_step(arcade_step_index + 1);
}

void ArcadeFlow::leave_steps() {
    arcade_step_index = -1;
}

void ArcadeFlow::rewind_steps() {
    arcade_step_index = arcade_steps.empty() ? -1 : 0;
}

// The levels are checked before the page is asked for. An empty name stands for no open page and
// matches none of the page constants.
std::string ArcadeFlow::controller_page() const {
    const MenuController* controller = core_.controller();
    return controller && !controller->levels().empty() ? controller->page_name() : std::string();
}

void ArcadeFlow::open_top() {
    core_.open_control(core_.vexlin() ? "vexlin" : "arcade", page::kArcadeTop, -1);
}

// The two-player car page's finish, exit and empty presses stop here, so they never move the step
// index. The top page's events stop here too; the rest go on to handle_step_page().
void ArcadeFlow::handle_arcade(const MenuEvent& event) {
    using Kind = MenuEvent::Kind;
    if (event.page == page::kSelectCar2p) {
        if (event.kind == Kind::finished || event.kind == Kind::exited) {
            core_.controller()->clear_finished();
            return;
        }
        if (event.kind == Kind::confirm_empty || event.kind == Kind::cancel_empty) {
            return;
        }
    } else if (event.page == page::kArcadeTop) {
        if (event.kind == Kind::finished) {
            choose_mode(event);
        } else if (event.kind == Kind::exited) {
            // Set before title_focus() is read below, so that the title page opens on the arcade
            // item.
            core_.focus_title_item(TitleItem::arcade);
            core_.switch_control("zv_mode", page::kTitle, core_.title_focus());
        }
        return;
    }
    handle_step_page(event);
}

// The online battle and the guest garage return before the clearing below, so the course, class
// and car picked earlier survive them.
void ArcadeFlow::choose_mode(const MenuEvent& event) {
    arcade_top_focus = std::max(event.value, 0);
    if (event.action == "i_link_battle") {
        request_online_battle();
        return;
    }
    arcade_mode = event.action;
    if (event.action == "load_guest_garage") {
        if (links_.open_guest_garage) {
            links_.open_guest_garage();
        }
        return;
    }
    if (const std::vector<std::string>* steps = mode_steps(event.action)) {
        arcade_steps = *steps;
        if (event.action == "compulsory") {
            // This mode has no car page, so a colour left from an earlier mode could otherwise
            // reach its race request.
            arcade_colour = 0;
        }
    } else {
        core_.log("not implemented: " + event.action);
        // An empty list brings the top page back below instead of starting a race.
        arcade_steps.clear();
    }
    arcade_course.clear();
    arcade_class.clear();
    arcade_car.clear();
    if (arcade_steps.empty()) {
        core_.open_control("arcade", page::kArcadeTop, -1);
    } else {
        arcade_step(0);
    }
}

void ArcadeFlow::handle_step_page(const MenuEvent& event) {
    using Kind = MenuEvent::Kind;
    switch (event.kind) {
    case Kind::item_run:
        if (event.action.starts_with("i_link")) {
            core_.log("not implemented: " + event.action);
        }
        break;
    case Kind::finished:
        if (event.page == page::kLevel) {
            constexpr std::uint16_t kBoth = pad::kL1 | pad::kR1;
            // Value 2 with L1 and R1 both held gives 3, value 2 alone stays 2, and a negative
            // value becomes 0.
            arcade_level =
                event.value == 2 && (core_.pad() & kBoth) == kBoth ? 3 : std::max(event.value, 0);
            next_step();
        } else if (event.page == page::kSelectEnding) {
            request_ending(event.action);
        } else if (event.page == page::kConnect) {
            core_.log("not implemented: " + event.action);
            core_.open_control("arcade", page::kArcadeTop, -1);
        } else {
            next_step();
        }
        break;
    case Kind::exited:
    case Kind::cancel_empty:
        // On the car page a cancel first goes back through the settings; the page is left only
        // when picker_cancel() declines.
        if (!picker_cancel(event.page)) {
            arcade_back();
        }
        break;
    case Kind::confirm_empty:
        // False means that the entry is barred or that a further setting has come up, so the page
        // stays.
        if (picker_confirm(event.page)) {
            next_step();
        }
        break;
    default:
        break;
    }
}

void ArcadeFlow::request_directly(GameRequest request) {
    // Reset before the request, since no picker page is open during a game.
    arcade_step_index = -1;
    core_.request_race(std::move(request), {"arcade", page::kArcadeTop, -1});
}

void ArcadeFlow::request_online_battle() {
    arcade_mode = "i_link_battle";
    arcade_step_index = -1;
    // Each edition's game select is where its battle comes back to.
    core_.request_race({.action = "online_battle"},
                       {core_.vexlin() ? "vexlin" : "arcade", page::kArcadeTop, -1});
}

void ArcadeFlow::request_ending(const std::string& action) {
    // Any action other than "go_ending_normal" plays the short ending.
    request_directly(movie_request(action == "go_ending_normal" ? "stream/ending_long_full.pss"
                                                                : "stream/ending_short_full.pss"));
}

// The index must not be negative. With the four pages of a single race, 3 opens the car page and 4
// starts the race.
void ArcadeFlow::arcade_step(int index) {
    if (index < std::ssize(arcade_steps)) {
        arcade_step_index = index;
        core_.open_control(core_.vexlin() ? "vexlin" : "arcade", arcade_steps[index], -1);
        return;
    }
    if (core_.vexlin()) {
        if (links_.vexlin_start_race) {
            links_.vexlin_start_race();
        }
    } else if (arcade_mode == "goodies" || arcade_mode == "i_link_battle") {
        // These modes have no race to start after their pages, so they end on the top page.
        core_.open_control("arcade", page::kArcadeTop, -1);
    } else {
        arcade_start_race();
    }
}

void ArcadeFlow::arcade_back() {
    core_.sound("cancel");
    // From the first page, or from -1, back leads to the top page; from page 2 it leads to page 1.
    // Picks already made are kept.
    if (arcade_step_index <= 0) {
        arcade_step_index = -1;
        open_top();
    } else {
        arcade_step(arcade_step_index - 1);
    }
}

// The list must ascend: picker_confirm() takes the first step above the current one and
// picker_cancel() the last one below it. Step 1, the car itself, is not listed.
std::vector<int> ArcadeFlow::car_steps() const {
    if (core_.vexlin()) {
        const auto& course_dirt = vexlin_hooks().course_dirt;
        return course_dirt && course_dirt(arcade_course) ? std::vector<int>{2}
                                                         : std::vector<int>{2, 4};
    }
    // Garage cars and dirt courses offer no tyre choice, so only the gearbox remains.
    if (arcade_class == "home_garage" || arcade_course_dirt() || arcade_class == "guest_garage") {
        return {2};
    }
    return {2, 3};
}

// The hook answers with a reason, and an empty reason means allowed. Without the hook nothing is
// barred.
bool ArcadeFlow::entry_disabled(const std::string& entry) const {
    const auto& disabled = zv_mode_hooks().arcade_disabled;
    return disabled && !disabled(carousel_.page, arcade_course, entry).empty();
}

std::string ArcadeFlow::carousel_disabled() const {
    const auto& disabled = zv_mode_hooks().arcade_disabled;
    const std::string* entry = carousel_.current();
    return entry && disabled ? disabled(carousel_.page, arcade_course, *entry) : std::string();
}

// With no entry, a code page refuses with a sound, while another page lets the flow go on.
bool ArcadeFlow::picker_confirm(const std::string& page) {
    const std::string* entry = carousel_.entries.empty() ? nullptr : carousel_.current();
    if (!entry && is_code_page(page)) {
        core_.sound("disable");
        return false;
    }
    if (entry && page == page::kSelectCar && !entry_disabled(*entry)) {
        const std::vector<int> steps = car_steps();
        // With steps 2 and 4, the first confirm goes from 1 to 2 and the second from 2 to 4; the
        // third finds none and falls through to store the car.
        const auto next =
            std::ranges::find_if(steps, [&](int s) { return s > carousel_.car_step(); });
        if (next != steps.end()) {
            carousel_.show_car_step(*next);
            core_.sound("next");
            return false;
        }
    }
    if (!entry) {
        return true;
    }
    // Checked before anything is stored, so a barred entry leaves the earlier pick untouched.
    if (entry_disabled(*entry)) {
        core_.sound("disable");
        return false;
    }
    if (page == page::kSelectCourse || page == page::kSelectCompulsory) {
        arcade_course = *entry;
    } else if (page == page::kSelectClass) {
        arcade_class = *entry;
    } else {
        arcade_car = *entry;
    }
    core_.sound("next");
    return true;
}

bool ArcadeFlow::picker_cancel(const std::string& page) {
    if (page != page::kSelectCar || carousel_.car_step() <= 1) {
        return false;
    }
    // With steps 2 and 4, a cancel at 4 goes back to 2, and at 2 to the car choice at 1.
    int previous = 1;
    for (const int step : car_steps()) {
        if (step < carousel_.car_step()) {
            previous = step;
        }
    }
    carousel_.show_car_step(previous);
    // The page stays open, so the controller's finished state is dropped.
    core_.controller()->clear_finished();
    core_.sound("cancel");
    return true;
}

// Derived from the class rules: a course counts as dirt when "class_c" is barred on it. The course
// must therefore be chosen first; without the hook the answer is false.
bool ArcadeFlow::arcade_course_dirt() const {
    const auto& disabled = zv_mode_hooks().arcade_disabled;
    return disabled && !disabled(page::kSelectClass, arcade_course, "class_c").empty();
}

// The class name from its seventh character on picks the middle part: "class_a" at level 1 gives
// "ANAT0001", and "class_dirt" at level 2 gives "AHAD0001". A shorter name counts as "c", which
// also keeps front() off an empty string.
std::string ArcadeFlow::single_race_code() const {
    const char level = "ENHP"[std::clamp(arcade_level, 0, 3)];
    const std::string suffix = arcade_class.size() >= 7 ? arcade_class.substr(6) : "c";
    const std::string part =
        suffix == "dirt" ? "AD" : std::string(1, to_upper(suffix.front())) + "T";
    return std::string("A") + level + part + "0001";
}

void ArcadeFlow::arcade_start_race() {
    GameRequest request;
    request.page = arcade_steps.empty() ? page::kArcadeTop : arcade_steps.back();
    request.course = arcade_course;
    request.car = without_garage_mark(arcade_car);
    request.car_class = arcade_class;
    request.colour = arcade_colour;
    // Other last pages never offered these settings, so the request keeps its own defaults.
    if (request.page == page::kSelectCar) {
        request.transmission = arcade_transmission;
        request.tyres = arcade_tyres;
    }
    if (arcade_mode == "two_player_battle" && links_.two_player_cars) {
        // Called after the single car has been filled in, so the cars of both players can replace
        // it.
        links_.two_player_cars(request);
    }
    request.action = arcade_mode;
    if (arcade_mode == "single_race") {
        request.level = arcade_level;
        request.code = single_race_code();
    } else if (arcade_mode == "time_attack") {
        request.action = "free_run";
        request.code = "ATAF0001";
    } else if (arcade_mode == "compulsory") {
        request.action = "time_trial";
    } else if (arcade_mode == "two_player_battle") {
        request.code = "A2P0001";
    }
    if (const auto& prepare = zv_mode_hooks().arcade_prepare) {
        prepare(request);
    }
    const bool coded =
        arcade_mode == "single_race" || arcade_mode == "compulsory" || arcade_mode == "time_attack";
    // Read after the hook has run, so a code that the hook puts in is the one passed on.
    if (coded && links_.set_race_code) {
        links_.set_race_code(request.code);
    }
    request_directly(std::move(request));
}

// The key and the tap both test this text, so they respond only where the line has something to
// show.
std::string ArcadeFlow::arcade_expert_line() const {
    const auto& expert_text = zv_mode_hooks().arcade_expert_text;
    if (core_.vexlin() || core_.control() != "arcade" || arcade_mode != "single_race" ||
        controller_page() != page::kSelectClass || !expert_text) {
        return {};
    }
    return expert_text(arcade_course_dirt());
}

void ArcadeFlow::expert_line_keys(std::uint16_t pressed) {
    if ((pressed & pad::kSelect) && !core_.controller()->busy() && !arcade_expert_line().empty()) {
        ask_expert_settings();
    }
}

bool ArcadeFlow::expert_line_tap(float x, float y) {
    // The line's box includes its left and top edges and excludes the others: y 55 hits and y 56
    // misses.
    if (arcade_expert_line().empty() || y < 26 || y >= 56 || x < 40 || x >= 600) {
        return false;
    }
    ask_expert_settings();
    return true;
}

bool ArcadeFlow::take_expert_request() {
    // Reading also resets the flag, so one press is reported once.
    return std::exchange(expert_request_, false);
}

void ArcadeFlow::ask_expert_settings() {
    core_.sound("ok");
    expert_request_ = true;
}

// Points into the choices themselves, so writing through it changes the setting. Null at step 1,
// where the car is still being chosen, and for the driving aids outside the Vexlin edition.
int* ArcadeFlow::setting_of(int step) {
    switch (step) {
    case 2:
        return &arcade_transmission;
    case 3:
        return &arcade_tyres;
    case 4:
        return core_.vexlin() ? &arcade_assist_level : nullptr;
    default:
        return nullptr;
    }
}

bool ArcadeFlow::change_setting(int direction) {
    int* setting = setting_of(carousel_.car_step());
    if (!setting) {
        return false;
    }
    // The driving aids run from 0 to 2 and the other settings from 0 to 1. A move past either end
    // only sounds, but still counts as handled.
    const int last = carousel_.car_step() == 4 ? 2 : 1;
    const int changed = *setting + direction;
    if (changed < 0 || changed > last) {
        core_.sound("disable");
    } else {
        *setting = changed;
        core_.sound("cursor");
    }
    return true;
}

void ArcadeFlow::change_colour(int direction) {
    const auto& colors = zv_mode_hooks().arcade_colors;
    const std::string* entry = carousel_.current();
    if (!colors || !entry || !is_car_page(carousel_.page) || carousel_.car_step() != 1) {
        return;
    }
    const int changed = arcade_colour + direction;
    // Colours do not wrap: with three of them, a move on from index 2 is refused.
    if (changed < 0 || changed >= std::ssize(colors(*entry))) {
        core_.sound("disable");
    } else {
        arcade_colour = changed;
        core_.sound("cursor");
    }
}

void ArcadeFlow::carousel_step() {
    if (carousel_.entries.empty()) {
        return;
    }
    const MenuController& controller = *core_.controller();
    const Page* layout = controller.page().layout();
    const Layer* hidden = layout ? find_layer(layout->layers, kHiddenLayer) : nullptr;
    int direction = 0;
    int old = -1;
    if (!controller.busy()) {
        const std::uint16_t dirs = controller.dirs();
        direction = dirs & pad::kRight ? 1 : dirs & pad::kLeft ? -1 : 0;
        if (carousel_.car_step() >= 2 && direction != 0) {
            change_setting(direction);
            // The press is used up by the setting, so it does not also move the strip to another
            // car.
            direction = 0;
        }
        // Taken only while the controller is idle, so a tap made while it is busy waits. A
        // direction pressed in the same frame wins, and the tap is dropped.
        const int tapped = std::exchange(carousel_tapped_, -1);
        const int count = static_cast<int>(carousel_.entries.size());
        if (direction == 0 && tapped >= 0 && tapped < count && tapped != carousel_.index()) {
            old = carousel_.index();
            carousel_.move_to(tapped);
            core_.sound("select");
            direction = tapped > old ? 1 : -1;
            // A colour is an index into one car's list and means nothing for the next car.
            arcade_colour = 0;
        } else if (direction != 0) {
            int moved = carousel_.index() + direction;
            if (carousel_.wraps && count > 0) {
                // The remainder of a negative number is negative in C++, hence the added count:
                // with five entries, left from 0 gives (-1 + 5) % 5 = 4.
                moved = (moved % count + count) % count;
            }
            // A lone entry is refused even when the strip wraps, since it would only move onto
            // itself.
            if (moved < 0 || moved >= count || count < 2) {
                core_.sound("disable");
                direction = 0;
            } else {
                carousel_.move_to(moved);
                core_.sound("select");
                arcade_colour = 0;
            }
        }
        const int vertical = dirs & pad::kUp ? -1 : dirs & pad::kDown ? 1 : 0;
        if (vertical != 0) {
            change_colour(vertical);
        }
    }
    // Runs while the controller is busy too, with no direction, so the animation still gets its
    // frame.
    if (std::optional<std::string> movie =
            carousel_.animate(direction, old, hidden, arcade_colour)) {
        core_.background_movie(*movie);
    }
}

bool ArcadeFlow::carousel_tap(float x, float y, std::uint16_t& injected_pad) {
    const MenuController& controller = *core_.controller();
    if (carousel_.entries.empty() || !controller.items().empty()) {
        return false;
    }
    const Page* layout = !controller.levels().empty() ? controller.page().layout() : nullptr;
    const Layer* hidden = layout ? find_layer(layout->layers, kHiddenLayer) : nullptr;
    const int icon = carousel_.icon_at(x, y, hidden);
    if (icon < 0) {
        // Beside the icons the 640-wide canvas splits into thirds: x 100 is left, 320 confirms and
        // 500 is right.
        injected_pad = x < 213.33333f ? pad::kLeft : x > 426.66666f ? pad::kRight : pad::kConfirm;
    } else if (icon == carousel_.index()) {
        injected_pad = pad::kConfirm;
    } else {
        // Only stored here; a second tap before the next step replaces the first.
        carousel_tapped_ = icon;
    }
    return true;
}

void ArcadeFlow::clear_carousel() {
    carousel_ = {};
    // Otherwise an icon tapped on the old page would be applied to the new page's strip.
    carousel_tapped_ = -1;
}

void ArcadeFlow::open_carousel(const std::string& page, const MenuSet& set,
                               std::vector<std::string>* page_cars) {
    // The entries depend on the choices, so earlier picks must be stored before the page opens.
    carousel_.build(page, set, choices(), core_.vexlin(), page_cars);
}

}  // namespace trov::menu::flow
