#include "sample/menu/presentation_sets.h"

#include <string>
#include <vector>

#include "sample/disc/content.h"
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
constexpr Box kMessageBox = {120, 300, 400, 26};
/// The trophy stands at the left of its page, so its lines go to the right.
constexpr Box kTrophyMessageBox = {395, 280, 230, 26};
constexpr Box kRankBox = {120, 330, 400, 26};
constexpr Box kPrizeBox = {395, 222, 230, 24};
constexpr Box kCreditsBox = {395, 196, 230, 24};

std::vector<Presentation> presentations() {
    std::vector<Presentation> shown = {
        {"zvmode_mini", "Prize money", {}},
        {"consolation_prize", "Prize money", {}},
        {"arcade_mini", "Arcade trophy", {}},
        {"trophy_get",
         "Champion!",
         {{"mess0", "You won the championship."},
          {"get_mess", "The trophy is yours."},
          {"mess1", "Well driven."}}},
        {"car_get", "Prize car", {{"after", "The car is in your garage."}}},
        {"not_car_get", "Your garage is full", {}},
        {"license_get", "Licence", {}},
    };
    for (const char* id : {"b", "a", "ib", "ia", "s", "d"}) {
        std::vector<std::pair<std::string, std::string>>& messages = shown[6].messages;
        messages.emplace_back(std::string(id) + "_mess0", "You passed every test.");
        messages.emplace_back(std::string(id) + "_mess1", "Your new licence.");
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
void add_money_lines(menu::Layer& layer) {
    layer.elements.push_back(widget_label("rank_disp", kRankBox, "1st", Align::centre));
    layer.elements.push_back(widget_label("get_money_disp", kPrizeBox, "Cr. 0", Align::left));
    layer.elements.push_back(widget_label("count", kCreditsBox, "Cr. 0", Align::left));
}

bool shows_money(const std::string& page) {
    return page == "zvmode_mini" || page == "consolation_prize" || page == "arcade_mini" ||
           page == "trophy_get";
}

void add_presentation(DiscContent& disc, const Presentation& shown) {
    MenuSetWriter set(shown.name);
    PageWriter page = set.bare_page(shown.name, {220, 40, 200, 40});
    layer_of(page.page).elements.push_back(label("title", {120, 360, 400, 30}, shown.title,
                                                 {theme::kTitleFont, theme::kText},
                                                 theme::kItemDepth));
    layer_of(page.page).widgets.push_back(model_widget());
    if (shows_money(shown.name)) {
        add_money_lines(layer_of(page.page));
    }
    for (const auto& [layer, text] : shown.messages) {
        layer_of(page.page, layer)
            .elements.push_back(
                label("message",
                      shown.name == std::string("trophy_get") ? kTrophyMessageBox : kMessageBox,
                      text, {theme::kBodyFont, theme::kText}, theme::kItemDepth + 5));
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
