/*
 * Edits a loaded menu scene in place: it finds pages, layers and items by name, decodes pictures
 * into the scene and swaps an element's picture or text. The finders return null for an unknown
 * name, and their pointers last only until the list they point into changes its size. An index
 * from `add_picture` can go straight into `set_picture`, where -1 means that the picture is taken
 * away.
 */
#include "menu/mods/plan/page_edits.h"

#include <map>

#include "core/files/bounded_read.h"
#include "core/log/log.h"
#include "core/text/strings.h"
#include "menu/files/by_name.h"
#include "video/png.h"

namespace trov::game::mod_menu {
namespace {

constexpr std::uint32_t kMaxPictureSide = 8192;
constexpr std::uint16_t kPictureBit = 0x0001;
constexpr std::uint16_t kKindBits = 0x0007;
constexpr std::uint16_t kTextKind = 0x0004;

// An element without an image is left alone for a valid index, so this never gives a picture to
// one that had none. A negative index drops the image and its type bit together: type 0x0005
// becomes 0x0004.
void point_at(menu::Element& element, int index) {
    if (index >= 0) {
        if (element.image) {
            element.image->index = static_cast<std::uint32_t>(index);
        }
        return;
    }
    element.image.reset();
    element.type &= static_cast<std::uint16_t>(~kPictureBit);
}

}  // namespace

const char* region_page(const std::string& region) {
    static const std::map<std::string, const char*, std::less<>> kPages = {
        {"jp", "jpn"}, {"us", "usa"}, {"gr", "ger"},  {"fr", "frc"},
        {"it", "itl"}, {"uk", "eng"}, {"bel", "bel"}, {"aus", "aus"},
    };
    const auto found = kPages.find(region);
    return found == kPages.end() ? nullptr : found->second;
}

bool starts(std::string_view text, const char* prefix) {
    return text.starts_with(prefix);
}

std::string lower(std::string_view text) {
    return to_lower(text);
}

int add_picture(menu::MenuScene& scene, const std::string& path) {
    if (path.empty()) {
        return -1;
    }
    // The read gets a byte limit derived from the largest side, and the decoder below gets the
    // same side as its own limit.
    const HostRead read = read_bounded_host_file(path, video::largest_png_file(kMaxPictureSide));
    if (read.missing) {
        log_message(LogLevel::warning, "mod menus: missing picture %s", path.c_str());
        return -1;
    }
    if (!read.bytes) {
        log_message(LogLevel::warning, "mod menus: picture %s is not read: %s", path.c_str(),
                    read.reason.c_str());
        return -1;
    }
    // A decoder error ends here as a warning, so a bad picture costs only itself and not the rest
    // of the patch.
    try {
        video::PngImage png = video::decode_png(*read.bytes, kMaxPictureSide);
        return scene.add_image({png.width, png.height, std::move(png.pixels)});
    } catch (const std::exception& error) {
        log_message(LogLevel::warning, "mod menus: %s: %s", path.c_str(), error.what());
        return -1;
    }
}

void set_picture(menu::Element& element, int index) {
    point_at(element, index);
    for (menu::Element& alt : element.alts) {
        point_at(alt, index);
    }
}

void set_name_text(menu::Element& element, const std::string& text) {
    element.image.reset();
    element.colors.reset();
    // All three kind bits are cleared before the text kind is set, so no earlier kind remains:
    // 0x0013 becomes 0x0014.
    element.type = static_cast<std::uint16_t>((element.type & ~kKindBits) | kTextKind);
    element.text = menu::ElementText{
        .style = 1, .align = 4, .color = {255, 255, 255, 128}, .text = text, .font = "sw_20#1"};
    element.alts.clear();
}

void set_text(menu::Element& element, const std::string& text) {
    if (element.text) {
        element.text->text = text;
    }
}

menu::Layer* find_layer(menu::Page& page, std::string_view name) {
    const int index = menu::index_of_name(page.layers, name);
    return index < 0 ? nullptr : &page.layers[index];
}

const menu::Element* find_item(const menu::Page& page, std::string_view name) {
    return menu::find_by_name(page.items, name);
}

menu::Page* layout_page(menu::MenuScene& scene, std::string_view name) {
    const int index = scene.pmb.find_page(name);
    return index < 0 ? nullptr : &scene.pmb.pages[index];
}

}  // namespace trov::game::mod_menu
