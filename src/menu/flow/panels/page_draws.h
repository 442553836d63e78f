#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "menu/flow/menu_set.h"
#include "menu/pages/element_draw.h"

// What the pages that the host builds over a disc layout share: finding their templates by name,
// and adding draws of them to a frame's list.

namespace trov::menu::flow {

/// The first element of that name in the page's layers, each layer's elements before its widgets.
const Element* find_any(const Page& page, std::string_view name);

/// Numbers a frame's added draws in the order they are added, after the page's own.
struct DrawOrder {
    float last = 1000;
};

/// Adds draws of one page's templates to a frame's list.
class PageDraws {
public:
    PageDraws(const MenuSet::PageRef& page, std::vector<ElementDraw>& list, DrawOrder& order)
        : page_(page), list_(list), order_(order) {}

    /// Null when the page has no layout.
    const Page* layout() const { return page_.layout(); }

    /// Null when the page lacks it.
    const Element* find(std::string_view name) const;

    /// The element where it stands. The reference lasts until the next draw is added.
    ElementDraw& add(const Element& element);

    /// Nothing when the page lacks the element.
    ElementDraw* add(std::string_view name);
    ElementDraw* add(std::string_view name, const Box& box);
    ElementDraw* add_text(std::string_view name, std::string text);

    using Texts = std::vector<std::pair<std::string_view, std::string>>;

    /// Every element of the named layer and, when asked, every widget of it. The named elements of
    /// `texts` show those texts; one that the layer lacks is drawn from elsewhere on the page.
    void add_layer(std::string_view name, bool with_widgets, const Texts& texts = {});

private:
    MenuSet::PageRef page_;
    std::vector<ElementDraw>& list_;
    DrawOrder& order_;
};

/// Presses and, while a direction stays held, its repeats: 31 ticks after the press, then every
/// fourth tick.
class DirectionRepeat {
public:
    /// The bits that act this tick. `pad` is what is held now.
    std::uint16_t step(std::uint16_t pad);

    /// Buttons that are down now act only once let go and pressed again.
    void hold_all() { held_ = 0xFFFF; }

private:
    std::uint16_t held_ = 0;
    int count_ = 0;
};

}  // namespace trov::menu::flow
