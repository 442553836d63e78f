#pragma once

// Small edits of loaded menu pages, shared by the mod patches.

#include <string>
#include <string_view>

#include "menu/pages/menu_scene.h"

namespace trov::game::mod_menu {

/// The suffix of the dealer's region page for a maker region, or null.
const char* region_page(const std::string& region);

bool starts(std::string_view text, const char* prefix);
std::string lower(std::string_view text);

/// Decodes a PNG of the host into a new image of the scene: its index, or -1 (logged).
int add_picture(menu::MenuScene& scene, const std::string& path);
/// Points the element and its direct alternates at an image; a negative index takes their
/// pictures away.
void set_picture(menu::Element& element, int index);
/// Turns the element into a plain text without alternates.
void set_name_text(menu::Element& element, const std::string& text);
/// Changes the text of an element that has one.
void set_text(menu::Element& element, const std::string& text);

menu::Layer* find_layer(menu::Page& page, std::string_view name);
const menu::Element* find_item(const menu::Page& page, std::string_view name);
menu::Page* layout_page(menu::MenuScene& scene, std::string_view name);

}  // namespace trov::game::mod_menu
