#include "sample/menu/tune_shop_pages.h"

#include <string>

#include "menu/files/career_page_names.h"
#include "sample/menu/career_widgets.h"
#include "sample/menu/menu_set_writer.h"
#include "sample/menu/theme.h"

namespace trov::sample {
namespace {

constexpr float kItemsWidth = 232;
constexpr float kRowTop = 330;
constexpr float kRowPitch = 38;

TextLook caption_look() {
    return {theme::kBodyFont, theme::kQuietText, Align::left};
}

/// The parts on sale: the shop's item names, which name the goods, and their captions.
constexpr std::pair<const char*, const char*> kParts[] = {{"muf_sports", "Sports muffler"},
                                                          {"cpu_on", "Engine computer"},
                                                          {"sus_sports", "Sports suspension"},
                                                          {"tir_sports", "Sports tyres"},
                                                          {"tir_hard", "Racing tyres"}};

void add_parts_page(MenuSetWriter& set) {
    PageWriter page = narrow_page(set, kTunePartsPage, "Tune shop", kItemsWidth);
    menu::Layer& layer = layer_of(page.page);
    float y = kRowTop;
    for (const auto& [item, caption] : kParts) {
        page.popup(item, caption, part_purchase_page(item));
        page.flow.items.back().action = "set_focus_parts";
        layer.elements.push_back(
            career_text(std::string("price_") + item, {290, y, 130, 30}, "", Align::right));
        y -= kRowPitch;
    }
    page.back("back", "Back");
    page.cancel_to(menu::page::kHomePage);
    // The career gives a page's power with a part for the page's last part alone, whichever has
    // the focus: what the chosen part makes of the car shows on the purchase's card instead.
    layer.elements.push_back(
        label("power_now", {440, 330, 152, 22}, "Power now", caption_look(), theme::kLabelDepth));
    layer.elements.push_back(career_text("disp_ps_befor", {440, 306, 152, 24}, ""));
    add_credits(layer);
    stand_out_for_padded_texts(page.page);
}

/// The purchase of one part: what it costs, and what it makes of the car.
void add_purchase(MenuSetWriter& set, const std::string& item) {
    PageWriter card = set.dialog(part_purchase_page(item), "Buy this part?", 6);
    add_card_figure(card, "price", "Price (Cr.)", "price_" + item);
    add_card_figure(card, "power_now", "Power now", "disp_ps_befor");
    add_card_figure(card, "power_after", "With the part", "disp_ps_after");
    card.back("fit", "Buy and fit", "buy_fit_parts")
        .back("buy", "Buy", "buy_parts")
        .back("no", "Cancel");
    stand_out_for_padded_texts(card.page);
}

}  // namespace

std::string part_purchase_page(const std::string& item) {
    // The career checks a part before it opens a page of this name, and tyres all at once before
    // "ts/ts_buy_sure_all".
    return std::string(menu::page::kBuyPartSure) + "_" + item;
}

void add_tune_shop_pages(MenuSetWriter& set) {
    add_parts_page(set);
    for (const auto& [item, caption] : kParts) {
        add_purchase(set, item);
    }
    // A dirt race's page sells the tyres it asks for.
    add_purchase(set, "tir_dirt");
}

}  // namespace trov::sample
