/*
 * Parses the US menu layouts from a disc and answers questions about them: where a named page is,
 * what its elements say, and how much room their text or pictures take. The parsed vector is the
 * shared ground, since page lookups hand back references and pointers into it rather than copies.
 * A caller therefore keeps that vector alive and unchanged while using any result. Text measuring
 * also draws on fonts, read once from the sample disc and kept for the rest of the run.
 */
#include "tests/sample/menu/page_reading.h"

#include "menu/files/font_spec.h"
#include "menu/files/imgs.h"
#include "tests/support/disc/sample_vfs.h"
#include "text/latin_font.h"
#include "text/layout.h"

namespace trov::menu {

// The comparisons are strict, so boxes that only share an edge do not overlap: with x 0 and width
// 10 against x 10, the test 10 < 10 fails.
bool overlap(const Box& a, const Box& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

std::vector<std::pair<std::string, PmbFile>> layouts() {
    return layouts(test::sample_vfs());
}

std::vector<std::pair<std::string, PmbFile>> layouts(const Vfs& vfs) {
    std::vector<std::pair<std::string, PmbFile>> files;
    for (const std::string& name : vfs.list_dir("menu/US")) {
        if (name.ends_with(".pmb")) {
            const std::string path = "menu/US/" + name;
            // The full path is kept because the picture lookup reads the same file again by it. A
            // listed file that cannot be read throws here instead of being left out.
            files.emplace_back(path, PmbFile::parse(vfs.read(path).value()));
        }
    }
    return files;
}

std::vector<PageIn> pages_named(const std::vector<std::pair<std::string, PmbFile>>& files,
                                std::string_view name) {
    std::vector<PageIn> found;
    for (const auto& [path, file] : files) {
        const int index = file.find_page(name);
        if (index >= 0) {
            // The entry holds references into `files`, so a temporary vector must not be passed
            // in.
            found.push_back({path, file, file.pages.at(static_cast<std::size_t>(index))});
        }
    }
    return found;
}

const Page* page_named(const std::vector<std::pair<std::string, PmbFile>>& files,
                       std::string_view name) {
    const std::vector<PageIn> found = pages_named(files, name);
    // The local list dies on return, but the page it refers to lives in `files`, so the pointer
    // stays good as long as that does.
    return found.empty() ? nullptr : &found.front().page;
}

// Tests each texel's centre against the area, so a texel counts whole or not at all. `vfs` must be
// the disc that `in` was parsed from, as the picture's bytes are read again by its path.
int opaque_texels_inside(const Vfs& vfs, const PageIn& in, const Element& element,
                         const Box& placed, const Box& area) {
    const std::optional<Bytes> bytes = element.image ? vfs.read(in.path) : std::nullopt;
    const std::optional<Tex1::Image> picture =
        bytes ? decode_first_texture(in.file.image_data(*bytes, element.image->index))
              : std::nullopt;
    // An empty picture is turned away before its sizes are divided by. The -1 keeps an unreadable
    // picture apart from a readable one that leaves the area clear, which gives 0.
    if (!picture || picture->width == 0 || picture->height == 0) {
        return -1;
    }
    const float texel_w = placed.w / static_cast<float>(picture->width);
    const float texel_h = placed.h / static_cast<float>(picture->height);
    int inside = 0;
    // The picture's rows run down from the top of its box, where the page's y runs up.
    for (std::uint32_t y = 0; y < picture->height; ++y) {
        for (std::uint32_t x = 0; x < picture->width; ++x) {
            const std::uint32_t rgba = picture->rgba[y * picture->width + x];
            const float px = placed.x + (static_cast<float>(x) + 0.5f) * texel_w;
            // With a box at y 50, 10 high, and 5 rows, a texel is 2 high and row 0 has its centre
            // at 50 + 10 - 1 = 59.
            const float py = placed.y + placed.h - (static_cast<float>(y) + 0.5f) * texel_h;
            const bool in_area =
                px >= area.x && px < area.x + area.w && py >= area.y && py < area.y + area.h;
            // Alpha is the top byte, and anything above zero counts, even a faint texel.
            inside += in_area && (rgba >> 24) != 0 ? 1 : 0;
        }
    }
    return inside;
}

std::string text_of(const Page& page, std::string_view name) {
    for (const Layer& layer : page.layers) {
        for (const Element& element : layer.elements) {
            // An element of this name without text does not end the search; a later one that has
            // text can still answer.
            if (element.name == name && element.text) {
                return element.text->text;
            }
        }
    }
    return {};
}

std::vector<HiddenOfWidget> hidden_layers_with(
    const std::vector<std::pair<std::string, PmbFile>>& files, std::string_view widget) {
    std::vector<HiddenOfWidget> found;
    for (const auto& [path, file] : files) {
        for (const Page& page : file.pages) {
            const Layer* hidden = find_layer(page.layers, kHiddenLayer);
            if (hidden && find_widget_in_any_layer(page, widget)) {
                found.push_back({page, *hidden});
            }
        }
    }
    return found;
}

namespace {

/// The disc's font of that name, or null.
const text::LatinFont* font_named(const std::string& name) {
    // Static, so the files are parsed on the first call only and the returned font pointers stay
    // valid between calls.
    static const std::vector<text::FontFile> files = [] {
        std::vector<text::FontFile> read;
        for (const char* path : text::kFontFilePaths) {
            read.push_back(text::FontFile::parse(test::sample_vfs().read(path).value()));
        }
        return read;
    }();
    const text::LatinFont* found = nullptr;
    for (const text::FontFile& file : files) {
        for (const text::LatinFont& font : file.fonts) {
            // The search runs on after a match, so the last font of that name wins.
            found = font.name == name ? &font : found;
        }
    }
    return found;
}

}  // namespace

// The element must have text, which is read here without a check.
Box text_band(const Element& element) {
    const FontSpec spec = FontSpec::parse(element.text->font);
    const text::LatinFont* font = font_named(spec.name);
    const float line = font ? font->line_height * spec.scale_y : spec.size;
    const Box box = element.box();
    switch (element.text->vertical()) {
    case TextAlign::start:
        // The page's y runs up, so the start is the box's top edge: for y 100, height 40 and a
        // line of 16, the band begins at 124, against 112 when centred and 100 otherwise.
        return {box.x, box.y + box.h - line, box.w, line};
    case TextAlign::centre:
        return {box.x, box.y + (box.h - line) / 2, box.w, line};
    default:
        return {box.x, box.y, box.w, line};
    }
}

Box text_area(const Element& element, std::string_view text) {
    const std::string_view shown = text.empty() ? std::string_view(element.text->text) : text;
    const FontSpec spec = FontSpec::parse(element.text->font);
    const text::LatinFont* font = font_named(spec.name);
    // Set as the menus set it, kerned; a font the disc lacks counts a full size a letter.
    const float width = font ? text::layout_text(text::map_game_text(shown), *font, nullptr, 0, 0,
                                                 {.scale_x = spec.scale_x, .scale_y = spec.scale_y})
                                   .box.width
                             : static_cast<float>(shown.size()) * spec.size * spec.scale_x;
    const Box band = text_band(element);
    switch (element.text->horizontal()) {
    case TextAlign::start:
        return {band.x, band.y, width, band.h};
    case TextAlign::centre:
        // The width is not held to the box, so text wider than the band sticks out equally on both
        // sides. A width of 40 in a band at x 10, 100 wide, starts at 40.
        return {band.x + (band.w - width) / 2, band.y, width, band.h};
    default:
        return {band.x + band.w - width, band.y, width, band.h};
    }
}

}  // namespace trov::menu
