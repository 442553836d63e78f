#pragma once

#include "sample/menu/layout.h"

namespace trov::sample {

/// What the race's data logger draws of the logger menus' first page, all on its hidden layer:
/// the band under the graphs with the two track panels, the sector strip and its numbered icons,
/// the map box, the replay controls and the graph options. The race draws the graphs over the
/// upper part of the page itself.
void add_analyzer_page(Layout& layout, menu::Page& page);

}  // namespace trov::sample
