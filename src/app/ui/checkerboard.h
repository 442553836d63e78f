#pragma once

#include "core/maths/ui_rect.h"

namespace trov {

class Ui;

/// Grey squares of eight units behind a picture, so that its transparent parts show; the square
/// at the top left is the darker one.
void draw_checkerboard(Ui& ui, const UiRect& area);

}  // namespace trov
