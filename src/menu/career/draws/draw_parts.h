#pragma once

#include <vector>

#include "menu/pages/element_draw.h"

// The few ways the career's page drawing makes and places its draws: an element in a box of its
// own, a clipped one, and keeping the frame's list in depth order when a draw goes in. Main
// thread only, like the frame they serve.

namespace trov::menu {
struct Layer;
struct MenuScene;
struct Page;
}  // namespace trov::menu

namespace trov::game::zv_menu {

/// A draw of `element` from `scene` in `box`, at `depth`.
menu::ElementDraw boxed_draw(const menu::MenuScene* scene, const menu::Element& element,
                             const menu::Box& box, float depth);

/// As `boxed_draw`, clipped to `clip`.
menu::ElementDraw clipped_draw(const menu::MenuScene* scene, const menu::Element& element,
                               const menu::Box& box, const menu::Box& clip, float depth);

/// Puts `draw` before the first draw that lies further forward, or at the end.
void insert_by_depth(std::vector<menu::ElementDraw>& draws, menu::ElementDraw draw);

/// The element is one of the layer's elements or widgets.
bool in_layer(const menu::Layer& layer, const menu::Element* element);
bool in_page(const menu::Page& page, const menu::Element* element);

/// The element carries this widget name.
bool tagged(const menu::Element* element, std::string_view tag);

}  // namespace trov::game::zv_menu
