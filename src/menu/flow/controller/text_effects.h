#pragma once

#include "menu/pages/element_draw.h"

namespace trov::menu::flow {

/// Scrolls or types out the element's text, if it asks for that, as it stands `age` ticks in.
void text_effects(ElementDraw& draw, const Element& element, unsigned age);

}  // namespace trov::menu::flow
