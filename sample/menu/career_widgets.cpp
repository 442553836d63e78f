/*
 * Supplies the parts that career pages share: elements bound to the career by widget name, the
 * credits box, and a page whose rows take only part of the width. The element builders return a
 * value for the caller to place, while the add functions append straight to a layer, where the
 * order of appending matters for what lies behind. Adjusting a page for padded texts comes last,
 * since it moves only what is already there.
 */
#include "sample/menu/career_widgets.h"

#include <algorithm>

#include "menu/files/font_spec.h"
#include "sample/menu/menu_set_writer.h"
#include "sample/menu/theme.h"

namespace trov::sample {
namespace {

// The area spans x 48 to 592 and y 64 to 416. Taking off the heading's 56 leaves rows down to 360,
// so the credits box at 382 lies below them, flush with the right edge. Change these boxes
// together.
constexpr Box kPageArea = {48, 64, 544, 352};
constexpr float kHeadingHeight = 56;
/// Right of the heading's title and above its rule.
constexpr Box kCreditsBox = {432, 382, 160, 30};
constexpr menu::Rgba kCreditsGround = {34, 74, 128, 230};

// Moves a text outwards by half its font size, so a size of 20 shifts it by 10. Centred texts
// stay, as equal padding on both sides cancels out.
void stand_out(Element& element) {
    if (!element.text) {
        return;
    }
    const float pad = menu::FontSpec::parse(element.text->font).size / 2;
    switch (element.text->horizontal()) {
    case menu::TextAlign::start:
        element.x -= pad;
        break;
    case menu::TextAlign::end:
        element.x += pad;
        break;
    case menu::TextAlign::centre:
        break;
    }
}

}  // namespace

Element career_text(const std::string& widget, const Box& box, std::string placeholder, Align align,
                    bool quiet) {
    const TextLook look{theme::kBodyFont, quiet ? theme::kQuietText : theme::kText, align};
    Element element = label(widget, box, std::move(placeholder), look, theme::kLabelDepth);
    element.class_name = widget;
    return element;
}

// Uses up one row of the card, so the dialog's row count must include it: the purchase question
// asks for 4, for two figures and two buttons. Caption and figure share the row's box from
// opposite ends.
void add_card_figure(PageWriter& card, const std::string& name, std::string caption,
                     const std::string& widget) {
    const Box row = card.row();
    const TextLook look{theme::kBodyFont, theme::kQuietText, Align::left};
    menu::Layer& layer = layer_of(card.page);
    layer.elements.push_back(label(name, row, std::move(caption), look, theme::kLabelDepth));
    layer.elements.push_back(career_text(widget, row, "", Align::right));
}

Element career_box(const std::string& widget, const Box& box, bool drawn) {
    Element element = blank(widget, box, theme::kLabelDepth);
    element.class_name = widget;
    if (drawn) {
        // The flag is added to the type that blank() set, so the other bits survive.
        element.type |= menu::Element::kDrawnWidget;
    }
    return element;
}

Element patch(const std::string& name, const Box& box, menu::Rgba colour, float z) {
    return fill(name, box, colour, colour, z);
}

void add_credits(menu::Layer& layer) {
    constexpr float kInset = 10;
    const Box inside = {kCreditsBox.x + kInset, kCreditsBox.y + 3, kCreditsBox.w - 2 * kInset,
                        kCreditsBox.h - 6};
    layer.elements.push_back(patch("credits_box", kCreditsBox, kCreditsGround, theme::kPanelDepth));
    // The career writes the bare grouped number; the unit stands beside it.
    layer.elements.push_back(label("credits_unit", inside, "Cr.",
                                   {theme::kBodyFont, theme::kQuietText}, theme::kLabelDepth));
    layer.elements.push_back(career_text("user_money", inside, "", Align::right));
}

// Call this once, after the last text is added: a second call would shift everything again, and
// later texts would be missed. Items' alternates move too, so they stay aligned with the item they
// replace.
void stand_out_for_padded_texts(menu::Page& page) {
    for (menu::Layer& layer : page.layers) {
        std::ranges::for_each(layer.elements, stand_out);
        std::ranges::for_each(layer.widgets, stand_out);
    }
    for (Element& item : page.items) {
        stand_out(item);
        std::ranges::for_each(item.alts, stand_out);
    }
}

PageWriter narrow_page(MenuSetWriter& set, const std::string& name, std::string title,
                       float width) {
    // Only the rows' layout is narrowed; the heading below still gets the full page area.
    PageWriter page =
        set.bare_page(name, {kPageArea.x, kPageArea.y, width, kPageArea.h - kHeadingHeight});
    layer_of(page.page).elements.push_back(theme::backdrop(page.layout));
    theme::add_heading(layer_of(page.page), kPageArea, std::move(title));
    return page;
}

}  // namespace trov::sample
