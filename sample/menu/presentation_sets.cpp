#include "sample/menu/presentation_sets.h"

#include <string>
#include <vector>

#include "core/text/strings.h"
#include "menu/files/career_page_names.h"
#include "sample/disc/content.h"
#include "sample/menu/licences.h"
#include "sample/menu/menu_set_writer.h"
#include "sample/menu/theme.h"

namespace trov::sample {
namespace {

struct Presentation {
    const char* name;
    const char* title;
    /// Layers the career switches on and off, each with its one line.
    std::vector<std::pair<std::string, std::string>> messages;
};

constexpr Box kModelBox = {220, 150, 200, 150};
constexpr Box kButtonArea = {220, 12, 200, 40};
constexpr Box kTitleBox = {120, 360, 400, 30};
constexpr Box kMessageBox = {120, 300, 400, 26};
/// The trophy stands at the left of its page, so its lines go to the right. The closing line
/// shows beside the one before it, so it has a row of its own.
constexpr Box kTrophyMessageBox = {395, 280, 230, 26};
constexpr Box kTrophyClosingBox = {395, 250, 230, 26};
constexpr Box kRankBox = {120, 330, 400, 26};
/// A championship's end names the place, what it means, then what the player may do next.
constexpr Box kEndClosingBox = {120, 274, 400, 26};
/// The prize cars turn in the middle of their page, so its lines stand above them: the title,
/// the name of the car won, why it was won and where it went.
constexpr Box kCarTitleBox = {120, 414, 400, 30};
constexpr Box kCarNameBox = {120, 386, 400, 30};
constexpr Box kCarReasonBox = {120, 360, 400, 26};
constexpr Box kCarMessageBox = {120, 334, 400, 26};

/// Why a prize car was given: the line the car page shows for each reason the career names.
constexpr std::pair<const char*, const char*> kPrizeReasons[] = {
    // The career gives this reason to a race won as to a championship: the line fits both.
    {"championship_win", "You won the event."},
    // And this one to a series whose every race is won.
    {"solo_race_clear", "You won every race of the series."},
    {"enduro_win", "You won the endurance race."},
    {"achieve50", "Half of the career is done."},
    {"achieve75", "Three quarters of the career are done."},
    {"achieve100", "The whole career is done."},
    {"zvmode_beginner_complete", "Every beginner race is won."},
    {"zvmode_ama_complete", "Every amateur race is won."},
    {"zvmode_pro_complete", "Every professional race is won."},
    {"zvmode_dirt_complete", "Every dirt race is won."},
    {"zvmode_enduro_complete", "Every endurance race is won."},
    {"zvmode_complete", "Every race of the career is won."},
    {"license_b_all_gold", "Gold in every test of licence B."},
    {"license_a_all_gold", "Gold in every test of licence A."},
    {"license_ib_all_gold", "Gold in every test of licence IB."},
    {"license_ia_all_gold", "Gold in every test of licence IA."},
    {"license_s_all_gold", "Gold in every test of licence S."},
    {"license_r_all_gold", "Gold in every rally licence test."},
};
/// Right of the prize model's box, which the medals fill to its edges.
constexpr Box kPrizeBox = {428, 222, 200, 24};
constexpr Box kCreditsBox = {428, 196, 200, 24};
constexpr Box kCreditsCaptionBox = {428, 174, 200, 20};

std::vector<Presentation> presentations() {
    std::vector<Presentation> shown = {
        {menu::page::kCareerPrize, "Prize money", {}},
        {menu::page::kConsolationPrize, "Prize money", {}},
        {menu::page::kArcadePrize, "Arcade trophy", {}},
        {menu::page::kTrophyGet,
         "Champion!",
         {{"mess0", "You won the championship."},
          {"get_mess", "The trophy is yours."},
          {"mess1", "Well driven."}}},
        {menu::page::kChampionshipOver,
         "Championship over",
         {{"mess0", "on points: the title went to another driver."},
          {"mess1", "Enter it again from its series' page."}}},
        {menu::page::kCarGet, "Prize car", {{"after", "The car is in your garage."}}},
        {menu::page::kNoCarGet, "Your garage is full", {}},
        {menu::page::kLicenceGet, "Licence", {}},
    };
    // The award's lines name the licence won: its card alone does not say which.
    for (const LicenceName& licence : kLicenceNames) {
        std::vector<std::pair<std::string, std::string>>& messages = shown[7].messages;
        const std::string id = licence.menu_id;
        messages.emplace_back(id + "_mess0",
                              strprintf("You passed every test of %s.", licence.name));
        messages.emplace_back(id + "_mess1", strprintf("%s is yours.", licence.name));
    }
    return shown;
}

Element model_widget() {
    Element model = blank("render_model", kModelBox, theme::kItemDepth);
    model.class_name = "render_model";
    // Only a widget of a drawn kind is drawn, and with it the prize model in its box.
    model.type |= menu::Element::kDrawnWidget;
    return model;
}

/// Drawn over the prize model, which covers the page under it.
Element widget_label(const char* name, const Box& box, const char* placeholder, Align align) {
    Element element =
        label(name, box, placeholder, {theme::kBodyFont, theme::kText, align}, theme::kItemDepth);
    element.class_name = name;
    return element;
}

/// The place, the prize money still to come and the credits it counts into.
void add_place_line(menu::Layer& layer) {
    layer.elements.push_back(widget_label("rank_disp", kRankBox, "1st", Align::centre));
}

/// The credits are the player's whole balance, not the prize: the line under them says so.
void add_money_lines(menu::Layer& layer) {
    layer.elements.push_back(widget_label("get_money_disp", kPrizeBox, "Cr. 0", Align::left));
    layer.elements.push_back(widget_label("count", kCreditsBox, "Cr. 0", Align::left));
    layer.elements.push_back(label("credits_caption", kCreditsCaptionBox, "your credits",
                                   {theme::kSmallFont, theme::kQuietText, Align::left},
                                   theme::kItemDepth));
}

Box message_box(const std::string& page, const std::string& layer) {
    if (page == menu::page::kCarGet) {
        return kCarMessageBox;
    }
    if (page == menu::page::kChampionshipOver && layer == "mess1") {
        return kEndClosingBox;
    }
    if (page != menu::page::kTrophyGet) {
        return kMessageBox;
    }
    return layer == "mess1" ? kTrophyClosingBox : kTrophyMessageBox;
}

/// The name of the car won, shown with the closing line once the roulette has stopped.
void add_prize_car_name(PageWriter& page) {
    Element name = label("focused_carname", kCarNameBox, "Car", {theme::kTitleFont, theme::kText},
                         theme::kItemDepth + 5);
    name.class_name = name.name;
    layer_of(page.page, "after").elements.push_back(std::move(name));
}

/// The line naming why the car was won, which the career places in "event_message".
void add_prize_reasons(PageWriter& page) {
    layer_of(page.page).widgets.push_back(blank("event_message", kCarReasonBox, theme::kItemDepth));
    menu::Layer& hidden = layer_of(page.page, menu::kHiddenLayer);
    for (const auto& [reason, text] : kPrizeReasons) {
        hidden.elements.push_back(label(reason, kCarReasonBox, text,
                                        {theme::kBodyFont, theme::kAccent}, theme::kItemDepth + 5));
    }
}

bool shows_money(const std::string& page) {
    return page == menu::page::kCareerPrize || page == menu::page::kConsolationPrize ||
           page == menu::page::kTrophyGet;
}

/// The arcade's trophy names the place alone: an arcade race wins no money, and the credits are
/// a career's.
bool shows_place(const std::string& page) {
    return shows_money(page) || page == menu::page::kArcadePrize ||
           page == menu::page::kChampionshipOver;
}

void add_presentation(DiscContent& disc, const Presentation& shown) {
    MenuSetWriter set(shown.name);
    // The button stands low, clear of the foot of the prize model, which reaches below its box.
    PageWriter page = set.bare_page(shown.name, kButtonArea);
    const bool car = shown.name == std::string(menu::page::kCarGet);
    layer_of(page.page).elements.push_back(label("title", car ? kCarTitleBox : kTitleBox,
                                                 shown.title, {theme::kTitleFont, theme::kText},
                                                 theme::kItemDepth));
    if (car) {
        add_prize_car_name(page);
        add_prize_reasons(page);
    }
    layer_of(page.page).widgets.push_back(model_widget());
    if (shows_place(shown.name)) {
        add_place_line(layer_of(page.page));
    }
    if (shows_money(shown.name)) {
        add_money_lines(layer_of(page.page));
    }
    // A championship's end reads down the page's middle, under the place it names.
    const Align align =
        shown.name == std::string(menu::page::kChampionshipOver) ? Align::centre : Align::left;
    for (const auto& [layer, text] : shown.messages) {
        layer_of(page.page, layer)
            .elements.push_back(label("message", message_box(shown.name, layer), text,
                                      {theme::kBodyFont, theme::kText, align},
                                      theme::kItemDepth + 5));
    }
    page.finish("ok", "OK", "");
    set.add_to(disc);
}

}  // namespace

void add_presentation_sets(DiscContent& disc) {
    for (const Presentation& shown : presentations()) {
        add_presentation(disc, shown);
    }
}

}  // namespace trov::sample
