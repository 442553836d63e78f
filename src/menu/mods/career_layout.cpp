/*
 * Applies the career changes to one scene, first those that depend on the player's language and
 * then those for mod content. The dealer, event and wheel patches are all handed the same patched
 * flow, so the layouts they build can match the pages and links in it. A scene may hold just some
 * of the career pages: the language steps look up the page they need and do nothing without it.
 */
#include "menu/mods/career_layout.h"

#include "disc/disc_facts.h"
#include "disc/release/units.h"
#include "game/demos/dealer_map_lines.h"
#include "menu/files/by_name.h"
#include "menu/files/career_page_names.h"
#include "menu/flow/menu_set.h"
#include "menu/mods/course_layout.h"
#include "menu/mods/dealer_layout.h"
#include "menu/mods/event_layout.h"
#include "menu/mods/plan/mod_menu_plan.h"
#include "menu/mods/plan/page_edits.h"
#include "menu/mods/wheel_layout.h"

namespace trov::game {
namespace {

void localise_map_lines(menu::MenuScene& scene, text::Language language) {
    menu::Page* map = mod_menu::layout_page(scene, menu::page::kDealerCountries);
    if (!map) {
        return;
    }
    for (menu::Layer& layer : map->layers) {
        for (menu::Element& element : layer.elements) {
            if (element.text) {
                // The replacement is chosen from the element's name, its present text and the
                // language, and is written back over the text.
                element.text->text =
                    dealer_map_maker_line(element.name, element.text->text, language);
            }
        }
    }
}

// When several pictures share the name, the last one wins. The pointer leads into the page's own
// list, so the caller can edit the element in place.
menu::Element* last_picture_item(menu::Page& page, std::string_view name) {
    menu::Element* found = nullptr;
    for (menu::Element& element : page.items) {
        if (element.name == name && element.image) {
            found = &element;
        }
    }
    return found;
}

/// The British maker picture of the English dealer map, whose other layouts draw it apart.
void take_british_maker_picture(int number, const ReadFn& reader, menu::MenuScene& scene,
                                text::Language language) {
    // British players already have the picture in their own layout, and without a reader the
    // British file cannot be fetched.
    if (!is_european(language) || language == text::Language::BR || !reader) {
        return;
    }
    menu::Page* page = mod_menu::layout_page(scene, menu::page::kEnglishDealers);
    menu::Element* element = page ? last_picture_item(*page, "vauxhall") : nullptr;
    if (!element) {
        return;
    }
    // The same scene number is used in the British set, so that the matching layout is opened.
    const std::string path = menu::flow::MenuSet::pmb_path("BR", "zv_mode", number);
    const std::optional<Bytes> bytes = reader(path);
    if (!bytes) {
        return;
    }
    menu::MenuScene british = menu::MenuScene::load(*bytes, path);
    menu::Page* british_page = mod_menu::layout_page(british, menu::page::kEnglishDealers);
    const menu::Element* source =
        british_page ? menu::find_by_name(british_page->items, "vauxhall") : nullptr;
    // The index comes from the loaded file, so it is checked against the images really there
    // before it is used.
    if (!source || !source->image || source->image->index >= british.images.size()) {
        return;
    }
    // The British scene ends with this function, so the image is copied out of it. Its index there
    // means nothing in this scene; add_image supplies the one to use.
    menu::MenuImage image = british.images[source->image->index];
    mod_menu::set_picture(*element, scene.add_image(std::move(image)));
}

}  // namespace

void patch_career_layout(int number, const ReadFn& reader, menu::MenuScene& scene) {
    const text::Language language = language_of(reader);
    localise_map_lines(scene, language);
    take_british_maker_picture(number, reader, scene, language);
    const menu::MblFile& flow = mod_menu::patched_career_flow();
    patch_zv_layout(reader, scene, &flow);
    const data::CarDatabase* db = mod_menu::database(reader);
    // Only the course step depends on the database here; the event and wheel patches run without
    // one too.
    if (db && !db->mod_courses.empty()) {
        add_career_courses(scene, *db);
    }
    patch_event_layout(reader, scene, flow);
    patch_wheel_layout(reader, scene, flow);
}

}  // namespace trov::game
