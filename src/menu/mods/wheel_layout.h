#pragma once

#include <string>

#include "core/files/read_fn.h"
#include "menu/files/mbl_file.h"
#include "menu/pages/menu_scene.h"

namespace trov::game {

/// Gives the wheel plan's pages, items and layers their elements in one scene of the career
/// set, and every mod wheel its picture in the garage's wheel list.
void patch_wheel_layout(const ReadFn& reader, menu::MenuScene& scene, const menu::MblFile& flow);

/// Turns an item element and its alternates into a label showing `text` in `font`.
void set_label(menu::Element& element, const std::string& text, const std::string& font);

/// The font of a brand's label on a tile `width` wide: the brand's name shrunk to fit.
std::string brand_label_font(const std::string& brand, float width);

}  // namespace trov::game
