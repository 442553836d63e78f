#include "sample/menu/garage_pages.h"

#include <string>

#include "menu/files/career_page_names.h"
#include "menu/files/page_names.h"
#include "sample/kit/picture.h"
#include "sample/menu/career_widgets.h"
#include "sample/menu/menu_set_writer.h"
#include "sample/menu/shop_pages.h"
#include "sample/menu/theme.h"
#include "sample/menu/tune_shop_pages.h"

// The garage: its front page with the ridden car and the player's credits, the list of cars with
// its sort panel, one car's page, the wheels the player owns, the free runs, and the trade with
// another save's garage.

namespace trov::sample {
namespace {

constexpr float kItemsWidth = 232;
constexpr Box kGarageList = {48, 96, 544, 264};
constexpr Box kOffPage = {48, -200, 360, 30};
constexpr Box kScrollBar = {600, 96, 6, 264};
constexpr Box kCarView = {300, 96, 292, 200};
/// The side of a wheel's picture in the garage's wheel list, inside its tile.
constexpr float kWheelPicture = 80;
constexpr menu::Rgba kBar = {40, 52, 74};
constexpr menu::Rgba kThumb = {142, 160, 186};
/// The oil gauge's tube, at the right of the car, and the oil inside it.
constexpr Box kOilTube = {568, 112, 16, 146};
constexpr Box kOil = {571, 115, 10, 140};
/// Fresh oil is amber, old oil dark brown; the career shades between them by the oil's age.
constexpr menu::Rgba kFreshOilTop = {255, 196, 64};
constexpr menu::Rgba kFreshOilBottom = {214, 140, 24};
constexpr menu::Rgba kOldOilTop = {100, 72, 40};
constexpr menu::Rgba kOldOilBottom = {66, 46, 24};

/// The sort keys of the garage list, as the panel lists them.
constexpr std::pair<const char*, const char*> kSorts[] = {
    {"date", "Newest first"}, {"name", "Name"},   {"maker", "Maker"},
    {"color", "Colour"},      {"price", "Price"}, {"distance", "Distance"},
    {"power", "Power"},       {"drive", "Drive"}, {"aspiration", "Aspiration"}};

/// The value column's heading for each sort key, which the career shows above the list.
constexpr std::pair<const char*, const char*> kHeadings[] = {
    {"maker", "Maker"}, {"color", "Colour"}, {"price", "Price"},          {"distance", "Distance"},
    {"power", "Power"}, {"drive", "Drive"},  {"aspiration", "Aspiration"}};

/// The ridden car's oil: a column that the career fills with the oil's shade, and drains and fills
/// again while the oil is changed.
void add_oil_gauge(PageWriter& garage) {
    menu::Layer& layer = layer_of(garage.page);
    layer.elements.push_back(patch("oil_tube", kOilTube, kBar, theme::kPanelDepth));
    const TextLook caption{theme::kSmallFont, theme::kQuietText, Align::centre};
    layer.elements.push_back(
        label("oil_caption", {kOilTube.x - 16, kOilTube.y + kOilTube.h + 2, kOilTube.w + 32, 16},
              "Oil", caption, theme::kLabelDepth));
    layer.widgets.push_back(career_box("oil_change_cylinder", kOilTube, false));
    menu::Layer& hidden = layer_of(garage.page, menu::kHiddenLayer);
    hidden.elements.push_back(
        fill("clean", kOil, kFreshOilTop, kFreshOilBottom, theme::kLabelDepth));
    hidden.elements.push_back(fill("dirty", kOil, kOldOilTop, kOldOilBottom, theme::kLabelDepth));
}

/// The ridden car and the day, from `top` down, and the credits in the heading.
void add_status(menu::Layer& layer, float x, float top) {
    layer.elements.push_back(career_text("user_carname", {x, top, 292, 24}, "No car"));
    add_credits(layer);
    layer.elements.push_back(
        career_text("user_day_unit", {x + 180, top - 24, 112, 24}, "Day %d", Align::right, true));
}

void add_front(MenuSetWriter& set) {
    PageWriter garage = narrow_page(set, menu::page::kHomePage, "Garage", kItemsWidth);
    garage.link("cars", "Cars", menu::page::kGarageCars)
        .hint("Choose the car you drive, or sell one.");
    // The two services run on this page, which stays open with its focus where it was: a page
    // opened again would focus the first item that leads to it, the wash.
    garage.act("wash", "Car wash", "wash_car", {}).hint("Wash the car you drive.");
    garage.act("oil", "Oil change", "oil_change", {}).hint("Fresh oil for the car you drive.");
    garage.link("wheels", "Wheels", menu::page::kWheelShop)
        .hint("Buy wheels for the car you drive.");
    garage.link("tune", "Tune shop", kTunePartsPage).hint("Parts that make your car faster.");
    garage.link("free_run", "Free run", menu::page::kFreeRun)
        .hint("Lap a course alone, for its records.");
    garage.finish("trade", "Trade", "go_trade").hint("Buy a car from another save's garage.");
    garage.link("status", "Status", menu::page::kCareerStatus).hint("Your career in figures.");
    garage.cancel_to(menu::page::kSiteMap);
    menu::Layer& layer = layer_of(garage.page);
    add_status(layer, 300, 330);
    layer.widgets.push_back(career_box("car_render_garage", kCarView, true));
    // The two services' prices, under the car.
    const TextLook caption{theme::kSmallFont, theme::kQuietText, Align::left};
    const std::pair<const char*, const char*> prices[] = {{"price_car_wash", "Car wash"},
                                                          {"price_oil_change", "Oil change"}};
    float x = 300;
    for (const auto& [widget, title] : prices) {
        layer.elements.push_back(label(std::string(widget) + "_caption", {x, 70, 76, 20}, title,
                                       caption, theme::kLabelDepth));
        layer.elements.push_back(career_text(widget, {x + 76, 70, 54, 20}, "", Align::right, true));
        x += 162;
    }
    add_oil_gauge(garage);
}

/// A list of garage cars: the player's own, or the trade partner's.
struct CarList {
    const char* page;
    const char* title;
    const char* widget;  ///< the list's box
    const char* action;  ///< what choosing a row reports
    const char* car_page;
    const char* panel;  ///< the sort panel, which START opens
    const char* back;
};

constexpr CarList kOwnCars = {menu::page::kGarageCars, "Cars",
                              "menu_garage",           "set_garage_car",
                              menu::page::kGarageCar,  menu::page::kGarageCarPanel,
                              menu::page::kHomePage};
constexpr CarList kTradeCars = {menu::page::kGarageTrade, "Trade",
                                "menu_garage_trade",      "set_garage_car_trade",
                                menu::page::kTradeCar,    menu::page::kGarageTradePanel,
                                menu::page::kHomePage};

void add_list(MenuSetWriter& set, const CarList& list) {
    PageWriter cars = set.page(list.page, list.title);
    cars.act("car", "This car", list.action, list.car_page);
    cars.hint("START (the P key): sort the list");
    // The item is the rows' template only: the career draws every row, so the item itself lies
    // off the page.
    cars.page.items[0] = theme::button(cars.layout, "car", kOffPage, "This car");
    cars.cancel_to(list.back);
    menu::Layer& layer = layer_of(cars.page);
    layer.widgets.push_back(career_box(list.widget, kGarageList, false));
    Element bar = patch("scroll_bar", kScrollBar, kBar, theme::kLabelDepth);
    bar.type |= menu::Element::kDrawnWidget;
    layer.widgets.push_back(bar);
    menu::Layer& hidden = layer_of(cars.page, "hidden");
    hidden.elements.push_back(patch("pinch", {0, 0, 6, 20}, kThumb, theme::kLabelDepth));
    hidden.elements.push_back(patch("mark", {0, 0, 10, 10}, theme::kAccent, theme::kItemDepth));
    const TextLook info{theme::kBodyFont, theme::kQuietText, Align::right};
    hidden.elements.push_back(label("info", {430, 0, 150, 30}, "", info, theme::kItemDepth));
    const TextLook focused{theme::kBodyFont, theme::kAccent, Align::right};
    hidden.elements.push_back(label("info_a", {430, 0, 150, 30}, "", focused, theme::kItemDepth));
    const TextLook heading{theme::kSmallFont, theme::kQuietText, Align::right};
    for (const auto& [name, text] : kHeadings) {
        hidden.elements.push_back(
            label(name, {430, 362, 150, 16}, text, heading, theme::kLabelDepth));
    }
    PageWriter panel = set.dialog(list.panel, "Sort the cars by", 9);
    for (const auto& [key, caption] : kSorts) {
        panel.back(std::string("sort_") + key, caption, std::string("sort_") + key);
    }
}

/// The garage car in view: its picture, its name and its colour.
void add_car_view(menu::Layer& layer) {
    layer.widgets.push_back(career_box("car_render_garage", kCarView, true));
    layer.elements.push_back(career_text("focused_carname", {300, 330, 292, 24}, ""));
    layer.elements.push_back(
        career_text("car_color_name", {300, 306, 292, 20}, "", Align::left, true));
}

void add_car(MenuSetWriter& set) {
    PageWriter car = narrow_page(set, menu::page::kGarageCar, "Your car", kItemsWidth);
    car.back("ride", "Drive it", "ride_car");
    car.link("wheel", "Change wheels", menu::page::kGarageWheels);
    car.popup("sell", "Sell it", menu::page::kSellCarSure);
    car.back("keep", "Back");
    car.cancel_to(menu::page::kGarageCars);
    menu::Layer& layer = layer_of(car.page);
    add_car_view(layer);
    layer.elements.push_back(career_text("spec_max_power", {48, 150, 232, 20}, ""));
    layer.elements.push_back(
        career_text("car_kilometrage", {48, 128, 232, 20}, "", Align::left, true));
    const TextLook caption{theme::kBodyFont, theme::kQuietText, Align::left};
    layer.elements.push_back(
        label("price_caption", {48, 106, 100, 20}, "Sells for", caption, theme::kLabelDepth));
    layer.elements.push_back(career_text("car_sell_price", {148, 106, 132, 20}, "", Align::right));
    add_credits(layer);
    set.dialog(menu::page::kSellCarSure, "Sell this car?", 2)
        .act("yes", "Sell", "sell_car", menu::page::kGarageCars)
        .back("no", "Keep it");
}

void add_wheels(MenuSetWriter& set) {
    PageWriter wheels = set.page(menu::page::kGarageWheels, "Wheels");
    wheels.act("wheel", "Wheel", "change_wheel", menu::page::kGarageCar);
    wheels.cancel_to(menu::page::kGarageCar);
    wheels.page.items[0] = theme::button(wheels.layout, "wheel", {48, 180, 96, 96}, "");
    menu::Layer& layer = layer_of(wheels.page);
    layer.widgets.push_back(career_box("menu_wheel", {48, 170, 544, 116}, false));
    menu::Layer& hidden = layer_of(wheels.page, "hidden");
    // Light, so that it shows on the focused entry's amber too.
    hidden.elements.push_back(patch("mark", {0, 0, 10, 10}, theme::kText, theme::kItemDepth));
    // Pictures, so that the wheels of mods can show theirs in copies of the stock one.
    const Box tile = {0, 0, kWheelPicture, kWheelPicture};
    hidden.elements.push_back(
        wheels.layout.picture("default_wheel", tile, rim_picture(6), theme::kItemDepth));
    for (const auto& [wheel, spokes] : {std::pair{"classic5", 5}, std::pair{"turbine10", 10}}) {
        hidden.elements.push_back(
            wheels.layout.picture(wheel, tile, rim_picture(spokes), theme::kItemDepth));
    }
}

/// The trade partner's car, with what it costs to buy a copy of it.
void add_trade_car(MenuSetWriter& set) {
    PageWriter car = narrow_page(set, menu::page::kTradeCar, "Their car", kItemsWidth);
    car.popup("buy", "Buy a copy", menu::page::kBuyCopySure);
    car.back("keep", "Back");
    car.cancel_to(menu::page::kGarageTrade);
    menu::Layer& layer = layer_of(car.page);
    add_car_view(layer);
    const TextLook caption{theme::kBodyFont, theme::kQuietText, Align::left};
    layer.elements.push_back(
        label("price_caption", {48, 172, 100, 22}, "Price", caption, theme::kLabelDepth));
    layer.elements.push_back(career_text("car_buy_price", {148, 172, 132, 22}, "", Align::right));
    layer.elements.push_back(career_text("spec_max_power", {48, 150, 232, 20}, ""));
    layer.elements.push_back(
        career_text("car_kilometrage", {48, 128, 232, 20}, "", Align::left, true));
    layer.elements.push_back(
        label("money_caption", {48, 96, 100, 22}, "Your credits", caption, theme::kLabelDepth));
    layer.elements.push_back(career_text("user_money", {148, 96, 132, 22}, "", Align::right));
    set.dialog(menu::page::kBuyCopySure, "Buy a copy of this car?", 2)
        .act("yes", "Buy", "buy_guest_car", menu::page::kGarageTrade)
        .back("no", "Cancel");
}

/// A lap alone on one of the courses, from the garage; its time goes into the course's records.
void add_free_run(MenuSetWriter& set) {
    PageWriter page = narrow_page(set, menu::page::kFreeRun, "Free run", kItemsWidth);
    // A free run's item is named after its course.
    page.finish("crestpark", "Crest Park", "go_free_run").hint("A fast park circuit over a hill.");
    page.finish("harbour", "Harbour Lights", "go_free_run")
        .hint("A night street course by the water.");
    page.finish("islanddirt", "Island Trail", "go_free_run")
        .hint("A dirt course: dirt tyres only.");
    page.cancel_to(menu::page::kHomePage);
    // The ridden car runs, which the status names.
    add_status(layer_of(page.page), 300, 330);
}

/// The career's figures, each with its caption.
constexpr std::pair<const char*, const char*> kStatus[] = {{"status_ttl_races", "Races"},
                                                           {"status_ttl_wins", "Wins"},
                                                           {"status_avg_win", "Win rate"},
                                                           {"status_ttl_milage", "Distance"},
                                                           {"status_prize_money", "Prize money"},
                                                           {"status_no_trophy", "Trophies"},
                                                           {"status_no_cars", "Cars"},
                                                           {"status_ttl_car_price", "Garage value"},
                                                           {"status_ave_prize_car", "Prize cars"},
                                                           {"status_no_lc_g", "Gold medals"},
                                                           {"status_complete", "Complete"}};

void add_status_page(MenuSetWriter& set) {
    PageWriter status = narrow_page(set, menu::page::kCareerStatus, "Status", kItemsWidth);
    status.back("back", "Back");
    status.cancel_to(menu::page::kHomePage);
    menu::Layer& layer = layer_of(status.page);
    add_status(layer, 300, 330);
    const TextLook caption{theme::kBodyFont, theme::kQuietText, Align::left};
    float y = 266;
    for (const auto& [widget, title] : kStatus) {
        layer.elements.push_back(label(std::string(widget) + "_caption", {300, y, 150, 20}, title,
                                       caption, theme::kLabelDepth));
        layer.elements.push_back(career_text(widget, {450, y, 142, 20}, "", Align::right));
        y -= 20;
    }
    layer.widgets.push_back(career_box("license_mark", {48, 200, 100, 30}, false));
    menu::Layer& hidden = layer_of(status.page, "hidden");
    const TextLook mark{theme::kTitleFont, theme::kAccent, Align::left};
    // The licence marks in the order the career names them: B is 2, A 1, IB 4, IA 3, S 5.
    constexpr std::pair<const char*, const char*> kMarks[] = {{"lc_mark2", "Licence B"},
                                                              {"lc_mark1", "Licence A"},
                                                              {"lc_mark4", "Licence IB"},
                                                              {"lc_mark3", "Licence IA"},
                                                              {"lc_mark5", "Licence S"}};
    for (const auto& [name, text] : kMarks) {
        hidden.elements.push_back(label(name, {0, 0, 100, 30}, text, mark, theme::kItemDepth));
    }
}

}  // namespace

void add_garage_pages(MenuSetWriter& set) {
    add_status_page(set);
    add_front(set);
    add_list(set, kOwnCars);
    add_car(set);
    add_wheels(set);
    add_free_run(set);
    add_list(set, kTradeCars);
    add_trade_car(set);
}

}  // namespace trov::sample
