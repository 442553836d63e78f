/*
 * Orders a frame's draw requests by depth and shifts their aligned texts inwards.
 */
#include "menu/pages/element_draw.h"

#include <algorithm>

namespace trov::menu {

// Keeps a strict weak order, which the sort requires: NaN comes after every number, and two NaNs
// count as equal.
bool is_further_back(float depth, float other) {
    return !std::isnan(depth) && (std::isnan(other) || depth < other);
}

void sort_by_depth(std::vector<ElementDraw>& draws) {
    std::ranges::stable_sort(draws, is_further_back, &ElementDraw::depth);
}

void apply_text_inset(std::vector<ElementDraw>& draws) {
    constexpr float kInsetByColumn[] = {12, 0, -12};
    for (ElementDraw& draw : draws) {
        if (draw.element && draw.element->text && draw.effect == MenuEffect::element) {
            // Added to the inset already there, so a second call would double it.
            draw.text_inset += kInsetByColumn[static_cast<int>(draw.element->text->horizontal())];
        }
    }
}

}  // namespace trov::menu
