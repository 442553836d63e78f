#include "sample/menu/flow_pages.h"

#include <vector>

#include "core/text/strings.h"
#include "menu/files/page_names.h"
#include "sample/disc/content.h"
#include "sample/menu/analyzer_page.h"
#include "sample/menu/menu_set_writer.h"
#include "sample/menu/theme.h"

namespace trov::sample {
namespace {

using menu::ItemKind;
using menu::MblItem;

const TextLook kSmall = {theme::kSmallFont, theme::kQuietText, Align::left};
const TextLook kValue = {theme::kSmallFont, theme::kText, Align::left};

Element widget(Element element, std::string class_name) {
    element.class_name = std::move(class_name);
    element.type = 1;
    return element;
}

/// The keyboard's rows of keys, top first. The page lines a row's keys up 28 units apart about
/// the keyboard's middle, and sets a row of one key, the space bar, where a row of 16 starts.
const std::vector<std::string> kKeyRows = {"ABCDEFGHIJKLMNOP", "QRSTUVWXYZ.-'!?&",
                                           "abcdefghijklmnop", "qrstuvwxyz", "0123456789"};
constexpr float kKeyWidth = 24;
constexpr float kKeyHeight = 28;
constexpr float kSpaceWidth = 446;
const Box kKeyboard = {84, 110, 472, 230};

/// Where the page's layout sets the element of its item `row`, counted from the top: the
/// elements stand there in the file too, so that they read in the order the cursor takes them.
Box row_box(std::size_t row, float width, float height) {
    const float y = kKeyboard.y + kKeyboard.h - 32 - 36 * static_cast<float>(row);
    return {kKeyboard.x - 16, y, width, height};
}

/// A key that types its caption: lit while the cursor is on it.
Element key(Layout& layout, const std::string& name, const std::string& caption) {
    const Box box = {kKeyboard.x, kKeyboard.y, kKeyWidth, kKeyHeight};
    Element element = label(name, box, caption, {theme::kBodyFont, theme::kText, Align::centre},
                            theme::kItemDepth);
    element.alts = {theme::plate(layout, name, box, caption, true)};
    return element;
}

/// The space bar: a plain plate, so that it shows where it is, lit while the cursor is on it.
Element space_bar(Layout& layout, const std::string& name) {
    const Box box = {kKeyboard.x, kKeyboard.y, kSpaceWidth, kKeyHeight};
    Element element = theme::plate(layout, name, box, " ", false);
    element.alts = {theme::plate(layout, name, box, " ", true)};
    return element;
}

/// The word on the space bar, which stays the blank it types. It stands where the page's layout
/// sets a row's only key: half the width of 16 keys left of the keyboard's middle, 4 units above
/// the row's line.
Element space_caption(std::size_t row) {
    const Box line = row_box(row, kSpaceWidth, kKeyHeight);
    const Box box = {kKeyboard.x + kKeyboard.w / 2 - 223, line.y + 4, kSpaceWidth, kKeyHeight};
    return label("free_space_caption", box, "Space",
                 {theme::kBodyFont, theme::kText, Align::centre}, theme::kItemDepth + 1);
}

/// The name starts as the one the game proposes, with the cursor after it: the lines under the
/// keyboard tell how to erase it, first by the pad's buttons, then by a computer's keys, whose
/// letters type and so cannot move the cursor.
void add_typing_help(menu::Layer& layer) {
    layer.elements.push_back(label("free_help", {kKeyboard.x, 30, kKeyboard.w, 16},
                                   "Triangle: erase    L1 / R1: move the cursor    Start: done",
                                   kSmall, theme::kLabelDepth));
    layer.elements.push_back(label("free_help_keys", {kKeyboard.x, 12, kKeyboard.w, 16},
                                   "Keyboard: type the name    Backspace: erase    Enter: done",
                                   kSmall, theme::kLabelDepth));
}

/// A row of the keyboard, its keys typing their text. Rows are "free" items: the cursor roams
/// them as one grid, keeping its column from row to row, and only the row it is on lights a key.
void add_key_row(PageWriter& page, const std::string& name, const std::vector<Element>& keys) {
    const std::size_t index = page.flow.items.size();
    MblItem row{.name = name,
                .flags = static_cast<std::uint16_t>(MblItem::kSideways |
                                                    static_cast<std::uint16_t>(ItemKind::choice))};
    // The row's own element only anchors it; the keys are what shows.
    page.page.items.push_back(blank(name, row_box(index, 0, 0), theme::kItemDepth));
    for (const Element& element : keys) {
        row.items.push_back({.name = element.name, .action = "input_text"});
        page.page.items.push_back(element);
    }
    page.flow.items.push_back(std::move(row));
}

}  // namespace

void add_name_entry_page(MenuSetWriter& set, std::string title) {
    PageWriter page = set.page(menu::page::kNameEntry, std::move(title));
    for (std::size_t i = 0; i < kKeyRows.size(); ++i) {
        const std::string row = strprintf("free_keys%zu", i);
        std::vector<Element> keys;
        for (const char letter : kKeyRows[i]) {
            const std::string name = strprintf("%s_%zu", row.c_str(), keys.size());
            keys.push_back(key(page.layout, name, std::string(1, letter)));
        }
        add_key_row(page, row, keys);
    }
    add_key_row(page, "free_space", {space_bar(page.layout, "free_space_0")});
    layer_of(page.page).elements.push_back(space_caption(kKeyRows.size()));
    add_typing_help(layer_of(page.page));
    page.finish("free_command", "Done", "");
    Element& done = page.page.items.back();
    const Box below_keys = row_box(page.flow.items.size() - 1, done.w, done.h);
    for (Element* form : {&done, &done.alts.front()}) {
        form->x = below_keys.x;
        form->y = below_keys.y;
    }
    menu::Layer& layer = layer_of(page.page);
    layer.widgets.push_back(blank("menu", kKeyboard, theme::kItemDepth));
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
    PageWriter page = set.page(menu::page::kTitle, "Language");
    for (const text::Language language : disc.variant.languages) {
        const std::string code = text::language_code(language);
        page.finish(to_lower(code), text::language_name(language), "set_lang");
    }
    set.add_to(disc);
}

void add_logger_menus(DiscContent& disc) {
    MenuSetWriter set("logger");
    PageWriter page = set.page(menu::page::kLoggerTop, "Data logger");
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
