/*
 * Builds menu elements and collects a menu file's pages and pictures until `write` turns them into
 * bytes. The free functions make elements from a box, colours and text; `label` is `blank` passed
 * through `with_text`. Pictures go through `add_image`, so an element holds only an index into the
 * shared image list. `for_language` and `with_texts` leave the layout as it is and return a
 * changed copy, which can be changed again or written.
 */
#include "sample/menu/layout.h"

#include "core/bytes/fnv.h"
#include "menu/files/by_name.h"
#include "sample/kit/texture_set.h"
#include "sample/menu/file_writers.h"

namespace trov::sample {
namespace {

// The width is part of the key because the hash sees only a run of pixels: a 2 by 8 picture and a
// 4 by 4 one in a single colour would otherwise share an image.
std::string content_key(const Picture& picture) {
    const ByteSpan pixels(reinterpret_cast<const std::uint8_t*>(picture.pixels.data()),
                          picture.pixels.size() * sizeof picture.pixels[0]);
    return std::to_string(picture.width) + ":" + std::to_string(fnv1a64(pixels));
}

}  // namespace

Element blank(std::string name, const Box& box, float z) {
    return {.name = std::move(name), .x = box.x, .y = box.y, .z = z, .w = box.w, .h = box.h};
}

Element fill(std::string name, const Box& box, menu::Rgba top, menu::Rgba bottom, float z) {
    Element element = blank(std::move(name), box, z);
    element.colors = {bottom, bottom, top, top};
    return element;
}

Element with_text(Element element, std::string text, const TextLook& look) {
    // Halves the alpha and rounds up, so 255 becomes 128, 1 stays 1 and 0 stays 0.
    const auto console_alpha = static_cast<std::uint8_t>((look.color.a + 1) / 2);
    element.text = {.align = static_cast<std::uint16_t>(look.align),
                    .color = look.color.with_alpha(console_alpha),
                    .text = std::move(text),
                    .font = look.font};
    return element;
}

Element label(std::string name, const Box& box, std::string text, const TextLook& look, float z) {
    return with_text(blank(std::move(name), box, z), std::move(text), look);
}

menu::Layer& layer_of(menu::Page& page, std::string_view name) {
    const int index = menu::index_of_name(page.layers, name);
    return index >= 0 ? page.layers[index]
                      : page.layers.emplace_back(menu::Layer{std::string(name)});
}

menu::Page& Layout::add_page(std::string name) {
    return pages_.emplace_back(menu::Page{std::move(name)});
}

std::uint32_t Layout::add_image(const Picture& picture) {
    // The size before the push is the index the new image will get: with two images stored, a new
    // picture maps to 2 and lands in `images_[2]`. For a known picture `try_emplace` keeps the old
    // index.
    const auto [entry, is_new] =
        image_by_content_.try_emplace(content_key(picture), images_.size());
    if (is_new) {
        images_.push_back(texture_set_of({picture}));
    }
    return entry->second;
}

Element Layout::picture(std::string name, const Box& box, const Picture& picture, float z) {
    Element element = blank(std::move(name), box, z);
    element.image = {.index = add_image(picture), .uv = {{{0, 0}, {1, 0}, {1, 1}, {0, 1}}}};
    return element;
}

void Layout::local_picture(text::Language language, const std::string& page,
                           const std::string& element, const Picture& picture) {
    local_pictures_.push_back({language, page, element, add_image(picture)});
}

Layout Layout::for_language(text::Language language) const {
    Layout copy = *this;
    for (const LocalPicture& local : local_pictures_) {
        if (local.language != language) {
            continue;
        }
        for (menu::Page& page : copy.pages_) {
            for (Element& element : page.items) {
                // Only an item that already has an image is changed, and an entry that matches
                // nothing is passed over. If two entries for the language name the same element,
                // the later one wins.
                if (page.name == local.page && element.name == local.element && element.image) {
                    element.image->index = local.image;
                }
            }
        }
    }
    return copy;
}

Bytes Layout::write() const {
    return write_pmb({pages_.begin(), pages_.end()}, images_);
}

namespace {

void change_texts(std::vector<Element>& elements,
                  const std::function<std::string(const std::string&)>& change) {
    for (Element& element : elements) {
        // An empty text is still a text, so `change` must accept an empty string.
        if (element.text) {
            element.text->text = change(element.text->text);
        }
        change_texts(element.alts, change);
    }
}

}  // namespace

Layout Layout::with_texts(const std::function<std::string(const std::string&)>& change) const {
    Layout copy = *this;
    for (menu::Page& page : copy.pages_) {
        change_texts(page.items, change);
        for (menu::Layer& layer : page.layers) {
            change_texts(layer.elements, change);
            change_texts(layer.widgets, change);
        }
    }
    return copy;
}

}  // namespace trov::sample
