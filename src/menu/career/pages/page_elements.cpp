/*
 * Searches each layer named "hidden" in page order, so when several hold an element of that name
 * the earliest layer's one is returned.
 */
#include "menu/career/pages/page_elements.h"

#include "menu/files/by_name.h"

namespace trov::game::zv_menu {

const menu::Element* hidden_element(const menu::Page& page, std::string_view name) {
    for (const menu::Layer& layer : page.layers) {
        if (layer.name != "hidden") {
            continue;
        }
        if (const menu::Element* element = menu::find_by_name(layer.elements, name)) {
            return element;
        }
    }
    return nullptr;
}

}  // namespace trov::game::zv_menu
