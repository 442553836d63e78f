/*
 * Adds the parts of the options menu that are not plain rows of choices: the defaults item with a
 * read-only playlist, the controller page and the split-screen sliders. Each function takes the
 * PageWriter of a page under construction and continues from its next free row. Live parts go in
 * as widgets with a class name, and the templates go on the hidden layer of the same page.
 */
#include "sample/menu/option_extras.h"

#include "menu/files/page_names.h"
#include "sample/menu/menu_set_writer.h"
#include "sample/menu/theme.h"

namespace trov::sample {
namespace {

constexpr float kDepth = 40;
constexpr Box kCaption = {312, 328, 280, 22};
// Starts 32 units right of the buttons, which end at 48 + 232 = 280, and ends at 592 like the page
// area. Its top is 324, so the caption at 328 sits 4 above it.
constexpr Box kView = {312, 80, 280, 244};
constexpr float kRowHeight = 20;

const TextLook kValue = {theme::kBodyFont, theme::kText, Align::left};

// Keeps the element's own name apart from its class: "laps_value", for one, has the class
// "split_race_laps".
Element widget(Element element, std::string class_name) {
    element.class_name = std::move(class_name);
    return element;
}

/// The read-only list's templates, narrower than the editor's.
void add_view_templates(menu::Layer& hidden) {
    const Box row = {kView.x, 300, kView.w, kRowHeight};
    // An inset of 2 on each side makes a square of 16 in the row's 20.
    const Box check = {row.x + 2, row.y + 2, kRowHeight - 4, kRowHeight - 4};
    const Box text = {row.x + 24, row.y, row.w - 24, kRowHeight};
    const menu::Rgba dark = {17, 28, 49, 220};
    const menu::Rgba lit = {42, 58, 92, 230};
    hidden.elements.push_back(fill("label_check_box", row, dark, dark, kDepth));
    hidden.elements.push_back(fill("label_check_focus", row, lit, lit, kDepth));
    hidden.elements.push_back(blank("check_box", check, kDepth + 1));
    hidden.elements.push_back(fill("check_on", check, theme::kAccent, theme::kAccent, kDepth + 1));
    hidden.elements.push_back(
        fill("check_off", check, theme::kQuietText, theme::kQuietText, kDepth + 1));
    // Both titles look the same here, so only the bar behind them marks the focused row.
    for (const char* name : {"label_box", "label_focus"}) {
        hidden.elements.push_back(
            label(name, text, "", {theme::kSmallFont, theme::kText, Align::left}, kDepth + 2));
    }
}

}  // namespace

void add_key_page(MenuSetWriter& set, PageWriter& from) {
    from.link("key", "Controller", menu::page::kKeyOptions);
    PageWriter page = set.page(menu::page::kKeyOptions, "Controller").cancel_to(from.flow.name);
    // Centred on x = 190 + 130 = 320, as is the note, whose middle is 48 + 272. The hidden
    // "default_item" has the same 260 by 26 size.
    Element button = blank("key_config_1", {190, 177, 260, 26}, kDepth);
    layer_of(page.page).widgets.push_back(widget(std::move(button), "key_config_1"));
    layer_of(page.page).elements.push_back(
        label("note", {48, 120, 544, 24}, "Press confirm to open the program's own settings.",
              {theme::kBodyFont, theme::kQuietText, Align::centre}, kDepth));
    layer_of(page.page, menu::kHiddenLayer)
        .elements.push_back(label("default_item", {0, 0, 260, 26}, "",
                                  {theme::kBodyFont, theme::kText, Align::centre}, kDepth));
}

void add_option_extras(PageWriter& top) {
    // Takes one row on the top page, which the caller has to include in its rows() count.
    top.finish("set_default", "Defaults", "set_default").hint("Every option back as it came.");
    Element view = blank("race_playlist", kView, kDepth);
    layer_of(top.page).widgets.push_back(widget(std::move(view), "song_list"));
    // The songs beside the options are the races' own: the caption says so.
    layer_of(top.page).elements.push_back(label("race_playlist_caption", kCaption, "Race playlist",
                                                {theme::kSmallFont, theme::kAccent, Align::left},
                                                kDepth));
    add_view_templates(layer_of(top.page, menu::kHiddenLayer));
}

void add_split_sliders(PageWriter& split) {
    // Both links have an empty target.
    split.link("slider_split_race_laps", "Laps", "").link("slider_split_handicap", "Handicap", "");
    const std::vector<Element>& items = split.page.items;
    // Counted from the end, because the choices' cells are in this list too. The two links must be
    // the last items added, and no item may follow while these references are in use, as a growing
    // vector can move its elements.
    const Element& laps = items[items.size() - 2];
    const Element& handicap = items.back();
    menu::Layer& layer = layer_of(split.page);
    layer.widgets.push_back(
        widget(label("laps_value", {laps.x + laps.w + 16, laps.y, 120, laps.h}, "", kValue, kDepth),
               "split_race_laps"));
    layer.widgets.push_back(
        widget(label("handicap_value", {handicap.x + handicap.w + 16, handicap.y, 120, handicap.h},
                     "", kValue, kDepth),
               "split_handicap"));
    const menu::Rgba one = {232, 80, 64, 255};
    const menu::Rgba two = {64, 140, 232, 255};
    // After two rows of choices the handicap row lies at y = 216, which puts the bars at 176. A
    // further row would start at 178 and run into them.
    const float bar_y = handicap.y - 40;
    layer.widgets.push_back(
        widget(fill("bar_1p", {48, bar_y, 240, 10}, one, one, kDepth), "handicap_1p"));
    // Mirrors the first bar about x = 320: one covers 48 to 288, the other 352 to 592.
    layer.widgets.push_back(
        widget(fill("bar_2p", {352, bar_y, 240, 10}, two, two, kDepth), "handicap_2p"));
    menu::Layer& hidden = layer_of(split.page, menu::kHiddenLayer);
    hidden.elements.push_back(
        label("handi_1p", {0, 0, 24, 14}, "P1", {theme::kSmallFont, theme::kText}, kDepth));
    hidden.elements.push_back(
        label("handi_2p", {0, 0, 24, 14}, "P2", {theme::kSmallFont, theme::kText}, kDepth));
}

}  // namespace trov::sample
