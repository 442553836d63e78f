/*
 * Builds small menu records in memory, from single items up to a whole scene, and a file reader
 * over a map, so that tests can patch menus without disc data. The builders take their lists by
 * value and move them into the result. The look-ups return pointers into the caller's containers,
 * which adding or removing entries there can leave dangling.
 */
#include "tests/menu/mods/menu_fixture.h"

#include "menu/files/by_name.h"

namespace trov::test {

menu::MblItem flow_item(const std::string& name, const std::string& link,
                        const std::string& action) {
    menu::MblItem item;
    item.name = name;
    item.link = link;
    item.action = action;
    return item;
}

menu::MblPage flow_page(const std::string& name, std::vector<menu::MblItem> items,
                        const std::string& back) {
    menu::MblPage page;
    page.name = name;
    page.back = back;
    page.items = std::move(items);
    return page;
}

menu::Element picture_element(const std::string& name, float w, float h) {
    menu::Element element;
    element.name = name;
    element.type = 0x0001;
    element.w = w;
    element.h = h;
    element.image = menu::ElementImage{};
    // Copied before anything is added to the alternates, so the alternate has the same size, type
    // and picture but no alternates of its own.
    menu::Element alt = element;
    alt.name = name + "_a";
    element.alts.push_back(alt);
    return element;
}

// Unlike a picture element, this one has a fixed size of 200 by 20 and no alternates.
menu::Element text_element(const std::string& name, const std::string& text) {
    menu::Element element;
    element.name = name;
    element.type = 0x0004;
    element.w = 200;
    element.h = 20;
    element.text = menu::ElementText{.text = text, .font = "sw_20#1"};
    return element;
}

menu::Layer layer(const std::string& name, std::vector<menu::Element> elements) {
    menu::Layer result;
    result.name = name;
    result.elements = std::move(elements);
    return result;
}

menu::Page layout_page(const std::string& name, std::vector<menu::Element> items,
                       std::vector<menu::Layer> layers) {
    menu::Page page;
    page.name = name;
    page.items = std::move(items);
    page.layers = std::move(layers);
    return page;
}

menu::MenuScene scene_of(std::vector<menu::Page> pages) {
    menu::MenuScene scene;
    scene.name = "fixture";
    scene.pmb.pages = std::move(pages);
    // Takes index 0, so the first picture that a test adds to the scene gets index 1.
    scene.images.push_back({1, 1, {0xFF0000FF}});
    return scene;
}

ReadFn files_reader(std::map<std::string, Bytes> files) {
    // The closure owns the map, so the reader stays valid after the caller's copy is gone. Each
    // hit returns a fresh copy of the bytes, and an unlisted path returns an empty optional.
    return [files = std::move(files)](const std::string& path) -> std::optional<Bytes> {
        const auto found = files.find(path);
        return found == files.end() ? std::nullopt : std::optional(found->second);
    };
}

const menu::Element* element_named(const std::vector<menu::Element>& elements,
                                   std::string_view name) {
    return menu::find_by_name(elements, name);
}

const menu::MblPage* page_named(const menu::MblFile& file, std::string_view name) {
    const int index = file.find_page(name);
    // The sign is tested before the cast, since a negative index turned into size_t would point
    // far outside the pages.
    return index < 0 ? nullptr : &file.pages[static_cast<std::size_t>(index)];
}

const menu::Page* page_named(const menu::PmbFile& file, std::string_view name) {
    const int index = file.find_page(name);
    return index < 0 ? nullptr : &file.pages[static_cast<std::size_t>(index)];
}

std::vector<std::string> item_names(const std::vector<menu::MblItem>& items) {
    std::vector<std::string> names;
    for (const menu::MblItem& item : items) {
        names.push_back(item.name);
    }
    return names;
}

}  // namespace trov::test
