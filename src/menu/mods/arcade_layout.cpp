/*
 * Makes mod courses and mod cars available to the arcade's selection pages by appending elements
 * to their "hidden" layers. Each new element is a copy of one already in that layer, renamed after
 * the mod entry and given its own picture or text, so placement and other settings come from the
 * page itself. Pages without a usable template are left alone. Nothing checks for earlier
 * additions, so a second run over the same scene would append everything again.
 */
#include "menu/mods/arcade_layout.h"

#include "menu/files/page_names.h"
#include "menu/mods/course_layout.h"
#include "menu/mods/plan/mod_menu_plan.h"
#include "menu/mods/plan/mod_names.h"
#include "menu/mods/plan/page_edits.h"

namespace trov::game {
namespace {

constexpr std::string_view kMini = "_mini";

void add_course_pages(menu::MenuScene& scene, const data::CarDatabase& db) {
    for (menu::Page& page : scene.pmb.pages) {
        if (page.name != menu::page::kSelectCourse) {
            continue;
        }
        menu::Layer* hidden = mod_menu::find_layer(page, "hidden");
        if (!hidden) {
            continue;
        }
        const auto pattern = std::ranges::find_if(
            hidden->elements,
            [](const menu::Element& element) { return element.image.has_value(); });
        // The first element with a picture serves as the pattern. It is passed as a copy because
        // add_course_art appends to the list it comes from, and growth could leave a reference
        // into that list dangling.
        if (pattern != hidden->elements.end()) {
            add_course_art(scene, menu::Element(*pattern), *hidden, db);
        }
    }
}

// Finds the first picture named with the suffix. The name must be longer than the suffix, so that
// something remains once it is cut off. The pointer is good only until the layer's list grows.
const menu::Element* small_template(const menu::Layer& hidden) {
    for (const menu::Element& element : hidden.elements) {
        if (element.image && element.name.size() > kMini.size() && element.name.ends_with(kMini)) {
            return &element;
        }
    }
    return nullptr;
}

/// The element that shows a car large: the last picture of that name, else, on a page that names
/// its cars in text, the last text of that name.
const menu::Element* full_template(const menu::Layer& hidden, std::string_view name) {
    const menu::Element* picture = nullptr;
    const menu::Element* text = nullptr;
    for (const menu::Element& element : hidden.elements) {
        if (element.name != name) {
            continue;
        }
        if (element.image) {
            picture = &element;
        } else if (element.text) {
            text = &element;
        }
    }
    return picture ? picture : text;
}

/// The mod car's copy of the full template: its logo, or its name where the logo is missing or the
/// page names its cars in text.
menu::Element full_copy(menu::MenuScene& scene, const menu::Element& full,
                        const data::CarDatabase& db, const data::ModCar& car) {
    menu::Element copy = full;
    copy.name = car.label;
    // A template without a picture is a text one, so the car is shown by name and its logo is not
    // loaded.
    if (!copy.image) {
        mod_menu::set_text(copy, mod_car_name(db, car.label));
        return copy;
    }
    const int index = mod_menu::add_picture(scene, car.logo);
    if (index >= 0) {
        // The index refers to the scene's own images; a negative one means that the logo could not
        // be added, and the name takes its place.
        mod_menu::set_picture(copy, index);
    } else {
        mod_menu::set_name_text(copy, mod_car_name(db, car.label));
    }
    return copy;
}

void add_car_pictures(menu::MenuScene& scene, menu::Layer& hidden, const data::CarDatabase& db) {
    const menu::Element* small = small_template(hidden);
    if (!small) {
        return;
    }
    // Both templates are copied before the loop, since each push_back may move the elements that
    // the pointers refer to.
    const menu::Element mini = *small;
    // The large element shares the small one's name without the suffix: "abc_mini" has 8
    // characters, less 5 leaves "abc".
    const std::string full_name = mini.name.substr(0, mini.name.size() - kMini.size());
    const menu::Element* found = full_template(hidden, full_name);
    // The large template is optional; a page without one still gets the thumbnails.
    const std::optional<menu::Element> full =
        found ? std::optional<menu::Element>(*found) : std::nullopt;
    for (const data::ModCar& car : db.mod_cars) {
        // A car without an arcade class gets no elements on these pages.
        if (car.arcade_class.empty()) {
            continue;
        }
        menu::Element thumb = mini;
        // Follows the naming of the templates: label "xyz" gives the thumbnail "xyz_mini" and the
        // large element "xyz".
        thumb.name = car.label + std::string(kMini);
        mod_menu::set_picture(thumb, mod_menu::add_picture(scene, car.thumb));
        hidden.elements.push_back(std::move(thumb));
        if (full) {
            hidden.elements.push_back(full_copy(scene, *full, db, car));
        }
    }
}

void add_car_pages(menu::MenuScene& scene, const data::CarDatabase& db) {
    for (menu::Page& page : scene.pmb.pages) {
        // The loop runs on after a match, so the one-player and the two-player page both receive
        // the cars, each from its own templates.
        if (page.name != menu::page::kSelectCar && page.name != menu::page::kSelectCar2p) {
            continue;
        }
        if (menu::Layer* hidden = mod_menu::find_layer(page, "hidden")) {
            add_car_pictures(scene, *hidden, db);
        }
    }
}

}  // namespace

void patch_arcade_layout(const ReadFn& reader, menu::MenuScene& scene) {
    const data::CarDatabase* db = mod_menu::database(reader);
    if (!db) {
        return;
    }
    if (!db->mod_courses.empty()) {
        add_course_pages(scene, *db);
    }
    if (!db->mod_cars.empty()) {
        add_car_pages(scene, *db);
    }
}

}  // namespace trov::game
