/*
 * Runs the menu pages of the set "vexlin", turning page events into opened pages, arcade steps and
 * race requests. handle_vexlin sorts the events and passes them to leave and finish; a chosen mode
 * becomes a list of pages that ArcadeFlow walks, and vexlin_start_race builds the request from the
 * choices collected there. podrace_players_ is shared along that path: it decides where cancelling
 * leads, which code and class a request gets, and where the game returns. vexlin_tick and the map
 * functions follow the status map's cursor, while focus, enabled and listed answer for a page from
 * remembered fields and the hooks.
 */
#include "menu/flow/vexlin/vexlin_flow.h"

#include <algorithm>
#include <cmath>

#include "menu/files/by_name.h"
#include "menu/files/career_page_names.h"
#include "menu/files/page_names.h"
#include "menu/flow/arcade/arcade_flow.h"
#include "menu/flow/arcade/two_player_setup.h"
#include "menu/flow/controller/menu_controller.h"
#include "menu/flow/game_options.h"
#include "menu/flow/hooks/vexlin_hooks.h"
#include "menu/flow/hooks/zv_mode_hooks.h"
#include "menu/flow/menu_set.h"

namespace trov::menu::flow {
namespace {

// Tests 0 to 9 are the ones looked at before a single race is allowed.
constexpr int kLicenceTestsForRaces = 10;
// The share of the remaining way the map scrolls in one tick, 0.12: with 100 units to go it moves
// 12, then 0.12 of the remaining 88, so it slows as it nears the target.
constexpr float kMapGlide = 1.2f * 0.1f;

// Drops one leading underscore and no more, so "_abc" gives "abc" and "abc" stays as it is. Names
// pass through here on their way into a race request.
std::string without_garage_mark(const std::string& car) {
    return car.starts_with('_') ? car.substr(1) : car;
}

/// Of an element's box.
Vec2 centre_of(const Element& element) {
    return {element.x + element.w / 2, element.y + element.h / 2};
}

/// One player's car of a two-player battle, of `pod_class` in a pod race.
void fill_side(RequestedCar& car, const TwoPlayerSetup::TwoPlayer& side,
               const std::string* pod_class) {
    const VexlinHooks& hooks = vexlin_hooks();
    // An index outside the side's list, such as -1, gives an empty car name instead of reading
    // past the list.
    car.car = side.car >= 0 && side.car < std::ssize(side.cars)
                  ? without_garage_mark(side.cars[side.car])
                  : std::string();
    // A given pod class wins over the side's own class index; with neither a pod class nor a hook
    // the class is left empty.
    car.car_class = pod_class         ? *pod_class
                    : hooks.class_key ? hooks.class_key(side.class_index)
                                      : std::string();
    car.colour = side.colour;
    car.transmission = side.transmission;
    car.tyres = side.tyres;
    car.assist_level = side.assist_level;
}

}  // namespace

// Both names must be accepted, since vexlin_page may put either one into a mode's steps.
bool category_page(std::string_view page) {
    return page == page::kSelectCategory || page == page::kSelectCategory2;
}

// The second version is looked for under the name with "2" added and counts only if the loaded set
// has an mbl for it. When the set is not loaded, the plain name is returned.
std::string VexlinFlow::vexlin_page(const char* name) const {
    const MenuSet* set = core_.loaded_set("vexlin");
    const std::string second = std::string(name) + "2";
    return set && set->page(second).mbl ? second : std::string(name);
}

// Builds the way back to the title with its cursor on `action`. The focus has to be moved first,
// because the target takes its index from title_focus() right after.
FlowTarget VexlinFlow::title_for(std::string_view action) {
    core_.focus_title_for(action);
    return {"vexlin", page::kPushStart, core_.title_focus()};
}

void VexlinFlow::open(const std::string& page, int focus) {
    core_.open_control("vexlin", page, focus);
}

void VexlinFlow::handle_vexlin(const MenuEvent& event) {
    using Kind = MenuEvent::Kind;
    // The two-player car page's own endings stop here: the finished state is cleared and empty
    // presses are dropped. Let through, they would reach leave or finish and move the steps on or
    // back. Its other events go on to the switch below.
    if (event.page == page::kSelectCar2p || event.page == page::kSelectCar2p2) {
        if (event.kind == Kind::finished || event.kind == Kind::exited) {
            core_.controller()->clear_finished();
            return;
        }
        if (event.kind == Kind::confirm_empty || event.kind == Kind::cancel_empty) {
            return;
        }
    }
    // Remembered before the event is acted on, so that focus() can put the cursor back on this
    // item whatever page the event opens.
    if (event.page == page::kStatus && !event.item.empty()) {
        status_focus_item_ = event.item;
    }
    switch (event.kind) {
    case Kind::item_run:
        if (event.action == "set_vexlin_car") {
            key_car_ = event.item;
            if (const auto& select = vexlin_hooks().select_key_car) {
                select(event.item);
            }
        }
        break;
    case Kind::back_action:
        if (event.action == "set_focus_replay_theater") {
            core_.focus_title_for("go_replay_theater");
        }
        break;
    case Kind::confirm_empty:
        // The steps advance only when the arcade's picker accepts the confirm; on other pages an
        // empty confirm does nothing.
        if (arcade_.picker_confirm(event.page)) {
            arcade_.next_step();
        }
        break;
    case Kind::exited:
    case Kind::cancel_empty:
        leave(event);
        break;
    case Kind::finished:
        finish(event);
        break;
    default:
        break;
    }
}

// Finds where cancelling leads, and the order of the tests matters: pages with a fixed way back
// come first, then a picker that may use up the cancel itself, and only then the steps.
void VexlinFlow::leave(const MenuEvent& event) {
    const std::string& page = event.page;
    if (page == page::kPushStart || page == page::kCredit || page == page::kArcadeTheater) {
        open(page::kPushStart, core_.title_focus());
    } else if (page == page::kArcadeTop) {
        const FlowTarget title = title_for("go_arcade_menu");
        arcade_.leave_steps();
        core_.open_control(title);
    } else if (page == page::kPodrace) {
        core_.sound("cancel");
        open(page::kStatus, -1);
    } else if (arcade_.picker_cancel(page)) {
        // The picker has dealt with the cancel, so the page must not be left as well.
        return;
    } else if (podrace_players_ == 0 || arcade_.choices().arcade_step_index > 0) {
        // A pod race steps back here only after its first step. With podrace_players_ at 2 and
        // step index 0 the branch below leaves the pod race instead, while an ordinary mode at
        // index 0 still comes here.
        arcade_.arcade_back();
    } else {
        core_.sound("cancel");
        leave_podrace();
    }
}

void VexlinFlow::finish(const MenuEvent& event) {
    const std::string& action = event.action;
    // Tested by page before any action is compared, so everything finished on the game select is
    // taken as a mode.
    if (event.page == page::kArcadeTop) {
        vexlin_choose_game(event);
    } else if (action == "go_arcade_menu") {
        core_.focus_title_for(action);
        arcade_.read_gearbox_option();
        arcade_.read_assist_option();
        open(page::kArcadeTop, -1);
    } else if (action == "go_load_game" || action == "go_save_game" ||
               action == "go_file_operation") {
        // The same target serves as the way back and the way on, so the title returns with its
        // cursor on the chosen entry however the save page ends.
        const FlowTarget title = title_for(action);
        const SavePage::Mode mode = action == "go_save_game"   ? SavePage::Mode::save_game
                                    : action == "go_load_game" ? SavePage::Mode::load_game
                                                               : SavePage::Mode::manage;
        if (links_.open_save_page) {
            links_.open_save_page(mode, title, title, {});
        }
    } else if (action == "go_option") {
        core_.focus_title_for(action);
        core_.switch_control("option", page::kOptionsTop, 0);
    } else if (action == "go_replay_theater" || action == "go_demonstration") {
        // Demonstrations, replays and the logger all return the title's cursor to
        // "go_replay_theater", whichever of them was opened.
        core_.focus_title_for("go_replay_theater");
        if (links_.open_theater) {
            links_.open_theater(action == "go_demonstration" ? TheaterPage::Mode::demonstrations
                                                             : TheaterPage::Mode::replays);
        }
    } else if (action == "go_logger") {
        core_.focus_title_for("go_replay_theater");
        if (links_.open_logger) {
            links_.open_logger();
        }
    } else if (action == "go_kelvo_demo") {
        core_.request_race(movie_request("stream/demoZV3A.pss"), title_for(action),
                           FlowCore::Return::at_once);
    } else {
        finish_page(event);
    }
}

// Takes what finish did not recognise. The particular cases of the status page have to stay above
// the general one, which would otherwise send each of them back to the game select.
void VexlinFlow::finish_page(const MenuEvent& event) {
    const std::string& action = event.action;
    const VexlinHooks& hooks = vexlin_hooks();
    if (event.page == page::kLevel) {
        arcade_.choose_level(event.value);
        arcade_.next_step();
    } else if (category_page(event.page)) {
        // A negative value, as for no chosen item, becomes category 0. The number is kept for
        // focus() and for the class hook.
        category_ = std::max(event.value, 0);
        if (hooks.class_key) {
            arcade_.choose_class(hooks.class_key(category_));
        }
        arcade_.next_step();
    } else if (action == "with_lead_car" || action == "without_lead_car") {
        with_lead_car_ = action == "with_lead_car";
        vexlin_start_race();
    } else if (action == "go_present") {
        present(event);
    } else if (event.page == page::kStatus && event.item == "PODRACE") {
        // The pod race page opens only when the hook is there and says it is reached; otherwise
        // the page is reopened on the same item with the refusal sound.
        if (hooks.status_reached && hooks.status_reached("PODRACE")) {
            open(page::kPodrace, -1);
        } else {
            core_.sound("disable");
            open(event.page, event.value);
        }
    } else if (action == "go_podrace_1p" || action == "go_podrace_2p") {
        podrace(event);
    } else if (event.page == page::kStatus) {
        arcade_.leave_steps();
        open(page::kArcadeTop, -1);
    } else {
        // The log names the item when the event has no action. Reopening the page at the same
        // value leaves the player where they were.
        const std::string& named = action.empty() ? event.item : action;
        core_.log("not implemented: " + named + " (page " + event.page + ")");
        open(event.page, event.value);
    }
}

void VexlinFlow::present(const MenuEvent& event) {
    const VexlinHooks& hooks = vexlin_hooks();
    // The transfer needs the hook's consent. A "TRANSFER" that is not reached goes on to the movie
    // lookup like any other item.
    if (event.item == "TRANSFER" && hooks.status_reached && hooks.status_reached("TRANSFER")) {
        transfer_money(event);
        return;
    }
    const std::string movie = hooks.status_movie ? hooks.status_movie(event.item) : std::string();
    if (movie.empty()) {
        core_.sound("disable");
        open(event.page, event.value);
        return;
    }
    // The return target is this page and this item, so the player comes back to the spot the movie
    // was started from.
    core_.request_race(movie_request(movie), {"vexlin", event.page, event.value},
                       FlowCore::Return::at_once);
}

void VexlinFlow::podrace(const MenuEvent& event) {
    // Without a hook a default Pod is used, which the check below turns away if its code or image
    // is empty.
    const VexlinHooks::Pod pod = vexlin_hooks().pod ? vexlin_hooks().pod() : VexlinHooks::Pod();
    if (pod.code.empty() || pod.image.empty()) {
        core_.sound("disable");
        open(page::kStatus, -1);
        return;
    }
    const bool one = event.action == "go_podrace_1p";
    podrace_players_ = one ? 1 : 2;
    // The one page left to walk is the car selection. Course, class and level have no page here,
    // so they are filled in just below, the first two from the pod and the level as 0. One player
    // runs as "single_race", two as "two_player_battle".
    arcade_.begin_mode(one ? "single_race" : "two_player_battle",
                       {one ? std::string(page::kSelectCar) : vexlin_page(page::kSelectCar2p)});
    arcade_.choose_course(pod.code);
    arcade_.choose_class(pod.car_class);
    arcade_.choose_level(0);
    arcade_.arcade_step(0);
}

/// The money transfer's texts come from the memory card's page for it.
void VexlinFlow::transfer_money(const MenuEvent& event) {
    SavePage::TransferTexts texts;
    std::string title;
    // If the set, the page or its layout is missing, the texts and the title stay empty and the
    // save page is still opened.
    const MenuSet* set = core_.load_set("memorycard");
    const MenuSet::PageRef ref = set ? set->page(page::kTransferMoney) : MenuSet::PageRef{};
    if (const Page* page = ref.layout()) {
        const Layer* hidden = find_layer(page->layers, kHiddenLayer);
        // Gives the text of a named element in the hidden layer, or an empty string when the
        // layer, the element or its text is missing.
        const auto text_of = [hidden](std::string_view name) {
            const Element* element = hidden ? find_element(*hidden, name) : nullptr;
            return element && element->text ? element->text->text : std::string();
        };
        // Gives the first text in a layer that is not empty, passing over elements without one; a
        // missing layer gives an empty string.
        const auto first_text = [page](std::string_view layer_name) {
            const Layer* layer = find_layer(page->layers, layer_name);
            // The empty vector stands in for a missing layer, which lets the loop run zero times
            // instead of following a null pointer.
            for (const Element& element : layer ? layer->elements : std::vector<Element>()) {
                if (element.text && !element.text->text.empty()) {
                    return element.text->text;
                }
            }
            return std::string();
        };
        texts = {.confirm_default = text_of("confirm_text_default"),
                 .working_complete = text_of("working_text_complete"),
                 .already = first_text("already"),
                 .confirm_nofile = text_of("confirm_text_nofile")};
        title = first_text("root");
    }
    const FlowTarget here = {"vexlin", event.page, event.value};
    if (links_.open_save_page) {
        links_.open_save_page(SavePage::Mode::transfer, here, here, std::move(title));
    }
    if (links_.set_transfer_texts) {
        links_.set_transfer_texts(std::move(texts));
    }
}

void VexlinFlow::vexlin_choose_game(const MenuEvent& event) {
    const VexlinHooks& hooks = vexlin_hooks();
    // A single race needs a result of 0 or more in at least one test. If tests 0 to 3 give -1 and
    // test 4 gives 0, the loop stops there and the race is allowed. Without the medal hook there
    // is no such condition.
    if (event.action == "single_race" && hooks.medal) {
        bool licensed = false;
        for (int test = 0; test < kLicenceTestsForRaces && !licensed; ++test) {
            licensed = hooks.medal(test) >= 0;
        }
        if (!licensed) {
            core_.sound("disable");
            arcade_.focus_top_item(event.value);
            open(page::kArcadeTop, -1);
            return;
        }
    }
    // Must be 0 for an ordinary mode: a leftover 1 or 2 would make leave and vexlin_start_race
    // treat it as a pod race.
    podrace_players_ = 0;
    arcade_.focus_top_item(event.value);
    if (event.action == "i_link_battle") {
        arcade_.request_online_battle();
        return;
    }
    std::vector<std::string> steps = mode_steps(event.action);
    if (steps.empty()) {
        core_.log("not implemented: " + event.action);
    }
    arcade_.begin_mode(event.action, std::move(steps));
    // Asks the arcade for its steps because the local list has been moved from by now. With no
    // pages to walk, the game select is opened again.
    if (arcade_.choices().arcade_steps.empty()) {
        open(page::kArcadeTop, -1);
    } else {
        arcade_.arcade_step(0);
    }
}

// The order of the list is the order in which the player meets the pages. An unknown mode gives an
// empty list, which vexlin_choose_game logs.
std::vector<std::string> VexlinFlow::mode_steps(const std::string& mode) const {
    const std::string categories = vexlin_page(page::kSelectCategory);
    if (mode == "single_race") {
        return {page::kLevel, page::kSelectCourse, categories, page::kSelectCar};
    }
    if (mode == "time_attack") {
        return {page::kSelectCourse, categories, page::kSelectCar};
    }
    if (mode == "two_player_battle") {
        return {page::kSelectCourse, vexlin_page(page::kSelectCar2p)};
    }
    if (mode == "license") {
        return {page::kSelectLicence};
    }
    if (mode == "status") {
        return {page::kStatus};
    }
    return {};
}

bool VexlinFlow::in_podrace() const {
    return podrace_players_ != 0;
}

// Clears the player count as well as the steps, so that in_podrace() is false once the pod race
// page is open again.
void VexlinFlow::leave_podrace() {
    podrace_players_ = 0;
    arcade_.leave_steps();
    open(page::kPodrace, -1);
}

// Fills the request by mode, lets the hook work on it, then settles where the game returns before
// handing both to the core.
void VexlinFlow::vexlin_start_race() {
    GameRequest request;
    const std::vector<std::string>& steps = arcade_.choices().arcade_steps;
    request.page = steps.empty() ? page::kArcadeTop : steps.back();
    const VexlinHooks& hooks = vexlin_hooks();
    const std::string& mode = arcade_.choices().arcade_mode;
    if (mode == "license") {
        fill_license_request(request);
    } else {
        fill_arcade_request(request);
    }
    if (hooks.prepare_request) {
        hooks.prepare_request(request);
    }
    // Comes after the hook so that the code is passed on as the hook left it; fill_arcade_request
    // sets none for a single race.
    if ((mode == "single_race" || mode == "time_attack") && links_.set_race_code) {
        links_.set_race_code(request.code);
    }
    // The last step's page is read before the steps are rewound or left, since it is where the
    // player returns after an ordinary race.
    FlowTarget back = {"vexlin", steps.empty() ? page::kArcadeTop : steps.back(), -1};
    arcade_.rewind_steps();
    // The count may be cleared only now. fill_arcade_request reads it, and with 0 a two-player pod
    // race would get the code "A2P0001" and the players' own classes.
    if (podrace_players_ != 0) {
        back.page = page::kStatus;
        arcade_.leave_steps();
        podrace_players_ = 0;
    }
    core_.request_race(std::move(request), std::move(back));
}

void VexlinFlow::fill_license_request(GameRequest& request) const {
    const VexlinHooks& hooks = vexlin_hooks();
    request.action = "go_license";
    request.lead_car = with_lead_car_;
    if (hooks.tests) {
        const std::vector<VexlinHooks::Test> tests = hooks.tests();
        // A test number outside the hook's list leaves the code and course unset rather than
        // reading past its end.
        if (license_test_ >= 0 && license_test_ < std::ssize(tests)) {
            request.code = tests[license_test_].code;
            request.course = tests[license_test_].course;
        }
    }
}

void VexlinFlow::fill_arcade_request(GameRequest& request) const {
    const ArcadeChoices& chosen = arcade_.choices();
    const std::string& mode = chosen.arcade_mode;
    request.course = chosen.arcade_course;
    request.car = without_garage_mark(chosen.arcade_car);
    request.car_class = chosen.arcade_class;
    request.colour = chosen.arcade_colour;
    request.transmission = chosen.arcade_transmission;
    request.tyres = chosen.arcade_tyres;
    request.assist_level = chosen.arcade_assist_level;
    if (mode == "single_race") {
        request.action = "single_race";
        request.level = chosen.arcade_level;
    } else if (mode == "time_attack") {
        request.action = "free_run";
        request.code = "ATAF0001";
    } else if (mode == "two_player_battle") {
        request.action = "two_player_battle";
        request.code = podrace_players_ != 0 ? "APO20001" : "A2P0001";
        // A pod race's cars are of the class chosen for it.
        const std::string* pod_class = podrace_players_ != 0 ? &chosen.arcade_class : nullptr;
        // The request itself carries the first player's car and `second` the other one. This
        // replaces the car, class, colour, transmission, tyres and assist level set from the
        // arcade's choices above.
        fill_side(request, two_player_.side(0), pod_class);
        fill_side(request.second, two_player_.side(1), pod_class);
    }
}

void VexlinFlow::vexlin_tick() {
    if (core_.control() != "vexlin") {
        return;
    }
    MenuController* controller = core_.controller();
    // Nothing is followed while another level lies on top of the page or the controller is busy,
    // so the fields below keep their last values meanwhile.
    if (!controller || controller->levels().size() != 1 || controller->busy()) {
        return;
    }
    const std::string& page = controller->page_name();
    constexpr std::uint16_t kBoth = pad::kL1 | pad::kR1;
    // Both buttons have to be held at once; one alone leaves the masked value different from
    // kBoth. The flag keeps this from running again.
    if (page == page::kLevel && !ace_unlocked_ && (core_.pad() & kBoth) == kBoth) {
        ace_unlocked_ = true;
        // The level under the cursor is stored first, then the page is opened again so that its
        // list is made with "ace" now allowed by listed().
        arcade_.choose_level(controller->focus());
        open(page::kLevel, -1);
        return;
    }
    if (page == page::kSelectLicence) {
        // Follows the cursor, so the test under it is the one fill_license_request uses and
        // focus() returns to. No focus (-1) counts as test 0.
        license_test_ = std::max(controller->focus(), 0);
    }
    if (page != page::kStatus) {
        // Makes the next visit to the map start at its target instead of gliding over from the old
        // place.
        map_scroll_set_ = false;
        return;
    }
    if (float x = 0, y = 0; vexlin_map_target(x, y)) {
        // On the first tick of a visit the scroll jumps to the target, and the glide below then
        // adds nothing.
        if (!map_scroll_set_) {
            map_scroll_x_ = x;
            map_scroll_y_ = y;
            map_scroll_set_ = true;
        }
        map_scroll_x_ += kMapGlide * (x - map_scroll_x_);
        map_scroll_y_ += kMapGlide * (y - map_scroll_y_);
    }
    ++status_frames_;
    if (const ItemState* focused = controller->focused(); focused && focused->item) {
        status_focus_item_ = focused->item->name;
    }
}

// Gives the scroll that brings the focused item towards the middle, measured from (320, 224) and
// held within half the map's size. With half sizes 320 and 68, an item centred at (700, 100) gives
// 380 and -124, clamped to 320 and -68. When it returns false, x and y are untouched.
bool VexlinFlow::vexlin_map_target(float& x, float& y) const {
    const MenuController* controller = core_.controller();
    const ItemState* focused = controller ? controller->focused() : nullptr;
    const Page* bottom = controller ? controller->page_at(0).layout() : nullptr;
    if (!focused || !focused->element || !bottom) {
        return false;
    }
    Vec2 half = {320, 68};
    if (const Element* map = find_widget_in_any_layer(*bottom, "menu_map")) {
        half = {map->w / 2, map->h / 2};
    }
    const Vec2 centre = centre_of(*focused->element);
    x = std::clamp(centre.x - 320, -half.x, half.x);
    y = std::clamp(centre.y - 224, -half.y, half.y);
    return true;
}

// Tells whether the directions are to be handled by position. A true answer also means that there
// is a controller, which vexlin_map_input relies on when it dereferences it.
bool VexlinFlow::map_mode() const {
    const MenuController* controller = core_.controller();
    if (!controller || controller->levels().empty()) {
        return false;
    }
    const std::string& page = controller->page_name();
    if (core_.control() == "vexlin") {
        return controller->levels().size() == 1 && page == page::kStatus;
    }
    const Page* layout = controller->page().layout();
    return core_.control() == "setting" &&
           (page == page::kSettingsRoot || page == page::kCustomSettings) && layout &&
           (find_widget_in_any_layer(*layout, "menu_map_normal") ||
            find_widget_in_any_layer(*layout, "menu_map_custom"));
}

/// The map moves its cursor itself, to the item that lies most nearly the way pressed.
std::uint16_t VexlinFlow::vexlin_map_input(std::uint16_t pad) {
    if (core_.control() != "vexlin" && core_.control() != "setting") {
        return pad;
    }
    if (!map_mode()) {
        // Remembered outside the map too, so a direction still held when the map opens does not
        // count as a new press.
        map_prev_pad_ = pad;
        return pad;
    }
    // Keeps only the buttons that went down since the last call, while storing the new state: with
    // 0100 before and 0110 now, 0010 is left. A held direction therefore moves the cursor once.
    const std::uint16_t pressed = pad & ~std::exchange(map_prev_pad_, pad);
    // Right wins over left and up over down when both are newly pressed. Up is +1, so the boxes' y
    // is taken to grow upwards.
    const float dx = pressed & pad::kRight ? 1.0f : pressed & pad::kLeft ? -1.0f : 0.0f;
    const float dy = pressed & pad::kUp ? 1.0f : pressed & pad::kDown ? -1.0f : 0.0f;
    MenuController& controller = *core_.controller();
    const std::vector<ItemState>& items = controller.items();
    const int focus = controller.focus();
    // From here on, each return gives the page the pad without its lowest four bits, whether or
    // not the cursor moved.
    const std::uint16_t kept = pad & 0xFFF0;
    // The focus has to be checked against the list before items[focus] is read, so the order of
    // these tests matters.
    if ((dx == 0 && dy == 0) || controller.busy() || focus < 0 || focus >= std::ssize(items) ||
        !items[focus].element) {
        return kept;
    }
    const Vec2 from = centre_of(*items[focus].element);
    // Is 1 for a single direction and about 1.41 for a diagonal; dividing by it keeps the cosine
    // below between -1 and 1.
    const float reach = std::sqrt(dx * dx + dy * dy);
    int best = -1;
    float best_score = 0;
    for (int i = 0; i < std::ssize(items); ++i) {
        if (i == focus || !items[i].element) {
            continue;
        }
        const Vec2 to = centre_of(*items[i].element);
        const float vx = to.x - from.x;
        const float vy = to.y - from.y;
        const float distance = std::sqrt(vx * vx + vy * vy);
        // An item on the same spot has no direction, and dividing by its distance would fail.
        if (distance < 0.001f) {
            continue;
        }
        const float cosine = (vx * dx + vy * dy) / (reach * distance);
        // Drops items at a right angle or behind. This must come before the squaring, which would
        // make a backward item look like a forward one.
        if (cosine <= 0) {
            continue;
        }
        // Weighs direction against nearness. With right pressed, an item 100 units straight ahead
        // scores 0.01, while one at (40, 30) has distance 50 and cosine 0.8 and scores 0.0128, so
        // it wins. On equal scores the earlier item stays.
        const float score = cosine * cosine / distance;
        if (score > best_score) {
            best = i;
            best_score = score;
        }
    }
    if (best >= 0) {
        controller.set_focus(best);
        core_.sound("cursor");
    }
    return kept;
}

// Gives the item a page should start on, or -1 for pages this class remembers nothing about.
int VexlinFlow::focus(const std::string& page) const {
    if (page == page::kStatus) {
        // The hook's item comes first, then the one last focused, then "game_status". If the set
        // or the page's flow is missing, the result is -1.
        const auto& item = vexlin_hooks().status_item;
        std::string name = item ? item() : std::string();
        if (name.empty()) {
            name = status_focus_item_.empty() ? "game_status" : status_focus_item_;
        }
        const MenuSet* set = core_.loaded_set("vexlin");
        const MblPage* flow = set ? set->page(page).mbl : nullptr;
        const int index = flow ? index_of_name(flow->items, name) : -1;
        return index;
    }
    if (page == page::kLeadCar) {
        return with_lead_car_ ? 0 : 1;
    }
    if (page == page::kPushStart) {
        return core_.title_focus();
    }
    if (page == page::kSelectLicence) {
        return license_test_;
    }
    if (category_page(page)) {
        return category_;
    }
    return -1;
}

bool VexlinFlow::enabled(const std::string& page, const MblItem& item) const {
    const VexlinHooks& hooks = vexlin_hooks();
    if (page == page::kStatus) {
        // "game_status" is open whatever the hook says, and without a hook so is the whole map.
        return item.name == "game_status" || !hooks.status_reached ||
               hooks.status_reached(item.name);
    }
    if (category_page(page) && hooks.open_car_count) {
        const MenuSet* set = core_.loaded_set("vexlin");
        const MblPage* flow = set ? set->page(page).mbl : nullptr;
        // The item's place in the page's list is the category number given to the hook. A category
        // is open when at least one car counts for the chosen course.
        const int index = flow ? index_of_name(flow->items, item.name) : -1;
        return hooks.open_car_count(index, arcade_.choices().arcade_course) > 0;
    }
    return true;
}

bool VexlinFlow::listed(const std::string& page, const MblItem& item) const {
    // Settled before the hook is asked, so for "ace" on this page only the button unlock counts.
    // Other items are listed unless the hook says no.
    if (page == page::kLevel && item.name == "ace") {
        return ace_unlocked_;
    }
    const auto& listed = zv_mode_hooks().listed;
    return !listed || listed(page, item);
}

}  // namespace trov::menu::flow
