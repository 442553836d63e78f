/*
 * Carries out what a menu event asks of the career. run_action offers the event to four handlers
 * that may claim it, then to the garage sorting, then to a table keyed by the action's name; a
 * name found nowhere does nothing. Events work in pairs through the session: one stores the chosen
 * car, part, wheel or race there, and a later one acts on it through the career's rules. Handlers
 * that change the garage or the credits add their messages and autosave, while those that only
 * choose do not save.
 */
#include "menu/career/actions/career_actions.h"

#include <algorithm>
#include <functional>
#include <map>

#include "game/setup/change_goods.h"
#include "game/vexlin/vexlin_cars.h"
#include "menu/career/career_menu_state.h"
#include "menu/career/career_names.h"
#include "menu/career/pages/list_geometry.h"
#include "menu/career/pages/menu_texts.h"
#include "menu/career/session_cars.h"
#include "menu/career/zv_mode_session.h"
#include "menu/files/career_page_names.h"
#include "menu/files/page_names.h"

namespace trov::game::zv_menu {
namespace {

using menu::flow::MenuEvent;

constexpr int kSoundDelay = 30;

// One event with all that a handler needs. It holds references, so it must not outlive the
// run_action call, and a handler given it as const can still change the session and the career.
struct Action {
    ZvModeSession& session;
    const MenuEvent& event;
    std::vector<std::string>& messages;

