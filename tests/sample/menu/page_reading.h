#pragma once

// Reading the sample disc's menu layouts back for the tests of how their pages are laid out.

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "disc/vfs.h"
#include "menu/files/pmb_file.h"

namespace trov::menu {

bool overlap(const Box& a, const Box& b);

/// Every layout of the disc's own language, with its path: of the sample disc unless another's
/// files are given.
std::vector<std::pair<std::string, PmbFile>> layouts();
std::vector<std::pair<std::string, PmbFile>> layouts(const Vfs& vfs);

/// A page of the layouts, with the file that holds it and that file's path.
struct PageIn {
    const std::string& path;
    const PmbFile& file;
    const Page& page;
};

/// Every page of the layouts that has this name, in the files' order.
std::vector<PageIn> pages_named(const std::vector<std::pair<std::string, PmbFile>>& files,
                                std::string_view name);

/// The first page of the layouts that has this name, or null.
const Page* page_named(const std::vector<std::pair<std::string, PmbFile>>& files,
                       std::string_view name);

/// A page that shows a widget, with the page's hidden layer, whose elements the career draws in
/// the widget's place.
struct HiddenOfWidget {
    const Page& page;
    const Layer& hidden;
};

/// Every page of the layouts that has a widget of this name and a hidden layer, in the files'
/// order.
std::vector<HiddenOfWidget> hidden_layers_with(
    const std::vector<std::pair<std::string, PmbFile>>& files, std::string_view widget);

/// The text of the element of a page that has this name, empty when there is none.
std::string text_of(const Page& page, std::string_view name);

/// How many opaque texels of an element's picture fall inside `area` when the picture is drawn
/// over the box `placed`; -1 when the element has no picture that reads.
int opaque_texels_inside(const Vfs& vfs, const PageIn& in, const Element& element,
                         const Box& placed, const Box& area);

/// The band of a box that its one line of text takes, by the text's vertical alignment.
Box text_band(const Element& element);

/// What a line of text takes of the element's box: its band, as wide as its letters are, placed by
/// the text's alignment. The element's own text unless another is given.
Box text_area(const Element& element, std::string_view text = {});

}  // namespace trov::menu
