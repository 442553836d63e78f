/*
 * Runs the career's drawing steps over one frame's draws, in a fixed order and on the same vector,
 * so a later step sees what the earlier ones changed. The first group runs on every page while a
 * session exists and a level is open. The second also needs a scene and a layout, as it walks the
 * layout's layers. Within it, the page's name decides on the slider marks and the garage lists.
 */
#include "menu/career/draws/extra_draws.h"

#include "menu/career/career_menu_state.h"
#include "menu/career/draws/list_draws.h"
#include "menu/career/draws/page_extras.h"
#include "menu/career/draws/presentation_draws.h"
#include "menu/career/draws/shop_draws.h"
#include "menu/career/draws/slider_marks.h"
#include "menu/career/draws/widget_draws.h"
#include "menu/career/pages/expert_panel.h"
#include "menu/career/vexlin/vexlin_session.h"
#include "menu/career/zv_mode_session.h"
#include "menu/files/career_page_names.h"
#include "menu/flow/controller/menu_controller.h"

namespace trov::game::zv_menu {
namespace {

using menu::ElementDraw;
using menu::flow::MenuController;

/// What every career page gets, whatever it is drawn from.
void page_steps(const MenuController& controller, std::vector<ElementDraw>& draws) {
    oil_gauge_draws(controller, draws);
    fade_prize_money(controller, draws);
    hide_locked_choice(controller, draws);
    reveal_prize_car(controller, draws);
    draw_map_pointer(controller, draws);
    raise_prize_model(controller, draws);
    box_day_counter(controller, draws);
    pad_texts(controller, tune_shop_page, draws);
    // The same padding with a second page test, applied only while vexlin_active() holds.
    if (vexlin_active()) {
        pad_texts(controller, vexlin_setting_page, draws);
    }
}

void layer_widgets(const MenuController& controller, std::vector<ElementDraw>& draws) {
    // Dereferenced without a test: extra_draws comes this way only after checking that the layout
    // exists.
    const menu::Page& page = *controller.page().layout();
    for (std::size_t i = 0; i < page.layers.size(); ++i) {
        // Visibility goes by the layer's index in the page, and the widgets of a hidden layer add
        // nothing.
        if (!controller.layer_visible(static_cast<int>(i))) {
            continue;
        }
        for (const menu::Element& widget : page.layers[i].widgets) {
            widget_draws(controller, widget, draws);
        }
    }
}

/// What only a page laid out on the disc gets.
void layout_steps(const MenuController& controller, const ZvModeSession& session,
                  std::vector<ElementDraw>& draws) {
    const std::string& page = controller.page_name();
    inset_covered_levels(controller, draws);
    draw_prize_car_message(controller, draws);
    draw_race_notes(controller, session, draws);
    expert_panel_draws(controller, draws);
    // A prefix test, so pages with a longer name that begins this way get the marks too.
    if (page.starts_with(menu::page::kSettingSliders)) {
        draw_slider_marks(controller, session, draws);
    }
    draw_records(controller, session, draws);
    draw_permitted_cars(controller, session, draws);
    draw_wheel_tiles(controller, session, draws);
    layer_widgets(controller, draws);
    draw_paint_column(controller, session, draws);
    if (page == menu::page::kGarageCars || page == menu::page::kGarageTrade) {
        draw_garage_list(controller, session, draws);
    }
    if (page == menu::page::kGarageWheels) {
        draw_garage_wheels(controller, session, draws);
    }
}

}  // namespace

void extra_draws(const MenuController& controller, std::vector<ElementDraw>& draws) {
    const ZvModeSession* session = menu_state().session.get();
    // Without a session or an open level the list stays as it was passed in.
    if (!session || controller.levels().empty()) {
        return;
    }
    page_steps(controller, draws);
    if (controller.page().scene && controller.page().page >= 0 && controller.page().layout()) {
        layout_steps(controller, *session, draws);
    }
}

}  // namespace trov::game::zv_menu
