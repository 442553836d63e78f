/*
 * Answers the menu's questions about a career item: where the focus starts, whether the item is
 * listed or enabled, and which popup takes its place. Each answer is worked out afresh from the
 * session in the shared menu state, the page name and the item's name, link or action; the career
 * itself is not changed. A confirmed item goes through intercept, which picks a helper by page;
 * the helper asks the career's rule objects, and popup_for turns a Check into a page name. Prize
 * pages are judged instead by the frame counts and count-up of the presentation on screen.
 */
#include "menu/career/pages/career_items.h"

#include <algorithm>

#include "disc/disc_facts.h"
#include "game/career/zv_mode.h"
#include "game/demos/dealer_items.h"
#include "game/setup/change_goods.h"
#include "game/setup/setting_texts.h"
#include "game/shop/goods.h"
#include "game/state/license_names.h"
#include "game/vexlin/vexlin_cars.h"
#include "menu/career/career_menu_state.h"
#include "menu/career/career_names.h"
#include "menu/career/pages/career_shows.h"
#include "menu/career/pages/menu_texts.h"
#include "menu/career/session_cars.h"
#include "menu/career/zv_mode_session.h"
#include "menu/files/career_page_names.h"
#include "menu/files/page_names.h"

namespace trov::game::zv_menu {
namespace {

using menu::MblItem;

/// Bit 2 of a car's flags: its wheels cannot be changed.
constexpr std::uint8_t kFixedWheels = 0x04;
// Frames that must have passed on these two pages before their items are enabled, compared with
// the shared show_frame.
constexpr int kLicenseCardFrames = 420;
constexpr int kArcadePrizeFrames = 180;

ZvModeSession* running() {
    return menu_state().session.get();
}

// The ride is an index into the garage, and a negative or too large one means no car. The pointer
// refers into the garage's vector, so it must not be kept across a change to the garage.
const GarageCar* ride_car(const ZvModeSession& session) {
    const GameState& state = session.mode.state;
    if (state.ride < 0 || static_cast<std::size_t>(state.ride) >= state.garage.size()) {
        return nullptr;
    }
    return &state.garage[static_cast<std::size_t>(state.ride)];
}

const GarageCar* car_at(const std::vector<GarageCar>& garage, std::int32_t index) {
    if (index < 0 || static_cast<std::size_t>(index) >= garage.size()) {
        return nullptr;
    }
    return &garage[static_cast<std::size_t>(index)];
}

// The loaded career data decides the language; before it is loaded the disc's reader is asked, and
// without a reader the answer is US.
text::Language menu_language() {
    const MenuState& menus = menu_state();
    if (menus.data) {
        return menus.data->language;
    }
    return menus.read_file ? language_of(menus.read_file) : text::Language::US;
}

/// The decimal number a name ends in, or -1 when it ends in no digit.
int trailing_number(const std::string& name) {
    // Walks back over the digits at the end: "status_box_12" gives 12. At most nine digits are
    // converted, so the value fits an int and std::stoi cannot overflow.
    std::size_t start = name.size();
    while (start > 0 && std::isdigit(static_cast<unsigned char>(name[start - 1]))) {
        --start;
    }
    if (start == name.size()) {
        return -1;
    }
    return std::stoi(name.substr(start, 9));
}

bool prize_counted(const MenuState& menus) {
    return menus.show && counter_done(*menus.show);
}

// An empty optional means that the page is not one of these presentations, and enabled() then goes
// on to the career's own rules. A value is final, even when it is false.
std::optional<bool> presentation_enabled(const std::string& page) {
    const MenuState& menus = menu_state();
    if (page == menu::page::kLicenceGet) {
        return menus.show_frame >= kLicenseCardFrames;
    }
    if (page == menu::page::kTrophyGet) {
        return trophy_ok();
    }
    if (page == menu::page::kCarGet) {
        return car_get_ok();
    }
    if (page == menu::page::kArcadePrize) {
        return menus.show_frame >= kArcadePrizeFrames;
    }
    if (page == menu::page::kCareerPrize || page == menu::page::kConsolationPrize) {
        return prize_counted(menus);
    }
    return std::nullopt;
}

// The page groups are tried in order and the first that fits decides. Whatever no group claims is
// enabled, so a new kind of item stays usable until a rule is added for it.
bool career_item_enabled(const ZvModeSession& session, const std::string& page,
                         const MblItem& item) {
    const ZvMode& mode = session.mode;
    if (page.starts_with(menu::page::kArcade)) {
        return page != menu::page::kSelectEnding || item.action != "go_ending_normal" ||
               mode.arcade_long_ending_open();
    }
    if (page.starts_with(menu::page::kSettingSliders)) {
        const GarageCar* car = setting_real();
        // Item names count from 1 while the setting page counts from 0, so "status_box_3" asks
        // about index 2. Items with other names, or without a number, stay enabled.
        const int number = trailing_number(item.name);
        if (!car || !item.name.starts_with("status_box_") || number < 0) {
            return true;
        }
        return setting_page_item_enabled(*mode.data, *car, page, number - 1);
    }
    if (page.starts_with(menu::page::kPartChanges)) {
        const GarageCar* car = setting_real();
        // A part can be chosen only when the car being set up owns it. Items whose action names no
        // goods give a negative number and stay enabled.
        const std::int32_t goods = setting_owned_goods(item.action);
        return !car || goods < 0 || car->owned.test(static_cast<std::size_t>(goods));
    }
    if (page.starts_with(menu::page::kSeries) && item.name.starts_with("G")) {
        return mode.entry.series_unlocked(item.name);
    }
    if (page == menu::page::kTurbineCounter && item.name == "item2") {
        return mode.workshop.owns(goods_id(data::TableId::turbine_kit, 1));
    }
    if (page == menu::page::kTurbineCounter && item.name == "item3") {
        return mode.workshop.owns(goods_id(data::TableId::turbine_kit, 2));
    }
    return true;
}

// The car comes from the guest's garage when a guest is present, otherwise from the player's own,
// and only while trading. With no such car, or for a refusal other than a full garage or lack of
// money, the answer is the not-for-sale page.
std::string guest_car_popup(const ZvModeSession& session) {
    const std::vector<GarageCar>& garage =
        session.guest ? session.guest->state.garage : session.mode.state.garage;
    const GarageCar* car = session.trading ? car_at(garage, session.wheel_car) : nullptr;
    if (!car) {
        return menu::page::kNotForSale;
    }
    switch (session.mode.garage.can_buy_guest_car(*car)) {
    case Check::ok:
        return {};
    case Check::garage_full:
        return menu::page::kGarageFull;
    case Check::no_money:
        return menu::page::kNoMoney;
    default:
        return menu::page::kNotForSale;
    }
}

// Explains why a setting cannot be changed: first the limits of the car and the surface being set,
// then the rules of the event in setting_arg. An empty setting_arg means that no event restricts
// the change.
std::string setting_popup(const ZvModeSession& session, const std::string& page,
                          const MblItem& item) {
    const GarageCar* car = setting_real();
    if (!car) {
        return {};
    }
    const ZvMode& mode = session.mode;
    if (page == menu::page::kCustomSettings && item.link == menu::page::kGearSliders &&
        vexlin_cvt(mode, *car)) {
        return menu::page::kNoGearsToSet;
    }
    if (page == menu::page::kCustomSettings && item.link == menu::page::kTyreSliders &&
        session.setting_dirt) {
        return menu::page::kDirtTyresOnly;
    }
    const std::int32_t goods = setting_goods(item.action);
    if (goods >= 0 && !session.setting_arg.empty()) {
        // The part is fitted to a copy, so the event's entry check can judge the car as it would
        // become while the real one keeps its parts. A result other than a default EntryCheck
        // refuses the part.
        GarageCar changed = *car;
        mode.workshop.fit(changed, goods);
        if (mode.entry.check_entry(session.setting_arg, changed) != EntryCheck{}) {
            return menu::page::kCannotChange;
        }
    }
    // Both tyre menus are closed as a whole for a dirt event, before a single tyre is looked at.
    if ((item.link == menu::page::kChangeFrontTyres || item.link == menu::page::kChangeRearTyres) &&
        !session.setting_arg.empty()) {
        const std::optional<EventRules> rules = mode.entry.rules(session.setting_arg);
        if (rules && rules->dirt) {
            return menu::page::kDirtTyresOnly;
        }
    }
    return {};
}

// Matches by link for shops and tracks and by action for the machine test. career_popup relies on
// this to refuse all of them in one place when the player has no car to drive.
bool needs_ride_car(const MblItem& item) {
    constexpr const char* kShops[] = {menu::page::kAccessoryShop, menu::page::kTuneShop,
                                      menu::page::kMachineTestTrack, menu::page::kFreeRun};
    constexpr const auto& kCounters = menu::page::kTuneShopCounters;
    return std::ranges::find(kShops, item.link) != std::end(kShops) ||
           std::ranges::find(kCounters, item.link) != std::end(kCounters) ||
           item.action == "go_machine_test";
}

bool fixed_wheels(const ZvMode& mode, const GarageCar& car) {
    return mode.dealer.car_flags(car.code) & kFixedWheels;
}

std::string free_run_popup(const ZvModeSession& session, const MblItem& item) {
    const GarageCar* car = ride_car(session);
    if (!car) {
        return popup_for(Check::no_ride_car);
    }
    const ZvMode& mode = session.mode;
    // A negative index means that the item names no arcade course, so the tyre rule is skipped. On
    // a dirt course the car must own the dirt front tyres; owning them is enough, and whether they
    // are fitted is not asked.
    if (mode.arcade.arcade_course_index(item.name) >= 0 &&
        mode.arcade.arcade_course_dirt(item.name) &&
        !car->owned.test(static_cast<std::size_t>(kDirtFrontTires))) {
        return popup_for(Check::need_dirt_tires);
    }
    return {};
}

// The wheel shop works on the car being driven and refuses when there is none. The garage's wheel
// page works on the car picked there, and a missing pick raises no popup.
std::string wheel_popup(const ZvModeSession& session, const MblItem& item) {
    const ZvMode& mode = session.mode;
    if (item.link == menu::page::kWheelShop) {
        const GarageCar* car = ride_car(session);
        if (!car) {
            return popup_for(Check::no_ride_car);
        }
        return fixed_wheels(mode, *car) ? popup_for(Check::wheel_locked) : "";
    }
    const GarageCar* car = car_at(mode.state.garage, session.wheel_car);
    return car && fixed_wheels(mode, *car) ? popup_for(Check::wheel_locked) : "";
}

std::string shop_popup(const ZvModeSession& session, const MblItem& item) {
    const ZvMode& mode = session.mode;
    if (item.link.starts_with(menu::page::kBuyAllTyresSure)) {
        return popup_for(mode.workshop.can_buy_all_tires());
    }
    // The item's own name tells which goods it sells; an item that names none refers to the goods
    // the session already holds as chosen.
    std::int32_t goods = goods_of_item(item.name);
    if (goods < 0) {
        goods = session.shop_goods;
    }
    return popup_for(mode.workshop.can_buy_part(goods));
}

// The tests run from top to bottom and the first match answers, links mostly before actions. Each
// branch returns even when it finds nothing to refuse, so an item that fits two branches is judged
// by the earlier one only.
std::string career_popup(const ZvModeSession& session, const std::string& page,
                         const MblItem& item) {
    const ZvMode& mode = session.mode;
    const std::string& link = item.link;
    const std::string& action = item.action;
    if (link == menu::page::kBuyCarSure) {
        return popup_for(mode.garage.can_buy_car(session.dealer_car));
    }
    if (link == menu::page::kSellCarSure) {
        return popup_for(mode.garage.can_sell(session.wheel_car));
    }
    if (needs_ride_car(item)) {
        return ride_car(session) ? "" : popup_for(Check::no_ride_car);
    }
    if (link == menu::page::kWheelShop || link == menu::page::kGarageWheels) {
        return wheel_popup(session, item);
    }
    if (link.starts_with(menu::page::kBuyPartSure)) {
        return shop_popup(session, item);
    }
    if (link == menu::page::kBuyWheelsSure) {
        const Check check = mode.workshop.can_buy_wheel(wheel_of_item(item.name));
        // Wheels already owned have a popup of their own here, so that case is taken out before
        // popup_for would name the page after the check.
        return check == Check::already_owned ? menu::page::kWheelsOwned : popup_for(check);
    }
    if (action == "go_free_run") {
        return free_run_popup(session, item);
    }
    if (action == "go_race") {
        return popup_for(mode.entry.can_enter(session.event));
    }
    if (action == "go_license") {
        return popup_for(mode.licenses.can_take_test(item.name));
    }
    if (link.starts_with(menu::page::kLicenceTests)) {
        // The licence's menu id is the rest of the link from its seventh character on. The number
        // is passed to popup_for too, so that the popup can name the missing licence.
        const int licence = license_from_menu_id(std::string_view(link).substr(6));
        return popup_for(mode.licenses.can_open_license_page(licence), licence);
    }
    if (action == "oil_change") {
        return popup_for(mode.workshop.can_change_oil());
    }
    if (action == "wash_car") {
        return popup_for(mode.workshop.can_wash());
    }
    if (action == "check_ride_car" && page == menu::page::kCarBought && mode.state.ride >= 1) {
        return menu::page::kDriveNewCarSure;
    }
    return {};
}

}  // namespace

std::string popup_for(Check check, int licence) {
    // Both ok and unknown give an empty name, which lets the item run; an unknown check therefore
    // does not block the player.
    if (check == Check::ok || check == Check::unknown) {
        return {};
    }
    if (check == Check::no_license && licence >= 0) {
        return std::string(menu::page::kNoLicenceFor) +
               license_menu_id(static_cast<License>(licence));
    }
    // The check's name doubles as the popup's page name, so renaming a check also changes which
    // page is opened.
    return check_name(check);
}

// The wheel pages open on the wheel that the driven car wears: its code with "_link" added is the
// item's name. An empty answer leaves the page's default focus.
std::string initial_item(const std::string& page) {
    const ZvModeSession* session = running();
    if (!session || !page.starts_with(menu::page::kWheelBrands)) {
        return {};
    }
    const GarageCar* car = ride_car(*session);
    return car && !car->wheel.empty() ? car->wheel + "_link" : "";
}

bool listed(const std::string& page, const MblItem& item) {
    if (!running() || !page.starts_with(menu::page::kDealers)) {
        return true;
    }
    return dealer_item_listed(item.name, menu_language());
}

bool enabled(const std::string& page, const MblItem& item) {
    const ZvModeSession* session = running();
    if (!session) {
        return true;
    }
    // Presentations come first because their items depend on how far the show has run, not on the
    // career's rules.
    if (const std::optional<bool> answer = presentation_enabled(page)) {
        return *answer;
    }
    return career_item_enabled(*session, page, item);
}

// Trading and arcade pages are settled before the setting pages, and career_popup takes what
// remains. An empty string runs the item; a page name is opened in its place.
std::string intercept(const std::string& page, const MblItem& item) {
    const ZvModeSession* session = running();
    if (!session) {
        return {};
    }
    if (page == menu::page::kTradeCar && item.link == menu::page::kBuyCopySure) {
        return guest_car_popup(*session);
    }
    if (page.starts_with(menu::page::kArcade)) {
        const bool closed = page == menu::page::kGoodies &&
                            item.link == menu::page::kSelectEnding &&
                            !session->mode.arcade_ending_open();
        return closed ? menu::page::kCannotEnding : "";
    }
    if (is_setting_page(page) || page == menu::page::kCustomSettings ||
        page == menu::page::kParts) {
        return setting_popup(*session, page, item);
    }
    return career_popup(*session, page, item);
}

}  // namespace trov::game::zv_menu