    ZvMode& mode() const { return session.mode; }
    GameState& state() const { return session.mode.state; }
    void save() const { session.autosave(&messages); }
};

// Callers queue the sound before they ask the rules, so it is queued even when the purchase or the
// fitting is refused.
void queue_timed_sound(const char* sound) {
    menu_state().timed_sounds.push_back({kSoundDelay, sound});
}

// Null when `ride` points at no car. The result points into the garage itself, so do not keep it
// across a purchase or a sale.
GarageCar* ridden(GameState& state) {
    if (state.ride < 0 || static_cast<std::size_t>(state.ride) >= state.garage.size()) {
        return nullptr;
    }
    return &state.garage[static_cast<std::size_t>(state.ride)];
}

// Like the three handlers after it, returns true when the event is its own, even if there was
// nothing to do, so that run_action looks no further.
bool type_name(const Action& a) {
    if (a.event.action != "input_text" || a.event.page != menu::page::kNameEntry) {
        return false;
    }
    RankEntry* entry = named_entry();
    if (!entry) {
        return true;
    }
    const MenuState& menus = menu_state();
    const ZvData::Texts& chars = a.mode().data->name_entry_chars(menus.language);
    const auto found = chars.find(a.event.item);
    // A key that the language's characters do not list is passed on as an empty string. When the
    // box refuses the insertion, the names stay as they were and no sound is queued.
    if (!a.session.name_box.insert(found == chars.end() ? std::string() : found->second)) {
        return true;
    }
    menu_state().frame_sounds.push_back("cursor");
    a.state().player = a.session.name_box.text;
    entry->name = a.session.name_box.text;
    return true;
}

bool fit_vexlin_parts(const Action& a) {
    const std::string& action = a.event.action;
    if (action != "set_vexlin_normal" && action != "set_vexlin_custom" &&
        action != "retrieve_all") {
        return false;
    }
    GarageCar* car = setting_real();
    if (!car) {
        return true;
    }
    if (action == "set_vexlin_normal") {
        vexlin_fit_normal(a.mode(), *car);
    } else if (action == "set_vexlin_custom") {
        vexlin_fit_custom(a.mode(), *car);
    } else {
        vexlin_reset_custom(a.mode(), *car);
    }
    car->gear_final = 0;
    // The copy is taken after the fitting because commit_sliders writes it back over the garage
    // car; an older copy would undo the new parts.
    a.session.setting_car = *car;
    a.save();
    return true;
}

// Works the other way round from the part handlers: the session's copy, which the sliders belong
// to, replaces the car in the garage.
bool commit_sliders(const Action& a) {
    if (a.event.action != "commit_slider") {
        return false;
    }
    GarageCar* real = setting_real();
    if (!real || !a.session.setting_car) {
        return true;
    }
    *real = *a.session.setting_car;
    real->gear_final = 0;
    a.session.setting_changed = true;
    a.save();
    return true;
}

bool fit_setting_part(const Action& a) {
    const std::int32_t goods = setting_goods(a.event.action);
    if (goods < 0 || !is_setting_page(a.event.page)) {
        return false;
    }
    GarageCar* car = setting_real();
    if (!car) {
        return true;
    }
    const bool quiet = a.event.action == "set_brk_racing";
    // Two numbers are looked up for one action: `goods` is what gets fitted, `owned` is the bit
    // that shows the car has it. A negative one has no bit, so it is tested before the cast.
    const std::int32_t owned = setting_owned_goods(a.event.action);
    if (owned < 0 || !car->owned.test(static_cast<std::size_t>(owned))) {
        if (!quiet) {
            menu_state().event_sounds.push_back("disable");
        }
        return true;
    }
    a.mode().workshop.fit(*car, goods);
    a.session.setting_car = *car;
    a.save();
    if (!quiet) {
        menu_state().event_sounds.push_back("ok");
    }
    return true;
}

void set_car_code(const Action& a) {
    const DealerCar* dealer = a.mode().data->catalog.dealer_car(a.event.item);
    a.session.dealer_car = dealer ? dealer->label : a.event.item;
    // A paint picked for the car shown before must not carry over to this one.
    a.session.dealer_paint = 0;
}

void buy_car(const Action& a) {
    queue_timed_sound("buy");
    const std::string code = a.session.dealer_car;
    if (a.mode().garage.buy_car(code, a.session.dealer_paint) < 0) {
        return;
    }
    a.messages.push_back("bought " + car_name(a.mode(), code) + " for " +
                         cr(a.mode().dealer.car_price(code)));
    a.save();
}

void ride_car(const Action& a) {
    if (a.event.item == "no1") {
        return;
    }
    // The page after a purchase means the car at index 0, whatever the wheel_car left in the
    // session.
    const std::int32_t index =
        a.event.page == menu::page::kDriveNewCarSure ? 0 : a.session.wheel_car;
    if (index < 0 || static_cast<std::size_t>(index) >= a.state().garage.size()) {
        return;
    }
    a.mode().garage.ride(index);
    a.save();
}

void sell_car(const Action& a) {
    if (const std::int64_t amount = a.mode().garage.sell_car(a.session.wheel_car); amount > 0) {
        a.messages.push_back("sold for " + cr(amount));
    }
    const auto cars = static_cast<std::int32_t>(a.state().garage.size());
    // Keeps the cursor on the shorter list: with three cars and row 2, a sale leaves two cars and
    // row 1. An empty garage gives row 0.
    a.session.garage_row = std::min(a.session.garage_row, std::max(cars - 1, 0));
    // Indices may have shifted with the sale, so the choice is dropped until set_garage_car makes
    // a new one.
    a.session.wheel_car = -1;
    a.save();
}

void buy_guest_car(const Action& a) {
    if (!a.session.trading) {
        return;
    }
    // Here wheel_car counts in the seller's garage, which is the player's own when there is no
    // guest.
    const ZvMode& seller = a.session.guest ? *a.session.guest : a.mode();
    const std::int32_t index = a.session.wheel_car;
    if (index < 0 || static_cast<std::size_t>(index) >= seller.state.garage.size()) {
        return;
    }
    // A copy, since the seller can be this same career and the purchase may change the garage it
    // comes from.
    const GarageCar car = seller.state.garage[static_cast<std::size_t>(index)];
    if (a.mode().garage.buy_guest_car(car) < 0) {
        return;
    }
    a.messages.push_back("bought " + car_name(a.mode(), car.code) + " for " +
                         cr(a.mode().dealer.car_price(car.code)));
    a.save();
}

// Turns the cursor's row in the sorted list into an index in the garage. With the order 2, 0, 1,
// row 1 chooses car 0; a row outside the list chooses -1, which the handlers that use it must
// refuse. While trading, the garage is the same one that buy_guest_car reads.
void set_garage_car(const Action& a) {
    const ZvMode& rules = a.session.trading && a.session.guest ? *a.session.guest : a.mode();
    const std::vector<std::int32_t> order = rules.garage.garage_order(a.session.garage_sort);
    const std::int32_t row = a.session.garage_row;
    const bool inside = row >= 0 && static_cast<std::size_t>(row) < order.size();
    a.session.wheel_car = inside ? order[static_cast<std::size_t>(row)] : -1;
}

void buy_parts(const Action& a, bool fit) {
    if (fit) {
        // Has to be measured before the part goes on, or the power to compare with is lost.
        a.session.power_before = a.mode().garage.ride_power_ps();
    }
    const std::int32_t goods = a.session.shop_goods;
    // Asked for before the purchase, so that the message gives the price as it stood then.
    const std::optional<PartOffer> offer = a.mode().workshop.part_offer(goods);
    if (!a.mode().workshop.buy_part(goods)) {
        return;
    }
    a.messages.push_back("bought part for " + cr(offer ? offer->price : 0));
    if (fit) {
        a.mode().workshop.fit_part(goods);
    }
    a.save();
}

void fit_parts(const Action& a) {
    a.session.power_before = a.mode().garage.ride_power_ps();
    if (a.mode().workshop.fit_part(a.session.shop_goods)) {
        a.save();
    }
}

void save_when(const Action& a, bool changed) {
    if (changed) {
        a.save();
    }
}

/// Runs a purchase at the shops; when it was made, the list of what the credits went on gets
/// `what` and its cost, and the career is saved. False when the rules refused it.
bool pay_for(const Action& a, const char* what, const std::function<bool()>& purchase) {
    // The cost is what the credits fell by, so the purchase need not report its price: 5000 before
    // and 4950 after is a cost of 50.
    const std::int64_t before = a.state().credits;
    if (!purchase()) {
        return false;
    }
    a.messages.push_back(std::string(what) + " for " + cr(before - a.state().credits));
    a.save();
    return true;
}

void change_wheel(const Action& a) {
    queue_timed_sound("wheel");
    const std::string wheel = wheel_list_entry(a.state(), a.session.wheel_column);
    save_when(a, a.mode().workshop.fit_wheel(a.session.wheel_car, wheel));
}

void wash_car(const Action& a) {
    const GarageCar* car = ridden(a.state());
    // Read before paying, because the purchase itself washes the car and the menu still needs the
    // old dirt to start from.
    const float dirt = car ? car->condition.dirt : 0.0f;
    if (!pay_for(a, "car wash", [&] { return a.mode().workshop.wash(); })) {
        return;
    }
    MenuState& menus = menu_state();
    menus.wash_on = true;
    menus.wash_start = menus.tick_frame;
    menus.wash_dirt = dirt;
    menus.wash_sound_done = false;
    ++menus.wash_spin.wash;
    menus.wash_spin.released = 0;
    menus.input_lock_wanted = true;
}

void oil_change(const Action& a) {
    const GarageCar* car = ridden(a.state());
    // Taken before the change for the same reason as the dirt in wash_car.
    const float age = car ? game::oil_age(car->condition.oil) : 0.0f;
    if (!pay_for(a, "oil change", [&] { return a.mode().workshop.change_oil(); })) {
        return;
    }
    MenuState& menus = menu_state();
    menus.oil_on = true;
    menus.oil_start = menus.tick_frame;
    menus.oil_age = age;
    menus.oil_sounds = 0;
    menus.input_lock_wanted = true;
}

// Sets the code and the flag together, so that a championship's flag cannot stay behind with the
// next single race or with a cleared code.
void set_race_code(const Action& a, std::string code, bool championship) {
    a.session.event = std::move(code);
    a.session.race_champ = championship;
}

/// The championship of a race code: its last character raised by one.
std::string championship_code(std::string item) {
    // An empty string has no last character to raise and is returned as it is; "ab0" becomes
    // "ab1".
    if (!item.empty()) {
        item.back() = static_cast<char>(item.back() + 1);
    }
    return item;
}

std::string info_code(const std::string& item) {
    // Cuts the last five characters without looking at what they are: "abc_info" gives "abc".
    // Items of five or fewer stay whole, so the cut never leaves an empty code.
    return item.size() < 6 ? item : item.substr(0, item.size() - 5);
}

void sort_garage(const Action& a) {
    // Drops the "sort_" that run_action has already checked for; a shorter action would make
    // substr throw. An unknown key keeps the present order, but the list still goes back to its
    // top.
    if (const int key = garage_sort_key(std::string_view(a.event.action).substr(5)); key >= 0) {
        a.session.garage_sort = key;
    }
    a.session.garage_row = 0;
    reset_list_scroll();
}

using Handler = std::function<void(const Action&)>;

// Built on the first call and kept. Names claimed by the earlier handlers, or starting with
// "sort_", never get this far, so an entry for one of them would not run.
const std::map<std::string, Handler, std::less<>>& handlers() {
    static const std::map<std::string, Handler, std::less<>> kHandlers = {
        {"set_car_code", set_car_code},
        {"clear_focus_car", [](const Action& a) { a.session.dealer_car.clear(); }},
        {"buy_car", buy_car},
        {"ride_car", ride_car},
        {"sell_car", sell_car},
        {"buy_guest_car", buy_guest_car},
        {"set_garage_car", set_garage_car},
        {"set_garage_car_trade", set_garage_car},
        {"set_focus_parts",
         [](const Action& a) { a.session.shop_goods = goods_of_item(a.event.item); }},
        {"buy_parts", [](const Action& a) { buy_parts(a, false); }},
        {"buy_fit_parts", [](const Action& a) { buy_parts(a, true); }},
        {"fit_parts", fit_parts},
        {"buy_all_tires",
         [](const Action& a) {
             pay_for(a, "bought tyres", [&] { return a.mode().workshop.buy_all_tires(); });
         }},
        {"set_focus_wheel_code",
         [](const Action& a) { a.session.focus_wheel = wheel_of_item(a.event.item); }},
        {"buy_wheel",
         [](const Action& a) {
             pay_for(a, "bought wheels",
                     [&] { return a.mode().workshop.buy_wheel(a.session.focus_wheel); });
         }},
        {"fit_wheel",
         [](const Action& a) {
             queue_timed_sound("wheel");
             save_when(a, a.mode().workshop.fit_shop_wheel(a.session.focus_wheel));
         }},
        {"change_wheel", change_wheel},
        {"wash_car", wash_car},
        {"oil_change", oil_change},
        {"set_race_code", [](const Action& a) { set_race_code(a, a.event.item, false); }},
        {"set_race_code_spot", [](const Action& a) { set_race_code(a, a.event.item, false); }},
        {"set_race_code_info",
         [](const Action& a) { set_race_code(a, info_code(a.event.item), false); }},
        {"set_race_code_champ",
         [](const Action& a) { set_race_code(a, championship_code(a.event.item), true); }},
        {"clear_race_code", [](const Action& a) { set_race_code(a, {}, false); }},
    };
    return kHandlers;
}

}  // namespace

int garage_sort_key(std::string_view key) {
    // The position is the number kept in garage_sort and handed to garage_order, so the order here
    // must match what that expects: "date" is 0, "name" is 1.
    constexpr std::string_view kKeys[] = {"date",     "name",  "maker", "color",     "price",
                                          "distance", "power", "drive", "aspiration"};
    const auto found = std::ranges::find(kKeys, key);
    return found == std::end(kKeys) ? -1 : static_cast<int>(found - std::begin(kKeys));
}

// Forgets the pages as well as the offsets, so that neither a scroll nor a drag from the old list
// applies to the new one.
void reset_list_scroll() {
    MenuState& menus = menu_state();
    menus.list_scroll_page.clear();
    menus.list_scroll = 0;
    menus.list_drag_page.clear();
    menus.list_drag_row = -1;
}

void run_action(ZvModeSession& session, const MenuEvent& event,
                std::vector<std::string>& messages) {
    const Action action{session, event, messages};
    // Stops at the first handler that claims the event. These come before the table because they
    // also look at the page or at several action names.
    if (type_name(action) || fit_vexlin_parts(action) || commit_sliders(action) ||
        fit_setting_part(action)) {
        return;
    }
    if (event.action.starts_with("sort_")) {
        sort_garage(action);
        return;
    }
    const auto found = handlers().find(event.action);
    if (found != handlers().end()) {
        found->second(action);
    }
}

}  // namespace trov::game::zv_menu
