#include "sample/menu/change_pages.h"

#include <string>
#include <vector>

#include "menu/files/career_page_names.h"
#include "menu/files/page_names.h"
#include "sample/menu/career_widgets.h"
#include "sample/menu/menu_set_writer.h"
#include "sample/menu/theme.h"

// The parts pages of the car settings: which part of each kind the car has fitted, and one page
// a kind to fit another of those the car owns. A part the car does not own stays on its page but
// cannot be chosen; the mark beside a part shows that it is the one fitted.

namespace trov::sample {
namespace {

struct Part {
    const char* name;  ///< the part's change name, which its item fits as "set_" + name
    const char* caption;
};

struct Kind {
    const char* page;
    const char* title;
    const char* fitted;  ///< the widget that names the part fitted
    std::vector<Part> parts;
};

const std::vector<Kind>& kinds() {
    static const std::vector<Kind> kKinds = {
        {menu::page::kChangeFrontTyres,
         "Front tyres",
         "parts_tir_f",
         {{"tir_f_normal", "Road"},
          {"tir_f_sports", "Sports"},
          {"tir_f_racing_h", "Racing: hard"},
          {"tir_f_racing_m", "Racing: medium"},
          {"tir_f_racing_s", "Racing: soft"}}},
        {menu::page::kChangeRearTyres,
         "Rear tyres",
         "parts_tir_r",
         {{"tir_r_normal", "Road"},
          {"tir_r_sports", "Sports"},
          {"tir_r_racing_h", "Racing: hard"},
          {"tir_r_racing_m", "Racing: medium"},
          {"tir_r_racing_s", "Racing: soft"}}},
        {"chg/change_brk",
         "Brakes",
         "parts_sus_b_kit",
         {{"brk_normal", "Standard"}, {"brk_racing", "Sports brakes"}}},
        {"chg/change_sus",
         "Suspension",
         "parts_sus_s_kit",
         {{"sus_normal", "Standard"}, {"sus_sports", "Sports"}}},
        {"chg/change_muf",
         "Exhaust",
         "parts_eng_muffler",
         {{"muf_normal", "Standard"},
          {"muf_sports", "Sports"},
          {"muf_semi_racing", "Semi-racing"},
          {"muf_racing", "Racing"}}},
        {"chg/change_cpu",
         "Engine computer",
         "parts_eng_computer",
         {{"cpu_off", "Standard"}, {"cpu_on", "Sports"}}},
        {"chg/change_lsd",
         "Differential",
         "parts_drv_lsd",
         {{"lsd_normal", "Open"}, {"lsd_1way", "1-way LSD"}}},
    };
    return kKinds;
}

/// The part fitted now, beside the title.
void add_fitted(menu::Layer& layer, const Kind& kind) {
    const TextLook caption{theme::kBodyFont, theme::kQuietText, Align::left};
    layer.elements.push_back(
        label("fitted_caption", {300, 330, 292, 24}, "Fitted now", caption, theme::kLabelDepth));
    layer.elements.push_back(career_text(kind.fitted, {300, 306, 292, 24}, ""));
}

/// A mark that the career hides unless its part is the one fitted.
Element fitted_mark(const Part& part, float y) {
    Element mark = patch(std::string("attach_") + part.name, {34, y + 10, 8, 10}, theme::kAccent,
                         theme::kItemDepth);
    mark.class_name = mark.name;
    mark.type |= menu::Element::kDrawnWidget;
    return mark;
}

void add_kind_page(MenuSetWriter& set, const Kind& kind) {
    PageWriter page = narrow_page(set, kind.page, kind.title, kNarrowItemsWidth);
    menu::Layer& layer = layer_of(page.page);
    float y = kNarrowRowTop;
    for (const Part& part : kind.parts) {
        page.back(part.name, part.caption, std::string("set_") + part.name);
        layer.widgets.push_back(fitted_mark(part, y));
        y -= kNarrowRowPitch;
    }
    page.cancel_to(menu::page::kParts);
    add_fitted(layer, kind);
}

/// Every kind with the part fitted now; each leads to its page.
void add_parts_page(MenuSetWriter& set) {
    PageWriter page = narrow_page(set, menu::page::kParts, "Parts", kNarrowItemsWidth);
    menu::Layer& layer = layer_of(page.page);
    float y = kNarrowRowTop;
    for (const Kind& kind : kinds()) {
        page.link(kind.page + 4, kind.title, kind.page);
        layer.elements.push_back(
            career_text(kind.fitted, {300, y, 292, 30}, "", Align::left, true));
        y -= kNarrowRowPitch;
    }
    page.cancel_to(menu::page::kTitle);
}

}  // namespace

void add_change_pages(MenuSetWriter& set) {
    add_parts_page(set);
    for (const Kind& kind : kinds()) {
        add_kind_page(set, kind);
    }
}

}  // namespace trov::sample