namespace trov::game {

// Follows the event's rules to the label of a car list, then finds the regulation with that label.
// Unknown rules, an empty label or a missing regulation all give an empty list, so a caller cannot
// tell an open event from an unknown one by this answer.
std::vector<std::string> permitted_car_names(const ZvMode& mode, const std::string& event) {
    const std::optional<EventRules> rules = mode.entry.rules(event);
    if (!rules || rules->car_list.empty()) {
        return {};
    }
    const auto& regulations = mode.data->regulations;
    const auto list = std::ranges::find_if(
        regulations, [&](const data::Regulation& each) { return each.label == rules->car_list; });
    if (list == regulations.end()) {
        return {};
    }
    std::vector<std::string> names;
    for (const std::string& label : list->cars) {
        std::string name = zv_menu::car_name(mode, label);
        const data::Car* car = mode.data->car(label);
        // The second name is added only when it holds something other than spaces.
        if (car && car->name2.find_first_not_of(' ') != std::string::npos) {
            name += " " + car->name2;
        }
        // Removing an earlier copy before adding moves a repeated name to the end: the names A, B,
        // A come out as B, A. The comparison is on display names, so two car labels with the same
        // name give one entry.
        std::erase(names, name);
        names.push_back(std::move(name));
    }
    return names;
}

}  // namespace trov::game
