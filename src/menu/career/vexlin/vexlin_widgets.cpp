/*
 * Supplies the presented car and its name to two kinds of widgets. Both functions ask `car_show`
 * for the presentation on screen, and without one they decline, so the caller can go on to other
 * rules.
 */
#include "menu/career/vexlin/vexlin_widgets.h"

#include "menu/career/career_menu_state.h"
#include "menu/career/career_names.h"
#include "menu/career/zv_mode_session.h"
#include "menu/files/career_page_names.h"

namespace trov::game {
namespace {

constexpr char kCarNamePrefix[] = "car_name_";
// The length of the prefix itself, so a name with nothing after "car_name_" still passes.
constexpr std::size_t kShortestCarName = 9;

/// The Vexlin car presentation on screen on that page, or null.
const zv_menu::Show* car_show(const std::string& page) {
    const CareerMenuState& menus = career_menu_state();
    if (page != menu::page::kVexlinCarGet || !menus.show || menus.show->page != page) {
        return nullptr;
    }
    return &*menus.show;
}

}  // namespace

bool vexlin_car_for_widget(const std::string& page, const std::string& widget, std::string& label,
                           std::int32_t& paint) {
    const zv_menu::Show* show = widget == "render_model" ? car_show(page) : nullptr;
    // A show whose car was not found has an empty label; `label` and `paint` then keep what the
    // caller put in them.
    if (!show || show->car_label.empty()) {
        return false;
    }
    label = show->car_label;
    paint = show->car_paint;
    return true;
}

std::optional<std::string> vexlin_widget_text(const std::string& page,
                                              const menu::Element& element) {
    const ZvModeSession* session = career_menu_state().session.get();
    const zv_menu::Show* show = car_show(page);
    if (!session || !show || element.name.size() < kShortestCarName ||
        !element.name.starts_with(kCarNamePrefix) || !element.text) {
        return std::nullopt;
    }
    return element.text->text + " " + zv_menu::car_name(session->mode, show->car_label);
}

}  // namespace trov::game
