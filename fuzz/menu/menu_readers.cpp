/*
 * Runs the menu file readers on arbitrary bytes and, for layouts and image sets, uses the result
 * as well, so that references between their tables are followed: a layout becomes a draw list and
 * an image set has a picture decoded. Those two have small seeds made by the sample writers, while
 * the mbl reader starts from the disc's own files.
 */
#include "fuzz/reader.h"
#include "menu/files/font_spec.h"
#include "menu/files/imgs.h"
#include "menu/pages/menu_scene.h"
#include "sample/kit/texture_set.h"
#include "sample/menu/file_writers.h"
#include "sample/menu/theme.h"

namespace trov::fuzz {
namespace {

void read_layout(ByteSpan bytes) {
    const menu::MenuScene scene = menu::MenuScene::load(bytes, "fuzz");
    for (const menu::DrawItem& item : scene.draw_list(0, {.focus = 0})) {
        // An element may have no text. Where it has one, the font string comes from the input too
        // and goes through a parser of its own.
        if (item.element->text) {
            menu::FontSpec::parse(item.element->text->font);
        }
    }
}

/// The disc's own layouts are mostly pictures, which would leave the tables little attention.
std::vector<Bytes> small_layouts(const Disc&) {
    sample::Layout layout;
    menu::Page& page = layout.add_page("top");
    page.items = {sample::theme::button(layout, "item", {0, 0, 8, 4}, "Go")};
    sample::theme::add_heading(sample::layer_of(page), menu::kWholeCanvas, "Title");
    return {layout.write()};
}

void read_image_set(ByteSpan bytes) {
    const menu::Imgs imgs = menu::Imgs::parse(bytes);
    imgs.decode(bytes, imgs.entries.size() - 1);
}

std::vector<Bytes> small_image_sets(const Disc&) {
    const Bytes dot = sample::texture_set_of({sample::Picture(2, 2)});
    return {sample::write_imgs({{"a", dot}, {"b", dot}})};
}

const Registration kReaders({
    {"mbl", menu::MblFile::parse, volume_files("menu/", ".mbl")},
    {"pmb", read_layout, small_layouts},
    {"imgs", read_image_set, small_image_sets},
});

}  // namespace
}  // namespace trov::fuzz
