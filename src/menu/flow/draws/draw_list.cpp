/*
 * Builds the list of draws for the current page by taking the controller's list and letting the
 * active flow move, replace, drop or add entries in it. Draws point at elements inside the page's
 * own layout, so many steps recognise an element by its address rather than its name. The memory
 * card and two-player pages cut the chain short. The expert line and the text cursor come last,
 * because they take their depth from draws already in the list.
 */
#include "menu/flow/draws/draw_list.h"

#include <algorithm>
#include <map>

#include "menu/files/font_spec.h"
#include "menu/files/page_names.h"
#include "menu/flow/arcade/arcade_flow.h"
#include "menu/flow/arcade/two_player_setup.h"
#include "menu/flow/controller/menu_controller.h"
#include "menu/flow/game_options.h"
#include "menu/flow/hooks/zv_mode_hooks.h"
#include "menu/flow/memory_card/memory_card.h"
#include "menu/flow/options/options_flow.h"
#include "menu/flow/pad_bits.h"
#include "menu/flow/vexlin/vexlin_flow.h"

namespace trov::menu::flow {
namespace {

/// The disc's own pictures of option values, which the flow draws itself.
constexpr std::string_view kOptionGraphics[] = {
    "bace1_7", "bace2_7", "bace3_7", "bace4_7", "bace5_7", "item2_7",  "item3_7", "item4_7",
    "item5_7", "item6_7", "item7_7", "item8_7", "item9_7", "item10_7", "p3",      "p4"};

constexpr float kCursorGap = 12 + 1;

// Tests whether the pointer lies within the layer's own array, so an element of the same name in
// another layer does not count.
bool in_layer(const Layer& layer, const Element* element) {
    return !layer.elements.empty() && element >= layer.elements.data() &&
           element < layer.elements.data() + layer.elements.size();
}

const Element* find_in(const Layer* layer, std::string_view name) {
    return layer ? find_element(*layer, name) : nullptr;
}

/// The last of that name, over all layers' widgets.
const Element* name_entry_anchor(const Page& page) {
    const Element* anchor = nullptr;
    for (const Layer& layer : page.layers) {
        for (const Element& widget : layer.widgets) {
            if (widget.name == "menu") {
                anchor = &widget;
            }
        }
    }
    return anchor;
}

/// Where each key of the on-screen keyboard goes: a row an item, its keys centred on the anchor.
std::map<std::string, Vec2> keyboard_places(const Element& anchor,
                                            const std::vector<ItemState>& rows) {
    std::map<std::string, Vec2> places;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const MblItem& row = *rows[i].item;
        // Rows go down from the anchor's top edge, 36 apart.
        const float row_y = anchor.y + anchor.h - 32 - 36 * static_cast<float>(i);
        places[row.name] = {anchor.x - 16, row_y};
        const auto keys = static_cast<float>(row.items.size());
        // Half the row's width, with keys of 24 and gaps of 4: ten keys take 276, so the first
        // starts 138 left of the centre and each next one 28 further on. A row with fewer than two
        // keys uses a fixed 223 instead.
        const float half = row.items.size() >= 2 ? (24 * keys + 4 * (keys - 1)) / 2 : 223;
        for (std::size_t j = 0; j < row.items.size(); ++j) {
            // Places are looked up by name, so of two keys with the same name the later one's
            // place holds for both.
            places[row.items[j].name] = {
                anchor.x + anchor.w / 2 - half + 28 * static_cast<float>(j), row_y + 4};
        }
    }
    return places;
}

/// The page item that an element draws, in its plain or one of its other forms.
const Element* page_item_of(const Page& page, const Element* element) {
    for (const Element& item : page.items) {
        if (&item == element) {
            return &item;
        }
        for (const Element& alt : item.alts) {
            if (&alt == element) {
                return &item;
            }
        }
    }
    return nullptr;
}

// Without an override the draw must have an element.
std::string text_of(const ElementDraw& draw) {
    if (draw.text_override) {
        return *draw.text_override;
    }
    return draw.element->text ? draw.element->text->text : std::string();
}

}  // namespace

std::vector<ElementDraw> DrawList::build() const {
    // This order matters: the expert line goes above everything the page has drawn, and the cursor
    // needs the text box to be in the list.
    std::vector<ElementDraw> list = page_draws();
    expert_line(list);
    text_cursor(list);
    return list;
}

