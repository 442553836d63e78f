/*
 * Builds the course elements for two kinds of page. The arcade page gets three pictures per
 * course, each sized from its image. The career pages get a picture and a name per course, copied
 * from a pair the page already has. In both cases the elements go to the end of the "hidden"
 * layer, and a picture that cannot be added drops only its own element.
 */
#include "menu/mods/course_layout.h"

#include <map>

#include "menu/files/career_page_names.h"
#include "menu/mods/plan/page_edits.h"

namespace trov::game {
namespace {

constexpr std::string_view kDocSuffix = "_doc";

void write_art(menu::MenuScene& scene, const menu::Element& pattern, menu::Layer& hidden,
               const std::string& name, const std::string& path) {
    const int index = mod_menu::add_picture(scene, path);
    if (index < 0) {
        return;
    }
    // This reference leads into the scene's image list, so it must be read before another picture
    // is added.
    const menu::MenuImage& image = scene.images[static_cast<std::size_t>(index)];
    menu::Element art = pattern;
    art.name = name;
    if (art.image) {
        // The pattern may show just a part of its image, so the corners are reset to cover the
        // whole new picture. Position stays as in the pattern, while a 300 by 200 image gives w
        // 300 and h 200.
        art.image->uv = {Vec2{0, 0}, Vec2{1, 0}, Vec2{1, 1}, Vec2{0, 1}};
    }
    art.w = static_cast<float>(image.width);
    art.h = static_cast<float>(image.height);
    mod_menu::set_picture(art, index);
    hidden.elements.push_back(std::move(art));
}

// The last match wins where a name is repeated.
const menu::Element* last_picture_named(const menu::Layer& layer, std::string_view name) {
    const menu::Element* found = nullptr;
    for (const menu::Element& element : layer.elements) {
        if (element.image && element.name == name) {
            found = &element;
        }
    }
    return found;
}

/// The page's course picture and course text, or false without a pair.
bool course_templates(const menu::Layer& hidden, menu::Element* picture, menu::Element* text) {
    for (const menu::Element& element : hidden.elements) {
        const std::string_view name = element.name;
        // Four characters are the suffix itself, so five is the least that leaves a course name:
        // "abc_doc" gives "abc".
        if (!element.text || name.size() < 5 || !name.ends_with(kDocSuffix)) {
            continue;
        }
        const std::string_view course = name.substr(0, name.size() - kDocSuffix.size());
        // A text without a matching picture is passed over and the search goes on. The pair is
        // handed out as copies, since the caller appends to this same layer.
        if (const menu::Element* found = last_picture_named(hidden, course)) {
            *picture = *found;
            *text = element;
            return true;
        }
    }
    return false;
}

}  // namespace

// `pattern` must not be an element of `hidden`, whose list grows with each picture written. A
// course with id "c1" yields "c1_mini", "c1_logo" and "c1".
void add_course_art(menu::MenuScene& scene, const menu::Element& pattern, menu::Layer& hidden,
                    const data::CarDatabase& db) {
    for (const data::ModCourse& course : db.mod_courses) {
        write_art(scene, pattern, hidden, course.id + "_mini", course.icon);
        write_art(scene, pattern, hidden, course.id + "_logo", course.logo);
        write_art(scene, pattern, hidden, course.id, course.map);
    }
}

void add_career_courses(menu::MenuScene& scene, const data::CarDatabase& db) {
    // Image index by course id, shared by all pages because images belong to the scene. A negative
    // index is kept as well, so an icon that failed is not tried again on the next page.
    std::map<std::string, int> icons;
    for (menu::Page& page : scene.pmb.pages) {
        menu::Layer* hidden = page.name.starts_with(menu::page::kSeries)
                                  ? mod_menu::find_layer(page, "hidden")
                                  : nullptr;
        menu::Element picture_pattern;
        menu::Element text_pattern;
        if (!hidden || !course_templates(*hidden, &picture_pattern, &text_pattern)) {
            continue;
        }
        for (const data::ModCourse& course : db.mod_courses) {
            auto icon = icons.find(course.id);
            if (icon == icons.end()) {
                icon = icons.emplace(course.id, mod_menu::add_picture(scene, course.icon)).first;
            }
            // Without an icon the course still gets its name below.
            if (icon->second >= 0) {
                menu::Element picture = picture_pattern;
                picture.name = course.id;
                mod_menu::set_picture(picture, icon->second);
                hidden->elements.push_back(std::move(picture));
            }
            menu::Element text = text_pattern;
            // Picture and text keep the naming of the template pair: "c1" and "c1_doc".
            text.name = course.id + std::string(kDocSuffix);
            mod_menu::set_text(text, course.name);
            hidden->elements.push_back(std::move(text));
        }
    }
}

}  // namespace trov::game
