#include "sample/menu/career_menu_pages.h"

#include <string>
#include <string_view>

#include "menu/files/career_page_names.h"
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
    {menu::page::kNotForSale, "This car is not for sale."},
    {menu::page::kNoMoney, "You do not have enough credits."},
    {menu::page::kGarageFull, "Your garage is full."},
    {menu::page::kNotForSelling, "This car cannot be sold."},
    {menu::page::kNoCarDriven, "Choose a car to drive first."},
    {menu::page::kWheelsFixed, "This car's wheels cannot be changed."},
    {menu::page::kPartOwned, "You already have this part."},
    {menu::page::kWheelsOwned, "You already have these wheels."},
    {menu::page::kAllTyresOwned, "You already have every tyre."},
    {menu::page::kNoSuchPart, "There is no such part for this car."},
    {menu::page::kNeedDirtTyres, "This course needs dirt tyres."},
    {menu::page::kNoLicence, "You need the licence before."},
    {menu::page::kEarlierTestsFirst, "Pass the earlier tests first."},
    {menu::page::kLicenceTooLow, "You need a higher licence."},
    {menu::page::kCarNotAdmitted, "Your car is not admitted."},
    {menu::page::kCannotChange, "The event would not admit the car."},
    {menu::page::kDirtTyresOnly, "Only dirt tyres here."},
    {menu::page::kNoGearsToSet, "Your car's gearbox has no gears to set."},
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
        set.dialog(std::string(menu::page::kNoLicenceFor) + id, "You need the licence before.", 1)
            .back("ok", "OK");
    }
}

/// The purchase: the sure question, the bought notice, and the offer to drive the new car.
void add_purchase(MenuSetWriter& set) {
    // The card hides the car page's price, so it states the price of the car it buys.
    PageWriter sure = set.dialog(menu::page::kBuyCarSure, "Buy this car?", 4);
    add_card_figure(sure, "car", "Car", "focused_carname");
    add_card_figure(sure, "price", "Price (Cr.)", "car_buy_price");
    sure.act("yes", "Buy", "buy_car", menu::page::kCarBought).back("no", "Cancel");
    // Buying leaves the dealer's pages, so this notice brings the backdrop of its own. After it the
    // player is back among the dealers, who leave to the map on its "Car dealers".
    PageWriter bought = set.dialog(menu::page::kCarBought, "The car is in your garage.", 1);
    bought.back("ok", "OK", "check_ride_car").cancel_to(menu::page::kDealerCountries);
    std::vector<Element>& card = layer_of(bought.page).elements;
    card.insert(card.begin(), theme::backdrop(bought.layout));
    set.dialog(menu::page::kDriveNewCarSure, "Drive the new car now?", 2)
        .act("yes", "Drive it", "ride_car", menu::page::kDealerCountries)
        .act("no1", "Keep my car", "ride_car", menu::page::kDealerCountries);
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