std::vector<ElementDraw> DrawList::page_draws() const {
    const MenuController* controller = sources_.controller;
    if (!controller) {
        return {};
    }
    // Each step below changes this list in place and sees what the steps before it left there.
    std::vector<ElementDraw> list = controller->draw_list();
    lay_out_name_entry(list);
    if (sources_.control == "option") {
        sources_.options.option_draws(list);
        drop_option_graphics(list);
    }
    // When the memory card has drawn the page, no later step may add to it.
    if (sources_.memory_card.draws(list)) {
        return list;
    }
    if (sources_.control == "arcade") {
        hidden_difficulty(list);
    }
    career_additions(list);
    if (sources_.two_player.two_player_page() && controller->page().layout()) {
        // Two-player pages read the carousel's state but do their own drawing, so the ordinary
        // carousel is skipped and the sort is done here.
        sources_.two_player.two_player_draw(list, sources_.arcade.carousel());
        sort_by_depth(list);
        return list;
    }
    carousel(list);
    if (sources_.control == "vexlin") {
        sources_.vexlin_flow.vexlin_draws(list);
    }
    return list;
}

void DrawList::lay_out_name_entry(std::vector<ElementDraw>& list) const {
    const MenuController& controller = *sources_.controller;
    const Page* page = controller.levels().empty() ? nullptr : controller.page().layout();
    if (!page || controller.page_name() != page::kNameEntry) {
        return;
    }
    const Element* anchor = name_entry_anchor(*page);
    if (!anchor) {
        return;
    }
    const std::map<std::string, Vec2> places = keyboard_places(*anchor, controller.items());
    for (ElementDraw& draw : list) {
        // A draw may show one of the item's other forms; going back to the plain item gives the
        // name under which its place is stored.
        const Element* item = draw.element ? page_item_of(*page, draw.element) : nullptr;
        if (!item) {
            continue;
        }
        if (const auto place = places.find(item->name); place != places.end()) {
            // Moves the draw from the item's layout position to its key's place, on top of
            // whatever offset the controller gave it.
            draw.offset.x += place->second.x - item->x;
            draw.offset.y += place->second.y - item->y;
        }
    }
}

void DrawList::drop_option_graphics(std::vector<ElementDraw>& list) const {
    const MenuController& controller = *sources_.controller;
    const Page* page = controller.levels().empty() ? nullptr : controller.page().layout();
    if (!page) {
        return;
    }
    // The layer that holds the value pictures depends on the page: the default layer on the key
    // options page, "m5" on the others.
    const std::string_view name =
        controller.page_name() == page::kKeyOptions ? kDefaultLayer : "m5";
    if (const Layer* layer = find_layer(page->layers, name); layer && !layer->elements.empty()) {
        std::erase_if(list, [layer](const ElementDraw& draw) {
            return in_layer(*layer, draw.element) &&
                   std::ranges::find(kOptionGraphics, draw.element->name) !=
                       std::end(kOptionGraphics);
        });
    }
    // Widgets with a class are dropped by a second rule, when the current settings say that their
    // preview is not visible.
    std::erase_if(list, [this](const ElementDraw& draw) {
        return draw.widget && draw.element && draw.element->class_name &&
               !option_preview_visible(sources_.settings, *draw.element->class_name);
    });
}

/// Holding L1 and R1 on the level page shows its hard item as the hidden "pro" level.
void DrawList::hidden_difficulty(std::vector<ElementDraw>& list) const {
    const MenuController& controller = *sources_.controller;
    const Page* page = controller.levels().empty() ? nullptr : controller.page().layout();
    constexpr std::uint16_t kBoth = pad::kL1 | pad::kR1;
    if (!page || controller.page_name() != page::kLevel || (sources_.pad & kBoth) != kBoth) {
        return;
    }
    const Layer* hidden = find_layer(page->layers, kHiddenLayer);
    const Layer* plain = find_layer(page->layers, "layer3");
    const Layer* pro = find_layer(page->layers, "layer4");
    // The hard level is taken to be the third item; with fewer items only the plain layer's
    // elements are swapped.
    const ItemState* hard = controller.items().size() >= 3 ? &controller.items()[2] : nullptr;
    for (ElementDraw& draw : list) {
        if (!draw.element) {
            continue;
        }
        if (hard && draw.element == hard->element) {
            if (const Element* replacement = find_in(hidden, "pro")) {
                // Only the element is exchanged, so the draw keeps the alpha, offset and depth it
                // had.
                draw.element = replacement;
            }
            continue;
        }
        // The item's first alternative form has a counterpart of its own.
        if (hard && hard->element && !hard->element->alts.empty() &&
            draw.element == &hard->element->alts.front()) {
            if (const Element* replacement = find_in(hidden, "pro_a")) {
                draw.element = replacement;
            }
            continue;
        }
        if (!plain || !in_layer(*plain, draw.element)) {
            continue;
        }
        // Other elements of "layer3" give way to their namesakes in "layer4", with two renamings:
        // "text_hard" becomes "text_pro", and a longer name ending in "p3" ends in "p4". An
        // element without a counterpart stays as it is.
        std::string name = draw.element->name == "text_hard" ? "text_pro" : draw.element->name;
        if (name.size() > 2 && name.ends_with("p3")) {
            name.back() = '4';
        }
        if (const Element* replacement = find_in(pro, name)) {
            draw.element = replacement;
        }
    }
}

