/*
 * Prints the parsed contents of .pmb and .mbl menu files as indented text. Both commands read and
 * parse the whole file before they print, so a file that fails to parse leaves no partial dump,
 * only the error that run() reports. From there the output follows the nesting: pages, then layers
 * and elements, or pages, then items and their sub-items. Strings taken from the file pass through
 * shown() on their way out.
 */
#include <cstdio>

#include "core/text/strings.h"
#include "menu/files/mbl_file.h"
#include "menu/files/pmb_file.h"
#include "tool/command.h"
#include "tool/menu/menu_commands.h"

namespace trov::tool::menus {
namespace {

// Eight digits in the order r, g, b, a: 255, 128, 0, 255 gives ff8000ff.
std::string hex(menu::Rgba color) {
    return strprintf("%02x%02x%02x%02x", color.r, color.g, color.b, color.a);
}

// Prints one line for each optional part that the element has, two columns deeper than the
// element's own line. The "%*s" with an empty string only writes the indent.
void print_element_parts(const menu::Element& element, int indent) {
    if (element.image) {
        std::printf("%*s  image %u uv", indent, "", element.image->index);
        for (const Vec2 uv : element.image->uv) {
            std::printf(" (%g,%g)", uv.x, uv.y);
        }
        std::printf("\n");
    }
    if (element.colors) {
        std::printf("%*s  colors", indent, "");
        for (const menu::Rgba color : *element.colors) {
            std::printf(" %s", hex(color).c_str());
        }
        std::printf("\n");
    }
    if (const auto& text = element.text) {
        std::printf("%*s  text align=%02x color=%s font=\"%s\" \"%s\"\n", indent, "", text->align,
                    hex(text->color).c_str(), shown(text->font).c_str(), shown(text->text).c_str());
    }
}

// Calls itself for the alternatives, each level four columns deeper, so they stay clear of the
// part lines at two: an item at 2 has its parts at 4 and its alternatives at 6. The recursion ends
// at an element without alternatives.
void print_element(const menu::Element& element, int indent, const char* kind) {
    std::printf("%*s%s \"%s\" @%zx type=%04x flags=%04x x=%g y=%g z=%g w=%g h=%g", indent, "", kind,
                shown(element.name).c_str(), static_cast<std::size_t>(element.offset), element.type,
                element.flags, element.x, element.y, element.z, element.w, element.h);
    if (element.class_name) {
        std::printf(" class=\"%s\"", shown(*element.class_name).c_str());
    }
    std::printf("\n");
    print_element_parts(element, indent);
    for (const menu::Element& alternative : element.alts) {
        print_element(alternative, indent + 4, "alt");
    }
}

void print_elements(const std::vector<menu::Element>& elements, int indent, const char* kind) {
    for (const menu::Element& element : elements) {
        print_element(element, indent, kind);
    }
}

// The page's own items come first at indent 2. Elements of a layer start at 4, under the layer's
// heading, with "elem" or "widget" telling its two lists apart.
void print_page(const menu::Page& page, std::size_t index) {
    std::printf("page %zu \"%s\": %zu item(s), %zu layer(s)\n", index, shown(page.name).c_str(),
                page.items.size(), page.layers.size());
    print_elements(page.items, 2, "item");
    for (const menu::Layer& layer : page.layers) {
        std::printf("  layer \"%s\": %zu element(s), %zu widget(s)\n", shown(layer.name).c_str(),
                    layer.elements.size(), layer.widgets.size());
        print_elements(layer.elements, 4, "elem");
        print_elements(layer.widgets, 4, "widget");
    }
}

void print_item(const menu::MblItem& item, int indent) {
    // The labels str40 and str80 in the output belong to slide_layer and focus_layer, so a search
    // for the field names in a dump finds nothing.
    std::printf("%*sitem \"%s\" action=\"%s\" link=\"%s\" str40=\"%s\" str80=\"%s\" %d %04x\n",
                indent, "", shown(item.name).c_str(), shown(item.action).c_str(),
                shown(item.link).c_str(), shown(item.slide_layer).c_str(),
                shown(item.focus_layer).c_str(), item.param, item.flags);
    // Sub-items print the same way two columns deeper, to whatever depth the file nests them.
    for (const menu::MblItem& sub_item : item.items) {
        print_item(sub_item, indent + 2);
    }
}

}  // namespace

int cmd_pmb(Disc& disc, const Args& args) {
    const auto pmb = menu::PmbFile::parse(read_needed(disc.volume(), args[0]));
    std::printf("%zu page(s), %zu image(s), name size %u\n", pmb.pages.size(), pmb.images.size(),
                pmb.name_width);
    // Images are listed by where their data lies, its size and whether it is gzip data; nothing is
    // decoded here. The menu-image command takes an index and writes the picture.
    for (std::size_t i = 0; i < pmb.images.size(); ++i) {
        const menu::PmbImage& image = pmb.images[i];
        std::printf("  image %zu: @%x %u bytes%s\n", i, image.offset, image.size,
                    image.gzip ? " (gzip)" : "");
    }
    for (std::size_t i = 0; i < pmb.pages.size(); ++i) {
        print_page(pmb.pages[i], i);
    }
    return 0;
}

int cmd_mbl(Disc& disc, const Args& args) {
    const auto mbl = menu::MblFile::parse(read_needed(disc.volume(), args[0]));
    std::printf("%zu page(s), page header 0x%x%s\n", mbl.pages.size(), mbl.page_size,
                mbl.legacy ? " (legacy)" : "");
    for (const menu::MblPage& page : mbl.pages) {
        // As with the items, the label str44 stands for a named field, here backdrop.
        std::printf("page \"%s\" %u %04x back=\"%s\" back_action=\"%s\" str44=\"%s\"\n",
                    shown(page.name).c_str(), page.scene, page.flags, shown(page.back).c_str(),
                    shown(page.back_action).c_str(), shown(page.backdrop).c_str());
        for (const menu::MblItem& item : page.items) {
            print_item(item, 2);
        }
    }
    return 0;
}

}  // namespace trov::tool::menus
