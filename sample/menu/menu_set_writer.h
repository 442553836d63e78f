#pragma once

#include "menu/files/mbl_file.h"
#include "sample/menu/layout.h"

namespace trov::sample {

class DiscContent;

/// Lays a page's items out from the top down, writing the flow file's and the layout's halves of
/// each at once. It must not outlive its MenuSetWriter.
class PageWriter {
public:
    struct Choice {
        std::string caption;
        std::string action;
    };

    PageWriter(Layout& layout, menu::Page& page, menu::MblPage& flow, const Box& area);

    PageWriter& link(const std::string& name, const std::string& caption, std::string target);
    PageWriter& popup(const std::string& name, const std::string& caption, std::string target);

    /// Reports `action`, then opens `target`; with no target the page stays as it is.
    PageWriter& act(const std::string& name, const std::string& caption, std::string action,
                    std::string target);

    /// Ends the menu with `action`.
    PageWriter& finish(const std::string& name, const std::string& caption, std::string action);

    /// Goes back as cancel does, after reporting `action` if there is one.
    PageWriter& back(const std::string& name, const std::string& caption, std::string action = {});

    /// A row of choices that left and right move through. Its name must begin with "multi".
    PageWriter& choice(const std::string& name, const std::string& caption,
                       const std::vector<Choice>& choices);

    /// A line of explanation that shows while the item added last has the focus.
    PageWriter& hint(std::string text);

    /// A row of text that is no item.
    PageWriter& text(std::string name, std::string text);

    /// Takes the next row's room, for elements that the caller lays out in it.
    Box row();

    /// Leaves `height` units of empty room above the next row.
    PageWriter& gap(float height);

    /// Brings the rows closer together, when need be, so that `count` of them fit the page's
    /// area, clear of its hint line below.
    PageWriter& rows(int count);

    /// Where cancel leads; without this it leaves the set.
    PageWriter& cancel_to(std::string target);

    /// Makes the rows that follow as wide as the area, however wide that is.
    PageWriter& full_width_rows();

    // For whatever the above do not cover.
    Layout& layout;
    menu::Page& page;
    menu::MblPage& flow;

private:
    Box next_row();
    PageWriter& add_item(menu::MblItem item, menu::ItemKind kind, const std::string& caption);

    Box area_;
    float top_;
    float pitch_;
    float row_width_;
};

/// One menu set of the disc: its flow file and its scenes, with each page described once.
class MenuSetWriter {
public:
    explicit MenuSetWriter(std::string name) : name_(std::move(name)) {}

    /// A whole page over the theme's backdrop.
    PageWriter page(const std::string& name, std::string title, int scene = 1);

    /// A card in the middle of the canvas with room for `rows` rows, for opening as a popup; as
    /// wide as a button, or as its title where that is wider.
    PageWriter dialog(const std::string& name, std::string title, int rows, int scene = 1);

    /// A page that starts with nothing on it, whose items fill `area`.
    PageWriter bare_page(const std::string& name, const Box& area, int scene = 1);

    /// Writes the flow file, and the scenes for each of the disc's languages.
    void add_to(DiscContent& disc) const;

private:
    std::string name_;
    std::deque<menu::MblPage> pages_;
    std::map<int, Layout> scenes_;
};

/// Writes "menu/<language>/<name>.pmb" for each of the disc's languages.
void add_layout(DiscContent& disc, const std::string& name, const Layout& layout);

}  // namespace trov::sample