// Lets the mode hooks rewrite texts, hide art and add draws on career pages, the arcade goodies
// page and the vexlin show room. The widget_text hook acts as the switch for all of it: when it is
// unset, the other hooks are not called either.
void DrawList::career_additions(std::vector<ElementDraw>& list) const {
    const MenuController& controller = *sources_.controller;
    const std::string& page = controller.page_name();
    const bool shown = sources_.career_active ||
                       (sources_.control == "arcade" && page == page::kGoodies) ||
                       (sources_.control == "vexlin" && page == page::kShowRoom);
    const ZvModeHooks& hooks = zv_mode_hooks();
    if (!shown || !hooks.widget_text) {
        return;
    }
    for (ElementDraw& draw : list) {
        if (draw.element && draw.effect == MenuEffect::element && draw.element->text) {
            // No value leaves the text alone, whereas an empty string is still passed on as the
            // new text.
            if (std::optional<std::string> text = hooks.widget_text(page, *draw.element)) {
                draw.set_text(std::move(*text));
            }
        }
        if (hooks.hide_art && draw.widget && draw.element && hooks.hide_art(page, *draw.element)) {
            // The draw stays in the list without its quad, so the expansion below can still work
            // from it.
            draw.no_quad = true;
        }
    }
    if (hooks.expand_draw) {
        // A second list is needed because adding to the one being walked would invalidate the
        // loop. Extras go right behind their widget and are not expanded themselves.
        std::vector<ElementDraw> expanded;
        for (const ElementDraw& draw : list) {
            expanded.push_back(draw);
            if (!draw.widget || !draw.element || !draw.element->class_name) {
                continue;
            }
            std::vector<ElementDraw> extra;
            hooks.expand_draw(controller, draw, extra);
            for (ElementDraw& added : extra) {
                // Extras inherit the widget's fade and movement: an alpha of 0.5 on a widget at
                // 0.5 gives 0.25.
                added.alpha *= draw.alpha;
                added.offset.x += draw.offset.x;
                added.offset.y += draw.offset.y;
                expanded.push_back(std::move(added));
            }
        }
        list = std::move(expanded);
    }
    if (hooks.extra_draws) {
        hooks.extra_draws(controller, list);
    }
}

/// The typed name's cursor on the name-entry page.
void DrawList::text_cursor(std::vector<ElementDraw>& list) const {
    const MenuController* controller = sources_.controller;
    const Page* page =
        controller && !controller->levels().empty() ? controller->page().layout() : nullptr;
    if (!page || controller->page_name() != page::kNameEntry) {
        return;
    }
    // A position of -1 means the end of the text. While the memory card flow is naming a save, its
    // own cursor replaces the hook's.
    int position = zv_mode_hooks().name_cursor ? zv_mode_hooks().name_cursor() : -1;
    const SaveFlow& save = sources_.memory_card.save();
    if (sources_.control == "memorycard" && save.naming()) {
        position = static_cast<int>(save.name_box().cursor);
    }
    // Done for the whole list, even when no cursor or text box is found below.
    apply_text_inset(list);
    const Element* cursor = nullptr;
    if (const Layer* hidden = find_layer(page->layers, kHiddenLayer)) {
        for (const Element& element : hidden->elements) {
            if (element.name == "cursor") {
                cursor = &element;
            }
        }
    }
    const auto box = std::ranges::find_if(list, [](const ElementDraw& draw) {
        return draw.element && draw.element->widget_class() == "text_box";
    });
    if (!cursor || box == list.end()) {
        return;
    }
    std::string text = text_of(*box);
    // Cuts the text at the cursor, counted in bytes, so that only what stands before it is
    // measured. A position at or past the end leaves the text whole.
    if (position >= 0 && position < std::ssize(text)) {
        text.resize(position);
    }
    const std::string font = box->element->text ? box->element->text->font : "sw_20";
    // Without a measuring function each byte counts as half the font size: five characters at size
    // 20 give 50, which puts the cursor 63 from the box's left edge.
    const float width = sources_.measure_text
                            ? sources_.measure_text(font, text)
                            : FontSpec::parse(font).size * static_cast<float>(text.size()) * 0.5f;
    // All that is needed from `box` is read before the push below, which may move the list's
    // storage and leave the iterator dangling.
    ElementDraw draw{.scene = box->scene, .element = cursor, .depth = box->depth + 0.01f};
    draw.set_box({width + box->element->x + kCursorGap, box->element->y, cursor->w, cursor->h});
    list.push_back(std::move(draw));
}

}  // namespace trov::menu::flow
