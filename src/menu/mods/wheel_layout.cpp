/*
 * Gives the wheels and brands of the wheel plan their pages, items and pictures in one scene, by
 * copying elements that the scene already has. New brand pages come first, then the wheels on each
 * brand's page, then the brand tiles of the shop, and last the pictures of the garage's wheel
 * list. The plan must have been filled by `patch_wheel_flow`, and the names made here must equal
 * those it gave the flow, such as `mod_` and the brand key. Work whose page or pattern is lacking
 * is skipped, and names that already exist are not added again.
 */
#include "menu/mods/wheel_layout.h"

#include <algorithm>
#include <map>
#include <optional>

#include "menu/files/by_name.h"
#include "menu/files/career_page_names.h"
#include "menu/mods/plan/mod_menu_plan.h"
#include "menu/mods/plan/page_edits.h"
#include "menu/mods/plan/wheel_thumbnail.h"

namespace trov::game {
namespace {

using mod_menu::BrandAdd;
using mod_menu::find_layer;
using mod_menu::layout_page;

constexpr std::string_view kLinkSuffix = "_link";
constexpr float kTileGap = 8;

/// One wheel of a brand page: its item element and its picture in the "hidden" layer.
struct Template {
    std::optional<menu::Element> item;
    std::optional<menu::Element> picture;

    bool complete() const { return item && picture; }
};

// Takes the first item that has a picture of the same name without the suffix: `abc_link` pairs
// with `abc` in the hidden layer. Both parts are copied out, so they stay valid while the page
// grows.
Template template_of(menu::Page& page) {
    Template found;
    const menu::Layer* hidden = find_layer(page, "hidden");
    if (!hidden) {
        return found;
    }
    for (const menu::Element& item : page.items) {
        const std::string_view name = item.name;
        // At least one character must stand before the five of the suffix.
        if (name.size() < 6 || !name.ends_with(kLinkSuffix)) {
            continue;
        }
        const std::string_view wheel = name.substr(0, name.size() - kLinkSuffix.size());
        if (const menu::Element* picture = menu::find_by_name(hidden->elements, wheel)) {
            found.item = item;
            found.picture = *picture;
            return found;
        }
    }
    return found;
}

/// The wheel pictures of one scene; generated thumbnails are made once per label.
class WheelPictures {
public:
    WheelPictures(const ReadFn& reader, menu::MenuScene& scene) : reader_(reader), scene_(scene) {}

