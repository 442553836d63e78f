#include "sample/menu/career_menu_pages.h"

#include <string>
#include <string_view>

#include "menu/files/page_names.h"
#include "sample/menu/career_widgets.h"
#include "sample/menu/garage_pages.h"
#include "sample/menu/menu_set_writer.h"
#include "sample/menu/shop_pages.h"
#include "sample/menu/theme.h"
#include "sample/menu/tune_shop_pages.h"

namespace trov::sample {
namespace {

struct Refusal {
    const char* page;
    const char* title;
};

/// Every popup the career opens in place of an item it refuses.
constexpr Refusal kRefusals[] = {
    {"00cmn/not_for_buy", "This car is not for sale."},
    {"00cmn/no_money", "You do not have enough credits."},
    {"00cmn/max_car", "Your garage is full."},
    {"00cmn/not_for_sell", "This car cannot be sold."},
    {"00cmn/ride_car", "Choose a car to drive first."},
    {"00cmn/not_for_change_wheel", "This car's wheels cannot be changed."},
    {"ts/already_you_have", "You already have this part."},
    {"00cmn/already_you_have", "You already have these wheels."},
    {"ts/already_you_have_all_tires", "You already have every tyre."},
    {"ts/not_exist", "There is no such part for this car."},
    {"hm/need_dirt_tire", "This course needs dirt tyres."},
    {"lc/no_license", "You need the licence before."},
    {"lc/no_last_exam", "Pass the earlier tests first."},
    {"00cmn/license_violation", "You need a higher licence."},
    {"00cmn/regulation_violation", "Your car is not admitted."},
    {"not_to_change", "The event would not admit the car."},
    {"dirt_tire_only", "Only dirt tyres here."},
    {"your_car_is_CVT", "Your car's gearbox has no gears to set."},
};

constexpr const char* kLicenceIds[] = {"b", "a", "ib", "ia", "s", "d"};

void add_refusals(MenuSetWriter& set) {
    for (const Refusal& refusal : kRefusals) {
        PageWriter dialog = set.dialog(refusal.page, refusal.title, 1);
        dialog.back("ok", "OK");
        if (std::string_view(refusal.page).starts_with(menu::page::kTuneShops)) {
            stand_out_for_padded_texts(dialog.page);
        }
    }
    for (const char* id : kLicenceIds) {
        set.dialog(std::string("lc/no_license_") + id, "You need the licence before.", 1)
            .back("ok", "OK");
    }
}

/// The purchase: the sure question, the bought notice, and the offer to drive the new car.
void add_purchase(MenuSetWriter& set) {
    // The card hides the car page's price, so it states the price of the car it buys.
    PageWriter sure = set.dialog("00cmn/cd_buy_sure", "Buy this car?", 4);
    add_card_figure(sure, "car", "Car", "focused_carname");
    add_card_figure(sure, "price", "Price (Cr.)", "car_buy_price");
    sure.act("yes", "Buy", "buy_car", "00cmn/cd_bought").back("no", "Cancel");
    // Buying leaves the dealer's pages, so this notice brings the backdrop of its own. After it the
    // player is back among the dealers, who leave to the map on its "Car dealers".
    PageWriter bought = set.dialog("00cmn/cd_bought", "The car is in your garage.", 1);
    bought.back("ok", "OK", "check_ride_car").cancel_to("cd/cd");
    std::vector<Element>& card = layer_of(bought.page).elements;
    card.insert(card.begin(), theme::backdrop(bought.layout));
    set.dialog("00cmn/cd_ride_sure", "Drive the new car now?", 2)
        .act("yes", "Drive it", "ride_car", "cd/cd")
        .act("no1", "Keep my car", "ride_car", "cd/cd");
}

}  // namespace

void add_career_menu_pages(MenuSetWriter& set) {
    add_shop_pages(set);
    add_purchase(set);
    add_refusals(set);
    add_garage_pages(set);
    add_tune_shop_pages(set);
}

}  // namespace trov::sample
