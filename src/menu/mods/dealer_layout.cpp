/*
 * Puts the planned mod cars and makers on the dealer layout pages of a scene by copying what shows
 * the first item of a template page: its item and the two layers that item names. patch_zv_layout
 * drives it from the shared mod menu plan and the flow. Missing maker pages are built first,
 * because add_cars skips a car page the scene does not have; then come the cars, the makers and
 * the hidden logos. Copies are taken before a page grows, since growing can invalidate pointers
 * into it.
 */
#include "menu/mods/dealer_layout.h"

#include "menu/files/by_name.h"
#include "menu/mods/plan/mod_menu_plan.h"
#include "menu/mods/plan/mod_names.h"
#include "menu/mods/plan/page_edits.h"

namespace trov::game {
namespace {

using mod_menu::layout_page;

// The search runs to the end, so of two layers with the same name the later one is returned; null
// when there is none.
const menu::Layer* last_layer(const menu::Page& page, std::string_view name) {
    const menu::Layer* found = nullptr;
    for (const menu::Layer& layer : page.layers) {
        if (layer.name == name) {
            found = &layer;
        }
    }
    return found;
}

void rename_with_alts(menu::Element& element, const std::string& name) {
    element.name = name;
    for (menu::Element& alt : element.alts) {
        alt.name = name + "_a";
    }
}

constexpr float kItemGap = 8;

/// How far apart the page's items stand: its first two, or one item's height and a gap.
Vec2 item_step(const menu::Page& page, const menu::MblPage& flow_page, const menu::Element& first) {
    // The flow page decides which item counts as second; the layout is only searched for its name,
    // so the order of the layout's own items does not matter.
    const menu::Element* second = flow_page.items.size() < 2
                                      ? nullptr
                                      : menu::find_by_name(page.items, flow_page.items[1].name);
    if (!second) {
        // The step is negative because the next item stands at a lower y: a height of 32 gives {0,
        // -40}.
        return {0, -(first.h + kItemGap)};
    }
    return {second->x - first.x, second->y - first.y};
}

void move_and_caption(menu::Element& element, Vec2 by, const std::string& caption) {
    element.x += by.x;
    element.y += by.y;
    mod_menu::set_text(element, caption);
}

/// A copy of the slot's item as the page's next one, so that it stands after those there.
menu::Element next_item(const Slot& slot, const menu::Page& target, const std::string& name,
                        const std::string& caption) {
    // The slot's item still has the first place's coordinates, so the offset is counted from
    // there: with three items on the target and a step of {0, -40} the new one moves by {0, -120},
    // and on an empty page it stays in the first place.
    menu::Element item = *slot.item;
    rename_with_alts(item, name);
    const Vec2 by = slot.step * static_cast<float>(target.items.size());
    move_and_caption(item, by, caption);
    // Alternates have coordinates of their own and would stay behind at the first place.
    for (menu::Element& alt : item.alts) {
        move_and_caption(alt, by, caption);
    }
    return item;
}

void add_maker_pages(menu::MenuScene& scene) {
    for (const mod_menu::DealerAdd& add : mod_menu::plan().dealer_adds) {
        // Only a maker's page that differs from its template and is not in the scene yet is built,
        // so a second add for the same page finds it and makes no copy.
        if (!add.maker || add.page == add.template_page || scene.pmb.find_page(add.page) >= 0) {
            continue;
        }
        for (const std::string suffix : {"", "_car"}) {
            const menu::Page* source = layout_page(scene, add.template_page + suffix);
            if (!source) {
                continue;
            }
            menu::Page page = *source;
            page.name = add.page + suffix;
            // Only the main page loses its items and the m_ and s_ layers; the _car copy keeps all
            // it had.
            if (suffix.empty()) {
                page.items.clear();
                std::erase_if(page.layers, [](const menu::Layer& layer) {
                    return layer.name.starts_with("m_") || layer.name.starts_with("s_");
                });
            }
            scene.pmb.pages.push_back(std::move(page));
        }
    }
}

menu::Layer picture_layer(menu::MenuScene& scene, const menu::Layer& source, std::string name,
                          const std::string& picture) {
    menu::Layer layer = source;
    layer.name = std::move(name);
    for (menu::Element& element : layer.elements) {
        if (element.image) {
            mod_menu::set_picture(element, mod_menu::add_picture(scene, picture));
        }
    }
    return layer;
}

void logo_or_name(menu::MenuScene& scene, menu::Element& element, const std::string& logo,
                  const std::string& name) {
    const int index = mod_menu::add_picture(scene, logo);
    // A negative index means there is no picture to use, so the name is written in its place.
    if (index >= 0) {
        mod_menu::set_picture(element, index);
    } else {
        mod_menu::set_name_text(element, name);
    }
}

menu::Layer car_text_layer(menu::MenuScene& scene, const menu::Layer& source,
                           const data::ModCar& car, const std::string& name) {
    menu::Layer layer = source;
    layer.name = "s_mod_" + car.label;
    for (menu::Element& element : layer.elements) {
        // Text is tested first, so an element with both text and an image gets only the
        // description; maker_text_layer tests in the opposite order.
        if (element.text) {
            element.text->text = car.description;
        } else if (element.image) {
            logo_or_name(scene, element, car.logo, name);
        }
    }
    for (menu::Element& widget : layer.widgets) {
        if (widget.widget_class() == "goods_car_price") {
            widget.name = car.label + "_price";
        }
    }
    return layer;
}

void add_cars(menu::MenuScene& scene, const data::CarDatabase& db, const menu::MblFile& flow,
              const mod_menu::DealerAdd& add) {
    const menu::Page* source = layout_page(scene, add.template_page);
    const menu::MblPage* flow_page = menu::find_by_name(flow.pages, add.template_page);
    if (!source || !flow_page || scene.pmb.find_page(add.page) < 0) {
        return;
    }
    // The target can be the template page itself, and then adding items would invalidate the
    // slot's pointers; they point into this copy instead, which stays unchanged for all cars.
    const menu::Page pattern = *source;
    const Slot slot = first_slot(pattern, *flow_page);
    for (const data::ModCar* car : add.cars) {
        const std::string name = mod_car_name(db, car->label);
        std::vector<menu::Element> items;
        std::vector<menu::Layer> layers;
        if (slot.item) {
            menu::Element item = next_item(slot, *layout_page(scene, add.page), car->label, name);
            mod_menu::set_picture(item, mod_menu::add_picture(scene, car->thumb));
            items.push_back(std::move(item));
        }
        if (slot.first_layer) {
            layers.push_back(
                picture_layer(scene, *slot.first_layer, "m_mod_" + car->label, car->picture));
        }
        if (slot.second_layer) {
            layers.push_back(car_text_layer(scene, *slot.second_layer, *car, name));
        }
        menu::Page& target = *layout_page(scene, add.page);
        std::ranges::move(items, std::back_inserter(target.items));
        std::ranges::move(layers, std::back_inserter(target.layers));
    }
}

menu::Layer maker_text_layer(menu::MenuScene& scene, const menu::Layer& source,
                             const data::ModMaker& maker) {
    menu::Layer layer = source;
    layer.name = "s_mod_" + maker.key;
    bool first_text = true;
    for (menu::Element& element : layer.elements) {
        if (element.image) {
            logo_or_name(scene, element, maker.logo, maker.name);
        } else if (element.text) {
            // The first text without an image takes the description and the later ones the maker's
            // name.
            element.text->text = first_text ? maker.description : maker.name;
            first_text = false;
        }
    }
    return layer;
}

void add_makers(menu::MenuScene& scene, const menu::MblFile& flow, const std::string& region,
                const std::vector<const data::ModMaker*>& makers) {
    const menu::Page* target = layout_page(scene, region);
    const menu::MblPage* flow_page = menu::find_by_name(flow.pages, region);
    if (!target || !flow_page) {
        return;
    }
    // The region's page is both pattern and target here, so the slot has to point into a copy that
    // does not grow with the makers.
    const menu::Page pattern = *target;
    const Slot slot = first_slot(pattern, *flow_page);
    for (const data::ModMaker* maker : makers) {
        menu::Page& page = *layout_page(scene, region);
        if (slot.item) {
            menu::Element item = next_item(slot, page, "mod_" + maker->key, maker->name);
            mod_menu::set_picture(item, mod_menu::add_picture(scene, maker->icon));
            page.items.push_back(std::move(item));
        }
        if (slot.first_layer) {
            page.layers.push_back(
                picture_layer(scene, *slot.first_layer, "m_mod_" + maker->key, maker->background));
        }
        if (slot.second_layer) {
            page.layers.push_back(maker_text_layer(scene, *slot.second_layer, *maker));
        }
    }
}

const menu::Element* disc_logo(const menu::Layer& hidden, const data::CarDatabase& db) {
    for (const menu::Element& element : hidden.elements) {
        // The pattern must be a disc car: a name the database knows as a car but not as a mod car.
        // Elements with other names are passed over.
        if (element.image && db.car(element.name) && !db.mod_car(element.name)) {
            return &element;
        }
    }
    return nullptr;
}

void add_car_logos(menu::MenuScene& scene, const data::CarDatabase& db) {
    for (menu::Page& page : scene.pmb.pages) {
        menu::Layer* hidden = mod_menu::find_layer(page, "hidden");
        const menu::Element* found = hidden ? disc_logo(*hidden, db) : nullptr;
        if (!found) {
            continue;
        }
        const menu::Element pattern = *found;
        for (const data::ModCar& car : db.mod_cars) {
            menu::Element logo = pattern;
            logo.name = car.label;
            logo_or_name(scene, logo, car.logo, mod_car_name(db, car.label));
            hidden->elements.push_back(std::move(logo));
        }
    }
}

}  // namespace

// The returned pointers lead into page, so the caller has to keep that page alive and unchanged
// while it uses the slot. A flow page without items gives a slot of nulls, and the callers then
// add nothing.
Slot first_slot(const menu::Page& page, const menu::MblPage& flow_page) {
    if (flow_page.items.empty()) {
        return {};
    }
    const menu::MblItem& item = flow_page.items.front();
    Slot slot{.item = menu::find_by_name(page.items, item.name),
              .first_layer = last_layer(page, item.slide_layer),
              .second_layer = last_layer(page, item.focus_layer)};
    if (slot.item) {
        slot.step = item_step(page, flow_page, *slot.item);
    }
    return slot;
}

void patch_zv_layout(const ReadFn& reader, menu::MenuScene& scene, const menu::MblFile* flow) {
    const data::CarDatabase* db = mod_menu::database(reader);
    if (!db || db->mod_cars.empty() || !flow) {
        return;
    }
    add_maker_pages(scene);
    for (const mod_menu::DealerAdd& add : mod_menu::plan().dealer_adds) {
        add_cars(scene, *db, *flow, add);
    }
    for (const auto& [region, makers] : mod_menu::plan().region_makers) {
        add_makers(scene, *flow, region, makers);
    }
    add_car_logos(scene, *db);
}

}  // namespace trov::game
