/*
 * Draws the page that page_ names, or just the error page when error_ is set, and initialises the
 * screen on the first call. hits_ is emptied at the start of each drawing and filled again as the
 * list, setup, custom or error page is drawn, so pointer handling works from the areas last shown.
 */
#include "app/app.h"
#include "app/ui/colors.h"
#include "app/ui/ui.h"
#include "app/ui/widgets.h"
#include "screens/quick_race/panels/info_panels.h"
#include "screens/quick_race/panels/page_tools.h"
#include "screens/quick_race/quick_race_screen.h"

namespace trov {

void QuickRaceScreen::render(App& app, Ui& ui) {
    if (!initialised_) {
        init(app);
    }
    ui.clear();
    hits_.clear();
    if (!error_.empty()) {
        render_error(ui);
        return;
    }
    const PageTools tools{art_, turntable_, hits_, pointer_};
    switch (page_) {
    case car_page:
        car_picker_.render(app, ui);
        break;
    case course_page:
        course_picker_.render(app, ui, art_);
        break;
    case setup_page:
        setup_.render(app, ui, selected_event(), tools, last_result_.line());
        break;
    case custom_page:
        custom_.render(app, ui, tools, last_result_.line());
        break;
    default:
        render_list(app, ui);
        break;
    }
}

void QuickRaceScreen::render_error(Ui& ui) {
    ui.header("QUICK RACE", "");
    ui.text_center(150, error_, colors::kBad);
    footer_actions(ui, "", {{"{Triangle}: back", 1}}, hits_, PointerPick::footer_hit, pointer_);
}

void QuickRaceScreen::render_list(App& app, Ui& ui) {
    list_.render(ui, catalogue_, races_, hits_, pointer_);
    const ListRow* row = list_.selected();
    if (row == nullptr) {
        return;
    }
    // A row's custom value picks the panel: 0 is the current race, above 0 a saved one, and below
    // 0 leaves the selected event, which may be null and then draws no panel.
    if (row->custom == 0) {
        draw_custom_info(app, ui, art_, catalogue_, races_.current());
    } else if (row->custom > 0) {
        draw_custom_info(app, ui, art_, catalogue_, races_.saved_race(row->custom));
    } else if (const QuickEvent* event = selected_event()) {
        draw_event_info(app, ui, art_, catalogue_,
                        {.event = *event,
                         .code = setup_.event_code(event),
                         .course = setup_.event_course(event),
                         .from_list = true,
                         .last_result = last_result_.line()});
    }
}

}  // namespace trov
