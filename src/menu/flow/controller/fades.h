#pragma once

#include "menu/files/element.h"
#include "menu/flow/controller/level_layers.h"

// The opacity of elements that fade, at tick `now`.

namespace trov::menu::flow {

/// Of an element that appeared at tick `start`.
float fade_alpha(const Element& element, int start, int now);

/// Of an element of a layer that may be on its way out.
float dying_alpha(const Element& element, const LayerInst& instance, int now);

}  // namespace trov::menu::flow
