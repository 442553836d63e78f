/*
 * Gives the pages, items and layers that the event plan names their look in one scene, mostly by
 * copying the layouts of the pages the flow copied. patch_event_layout first adds the custom
 * league's page and its entry on the league list, because add_event skips the league item when its
 * league has no page. An event then gets a series page, an entry page and a league item with up to
 * two layers, where their sources exist. Pages and items already in the scene are left alone, and
 * one picture index is shared by an event's two pages.
 */
#include "menu/mods/event_layout.h"

#include <algorithm>
#include <cmath>

#include "menu/files/by_name.h"
#include "menu/files/career_page_names.h"
#include "menu/mods/plan/mod_menu_plan.h"
#include "menu/mods/plan/page_edits.h"

namespace trov::game {
namespace {

using mod_menu::EventAdd;
using mod_menu::layout_page;

constexpr const char* kCustomTitle = "Custom Events";
// It has to differ from a result of add_picture, or a picture that could not be added would be
// asked for again by event_picture.
constexpr int kNotAsked = -2;

bool has_page(const menu::MenuScene& scene, const std::string& name) {
    return scene.pmb.find_page(name) >= 0;
}

menu::Element title_text(const menu::Element& reference, const std::string& text, float y) {
    menu::Element title;
    title.name = "mod_event_title";
    title.type = 4;
    title.flags = 28;
    title.y = y;
    title.z = reference.z + 0.5f;
    title.w = 640;
    title.h = 40;
    title.text = menu::ElementText{
        .style = 1, .align = 4, .color = {255, 255, 255, 128}, .text = text, .font = "sw_20#1"};
    return title;
}

// Size tells a backdrop from smaller pictures: an image of 640 by 448 counts, one of 640 by 64
// does not.
bool is_backdrop(const menu::Element& element) {
    return element.image && element.w >= 600 && element.h >= 400;
}

// The found flag is only set, not cleared, so one flag can cover several lists; the caller starts
// it at false. Alternates are not searched.
void each_backdrop(std::vector<menu::Element>& elements, int picture, bool* found) {
    for (menu::Element& element : elements) {
        if (!is_backdrop(element)) {
            continue;
        }
        *found = true;
        if (picture >= 0) {
            mod_menu::set_picture(element, picture);
            continue;
        }
        // Without a picture the image goes and four fixed colours take its place. The low two bits
        // of type are replaced by 2 and the others stay: type 5 becomes 6. With no image left, the
        // element no longer counts as a backdrop.
        element.image.reset();
        element.type = static_cast<std::uint16_t>((element.type & ~3) | 2);
        constexpr menu::Rgba kDark = {0x10, 0x11, 0x16, 0xFF};
        constexpr menu::Rgba kLight = {0x3A, 0x3E, 0x48, 0xFF};
        element.colors = std::array<menu::Rgba, 4>{kDark, kDark, kLight, kLight};
        element.alts.clear();
    }
}

int event_picture(menu::MenuScene& scene, const data::ModEvent& event, int* picture) {
    // The picture is added once for an event's pages, at the first backdrop search, and a failure
    // is remembered too.
    if (*picture == kNotAsked) {
        *picture = mod_menu::add_picture(scene, event.picture);
    }
    return *picture;
}

bool picture_backdrop(menu::MenuScene& scene, std::vector<menu::Element>& elements,
                      const data::ModEvent& event, int* picture) {
    bool found = false;
    each_backdrop(elements, event_picture(scene, event, picture), &found);
    return *picture >= 0 && found;
}

void set_category(menu::Page& page, const std::string& text) {
    for (menu::Layer& layer : page.layers) {
        for (menu::Element& element : layer.elements) {
            if (element.name == "category") {
                mod_menu::set_text(element, text);
            }
        }
    }
}

void treat_layers(menu::MenuScene& scene, menu::Page& page, const EventAdd& add, int* picture) {
    for (menu::Layer& layer : page.layers) {
        if (layer.name != menu::kDefaultLayer) {
            continue;
        }
        // The call on the left does the work and must stay first. Where it shows no picture, the
        // event's title stands in, at y 300; an empty layer gets none, as there is no element to
        // take z from.
        if (!picture_backdrop(scene, layer.elements, *add.event, picture) &&
            !layer.elements.empty()) {
            layer.elements.push_back(title_text(layer.elements.front(), add.event->title, 300));
        }
    }
    // A series copied within its own league keeps that league's category; otherwise the copied
    // text would name another league, so it is replaced by the custom title or blanked.
    if (!add.in_place) {
        set_category(page, add.league == menu::page::kCustomLeague ? kCustomTitle : "");
    }
}

void add_custom_league_page(menu::MenuScene& scene, const std::string& custom_template) {
    if (has_page(scene, menu::page::kCustomLeague)) {
        return;
    }
    const menu::Page* source = layout_page(scene, custom_template);
    if (!source) {
        return;
    }
    menu::Page page = *source;
    page.name = menu::page::kCustomLeague;
    // The copied league's own series are not the custom league's.
    page.items.clear();
    std::erase_if(page.layers, [](const menu::Layer& layer) {
        return layer.name.starts_with("m_") || layer.name.starts_with("s_");
    });
    for (menu::Layer& layer : page.layers) {
        for (menu::Element& element : layer.elements) {
            if (element.name == "category") {
                mod_menu::set_name_text(element, kCustomTitle);
            }
        }
    }
    scene.pmb.pages.push_back(std::move(page));
}

/// The step from the league entry nearest in height to the last one, or 40 down.
Vec2 entry_step(const menu::Element& last, const std::vector<const menu::Element*>& entries) {
    const menu::Element* nearest = nullptr;
    for (const menu::Element* entry : entries) {
        // Compared by address, so last has to be the element in the page itself and not a copy.
        if (entry == &last) {
            continue;
        }
        if (!nearest || std::abs(entry->y - last.y) < std::abs(nearest->y - last.y)) {
            nearest = entry;
        }
    }
    if (entries.size() < 2 || !nearest) {
        return {0, -40};
    }
    // For entries at y 180 and 140 and a last one at 100, the nearest is 140 and the step is -40,
    // so the new entry goes to y 60.
    return {last.x - nearest->x, last.y - nearest->y};
}

menu::Element custom_entry(const menu::Element& last, Vec2 step) {
    menu::Element entry = last;
    entry.name = "custom_events";
    entry.x += step.x;
    entry.y += step.y;
    mod_menu::set_name_text(entry, kCustomTitle);
    if (last.alts.empty()) {
        return entry;
    }
    const menu::Element& old_child = last.alts.front();
    // The child is built from the moved and renamed entry; only its z and its text colour come
    // from the old alternate.
    menu::Element child = entry;
    child.name = "custom_events_a";
    child.z = old_child.z;
    if (old_child.colors && child.text) {
        child.text->color = (*old_child.colors)[0].with_alpha(0x80);
    }
    entry.alts.push_back(std::move(child));
    entry.type |= 0x8;
    return entry;
}

void add_custom_entry(menu::MenuScene& scene, const menu::MblFile& flow,
                      const mod_menu::EventPlan& plan) {
    menu::Page* page = layout_page(scene, plan.list_page);
    const menu::MblPage* list = menu::find_by_name(flow.pages, plan.list_page);
    if (!page || !list || menu::find_by_name(page->items, "custom_events")) {
        return;
    }
    std::vector<const menu::Element*> entries;
    for (const menu::MblItem& item : list->items) {
        const menu::Element* element = menu::find_by_name(page->items, item.name);
        // make_custom_league has already put custom_events in the flow's list, but it has no
        // element yet and must not count as a neighbour.
        if (item.name != "custom_events" && element) {
            entries.push_back(element);
        }
    }
    const menu::Element* last = menu::find_by_name(page->items, plan.list_item);
    const menu::MblItem* last_item = menu::find_by_name(list->items, plan.list_item);
    if (!last || !last_item) {
        return;
    }
    // Entry and focus layer are copied first, because the push_back below can invalidate last and
    // the entries.
    menu::Element entry = custom_entry(*last, entry_step(*last, entries));
    std::optional<menu::Layer> focus;
    if (const menu::Layer* layer = mod_menu::find_layer(*page, last_item->focus_layer)) {
        focus = *layer;
    }
    page->items.push_back(std::move(entry));
    if (focus) {
        focus->name = "s_mod_custom";
        page->layers.push_back(std::move(*focus));
    }
}

menu::Page copied_page(const menu::Page& source, const std::string& name) {
    menu::Page page = source;
    page.name = name;
    return page;
}

void add_series_page(menu::MenuScene& scene, const EventAdd& add, int* picture) {
    const menu::Page* source = layout_page(scene, add.source);
    if (has_page(scene, add.series) || !source) {
        return;
    }
    menu::Page page = copied_page(*source, add.series);
    std::vector<menu::Element> items;
    for (menu::Element& element : page.items) {
        // The map comes from build_series: with a to x and c to an empty string, element a is
        // renamed x and c is dropped. A name not in the map is kept.
        const auto renamed = add.renames.find(element.name);
        if (renamed != add.renames.end()) {
            if (renamed->second.empty()) {
                continue;
            }
            element.name = renamed->second;
        }
        items.push_back(std::move(element));
    }
    page.items = std::move(items);
    treat_layers(scene, page, add, picture);
    scene.pmb.pages.push_back(std::move(page));
}

void add_entry_page(menu::MenuScene& scene, const EventAdd& add, int* picture) {
    // This is the layout of the page that the first kept race linked to, which is also what the
    // flow's entry page was copied from.
    const menu::Page* source = layout_page(scene, add.first_target);
    if (has_page(scene, add.entry) || !source) {
        return;
    }
    menu::Page page = copied_page(*source, add.entry);
    treat_layers(scene, page, add, picture);
    scene.pmb.pages.push_back(std::move(page));
}

// Has to give the same name as the function in event_flow.cpp, since the item is looked up in the
// flow by it.
std::string league_item_name(const data::ModEvent& event) {
    return event.championship_id.empty() ? event.race_ids.front() : event.championship_id;
}

void add_picture_layer(menu::Page& league, const menu::Layer& source, const data::ModEvent& event,
                       int picture) {
    menu::Layer layer = source;
    layer.name = "m_mod_" + event.id;
    bool found = false;
    each_backdrop(layer.elements, picture, &found);
    each_backdrop(layer.widgets, picture, &found);
    const menu::Element* reference = !layer.widgets.empty()    ? &layer.widgets.front()
                                     : !layer.elements.empty() ? &layer.elements.front()
                                                               : nullptr;
    // New texts wait here because reference may point into layer.elements, and growing that list
    // would invalidate it.
    std::vector<menu::Element> added;
    // The title is needed only where a backdrop lost its picture; the description does not depend
    // on that.
    if (reference && found && picture < 0) {
        added.push_back(title_text(*reference, event.title, 300));
    }
    if (reference && !event.description.empty()) {
        menu::Element description = title_text(*reference, event.description, 150);
        description.name = "mod_event_description";
        description.h = 24;
        description.text->font = "sw_16#1";
        description.text->color = {0xCC, 0xCC, 0xCC, 0x7F};
        added.push_back(std::move(description));
    }
    std::ranges::move(added, std::back_inserter(layer.elements));
    league.layers.push_back(std::move(layer));
}

void add_text_layer(menu::Page& league, const menu::Layer& source, const data::ModEvent& event) {
    menu::Layer layer = source;
    layer.name = "s_mod_" + event.id;
    for (menu::Element& widget : layer.widgets) {
        const std::string_view kind = widget.widget_class();
        if (kind == "event_status" || kind == "need_license") {
            // The class stays in front: event_status for the event e1 becomes event_statusmod_e1.
            widget.name = std::string(kind) + "mod_" + event.id;
        } else if (widget.text) {
            widget.text->text = event.title;
        }
    }
    for (menu::Element& element : layer.elements) {
        mod_menu::set_text(element, event.title);
    }
    league.layers.push_back(std::move(layer));
}

/// Where the league's n-th item stands, from where the pattern's first two stand.
Vec2 league_item_offset(const menu::Page& pattern, const menu::MblPage& pattern_flow,
                        const menu::Element& first, int n) {
    const menu::Element* second =
        pattern_flow.items.size() < 2
            ? nullptr
            : menu::find_by_name(pattern.items, pattern_flow.items[1].name);
    // If there is no second item to measure from, the step is the height plus 8 downwards. Place 0
    // gives no offset; a step of -40 and n = 3 give -120.
    const Vec2 step =
        second ? Vec2{second->x - first.x, second->y - first.y} : Vec2{0, -(first.h + 8)};
    return step * static_cast<float>(n);
}

int flow_index(const menu::MblFile& flow, const std::string& page, const std::string& item) {
    const menu::MblPage* league = menu::find_by_name(flow.pages, page);
    // A page or item that is not found counts as place 0, the position of the first item.
    return league ? std::max(menu::index_of_name(league->items, item), 0) : 0;
}

void add_league_item(menu::MenuScene& scene, const menu::MblFile& flow,
                     const std::string& league_name, const menu::Page& pattern,
                     const menu::MblPage& pattern_flow, const EventAdd& add) {
    const data::ModEvent& event = *add.event;
    const std::string name = league_item_name(event);
    menu::Page* league = layout_page(scene, league_name);
    if (!league || menu::find_by_name(league->items, name)) {
        return;
    }
    const menu::MblItem& first = pattern_flow.items.front();
    const menu::Element* element = menu::find_by_name(pattern.items, first.name);
    const menu::Layer* slide = menu::find_by_name(pattern.layers, first.slide_layer);
    const menu::Layer* focus = menu::find_by_name(pattern.layers, first.focus_layer);
    const int picture = mod_menu::add_picture(scene, event.picture);
    league = layout_page(scene, league_name);
    if (element) {
        menu::Element item = *element;
        item.name = name;
        // It stands in its place in the league's list, not on the first of the list.
        const Vec2 by = league_item_offset(pattern, pattern_flow, *element,
                                           flow_index(flow, league_name, name));
        item.x += by.x;
        item.y += by.y;
        mod_menu::set_text(item, event.title);
        for (menu::Element& alt : item.alts) {
            alt.name = name + "_a";
            alt.x += by.x;
            alt.y += by.y;
            mod_menu::set_text(alt, event.title);
        }
        // The icon is used if the event names one and it could be added, otherwise the event's
        // picture, whose index may be negative.
        const int icon = event.icon.empty() ? -1 : mod_menu::add_picture(scene, event.icon);
        mod_menu::set_picture(item, icon >= 0 ? icon : picture);
        league->items.push_back(std::move(item));
    }
    if (slide) {
        add_picture_layer(*league, *slide, event, picture);
    }
    if (focus) {
        add_text_layer(*league, *focus, event);
    }
}

void add_event(menu::MenuScene& scene, const menu::MblFile& flow, const EventAdd& add) {
    int picture = kNotAsked;
    add_series_page(scene, add, &picture);
    add_entry_page(scene, add, &picture);
    const menu::Page* pattern = layout_page(scene, add.template_page);
    const menu::MblPage* pattern_flow = menu::find_by_name(flow.pages, add.template_page);
    if (!layout_page(scene, add.league) || !pattern || !pattern_flow ||
        pattern_flow->items.empty()) {
        return;
    }
    // The template can be the very league page that gets the new item, so the lookups go to a copy
    // that does not change.
    const menu::Page copy = *pattern;
    add_league_item(scene, flow, add.league, copy, *pattern_flow, add);
}

}  // namespace

void patch_event_layout(const ReadFn& /*reader*/, menu::MenuScene& scene,
                        const menu::MblFile& flow) {
    // The plan's own database: the mods may have changed since the flow was patched.
    const mod_menu::EventPlan& plan = mod_menu::event_plan();
    // The adds point at events of a database, so the plan must still hold one; a plan with only a
    // custom league goes on.
    if ((plan.adds.empty() && plan.custom_template.empty()) || !plan.database) {
        return;
    }
    if (!plan.custom_template.empty()) {
        add_custom_league_page(scene, plan.custom_template);
        add_custom_entry(scene, flow, plan);
    }
    for (const EventAdd& add : plan.adds) {
        add_event(scene, flow, add);
    }
}

}  // namespace trov::game
