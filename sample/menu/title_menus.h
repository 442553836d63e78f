#pragma once

namespace trov::sample {

class DiscContent;

/// The title page and the pages beside it in the set "zv_mode": the title menu, the replay
/// theater's choices and the career's map.
void add_title_menus(DiscContent& disc);

/// The set "arcade": its modes, the level page and the pickers of course, class and car.
void add_arcade_menus(DiscContent& disc);

}  // namespace trov::sample
