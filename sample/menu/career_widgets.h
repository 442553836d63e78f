#pragma once

#include <string>

#include "sample/menu/menu_set_writer.h"

// The pieces the career's pages lay out for the career to fill: texts that the career writes,
// boxes where it draws a 3D car or a list, and the pictures it places itself.

namespace trov::sample {

/// The player's credits, in a box at the right of a page's heading.
void add_credits(menu::Layer& layer);

/// The column of items on a narrow page, and the rows that stand beside them.
inline constexpr float kNarrowItemsWidth = 232;
inline constexpr float kNarrowRowTop = 330;
inline constexpr float kNarrowRowPitch = 38;

/// A text the career writes into, showing `placeholder` until it does.
Element career_text(const std::string& widget, const Box& box, std::string placeholder,
                    Align align = Align::left, bool quiet = false);

/// A row of a dialog's card: a caption, and the career's figure `widget` at its right.
void add_card_figure(PageWriter& card, const std::string& name, std::string caption,
                     const std::string& widget);

/// A box that the career or the menus' models draw into; `drawn` widgets are drawn as widgets.
Element career_box(const std::string& widget, const Box& box, bool drawn);

/// A plain coloured box, for marks and scroll bars.
Element patch(const std::string& name, const Box& box, menu::Rgba colour, float z);

/// The career draws the texts of the tune shop's pages (names beginning "ts/") half their font's
/// size in from the side they keep to, as the console's shop pages were drawn. This stands each
/// such text of the page out by as much, so that it lines up with the same text on other pages.
void stand_out_for_padded_texts(menu::Page& page);

/// The page title's room and a page whose items keep to the left `width` units.
PageWriter narrow_page(MenuSetWriter& set, const std::string& name, std::string title, float width);

}  // namespace trov::sample
