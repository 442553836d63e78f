#pragma once

namespace trov::sample {

class DiscContent;
class MenuSetWriter;

/// The title page and the pages beside it in the set "zv_mode": the title menu, the replay
/// theater's choices and the career's map.
void add_title_menus(DiscContent& disc);

/// The set "arcade": its modes, the level page and the pickers of course, class and car.
void add_arcade_menus(DiscContent& disc);

/// The course, car and split-screen pickers, which both editions' arcades share; the Vexlin
/// edition's car pages also choose the driving aids.
void add_arcade_pickers(MenuSetWriter& set, bool vexlin);

/// The Vexlin edition's set "vexlin", on a disc of that edition only.
void add_vexlin_menus(DiscContent& disc);

}  // namespace trov::sample
