/*
 * Makes draws, keeps them in order and tells where an element belongs. A draw points at its scene
 * and element, so both must outlive it. The membership tests go by address, so a copy of a page's
 * element is not found in that page.
 */
#include "menu/career/draws/draw_parts.h"

#include <algorithm>

#include "menu/files/pmb_file.h"

namespace trov::game::zv_menu {
namespace {

bool holds(const std::vector<menu::Element>& elements, const menu::Element* element) {
    if (elements.empty()) {
        return false;
    }
    return element >= elements.data() && element < elements.data() + elements.size();
}

}  // namespace

menu::ElementDraw boxed_draw(const menu::MenuScene* scene, const menu::Element& element,
                             const menu::Box& box, float depth) {
    menu::ElementDraw draw;
    draw.scene = scene;
    draw.element = &element;
    draw.set_box(box);
    draw.depth = depth;
    return draw;
}

menu::ElementDraw clipped_draw(const menu::MenuScene* scene, const menu::Element& element,
                               const menu::Box& box, const menu::Box& clip, float depth) {
    menu::ElementDraw draw = boxed_draw(scene, element, box, depth);
    draw.set_clip(clip);
    return draw;
}

void insert_by_depth(std::vector<menu::ElementDraw>& draws, menu::ElementDraw draw) {
    // Only a strictly greater depth stops the search, so a draw goes behind its equals in the
    // list: 2 put into 1, 2, 2, 5 lands before the 5. The list must already be in ascending order.
    const auto later = std::ranges::find_if(
        draws, [&](const menu::ElementDraw& other) { return other.depth > draw.depth; });
    draws.insert(later, std::move(draw));
}

bool in_layer(const menu::Layer& layer, const menu::Element* element) {
    return element && (holds(layer.elements, element) || holds(layer.widgets, element));
}

bool in_page(const menu::Page& page, const menu::Element* element) {
    return std::ranges::any_of(
        page.layers, [element](const menu::Layer& layer) { return in_layer(layer, element); });
}

bool tagged(const menu::Element* element, std::string_view tag) {
    // An element without a class name matches no tag.
    return element && element->class_name && *element->class_name == tag;
}

}  // namespace trov::game::zv_menu
