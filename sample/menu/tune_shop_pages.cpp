#include "sample/menu/tune_shop_pages.h"

#include <string>

#include "sample/menu/career_widgets.h"
#include "sample/menu/menu_set_writer.h"
#include "sample/menu/theme.h"

namespace trov::sample {
namespace {

constexpr float kItemsWidth = 232;
constexpr float kRowTop = 330;
constexpr float kRowPitch = 38;

/// The parts on sale: the shop's item names, which name the goods, and their captions.
constexpr std::pair<const char*, const char*> kParts[] = {{"muf_sports", "Sports muffler"},
                                                          {"cpu_on", "Engine computer"},
                                                          {"sus_sports", "Sports suspension"},
                                                          {"tir_sports", "Sports tyres"},
                                                          {"tir_hard", "Racing tyres"}};

void add_parts_page(MenuSetWriter& set) {
    PageWriter page = narrow_page(set, "ts/ts_parts", "Tune shop", kItemsWidth);
    menu::Layer& layer = layer_of(page.page);
    float y = kRowTop;
    for (const auto& [item, caption] : kParts) {
        page.popup(item, caption, "ts/ts_buy_sure");
        page.flow.items.back().action = "set_focus_parts";
        layer.elements.push_back(
            career_text(std::string("price_") + item, {290, y, 130, 30}, "", Align::right));
        y -= kRowPitch;
    }
    page.back("back", "Back");
    page.cancel_to("hm/hm");
    const TextLook caption{theme::kBodyFont, theme::kQuietText, Align::left};
    layer.elements.push_back(
        label("power_now", {440, 330, 152, 22}, "Power now", caption, theme::kLabelDepth));
    layer.elements.push_back(career_text("disp_ps_befor", {440, 306, 152, 24}, ""));
    layer.elements.push_back(
        label("power_after", {440, 268, 152, 22}, "With the part", caption, theme::kLabelDepth));
    layer.elements.push_back(career_text("disp_ps_after", {440, 244, 152, 24}, ""));
    add_credits(layer);
}

void add_purchase(MenuSetWriter& set) {
    set.dialog("ts/ts_buy_sure", "Buy this part?", 3)
        .back("fit", "Buy and fit", "buy_fit_parts")
        .back("buy", "Buy", "buy_parts")
        .back("no", "Cancel");
}

}  // namespace

void add_tune_shop_pages(MenuSetWriter& set) {
    add_parts_page(set);
    add_purchase(set);
}

}  // namespace trov::sample
