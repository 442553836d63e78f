/*
 * Routes each menu event to the part of the running session it changes. A chosen item goes on to
 * `run_action`, an opened page resets the rows, scrolls and marks it is about to use, a cancel can
 * put the setting car back, and a finished action can move the career's day on. The resets are
 * half of a pair: the per-frame code reads the same state and takes a cleared page name or flag as
 * the order to snap a scroll instead of easing it. Without a session nothing happens.
 */
#include "menu/career/actions/career_events.h"

#include "game/setup/slider_edit.h"
#include "menu/career/actions/career_actions.h"
#include "menu/career/career_menu_state.h"
#include "menu/career/pages/list_geometry.h"
#include "menu/career/session_cars.h"
#include "menu/career/zv_mode_session.h"
#include "menu/files/career_page_names.h"
#include "menu/files/page_names.h"

namespace trov::game::zv_menu {
namespace {

using Kind = menu::flow::MenuEvent::Kind;

// The sliders whose opening values `open_adjust_page` records. Each name is both the argument to
// `slider_range` and the key in `setting_marks`, so a slider left out here gets no mark.
constexpr const char* kAdjustSliders[] = {
    "slider_rate_f",          "slider_rate_r",
    "slider_height_f",        "slider_height_r",
    "slider_damper_f",        "slider_damper_r",
    "slider_bound_f",         "slider_bound_r",
    "slider_rebound_f",       "slider_rebound_r",
    "slider_camber_f",        "slider_camber_r",
    "slider_toe_f",           "slider_toe_r",
    "slider_stabilizer_f",    "slider_stabilizer_r",
    "slider_brake_f",         "slider_brake_r",
    "slider_lsd_init_f",      "slider_lsd_init_r",
    "slider_lsd_accl_f",      "slider_lsd_accl_r",
    "slider_lsd_decl_f",      "slider_lsd_decl_r",
    "slider_gear_ratio_1",    "slider_gear_ratio_2",
    "slider_gear_ratio_3",    "slider_gear_ratio_4",
    "slider_gear_ratio_5",    "slider_gear_ratio_6",
    "slider_gear_ratio_7",    "slider_gear_ratio_final",
    "slider_gear_auto_level", "slider_aero_f",
    "slider_aero_r",          "slider_elec_aycc",
    "slider_elec_ascc",       "slider_elec_tcsc",
    "slider_elec_vcdc",       "slider_tire_f",
    "slider_tire_r",
};

// The row and the looked-at car are dropped only when a trade was really on. Moving between the
// player's own pages therefore keeps the row, while a row chosen in the trade view is not carried
// into the garage.
void leave_trade_view(ZvModeSession& session) {
    if (session.trading) {
        session.garage_row = 0;
        session.wheel_car = -1;
    }
    session.trading = false;
}

// The row starts at the top on the first entry only; opening the page again during a trade keeps
// it. Trading needs a guest: without one the flag stays false and each opening counts as a first
// entry.
void enter_trade_view(ZvModeSession& session) {
    if (!session.trading) {
        session.garage_row = 0;
    }
    session.trading = session.guest != nullptr;
    reset_list_scroll();
}

// Clearing the page name is what matters: `follow` then sees a new page on the next frame and
// snaps to the target instead of easing from the old place.
void reset_wheel_scroll() {
    MenuState& menus = menu_state();
    menus.wheel_scroll_page.clear();
    menus.wheel_scroll = 0;
}

// The column starts on the wheel the car wears; no car, or a negative entry, gives column 0.
// `wheel_list_frame` snaps the scroll while `wheel_scroll_set` is false, and dropping the old
// pointer hold keeps an earlier visit from pinning the list.
void open_wheel_page(ZvModeSession& session) {
    const GarageCar* car = wheel_page_car(session);
    const int worn = car ? worn_wheel_entry(session.mode.state, *car) : 0;
    session.wheel_column = std::max(worn, 0);
    session.wheel_scroll_set = false;
    MenuState& menus = menu_state();
    menus.wheel_drag_page.clear();
    menus.wheel_drag_row = -1;
}

/// The adjust page notes where each slider stood when it opened.
void open_adjust_page(ZvModeSession& session) {
    session.setting_marks.clear();
    session.setting_changed = false;
    GarageCar* real = setting_real();
    GarageCar* work = setting_work();
    if (!real || !work) {
        return;
    }
    // Cleared before the loop, because `slider_range` is given the working car and the marks must
    // be taken from its final state.
    work->gear_final = 0;
    for (const char* slider : kAdjustSliders) {
        // A slider without a range for this car leaves no mark, so a key may be missing from
        // `setting_marks`.
        if (const std::optional<SliderRange> range =
                slider_range(session.mode, *real, *work, slider)) {
            session.setting_marks[slider] = range->value;
        }
    }
}

void page_opened(ZvModeSession& session, const std::string& page) {
    session.page = page;
    if (page == menu::page::kGarageTrade) {
        enter_trade_view(session);
    } else if (page == menu::page::kHomePage || page == menu::page::kGarageCars ||
               page == menu::page::kSiteMap) {
        leave_trade_view(session);
        if (page == menu::page::kGarageCars) {
            reset_list_scroll();
        } else {
            // The garage's front page shows the ridden car, the one its wash and oil change work
            // on: a car looked at on its own page is let go once the player is back there.
            session.wheel_car = -1;
        }
    } else if (page == menu::page::kAdmittedCars) {
        session.regulated_row = 0;
        reset_list_scroll();
    } else if (page == menu::page::kFreeRunRecords) {
        // Just the scroll starts again here; no row is reset, unlike for the admitted cars.
        reset_list_scroll();
    } else if (page.starts_with(menu::page::kWheelBrands)) {
        reset_wheel_scroll();
    } else if (page == menu::page::kGarageWheels) {
        open_wheel_page(session);
    } else if (page.starts_with(menu::page::kSettingSliders)) {
        open_adjust_page(session);
    }
}

// Copies the real car over `setting_car`, which drops whatever was changed in that copy. Other
// cancel actions need nothing here, and with no real car the copy stays as it is.
void cancelled(ZvModeSession& session, const std::string& action) {
    if (action != "retrieve_slider") {
        return;
    }
    if (const GarageCar* real = setting_real()) {
        session.setting_car = *real;
    }
}

// The day moves on when one of these actions is finished, not when its item is chosen, so a choice
// the player backs out of costs no day here.
void performed(ZvModeSession& session, const menu::flow::MenuEvent& event) {
    GameState& state = session.mode.state;
    if (event.action == "go_race") {
        ++state.day;
        if (session.race_champ) {
            session.mode.results.start_championship(session.event);
        }
    } else if (event.action == "go_license" || event.action == "go_machine_test") {
        ++state.day;
    } else if (event.action == "go_free_run") {
        ++state.day;
        menu_state().free_run_course = event.item;
    }
}

}  // namespace

bool on_event(const menu::flow::MenuEvent& event, std::vector<std::string>& messages) {
    ZvModeSession* session = menu_state().session.get();
    if (!session) {
        return false;
    }
    switch (event.kind) {
    case Kind::item_run:
        run_action(*session, event, messages);
        break;
    case Kind::page_opened:
        page_opened(*session, event.page);
        break;
    case Kind::back_action:
        cancelled(*session, event.action);
        break;
    case Kind::finished:
        performed(*session, event);
        break;
    default:
        break;
    }
    return false;
}

}  // namespace trov::game::zv_menu
