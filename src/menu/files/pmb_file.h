#pragma once

#include <array>
#include <string_view>

#include "core/bytes/bytes.h"
#include "menu/files/element.h"

namespace trov::menu {

/// The languages that have menus of their own, in the order the career looks for them.
inline constexpr std::array<std::string_view, 7> kMenuLanguages = {"US", "JP", "BR", "FR",
                                                                   "GR", "IT", "SP"};

/// The layer that a page always shows.
inline constexpr std::string_view kDefaultLayer = "defaultLayer";

/// The layer that holds templates for the code to draw with.
inline constexpr std::string_view kHiddenLayer = "hidden";

struct Layer {
    std::string name;
    std::vector<Element> elements;
    std::vector<Element> widgets;  ///< Boxes that the controller or the hosting screen fills.
};

struct Page {
    std::string name;
    std::vector<Element> items;  ///< Named after the flow file's items and their choices.
    std::vector<Layer> layers;
};

struct PmbImage {
    std::uint32_t size = 0;  ///< After inflating.
    std::uint32_t offset = 0;
    bool gzip = false;
};

/// A menu layout: pages of elements, and the table of the pictures they show.
struct PmbFile {
    std::uint32_t name_width = 0;  ///< 64 or 32.
    std::vector<Page> pages;
    std::vector<PmbImage> images;

    static bool is_pmb(ByteSpan bytes);

    /// Throws FormatError.
    static PmbFile parse(ByteSpan bytes);

    /// An index into `pages`, or -1.
    int find_page(std::string_view name) const;

    /// The Tex1 set of a picture, out of the bytes that were parsed. Throws FormatError, and
    /// std::out_of_range for an index outside `images`.
    Bytes image_data(ByteSpan bytes, std::size_t index) const;
};

/// The first with exactly this name, or null. A layer's widgets are not among its elements.
const Layer* find_layer(const std::vector<Layer>& layers, std::string_view name);
const Element* find_element(const Layer& layer, std::string_view name);
/// The first widget with exactly this name in any of the page's layers, in layer order and then
/// widget order, or null.
const Element* find_widget_in_any_layer(const Page& page, std::string_view name);

}  // namespace trov::menu
