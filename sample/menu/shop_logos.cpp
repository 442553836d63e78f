/*
 * Fills the tune shop's page with a badge for each sample maker, named after it and stacked in the
 * makers' order.
 */
#include "sample/menu/shop_logos.h"

#include "menu/files/career_page_names.h"
#include "sample/cars/catalogue.h"
#include "sample/menu/arcade_pictures.h"
#include "sample/menu/career_widgets.h"
#include "sample/menu/menu_set_writer.h"
#include "sample/menu/theme.h"

namespace trov::sample {
namespace {

constexpr std::uint32_t kLogoColours[] = {0x2A6FB0, 0xB02A2A, 0x2AA060, 0xB08A2A};

}  // namespace

void add_shop_logo_page(MenuSetWriter& set) {
    PageWriter shop = set.page(menu::page::kTuneShop, "Tune shop");
    menu::Layer& layer = layer_of(shop.page);
    // Under the heading's rule, one below another.
    float top = 250;
    std::size_t colour = 0;
    for (const Maker& maker : sample_makers()) {
        // Colours repeat after four: a fifth maker has index 4, and 4 % 4 is the first again.
        const Picture logo =
            arcade_art::badge(rgb(kLogoColours[colour++ % std::size(kLogoColours)]), 150, 50);
        layer.elements.push_back(
            shop.layout.picture(maker.name, {170, top, 300, 100}, logo, theme::kLabelDepth));
        // Leaves gaps of 10: logos stand at 250, 140 and 30, and a fourth would start at -80.
        top -= 110;
    }
    stand_out_for_padded_texts(shop.page);
}

}  // namespace trov::sample
