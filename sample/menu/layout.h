#pragma once

#include <deque>
#include <functional>
#include <map>

#include "disc/release/language.h"
#include "menu/files/pmb_file.h"
#include "sample/kit/picture.h"

namespace trov::sample {

using menu::Box;
using menu::Element;

/// Alignment codes of texts that sit in the middle of their box's height.
enum class Align : std::uint16_t { left = 3, centre = 4, right = 5 };

struct TextLook {
    std::string font = "sw_16#1";
    menu::Rgba color = {255, 255, 255};
    Align align = Align::left;
};

/// An element that draws nothing by itself.
Element blank(std::string name, const Box& box, float z = 0);

/// Shaded from its top edge to its bottom edge.
Element fill(std::string name, const Box& box, menu::Rgba top, menu::Rgba bottom, float z);

Element with_text(Element element, std::string text, const TextLook& look);
Element label(std::string name, const Box& box, std::string text, const TextLook& look, float z);

/// The layer of this name, added if the page lacks it. Adding one moves the others.
menu::Layer& layer_of(menu::Page& page, std::string_view name = menu::kDefaultLayer);

/// One PMB file in the making.
class Layout {
public:
    /// The reference stays good as more pages are added.
    menu::Page& add_page(std::string name);

    /// An element that shows a picture stretched over its box. Equal pictures are stored once.
    Element picture(std::string name, const Box& box, const Picture& picture, float z);

    /// In the layout written for `language` alone, the item element of that name on that page
    /// shows `picture`; every other language keeps the element's own.
    void local_picture(text::Language language, const std::string& page, const std::string& element,
                       const Picture& picture);
    /// A copy with the pictures of `local_picture` put in for the language.
    Layout for_language(text::Language language) const;

    Bytes write() const;

    /// A copy whose every text, of items, their other forms, elements and widgets, is `change`d.
    Layout with_texts(const std::function<std::string(const std::string&)>& change) const;

private:
    struct LocalPicture {
        text::Language language;
        std::string page;
        std::string element;
        std::uint32_t image = 0;
    };

    std::uint32_t add_image(const Picture& picture);

    std::deque<menu::Page> pages_;
    std::vector<LocalPicture> local_pictures_;
    std::vector<Bytes> images_;
    std::map<std::string, std::uint32_t> image_by_content_;
};

}  // namespace trov::sample
