#include "sample/menu/career_pages.h"

#include <cctype>

#include <string>
#include <vector>

#include "core/text/strings.h"
#include "core/text/utf8.h"
#include "menu/files/career_page_names.h"
#include "menu/files/page_names.h"
#include "sample/cars/catalogue.h"
#include "sample/menu/career_widgets.h"
#include "sample/menu/dealer_art.h"
#include "sample/menu/layout.h"
#include "sample/menu/licences.h"
#include "sample/menu/menu_set_writer.h"
#include "sample/menu/race_page_art.h"
#include "sample/menu/theme.h"
#include "sample/menu/tune_shop_pages.h"
#include "text/codec.h"

namespace trov::sample {
namespace {

constexpr float kSeriesTitleRoom = 60;

struct Series {
    const char* league;
    const char* page;
    const char* caption;
    std::vector<std::string> races;
    std::string championship;     ///< the championship's own code; empty for none
    const char* title = nullptr;  ///< its panel's title when it differs from the caption
};

const std::vector<Series>& career_series() {
    static const std::vector<Series> kSeries = {
        {"beginner", "sun", "Sunday Cup", {"G_e_sun_0001", "G_e_sun_0002", "G_e_sun_0003"}, ""},
        {"beginner",
         "spr",
         "Spring Championship",
         {"G_e_spr_0501", "G_e_spr_0502", "G_e_spr_0503"},
         "G_e_spr_0500"},
        {"amateur", "cup", "Stock Car Cup", {"G_n_cup_0001", "G_n_cup_0002"}, ""},
        {"pro", "gt", "Harbour GT", {"G_h_pro_0001"}, "", "Harbour GT Trophy"},
        {"dirt", "isl", "Island Trail", {"D_isl_0001"}, ""},
    };
    return kSeries;
}

/// Countries list their makers under their flag, and each maker's page its cars. A maker without
/// a country has no dealer.
/// The dealers' countries as the page names them.
std::string country_caption(const std::string& country) {
    if (country == "uk") {
        return "Britain";
    }
    if (country == "de") {
        return "Germany";
    }
    return country;
}

void add_dealers(MenuSetWriter& set) {
    PageWriter countries = set.page(menu::page::kDealerCountries, "Dealers");
    countries.cancel_to(menu::page::kSiteMap);
    add_credits(layer_of(countries.page));
    for (const Maker& maker : sample_makers()) {
        if (maker.country.empty()) {
            continue;
        }
        countries.link(maker.country, country_caption(maker.country), region_page(maker));
        const std::string dealer = dealer_page(maker);
        PageWriter region = set.page(region_page(maker), maker.name);
        region.cancel_to(menu::page::kDealerCountries);
        add_region_flag(region, maker);
        add_credits(layer_of(region.page));
        region.link(to_lower(maker.name), maker.name, dealer);
        add_maker_layers(region, maker);
        if (maker.country == "uk") {
            add_british_badge(region);
        }
        PageWriter cars = set.page(dealer, maker.name);
        cars.cancel_to(region_page(maker));
        for (const CarDescription& car : sample_cars()) {
            if (car.maker == maker.number) {
                // Some discs name a car with a leading '_'; the catalogue finds it all the same.
                const std::string item = car.label == "arden_wren_01" ? "_" + car.label : car.label;
                cars.act(item, car.name + ' ' + car.grade, "set_car_code", dealer + "_car");
                add_car_layers(cars, maker, car);
            }
        }
        add_credits(layer_of(cars.page));
    }
}

constexpr const char* kLeagues[] = {"beginner", "amateur", "pro", "dirt"};

/// A league as its pages name it.
std::string league_caption(const std::string& league) {
    if (league == "pro") {
        return "Professional";
    }
    std::string caption = league;
    caption.front() = static_cast<char>(std::toupper(static_cast<unsigned char>(caption.front())));
    return caption;
}
constexpr Box kPanelTitle = {48, 28, 544, 24};

/// The title that the focused item's panel shows, as the disc keeps it: a series' in a text
/// widget named "event_text", a licence test's in an element "license_title". Screens outside
/// the menus read them as the events' names.
void add_panel_title(PageWriter& page, const std::string& title, bool licence,
                     std::string panel = {}) {
    menu::MblItem& item = page.flow.items.back();
    item.focus_layer = panel.empty() ? "panel_" + item.name : std::move(panel);
    Element text = label(licence ? "license_title" : "event_title", kPanelTitle,
                         text::encode_game_text(utf8::decode(title)),
                         {theme::kBodyFont, theme::kText}, theme::kLabelDepth);
    menu::Layer& layer = layer_of(page.page, item.focus_layer);
    if (licence) {
        layer.elements.push_back(std::move(text));
        return;
    }
    text.class_name = "event_text";
    text.type = 1;
    layer.widgets.push_back(std::move(text));
}

std::string league_page(const std::string& league) {
    return menu::page::kSeries + league + "/" + league;
}

/// The open race's pages lie outside every league, so no series lists the race and the career
/// keeps its result on its own.
constexpr const char* kOpenRacePage = "r/open";
constexpr const char* kOpenRaceEntry = "r/open_entry";

/// The leagues, each of which lists its series, and the open race.
void add_league_list(MenuSetWriter& set) {
    PageWriter page = set.page(menu::page::kLeagues, "Race series");
    for (const std::string league : kLeagues) {
        page.link(league, league_caption(league), league_page(league));
    }
    page.link("open", "Open race", kOpenRacePage);
    page.cancel_to(menu::page::kSiteMap);
}

/// The heading of a page that a mod event's pages are copied from: the copies give it their own
/// league's name.
void name_heading_category(PageWriter& page) {
    for (Element& element : layer_of(page.page).elements) {
        if (element.name == "title") {
            element.name = "category";
        }
    }
}

void add_league(MenuSetWriter& set, const std::string& league) {
    PageWriter page = set.page(league_page(league), league_caption(league));
    page.cancel_to(menu::page::kLeagues);
    name_heading_category(page);
    // A series' item bears the code of its championship or first race, from which the career
    // finds every race of it for the frames of the series' row.
    for (const Series& series : career_series()) {
        if (series.league == league) {
            const std::string& code =
                series.championship.empty() ? series.races.front() : series.championship;
            page.link(code, series.caption,
                      menu::page::kSeries + league + "/" + std::string(series.page));
            const std::string layer = "s_" + std::string(series.page);
            add_panel_title(page, series.title ? series.title : series.caption, false, layer);
            add_series_status(page, layer);
        }
    }
    add_league_art(page);
}

/// The series' first row shows the cars its races admit. It stands above the races, so that a
/// race's number is its row on the page and the page opens on the rules.
void add_series_rules(PageWriter& page, const Series& series) {
    page.popup(series.races.front() + "_info", "Admitted cars", menu::page::kAdmittedCars);
    page.flow.items.back().action = "set_race_code_info";
    add_bar_note(page, "The cars that these races admit.");
}

/// The buttons of a race's page stand in one row above its prize list and rules, so left and
/// right move along them as they show: the race and, for a dirt race, its tyres over the prizes,
/// the cars it admits over the rules.
void add_entry_buttons(PageWriter& start, bool dirt) {
    start.finish("go", "Race", "go_race");
    if (dirt) {
        // The tune shop's card, to buy the tyres the race asks for.
        start.popup("tir_dirt", "Dirt tyres", part_purchase_page("tir_dirt"));
        start.flow.items.back().action = "set_focus_parts";
        start.page.items[0] = theme::button(start.layout, "go", {48, 330, 110, 30}, "Race");
        start.page.items[1] =
            theme::button(start.layout, "tir_dirt", {170, 330, 110, 30}, "Dirt tyres");
    }
    start.popup("cars", "Admitted cars", menu::page::kAdmittedCars);
    start.page.items.back() =
        theme::button(start.layout, "cars", {330, 330, 232, 30}, "Admitted cars");
    start.flow.flags |= menu::MblPage::kRow;
}

void add_series(MenuSetWriter& set, const Series& series) {
    const std::string base = menu::page::kSeries + std::string(series.league) + "/" + series.page;
    const std::string entry = base + "_entry";
    PageWriter page = set.page(base, series.caption);
    page.cancel_to(league_page(series.league));
    name_heading_category(page);
    // A mod event's copy of the page shows its title above the races.
    page.gap(kSeriesTitleRoom);
    add_series_rules(page, series);
    // A championship follows the series' rules, so every race below it shows its place and course.
    if (!series.championship.empty()) {
        page.act(series.championship, "Championship", "set_race_code_champ", entry);
        add_bar_note(page, "Its races one after another, for points and the title.");
    }
    for (std::size_t i = 0; i < series.races.size(); ++i) {
        page.act(series.races[i], strprintf("Race %zu", i + 1), "set_race_code", entry);
    }
    add_series_art(page);
    add_credits(layer_of(page.page));
    PageWriter start = set.page(entry, series.caption);
    start.cancel_to(base);
    name_heading_category(start);
    add_entry_buttons(start, series.league == std::string("dirt"));
    add_entry_art(start);
    add_credits(layer_of(start.page));
}

void add_open_race(MenuSetWriter& set) {
    PageWriter page = set.page(kOpenRacePage, "Open race");
    page.cancel_to(menu::page::kLeagues);
    page.gap(kSeriesTitleRoom);
    page.act("G_x_opn_0001", "Race 1", "set_race_code", kOpenRaceEntry);
    add_series_art(page);
    PageWriter start = set.page(kOpenRaceEntry, "Open race");
    start.cancel_to(kOpenRacePage);
    start.finish("go", "Race", "go_race");
    add_entry_art(start);
}

void add_licences(MenuSetWriter& set) {
    for (const LicenceName& licence : kLicenceNames) {
        PageWriter page =
            set.page(std::string(menu::page::kLicenceTests) + licence.menu_id, licence.name);
        page.cancel_to(menu::page::kSiteMap);
        for (int test = 1; test <= 8; ++test) {
            page.finish(strprintf("%s000%d", licence.prefix, test), strprintf("Test %d", test),
                        "go_license");
            // Named for what they run: a lap of Crest Park, then one of Harbour Lights, in turn.
            add_panel_title(
                page, test % 2 == 1 ? "A clean lap of Crest Park" : "A clean lap of Harbour Lights",
                true);
        }
        add_licence_art(page, licence.menu_id == std::string("d") ? "r" : licence.menu_id);
    }
}

}  // namespace

void add_career_pages(MenuSetWriter& set) {
    add_dealers(set);
    add_league_list(set);
    for (const char* league : kLeagues) {
        add_league(set, league);
    }
    for (const Series& series : career_series()) {
        add_series(set, series);
    }
    add_open_race(set);
    add_licences(set);
    add_regulation_page(set);
}

}  // namespace trov::sample
