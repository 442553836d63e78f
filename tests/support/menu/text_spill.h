#pragma once

#include <string>
#include <vector>

#include "menu/pages/element_draw.h"

namespace trov::test {

/// A text whose letters reach past the box of the element that shows it.
struct SpilledText {
    std::string element;
    std::string text;
    float over = 0;  ///< canvas units past the nearer edge

    bool operator==(const SpilledText&) const = default;
};

/// Draws `list` as the menus draw it, in the sample disc's fonts at the canvas's own size, and
/// gives each text whose letters run out of its element's box sideways: a clip that would hide
/// them does not count, so a text cut off in mid-letter at the border is found too.
std::vector<SpilledText> spilled_texts(const std::vector<menu::ElementDraw>& list);

}  // namespace trov::test
