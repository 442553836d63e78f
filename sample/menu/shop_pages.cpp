/*
 * Builds the pages on which the career sells cars and wheels, and paints the rim that stands for a
 * wheel. `add_shop_pages` first goes through the makers for the car pages, then adds the wheel
 * shop with its brand page and its purchase dialog. In a PageWriter, `flow` holds what the items
 * do and `page` holds the elements that show them, so a change to an item may need both. Some
 * helpers reach an item as the last one or by its index, which makes the order of the calls
 * matter.
 */
#include "sample/menu/shop_pages.h"

#include <cmath>
#include <string>

#include "core/maths/numeric.h"
#include "menu/files/career_page_names.h"
#include "sample/cars/catalogue.h"
#include "sample/kit/picture.h"
#include "sample/menu/career_widgets.h"
#include "sample/menu/dealer_art.h"
#include "sample/menu/menu_set_writer.h"
#include "sample/menu/theme.h"

namespace trov::sample {
namespace {

constexpr float kItemsWidth = 232;
constexpr float kButtonGap = 8;
// The view ends at x 592, as the wheel row does (48 + 544), and at y 296, just under the paint's
// name at 306; y grows upwards.
constexpr Box kCarView = {300, 96, 292, 200};
constexpr float kWheelTile = 96;
constexpr float kWheelStep = 100;
constexpr Box kWheelRow = {48, 180, 544, 136};
constexpr Box kBrandLogo = {440, 250, 120, 120};
constexpr Box kBrandAbout = {300, 96, 292, 24};
constexpr const char* kTrovaleWheels = "at/ws/ws_trovale";  ///< The one brand's page.

/// The sample's wheels: their names and their spokes.
constexpr std::pair<const char*, int> kWheels[] = {{"classic5", 5}, {"turbine10", 10}};

/// Up and down choose the car's paint on its page, so its two buttons stand side by side and
/// left and right move between them.
void place_buttons_in_a_row(PageWriter& page) {
    // Needs the buy and back items to be the page's first two already, in that order. The box is
    // copied because the next statement replaces the element it came from. Only the elements are
    // rebuilt here, so they repeat the names that the flow's items have.
    const Box first = page.page.items[0].box();
    // Both buttons and the gap fill the old width: 232 gives (232 - 8) / 2 = 112 each, with the
    // second starting 120 further right.
    const float width = (first.w - kButtonGap) / 2;
    page.page.items[0] =
        theme::button(page.layout, "buy", {first.x, first.y, width, first.h}, "Buy");
    page.page.items[1] = theme::button(
        page.layout, "back", {first.x + width + kButtonGap, first.y, width, first.h}, "Back");
    page.flow.flags |= menu::MblPage::kRow;
}

/// A row of the car's figures: what it is, and the career's figure at its right.
void add_car_figure(menu::Layer& layer, const std::string& widget, std::string caption, float y) {
    const TextLook look{theme::kBodyFont, theme::kQuietText, Align::left};
    layer.elements.push_back(
        label(widget + "_caption", {48, y, 100, 22}, std::move(caption), look, theme::kLabelDepth));
    // Clear of the mark that the career sets left of the chosen paint.
    layer.elements.push_back(career_text(widget, {148, y, 100, 22}, "", Align::right));
}

// The dealer's page name serves twice: with "_car" added it names this page, and unchanged it is
// where cancelling leads.
void add_car_page(MenuSetWriter& set, const std::string& dealer, const Maker& maker) {
    PageWriter page = narrow_page(set, dealer + "_car", maker.name, kItemsWidth);
    page.popup("buy", "Buy", menu::page::kBuyCarSure);
    page.back("back", "Back", "clear_focus_car");
    place_buttons_in_a_row(page);
    page.cancel_to(dealer);
    menu::Layer& layer = layer_of(page.page);
    layer.widgets.push_back(career_box("car_render_buy", kCarView, true));
    layer.widgets.push_back(career_box("car_color_box", {270, 96, 20, 14}, false));
    layer.elements.push_back(career_text("focused_carname", {300, 330, 212, 24}, ""));
    layer.elements.push_back(
        career_text("color_name_box", {300, 306, 292, 20}, "", Align::left, true));
    // The price heads the column, since y counts from the bottom. The other rows are 22 apart,
    // exactly a row's height, and the price stands 4 further off.
    add_car_figure(layer, "car_buy_price", "Price  Cr.", 180);
    add_car_figure(layer, "spec_max_power", "Power", 154);
    add_car_figure(layer, "spec_weight", "Weight", 132);
    add_car_figure(layer, "spec_drive_type", "Drive", 110);
    add_car_figure(layer, "spec_displacement", "Engine (cc)", 88);
    add_credits(layer);
    add_car_logos(page, maker);
}

void add_car_pages(MenuSetWriter& set) {
    for (const Maker& maker : sample_makers()) {
        // A maker with an empty country is passed over and gets no car page.
        if (!maker.country.empty()) {
            add_car_page(set, dealer_page(maker), maker);
        }
    }
}

void add_brand_page(MenuSetWriter& set) {
    PageWriter brand = set.page(kTrovaleWheels, "Trovale Wheels");
    // Each pass adds one item, then reaches it as the flow's last and as element `i`. The two
    // agree only while the page starts without items of its own.
    for (std::size_t i = 0; i < std::size(kWheels); ++i) {
        const std::string item = std::string(kWheels[i].first) + "_link";
        brand.popup(item, "", menu::page::kBuyWheelsSure);
        brand.flow.items.back().action = "set_focus_wheel_code";
        // The career draws the tiles along the row; the items themselves lie off the page.
        const Box off_page = {kWheelRow.x + static_cast<float>(i) * kWheelStep, -200, kWheelTile,
                              kWheelTile};
        // The boxes start at x 48 and 148, so the items keep the tiles' order from left to right;
        // they reach from y -200 to -104.
        brand.page.items[i] = theme::button(brand.layout, item, off_page, "");
    }
    brand.flow.flags |= menu::MblPage::kRow;
    brand.cancel_to(menu::page::kWheelShop);
    menu::Layer& layer = layer_of(brand.page);
    // A brand page names its maker here, so that copies of it can name theirs.
    for (Element& element : layer.elements) {
        if (element.name == "title") {
            element.name = "maker_name";
        }
    }
    layer.widgets.push_back(career_box("menu_wheel_shop", kWheelRow, false));
    layer.widgets.push_back(career_box("car_render_wheel_shop", {160, 64, 320, 112}, true));
    layer.elements.push_back(career_text("price_wheel", {48, 330, 300, 24}, ""));
    add_credits(layer);
    menu::Layer& hidden = layer_of(brand.page, "hidden");
    // A picture bears the bare wheel name, "classic5" beside the item "classic5_link", so one
    // entry in `kWheels` brings both.
    for (const auto& [wheel, spokes] : kWheels) {
        hidden.elements.push_back(brand.layout.picture(wheel, {0, 0, kWheelTile, kWheelTile},
                                                       rim_picture(spokes), theme::kItemDepth));
    }
    const TextLook sold{theme::kTitleFont, theme::kAccent, Align::centre};
    hidden.elements.push_back(
        label("sold_out", {0, 0, kWheelTile, kWheelTile}, "OWNED", sold, theme::kItemDepth));
}

/// What the shop shows while a brand has the focus: its logo, and a line about it.
void add_brand_layers(PageWriter& shop, const std::string& brand, const std::string& about) {
    // Takes the item added last, so the call must follow the brand's link before another item is
    // added. "trovale" gives the layers "m_trovale" and "s_trovale", and the item stores the same
    // names.
    menu::MblItem& item = shop.flow.items.back();
    item.slide_layer = "m_" + brand;
    item.focus_layer = "s_" + brand;
    layer_of(shop.page, item.slide_layer)
        .elements.push_back(
            shop.layout.picture("logo", kBrandLogo, rim_picture(6), theme::kLabelDepth));
    layer_of(shop.page, item.focus_layer)
        .elements.push_back(label("about", kBrandAbout, about, {theme::kBodyFont, theme::kText},
                                  theme::kLabelDepth));
}

void add_wheel_shop(MenuSetWriter& set) {
    PageWriter shop = narrow_page(set, menu::page::kWheelShop, "Wheel shop", kItemsWidth);
    shop.link("trovale", "Trovale Wheels", kTrovaleWheels);
    add_brand_layers(shop, "trovale", "Light alloys for every car on the disc.");
    shop.cancel_to(menu::page::kHomePage);
    add_brand_page(set);
    // The 2 matches the two entries chained below, of which only "yes" carries the purchase
    // action.
    set.dialog(menu::page::kBuyWheelsSure, "Buy these wheels?", 2)
        .back("yes", "Buy", "buy_wheel")
        .back("no", "Cancel");
}

}  // namespace

Picture rim_picture(int spokes) {
    return Picture::paint(64, 64, [spokes](Vec2 uv) {
        // Puts the middle at the origin with half the width as 1, so `r` reaches about 1.41 in the
        // corners, which stay transparent.
        const Vec2 d = (uv - Vec2{0.5f, 0.5f}) * 2.0f;
        const float r = length(d);
        if (r > 0.98f) {
            return pack_rgba(0, 0, 0, 0);
        }
        if (r > 0.78f) {
            return rgb(0x1A1C20);
        }
        // The direction counted in spokes: with 5, a spoke's centre falls on each whole number, 72
        // degrees apart, and at 36 degrees the value is 0.5, the middle of a gap. A whole number
        // of spokes also lets both ends of the atan2 range meet without a seam.
        const float angle = std::atan2(d.y, d.x) * static_cast<float>(spokes) / (2 * kPi);
        const float spoke = std::abs(angle - std::round(angle));
        // The outer ring, the hub, and 0.12 to either side of a spoke's centre: about 17 of every
        // 72 degrees with 5 spokes.
        const bool metal = r > 0.68f || r < 0.18f || spoke < 0.12f;
        return metal ? rgb(0xC8CCD4) : rgb(0x30343C);
    });
}

void add_shop_pages(MenuSetWriter& set) {
    add_car_pages(set);
    add_wheel_shop(set);
}

}  // namespace trov::sample
