/*
 * Builds the "setting" menu set: a root page that links to the suspension, gear and parts pages,
 * and two slider pages made from tables by one function. A slider page's last item commits the
 * change and names the root as its target. The gears page gets its chart after slider_page returns
 * it, and the set is handed to the disc once every page is in.
 */
#include "sample/menu/setting_pages.h"

#include <string>

#include "menu/files/career_page_names.h"
#include "menu/files/page_names.h"
#include "sample/disc/content.h"
#include "sample/menu/career_widgets.h"
#include "sample/menu/change_pages.h"
#include "sample/menu/menu_set_writer.h"
#include "sample/menu/theme.h"

namespace trov::sample {
namespace {

// Shared by the root's link and the page itself, which must agree on the name.
constexpr const char* kSuspensionPage = "set/adjast_suspension";

struct Slider {
    const char* item;   ///< the slider's item
    const char* value;  ///< the widget that shows its setting
    const char* caption;
};

// Table order is the order on the page, from the top down.
constexpr Slider kSuspension[] = {
    {"slider_rate_f", "spring_rate_f", "Springs front"},
    {"slider_rate_r", "spring_rate_r", "Springs rear"},
    {"slider_height_f", "spring_height_f", "Height front"},
    {"slider_height_r", "spring_height_r", "Height rear"},
    {"slider_camber_f", "spring_camber_f", "Camber front"},
    {"slider_camber_r", "spring_camber_r", "Camber rear"},
};

constexpr Slider kGears[] = {
    {"slider_gear_ratio_final", "gear_ratio_final", "Final drive"},
    {"slider_gear_auto_level", "gear_ratio_auto", "Gearing"},
};

/// A page of sliders: each a bar with the current, the earlier and the fixed marker, and its
/// value beside it; the last item applies the change.
PageWriter slider_page(MenuSetWriter& set, const std::string& name, const char* title,
                       const Slider* sliders, std::size_t count) {
    PageWriter page = narrow_page(set, name, title, kNarrowItemsWidth);
    menu::Layer& layer = layer_of(page.page);
    const TextLook caption{theme::kBodyFont, theme::kText, Align::left};
    for (std::size_t i = 0; i < count; ++i) {
        // A row holds the caption from x 48 to 248, the bar from 250 to 450 and the value from 460
        // to 592.
        const float y = kNarrowRowTop - static_cast<float>(i) * kNarrowRowPitch;
        // Adds the item that the next statement replaces by index, so the sliders must be the
        // page's first items, in table order. Its target is the page itself.
        page.act(sliders[i].item, "", "", name);
        // The item is the slider's bar, along which the career places its markers.
        page.page.items[i] = theme::button(page.layout, sliders[i].item, {250, y, 200, 30}, "");
        layer.elements.push_back(label(std::string("caption_") + sliders[i].item, {48, y, 200, 30},
                                       sliders[i].caption, caption, theme::kLabelDepth));
        layer.elements.push_back(
            career_text(sliders[i].value, {460, y, 132, 30}, "", Align::right));
    }
    page.act("apply", "Apply", "commit_slider", menu::page::kSettingsRoot);
    page.cancel_to(menu::page::kTitle);
    // One set of three markers serves every slider of the page. They are told apart by colour
    // alone, all being 8 by 20, lower than the 30 of the bar.
    menu::Layer& hidden = layer_of(page.page, "hidden");
    hidden.elements.push_back(patch("pinch", {0, 0, 8, 20}, theme::kAccent, theme::kItemDepth));
    hidden.elements.push_back(
        patch("pinch_prev", {0, 0, 8, 20}, theme::kQuietText, theme::kItemDepth));
    hidden.elements.push_back(
        patch("pinch_fix", {0, 0, 8, 20}, {90, 96, 110, 255}, theme::kItemDepth));
    return page;
}

void add_root(MenuSetWriter& set) {
    PageWriter root =
        narrow_page(set, menu::page::kSettingsRoot, "Car settings", kNarrowItemsWidth);
    root.link("suspension", "Suspension", kSuspensionPage);
    root.link("gears", "Gears", menu::page::kGearSliders);
    root.link("parts", "Parts", menu::page::kParts);
    root.finish("done", "Done", "");
    menu::Layer& layer = layer_of(root.page);
    // The name and the power stand one right above the other, meeting at y 330.
    layer.elements.push_back(career_text("user_carname", {300, 330, 292, 24}, ""));
    layer.elements.push_back(
        career_text("car_current_power", {300, 306, 292, 24}, "", Align::left, true));
}

}  // namespace

void add_setting_menus(DiscContent& disc) {
    MenuSetWriter set("setting");
    add_root(set);
    slider_page(set, kSuspensionPage, "Suspension", kSuspension, std::size(kSuspension));
    PageWriter gears =
        slider_page(set, menu::page::kGearSliders, "Gears", kGears, std::size(kGears));
    menu::Layer& layer = layer_of(gears.page);
    // The chart spans x 300 to 592 and the slider bars reach 450, so the two overlap in x: slider
    // rows added to kGears must stay above the chart's top at y 250.
    layer.widgets.push_back(career_box("gear_chart", {300, 110, 292, 140}, false));
    layer.elements.push_back(
        patch("chart_back", {300, 110, 292, 140}, {16, 22, 36, 220}, theme::kPanelDepth));
    layer.elements.push_back(career_text("gear_max_speed", {300, 86, 292, 22}, "", Align::right));
    add_change_pages(set);
    set.add_to(disc);
}

}  // namespace trov::sample
