#pragma once

// Small flow files and layouts, shaped like the disc's career pages.

#include <map>
#include <string>
#include <vector>

#include "core/files/read_fn.h"
#include "menu/files/mbl_file.h"
#include "menu/pages/menu_scene.h"

namespace trov::test {

menu::MblItem flow_item(const std::string& name, const std::string& link = "",
                        const std::string& action = "");
menu::MblPage flow_page(const std::string& name, std::vector<menu::MblItem> items,
                        const std::string& back = "");

menu::Element picture_element(const std::string& name, float w = 96, float h = 96);
menu::Element text_element(const std::string& name, const std::string& text);
menu::Layer layer(const std::string& name, std::vector<menu::Element> elements);
menu::Page layout_page(const std::string& name, std::vector<menu::Element> items,
                       std::vector<menu::Layer> layers);

/// A scene of the given pages, with one picture that the layout holds.
menu::MenuScene scene_of(std::vector<menu::Page> pages);

/// Serves the given files by path.
ReadFn files_reader(std::map<std::string, Bytes> files);

const menu::Element* element_named(const std::vector<menu::Element>& elements,
                                   std::string_view name);

/// The page of this name, or null: a patch may add its pages anywhere.
const menu::MblPage* page_named(const menu::MblFile& file, std::string_view name);
const menu::Page* page_named(const menu::PmbFile& file, std::string_view name);

/// The names of a page's items, in order.
std::vector<std::string> item_names(const std::vector<menu::MblItem>& items);

}  // namespace trov::test