    int of(const ModWheelDef& wheel) {
        if (!wheel.picture.empty()) {
            return mod_menu::add_picture(scene_, wheel.picture);
        }
        // A failed thumbnail is cached as -1 as well, so it is neither tried nor logged twice.
        const auto cached = thumbnails_.find(wheel.label);
        if (cached != thumbnails_.end()) {
            return cached->second;
        }
        const int index = wheel_thumbnail(reader_, scene_, wheel);
        thumbnails_.emplace(wheel.label, index);
        return index;
    }

private:
    const ReadFn& reader_;
    menu::MenuScene& scene_;
    std::map<std::string, int> thumbnails_;
};

void rename_with_alts(menu::Element& element, const std::string& name) {
    element.name = name;
    for (menu::Element& alt : element.alts) {
        alt.name = name + "_a";
    }
}

bool has_page(const menu::MenuScene& scene, const std::string& name) {
    return scene.pmb.find_page(name) >= 0;
}

void add_brand_page(menu::MenuScene& scene, const BrandAdd& add) {
    if (has_page(scene, add.page)) {
        return;
    }
    menu::Page* source = layout_page(scene, add.template_page);
    if (!source) {
        return;
    }
    menu::Page page = *source;
    // Without an item and a picture to copy, the new page could not be given any wheels, so none
    // is made.
    if (!template_of(page).complete()) {
        return;
    }
    page.name = add.page;
    if (menu::Layer* hidden = find_layer(page, "hidden")) {
        // Drops the pictures of the source brand's wheels and keeps the layer's other elements. It
        // has to run before the items are cleared, because an element `abc` counts as a wheel only
        // while `abc_link` is among them.
        std::erase_if(hidden->elements, [&page](const menu::Element& element) {
            return menu::find_by_name(page.items, element.name + std::string(kLinkSuffix));
        });
    }
    page.items.clear();
    for (menu::Layer& layer : page.layers) {
        for (menu::Element& element : layer.elements) {
            if (element.name == "maker_name") {
                mod_menu::set_text(element, add.first_wheel->brand);
            }
        }
    }
    scene.pmb.pages.push_back(std::move(page));
}

void add_brand_wheels(menu::MenuScene& scene, const BrandAdd& add, WheelPictures& pictures) {
    menu::Page* page = layout_page(scene, add.page);
    if (!page) {
        return;
    }
    Template pattern = template_of(*page);
    // A page made by `add_brand_page` has no items yet, so its pattern comes from the page it was
    // copied from.
    if (!pattern.complete()) {
        if (menu::Page* source = layout_page(scene, add.template_page)) {
            pattern = template_of(*source);
        }
    }
    menu::Layer* hidden = find_layer(*page, "hidden");
    if (!pattern.complete() || !hidden) {
        return;
    }
    for (const ModWheelDef* wheel : add.wheels) {
        const std::string item_name = wheel->label + std::string(kLinkSuffix);
        if (menu::find_by_name(page->items, item_name)) {
            continue;
        }
        menu::Element item = *pattern.item;
        rename_with_alts(item, item_name);
        page->items.push_back(std::move(item));
        menu::Element picture = *pattern.picture;
        picture.name = wheel->label;
        mod_menu::set_picture(picture, pictures.of(*wheel));
        hidden->elements.push_back(std::move(picture));
    }
}

// The flow already holds the new brands' items, whose elements and layers are still to be made in
// the scene and so cannot serve as a pattern; the prefix tells them apart.
const menu::MblItem* last_disc_brand(const menu::MblPage& shop) {
    const menu::MblItem* last = nullptr;
    for (const menu::MblItem& item : shop.items) {
        if (!item.name.starts_with("mod_")) {
            last = &item;
        }
    }
    return last;
}

void add_logo_layer(menu::MenuScene& scene, menu::Page& page, const menu::Layer& source,
                    const BrandAdd& add) {
    menu::Layer layer = source;
    // Must equal the `slide_layer` that `add_brands` gave the shop item, as the name in
    // `add_name_layer` must equal its `focus_layer`.
    layer.name = "m_mod_" + add.key;
    for (menu::Element& element : layer.elements) {
        if (!element.image) {
            continue;
        }
        const int index = mod_menu::add_picture(scene, add.first_wheel->logo);
        // The logo path may be empty or its file unusable; the brand's name then takes the
        // picture's place.
        if (index >= 0) {
            mod_menu::set_picture(element, index);
        } else {
            mod_menu::set_name_text(element, add.first_wheel->brand);
        }
    }
    page.layers.push_back(std::move(layer));
}

void add_name_layer(menu::Page& page, const menu::Layer& source, const BrandAdd& add) {
    menu::Layer layer = source;
    layer.name = "s_mod_" + add.key;
    for (menu::Element& element : layer.elements) {
        mod_menu::set_text(element, add.first_wheel->brand);
    }
    page.layers.push_back(std::move(layer));
}

/// How far apart the disc's brand tiles stand: the last two, or one tile's height and a gap below
/// the only one.
Vec2 tile_step(const menu::Page& page, const menu::MblPage& shop) {
    std::vector<const menu::Element*> tiles;
    for (const menu::MblItem& item : shop.items) {
        const menu::Element* tile = menu::find_by_name(page.items, item.name);
        if (tile && !item.name.starts_with("mod_")) {
            tiles.push_back(tile);
        }
    }
    if (tiles.empty()) {
        return {};
    }
    const menu::Element& last = *tiles.back();
    if (tiles.size() < 2) {
        // A single tile 40 high gives a vertical step of -(40 + 8) = -48.
        return {0, -(last.h + kTileGap)};
    }
    // With the last two tiles at (10, 200) and (10, 152) the step is (0, -48), so the new tiles go
    // on in the same direction.
    const menu::Element& before = *tiles[tiles.size() - 2];
    return {last.x - before.x, last.y - before.y};
}

// An alternate has a position of its own, so it has to move along with its element.
void move_with_alts(menu::Element& element, Vec2 by) {
    element.x += by.x;
    element.y += by.y;
    for (menu::Element& alt : element.alts) {
        alt.x += by.x;
        alt.y += by.y;
    }
}

void add_brand_tile(menu::MenuScene& scene, menu::Page& page, const menu::MblItem& disc_brand,
                    const BrandAdd& add, Vec2 offset) {
    const std::string name = "mod_" + add.key;
    // Copies first: appending may move the page's elements and layers.
    const menu::Element* element = menu::find_by_name(page.items, disc_brand.name);
    std::optional<menu::Element> item;
    if (element) {
        item = *element;
    }
    std::optional<menu::Layer> logo_layer;
    std::optional<menu::Layer> name_layer;
    if (const menu::Layer* layer = find_layer(page, disc_brand.slide_layer)) {
        logo_layer = *layer;
    }
    if (const menu::Layer* layer = find_layer(page, disc_brand.focus_layer)) {
        name_layer = *layer;
    }
    if (item) {
        rename_with_alts(*item, name);
        // The copy stands after the disc's tiles, not on top of the last one.
        move_with_alts(*item, offset);
        set_label(*item, add.first_wheel->brand, brand_label_font(add.first_wheel->brand, item->w));
        page.items.push_back(std::move(*item));
    }
    if (logo_layer) {
        add_logo_layer(scene, page, *logo_layer, add);
    }
    if (name_layer) {
        add_name_layer(page, *name_layer, add);
    }
}

void add_brand_tiles(menu::MenuScene& scene, const menu::MblFile& flow) {
    menu::Page* page = layout_page(scene, menu::page::kWheelShop);
    const menu::MblPage* shop = menu::find_by_name(flow.pages, menu::page::kWheelShop);
    if (!page || !shop) {
        return;
    }
    const menu::MblItem* disc_brand = last_disc_brand(*shop);
    const Vec2 step = tile_step(*page, *shop);
    float placed = 0;
    for (const BrandAdd& add : mod_menu::wheel_plan().brands) {
        if (!add.first_wheel) {
            continue;
        }
        // Counted before the checks, so a brand keeps its place even when an earlier one is
        // skipped: the third new brand stands three steps from the copied tile, at -144 for a step
        // of -48.
        ++placed;
        if (!disc_brand || menu::find_by_name(page->items, "mod_" + add.key)) {
            continue;
        }
        add_brand_tile(scene, *page, *disc_brand, add, step * placed);
    }
}

void add_wheel_list_pictures(menu::MenuScene& scene, WheelPictures& pictures) {
    menu::Page* page = layout_page(scene, menu::page::kGarageWheels);
    menu::Layer* hidden = page ? find_layer(*page, "hidden") : nullptr;
    const menu::Element* found =
        hidden ? menu::find_by_name(hidden->elements, "default_wheel") : nullptr;
    if (!found) {
        return;
    }
    // A copy, since adding to the same layer may move the element that `found` points at.
    const menu::Element pattern = *found;
    // Runs over all wheels of the plan, including those not for sale, which `place_wheels` puts on
    // no brand page.
    for (const ModWheelDef& wheel : mod_menu::wheel_plan().wheels) {
        if (menu::find_by_name(hidden->elements, wheel.label)) {
            continue;
        }
        menu::Element picture = pattern;
        picture.name = wheel.label;
        mod_menu::set_picture(picture, pictures.of(wheel));
        hidden->elements.push_back(std::move(picture));
    }
}

// Assigns the whole text record, so it also gives a text to an element that had none, unlike
// `set_text`.
void label_one(menu::Element& element, const std::string& text, const std::string& font,
               menu::Rgba color) {
    element.image.reset();
    element.type = static_cast<std::uint16_t>((element.type & ~0x0001) | 0x0004);
    element.text =
        menu::ElementText{.style = 1, .align = 4, .color = color, .text = text, .font = font};
}

}  // namespace

// The alternates stay and get the same text in a darker grey, where `set_name_text` would remove
// them.
void set_label(menu::Element& element, const std::string& text, const std::string& font) {
    label_one(element, text, font, {255, 255, 255, 128});
    for (menu::Element& alt : element.alts) {
        label_one(alt, text, font, {126, 126, 126, 128});
    }
}

// Estimates the text at 9 units a byte and squeezes it into the width less 8, kept between 40 and
// 100 percent. Ten bytes on a tile 80 wide give 72 * 100 / 90 = 80, so the font is
// `sw_16#1*80,100`; four bytes would give 200 and are held at 100. An empty brand counts as one
// unit, which avoids a division by zero.
std::string brand_label_font(const std::string& brand, float width) {
    const float letters = static_cast<float>(std::max<std::size_t>(9 * brand.size(), 1));
    const float pct = std::clamp((width - 8.0f) * 100.0f / letters, 40.0f, 100.0f);
    return "sw_16#1*" + std::to_string(static_cast<int>(pct)) + ",100";
}

void patch_wheel_layout(const ReadFn& reader, menu::MenuScene& scene, const menu::MblFile& flow) {
    const mod_menu::WheelPlan& plan = mod_menu::wheel_plan();
    if (plan.wheels.empty()) {
        return;
    }
    // One object serves the shop and the garage list, so both share a generated thumbnail.
    WheelPictures pictures(reader, scene);
    for (const BrandAdd& add : plan.brands) {
        if (add.first_wheel) {
            add_brand_page(scene, add);
        }
    }
    for (const BrandAdd& add : plan.brands) {
        add_brand_wheels(scene, add, pictures);
    }
    add_brand_tiles(scene, flow);
    add_wheel_list_pictures(scene, pictures);
}

}  // namespace trov::game
