/*
 * Looks up a named element on the layers of a scene's first page, returning a pointer into the
 * scene.
 */
#include "race/replay/panel/find_element.h"

#include "menu/files/by_name.h"
#include "menu/pages/menu_scene.h"

namespace trov::race {

const menu::Element* find_element(const menu::MenuScene& scene, std::string_view name) {
    if (scene.pmb.pages.empty()) {
        return nullptr;
    }
    for (const menu::Layer& layer : scene.pmb.pages.front().layers) {
        // Layers come first in the order: a widget on an earlier layer wins over an element on a
        // later one.
        for (const auto* list : {&layer.elements, &layer.widgets}) {
            if (const menu::Element* element = menu::find_by_name(*list, name)) {
                return element;
            }
        }
    }
    return nullptr;
}

}  // namespace trov::race
