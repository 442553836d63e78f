#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "menu/pages/element_draw.h"

// Pieces that several of the flow's pages draw alike: filled boxes, the rating gauges and the
// column of colour chips.

namespace trov::menu::flow {

using Colours = std::vector<std::pair<std::string, std::uint32_t>>;

ElementDraw fill_draw(const Box& box, ColorF colour, float alpha, float depth);

/// How full a gauge is `frames` after its entry came: it sweeps to full in 25 frames, then falls
/// back to the rating.
float gauge_fill(int frames, float rating);

/// A gauge's rings about its centre, with the template's width and height as radii.
void add_gauge_rings(std::vector<ElementDraw>& list, Vec2 centre, float rx, float ry, float fill,
                     float alpha, float depth);

/// Colours packed as 0x00BBGGRR, each a chip in a column about `centre` that scrolls with
/// `scroll` and is clipped to a window around the chosen one.
void add_colour_column(std::vector<ElementDraw>& list, Vec2 centre, const Element& chip,
                       const Colours& colours, float scroll, float fade);

}  // namespace trov::menu::flow
