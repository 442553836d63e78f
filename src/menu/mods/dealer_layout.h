#pragma once

#include "core/files/read_fn.h"
#include "menu/files/mbl_file.h"
#include "menu/pages/menu_scene.h"

namespace trov::game {

/// The parts of a layout page that show the flow page's first item; each may be missing.
struct Slot {
    const menu::Element* item = nullptr;
    const menu::Layer* first_layer = nullptr;   ///< Named by the item's slide layer.
    const menu::Layer* second_layer = nullptr;  ///< Named by its focus layer.
    Vec2 step;                                  ///< From one item of the page to the next.
};

Slot first_slot(const menu::Page& page, const menu::MblPage& flow_page);

/// The mod cars and makers of the plan on the dealer pages of one career scene, and the mod
/// cars' logos wherever the scene keeps the disc cars' logos.
void patch_zv_layout(const ReadFn& reader, menu::MenuScene& scene, const menu::MblFile* flow);

}  // namespace trov::game
