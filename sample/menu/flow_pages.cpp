#include "sample/menu/flow_pages.h"

#include <algorithm>

#include "core/text/strings.h"
#include "sample/disc/content.h"
#include "sample/menu/analyzer_page.h"
#include "sample/menu/menu_set_writer.h"
#include "sample/menu/theme.h"

namespace trov::sample {
namespace {

const TextLook kSmall = {theme::kSmallFont, theme::kQuietText, Align::left};
const TextLook kValue = {theme::kSmallFont, theme::kText, Align::left};

Element widget(Element element, std::string class_name) {
    element.class_name = std::move(class_name);
    element.type = 1;
    return element;
}

}  // namespace

void add_name_entry_page(MenuSetWriter& set, std::string title) {
    const std::vector<std::string> rows = {"ABCDEFGHIJ", "KLMNOPQRST", "UVWXYZ-.!?", "0123456789"};
    PageWriter page = set.page("name_entry", std::move(title));
    for (std::size_t row = 0; row < rows.size(); ++row) {
        std::vector<PageWriter::Choice> keys;
        for (const char key : rows[row]) {
            keys.push_back({std::string(1, key), "input_text"});
        }
        page.choice(strprintf("multi_keys%zu", row), "", keys);
    }
    page.choice("multi_space", "", {{" ", "input_text"}});
    // A row shows only its keys; the focused row's chosen key is lit.
    for (Element& item : page.page.items) {
        if (item.name.starts_with("multi_") && std::ranges::count(item.name, '_') == 1) {
            item.image.reset();
            item.alts.clear();
            item.w = 0;
            item.h = 0;
        }
    }
    page.finish("free_command", "Done", "");
    menu::Layer& layer = layer_of(page.page);
    layer.widgets.push_back(blank("menu", {84, 110, 472, 230}, theme::kItemDepth));
    Element text = label("text", {170, 346, 300, 26}, "", {theme::kTitleFont, theme::kText},
                         theme::kItemDepth);
    layer.elements.push_back(theme::panel(page.layout, "text_frame", {160, 342, 320, 34}));
    layer.widgets.push_back(widget(std::move(text), "text_box"));
    Element cursor = fill("cursor", {0, 0, 3, 22}, theme::kAccent, theme::kAccent, 0);
    layer_of(page.page, menu::kHiddenLayer).elements.push_back(std::move(cursor));
}

void add_language_menus(DiscContent& disc) {
    if (disc.variant.languages.size() < 2) {
        return;
    }
    MenuSetWriter set("language");
    PageWriter page = set.page("root", "Language");
    for (const text::Language language : disc.variant.languages) {
        const std::string code = text::language_code(language);
        page.finish(to_lower(code), text::language_name(language), "set_lang");
    }
    set.add_to(disc);
}

void add_logger_menus(DiscContent& disc) {
    MenuSetWriter set("logger");
    PageWriter page = set.page("top", "Data logger");
    menu::Layer& hidden = layer_of(page.page, menu::kHiddenLayer);
    constexpr float kTrackX[] = {48, 330};
    hidden.elements.push_back(blank("LoggerTrackInfo", {kTrackX[0], 140, 262, 200}));
    hidden.elements.push_back(blank("LoggerTrackInfo_TrackA", {kTrackX[0], 140, 262, 200}));
    hidden.elements.push_back(blank("LoggerTrackInfo_TrackB", {kTrackX[1], 140, 262, 200}));
    hidden.elements.push_back(blank("item_load", {kTrackX[0], 310, 262, 26}));
    hidden.elements.push_back(
        theme::plate(page.layout, "gadget_load_a", {0, 0, 262, 26}, "Track A", false));
    hidden.elements.push_back(
        theme::plate(page.layout, "gadget_load_b", {0, 0, 262, 26}, "Track B", false));
    const std::pair<const char*, const char*> keys[] = {
        {"car", "Car"},   {"power", "Power"}, {"course", "Course"},  {"time", "Time"},
        {"date", "Date"}, {"mode", "Mode"},   {"comment", "Comment"}};
    float y = 280;
    for (const auto& [key, caption] : keys) {
        const std::string name = std::string("list_track_") + key;
        hidden.elements.push_back(label(name, {kTrackX[0], y, 80, 18}, caption, kSmall, 40));
        hidden.elements.push_back(
            label(name + "_info", {kTrackX[0] + 84, y, 178, 18}, "", kValue, 40));
        y -= 22;
    }
    const std::pair<const char*, const char*> items[] = {{"Replay", "Replay"},
                                                         {"Graph", "Graphs"},
                                                         {"TrackA", "Load A"},
                                                         {"TrackB", "Load B"},
                                                         {"Exit", "Exit"}};
    float x = 48;
    for (const auto& [name, caption] : items) {
        hidden.elements.push_back(theme::plate(page.layout, std::string("RawListItemFixed_") + name,
                                               {x, 70, 100, 30}, caption, true));
        x += 111;
    }
    add_analyzer_page(page.layout, page.page);
    set.add_to(disc);
}

}  // namespace trov::sample
