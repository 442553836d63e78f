/*
 * Answers a widget by its name with the text it shows. The public functions return no value for a
 * widget that is not theirs, which lets a caller try the next one, and an empty string for one
 * that is theirs but has nothing to show. Depending on the page and the widget, the car in
 * question is the garage car shown, the car focused at the dealer, the ridden car or a won prize
 * car. A part's effect is worked out on a copy of the ridden car.
 */
#include "game/career/zv_mode.h"
#include "game/data/zv_data.h"
#include "game/state/career_texts.h"
#include "menu/career/career_menu_state.h"
#include "menu/career/career_names.h"
#include "menu/career/pages/menu_texts.h"
#include "menu/career/texts/widget_text_parts.h"
#include "menu/career/zv_mode_session.h"
#include "menu/files/career_page_names.h"
#include "menu/files/element.h"

// The texts of the cars on the career's pages: their names, prices and colours, the shops'
// prices, and the ridden car's power before and after a part.

namespace trov::game::zv_menu {
namespace {

constexpr const char* kNotSold = "----";
// Bits of what car_flags returns: the first puts dashes in place of the buying price, the second
// in place of the selling price, so 0x03 does both.
constexpr std::uint8_t kNotSoldFlag = 0x01;
constexpr std::uint8_t kNotForSaleFlag = 0x02;

const std::string& focused_car(const TextAsk& ask) {
    return ask.session.dealer_car;
}

/// The car a prize-car page presents: the one the player won, whatever the roulette turned past.
const Show* presented_prize_car(const TextAsk& ask) {
    const std::optional<Show>& show = menu_state().show;
    if (ask.page != menu::page::kCarGet || !show || show->page != menu::page::kCarGet) {
        return nullptr;
    }
    return &*show;
}

std::string colour_name(const ZvData& data, const std::string& code, std::int32_t paint) {
    return data.color_name(static_cast<std::uint32_t>(data.color_id(code, paint)));
}

// The car comes from the widget's element name, cut at its last "_price": "abc_price" asks for
// "abc". A dealer entry of that name then supplies its label as the car's code, and a code without
// car data gives an empty text.
Text dealer_price_text(const TextAsk& ask) {
    std::string key = ask.element.name;
    if (const std::size_t at = key.rfind("_price"); at != std::string::npos) {
        key.resize(at);
    }
    if (const DealerCar* dealer = ask.data.catalog.dealer_car(key)) {
        key = dealer->label;
    }
    if (!ask.data.car(key)) {
        return std::string();
    }
    if (ask.mode.dealer.car_flags(key) & kNotSoldFlag) {
        return std::string(kNotSold);
    }
    return cr_pre(ask.mode.dealer.car_price(key));
}

// On a garage car page the price is shown even for a car flagged as not sold; only the dealer's
// focused car gets the dashes.
Text buy_price_text(const TextAsk& ask) {
    if (ask.garage_car_page()) {
        return cr_num(ask.mode.dealer.car_price(ask.shown->code));
    }
    const std::string& car = focused_car(ask);
    if (car.empty()) {
        return std::string();
    }
    if (ask.mode.dealer.car_flags(car) & kNotSoldFlag) {
        return std::string(kNotSold);
    }
    return " " + cr_num(ask.mode.dealer.car_price(car));
}

Text sell_price_text(const TextAsk& ask) {
    if (!ask.shown) {
        return std::string();
    }
    if (ask.mode.dealer.car_flags(ask.shown->code) & kNotForSaleFlag) {
        return std::string(kNotSold);
    }
    const std::string price = cr_num(ask.mode.dealer.sell_price(*ask.shown));
    return ask.page.starts_with(menu::page::kGarageCar) ? price : " " + price;
}

// Wheels, car wash and oil change have fixed prices in the career data and need no ridden car.
// Everything else must map to a goods number, where a negative one means there is none, and needs
// a ridden car to be priced.
Text shop_price_text(const TextAsk& ask, std::string_view item) {
    if (item == "wheel") {
        return " " + cr_num(ask.data.wheel_price);
    }
    if (item == "car_wash") {
        return " " + cr_num(ask.data.car_wash_price);
    }
    if (item == "oil_change") {
        return " " + cr_num(ask.data.oil_change_price);
    }
    const std::int32_t goods = goods_of_item(item);
    if (goods < 0 || !ask.ride) {
        return std::string(kNotSold);
    }
    // Ownership is tested before the offer, so an owned part reads "Purchased" whatever its offer.
    if (ask.mode.workshop.owns(goods)) {
        return std::string("Purchased");
    }
    const std::optional<PartOffer> offer = ask.mode.workshop.part_offer(goods);
    return offer ? cr_num(offer->price) : std::string(kNotSold);
}

// The caller must have checked that there is a ridden car, as power_text does. A page listed in
// focus_parts names its own part, which overrides the one chosen in the shop.
Text power_after_text(const TextAsk& ask) {
    std::int32_t goods = ask.session.shop_goods;
    const auto item = ask.data.catalog.focus_parts.find(ask.page);
    if (item != ask.data.catalog.focus_parts.end()) {
        goods = goods_of_item(item->second);
    }
    // The part is fitted to a copy, so showing the result leaves the ridden car as it is.
    GarageCar copy = *ask.ride;
    if (goods >= 0 && ask.mode.workshop.fit(copy, goods)) {
        return ask.mode.dealer.power_text(ask.mode.dealer.power_ps(copy), " ");
    }
    return std::string(kNotSold);
}

}  // namespace

Text car_name_text(const TextAsk& ask) {
    if (ask.widget == "user_carname" || ask.widget == "user_carname_full") {
        return ask.ride ? car_name(ask.mode, ask.ride->code) : std::string();
    }
    if (ask.widget == "focused_carname") {
        if (const Show* prize = presented_prize_car(ask)) {
            return car_name(ask.mode, prize->car_label);
        }
        if (ask.garage_car_page()) {
            return car_name(ask.mode, ask.shown->code);
        }
        const std::string& car = focused_car(ask);
        return car.empty() ? std::string() : car_name(ask.mode, car);
    }
    return std::nullopt;
}

Text price_text(const TextAsk& ask) {
    if (ask.widget == "goods_car_price") {
        return dealer_price_text(ask);
    }
    if (ask.widget == "car_buy_price") {
        return buy_price_text(ask);
    }
    if (ask.widget == "car_sell_price") {
        return sell_price_text(ask);
    }
    if (ask.widget.starts_with("price_")) {
        return shop_price_text(ask, ask.widget.substr(6));
    }
    return std::nullopt;
}

Text power_text(const TextAsk& ask) {
    const bool power_widget = ask.widget == "car_previous_torque" ||
                              ask.widget == "car_current_torque" || ask.widget == "disp_ps_befor" ||
                              ask.widget == "disp_ps_after";
    // This test comes first because power_after_text reads the ridden car unchecked.
    if (power_widget && !ask.ride) {
        return std::string();
    }
    if (ask.widget == "car_previous_torque") {
        return ask.mode.dealer.power_text(ask.session.power_before, " ");
    }
    if (ask.widget == "car_current_torque" || ask.widget == "disp_ps_befor") {
        return ask.mode.dealer.power_text(ask.mode.garage.ride_power_ps(), " ");
    }
    if (ask.widget == "disp_ps_after") {
        return power_after_text(ask);
    }
    if (ask.widget == "focused_partsname") {
        return std::string();
    }
    return std::nullopt;
}

// A garage car shows its own paint, a dealer car the paint now picked in the session.
Text colour_text(const TextAsk& ask) {
    if (ask.widget != "color_name_box" && ask.widget != "car_color_name") {
        return std::nullopt;
    }
    if (ask.garage_car_page()) {
        return colour_name(ask.data, ask.shown->code, ask.shown->color);
    }
    const std::string& car = focused_car(ask);
    if (car.empty()) {
        return std::string();
    }
    return " " + colour_name(ask.data, car, ask.session.dealer_paint);
}

}  // namespace trov::game::zv_menu
