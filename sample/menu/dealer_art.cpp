#include "sample/menu/dealer_art.h"

#include "core/text/strings.h"
#include "menu/files/career_page_names.h"
#include "sample/cars/catalogue.h"
#include "sample/menu/arcade_pictures.h"
#include "sample/menu/career_widgets.h"
#include "sample/menu/menu_set_writer.h"
#include "sample/menu/theme.h"

namespace trov::sample {
namespace {

/// Each region's field and band, and each maker's colour; invented for the sample.
struct RegionColours {
    const char* country;
    std::uint32_t field;
    std::uint32_t band;
};

constexpr RegionColours kRegions[] = {{"uk", 0x1F3F8F, 0xF0F0F0}, {"de", 0x1F7A4A, 0xF2C230}};
constexpr std::uint32_t kOtherRegion[] = {0x606060, 0xC0C0C0};
constexpr std::uint32_t kMakerColours[] = {0x2A6FB0, 0xB02A2A, 0x2AA060};

/// The flag and the badge stand in the heading, above its rule and left of the credits.
constexpr Box kFlagBox = {372, 384, 48, 32};
constexpr Box kLogoBox = {360, 240, 200, 100};
constexpr Box kMakerGround = {340, 220, 240, 140};
constexpr Box kMakerAbout = {320, 190, 272, 24};
constexpr Box kBadgeBox = {316, 384, 48, 32};
/// Right of the car's name on its page, clear of the credits in the heading.
constexpr Box kCarLogoBox = {520, 330, 72, 24};
constexpr Box kCarPicture = {320, 196, 256, 128};
/// Between the car's picture and the heading's rule.
constexpr Box kCarLogo = {320, 328, 88, 44};
constexpr Box kCarAbout = {320, 160, 272, 24};
constexpr Box kCarPrice = {320, 132, 272, 22};

Picture flag_picture(const std::string& country) {
    std::uint32_t field = kOtherRegion[0];
    std::uint32_t band = kOtherRegion[1];
    for (const RegionColours& region : kRegions) {
        if (country == region.country) {
            field = region.field;
            band = region.band;
        }
    }
    Picture flag(48, 32, rgb(field));
    flag.fill_rect(0, 12, 48, 8, rgb(band));
    flag.fill_rect(14, 0, 6, 32, rgb(band));
    return flag;
}

Picture logo_picture(const Maker& maker) {
    const std::uint32_t colour = kMakerColours[(maker.number - 1) % std::size(kMakerColours)];
    Picture logo = arcade_art::badge(rgb(colour), 128, 64);
    logo.draw_ring({64, 32}, 20, 4, rgb(0xF4F4F4));
    logo.draw_disc({64, 32}, 8, rgb(0xF4F4F4));
    return logo;
}

/// A car's card on its dealer's page: the maker's colour with a lighter band, and a wheel at
/// each end of it.
Picture car_card(const Maker& maker) {
    const std::uint32_t colour = kMakerColours[(maker.number - 1) % std::size(kMakerColours)];
    Picture card(128, 64, rgb(0x202630));
    card.fill_rect(8, 20, 112, 24, rgb(colour));
    card.fill_rect(8, 28, 112, 6, rgb(0xF4F4F4));
    card.draw_disc({32, 46}, 9, rgb(0x101010));
    card.draw_disc({96, 46}, 9, rgb(0x101010));
    return card;
}

/// A round badge on a square ground: white on blue where it is British, grey on grey elsewhere.
Picture badge_picture(std::uint32_t ground, std::uint32_t mark) {
    Picture badge(48, 32, rgb(ground));
    badge.draw_ring({24, 16}, 11, 3, rgb(mark));
    badge.fill_rect(18, 14, 12, 4, rgb(mark));
    return badge;
}

/// A car's logo: its model's name lettered on its maker's colour, within a lighter rim.
Picture car_logo_ground(const Maker& maker) {
    const std::uint32_t colour = kMakerColours[(maker.number - 1) % std::size(kMakerColours)];
    Picture logo(72, 24, rgb(0xF4F4F4));
    logo.fill_rect(1, 1, 70, 22, rgb(colour));
    return logo;
}

/// The model's name, after its maker's: "Wren" of "Arden Wren".
std::string model_name(const CarDescription& car) {
    const std::size_t space = car.name.find(' ');
    return space == std::string::npos ? car.name : car.name.substr(space + 1);
}

}  // namespace

std::string region_page(const Maker& maker) {
    // Named as the disc names its region pages, which mods add their makers to.
    return maker.country == "uk" ? menu::page::kEnglishDealers : "cd/cd_ger";
}

std::string dealer_page(const Maker& maker) {
    return region_page(maker) + "_" + to_lower(maker.name);
}

void add_region_flag(PageWriter& region, const Maker& maker) {
    layer_of(region.page)
        .elements.push_back(region.layout.picture("flag", kFlagBox, flag_picture(maker.country),
                                                  theme::kLabelDepth));
}

void add_maker_layers(PageWriter& region, const Maker& maker) {
    menu::MblItem& item = region.flow.items.back();
    item.slide_layer = "m_" + item.name;
    item.focus_layer = "s_" + item.name;
    const std::uint32_t colour = kMakerColours[(maker.number - 1) % std::size(kMakerColours)];
    Picture ground(64, 32, rgb(colour, 96));
    ground.fill_rect(0, 12, 64, 8, rgb(0xF4F4F4, 48));
    layer_of(region.page, item.slide_layer)
        .elements.push_back(
            region.layout.picture("ground", kMakerGround, ground, theme::kBackdropDepth));
    menu::Layer& about = layer_of(region.page, item.focus_layer);
    about.elements.push_back(
        region.layout.picture("logo", kLogoBox, logo_picture(maker), theme::kLabelDepth));
    about.elements.push_back(label("about", kMakerAbout, maker.name + ", at its own dealer",
                                   {theme::kBodyFont, theme::kText}, theme::kLabelDepth));
}

void add_british_badge(PageWriter& region) {
    region.page.items.push_back(region.layout.picture(
        "vauxhall", kBadgeBox, badge_picture(0x707070, 0xB0B0B0), theme::kLabelDepth));
    region.layout.local_picture(text::Language::BR, region.page.name, "vauxhall",
                                badge_picture(0x1F3F8F, 0xF4F4F4));
}

void add_car_logos(PageWriter& car_page, const Maker& maker) {
    layer_of(car_page.page).widgets.push_back(career_box("car_logo", kCarLogoBox, false));
    menu::Layer& hidden = layer_of(car_page.page, "hidden");
    for (const CarDescription& car : sample_cars()) {
        if (car.maker == maker.number) {
            Element logo = car_page.layout.picture(car.label, kCarLogoBox, car_logo_ground(maker),
                                                   theme::kLabelDepth);
            hidden.elements.push_back(with_text(std::move(logo), model_name(car),
                                                {theme::kSmallFont, theme::kText, Align::centre}));
        }
    }
}

void add_car_layers(PageWriter& dealer, const Maker& maker, const CarDescription& car) {
    menu::MblItem& item = dealer.flow.items.back();
    item.slide_layer = "m_" + car.label;
    item.focus_layer = "s_" + car.label;
    layer_of(dealer.page, item.slide_layer)
        .elements.push_back(
            dealer.layout.picture("picture", kCarPicture, car_card(maker), theme::kLabelDepth));
    menu::Layer& about = layer_of(dealer.page, item.focus_layer);
    about.elements.push_back(
        dealer.layout.picture("logo", kCarLogo, logo_picture(maker), theme::kLabelDepth));
    about.elements.push_back(label("about", kCarAbout, car.name + ' ' + car.grade,
                                   {theme::kBodyFont, theme::kText}, theme::kLabelDepth));
    Element price = career_text("goods_car_price", kCarPrice, "");
    price.name = car.label + "_price";
    price.type |= menu::Element::kDrawnWidget;
    about.widgets.push_back(std::move(price));
}

}  // namespace trov::sample
