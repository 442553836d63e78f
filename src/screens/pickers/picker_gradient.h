#pragma once

#include "core/color/color.h"

namespace trov {

class Ui;

/// A vertical gradient drawn as `bands` flat bands, each of the colour at its middle.
void fill_gradient(Ui& ui, float x, float y, float w, float h, Color top, Color bottom, int bands);

}  // namespace trov
