/*
 * Decides two things about a page's widgets: whether their own picture is left out, and which car
 * a 3D car widget shows. Both go by page name and widget class and read the shared menu state with
 * its session. The car is looked for in a fixed order, where the first source that claims the
 * widget wins: the vexlin pages, the running prize presentation, the dealer's car, the car picked
 * on the home pages, and last the car being ridden.
 */
#include "menu/career/pages/career_widgets.h"

#include <algorithm>

#include "game/career/zv_mode.h"
#include "game/setup/change_goods.h"
#include "game/setup/setting_texts.h"
#include "menu/career/career_menu_state.h"
#include "menu/career/pages/list_geometry.h"
#include "menu/career/pages/menu_texts.h"
#include "menu/career/session_cars.h"
#include "menu/career/vexlin/vexlin_widgets.h"
#include "menu/career/zv_mode_session.h"
#include "menu/files/career_page_names.h"
#include "menu/files/element.h"
#include "menu/files/page_names.h"

namespace trov::game::zv_menu {
namespace {

// Upper limit for the dirt handed to the renderer: a car at 1.0 is shown at 0.8.
constexpr float kMostDirt = 0.8f;
constexpr std::int32_t kGoodiesArcadeLevel = 6;

bool prize_page(const std::string& page) {
    return page == menu::page::kCarGet || page == menu::page::kVexlinCarGet ||
           page == menu::page::kLicenceGet || page == menu::page::kTrophyGet || is_mini_prize(page);
}

// One complete league of the three is enough to open the goodies. Without one the arcade level
// decides: 5 keeps them closed, 6 opens them.
bool goodies_closed(const ZvMode& mode) {
    const bool league = mode.results.league_complete("beginner") ||
                        mode.results.league_complete("amateur") ||
                        mode.results.league_complete("pro");
    return !league && mode.state.arcade_level < kGoodiesArcadeLevel;
}

/// The roulette's car on screen, else the prize car itself.
void prize_car(const Show& show, std::string& label, std::int32_t& paint) {
    // A negative index, or one past the car list, falls through to the prize car below. The paint
    // list may be shorter than the car list; a car without an entry there gets paint 0.
    const int shown = show.roulette.shown();
    if (shown >= 0 && static_cast<std::size_t>(shown) < show.cars.size()) {
        label = show.cars[static_cast<std::size_t>(shown)];
        const auto index = static_cast<std::size_t>(shown);
        paint = index < show.paints.size() ? show.paints[index] : 0;
        return;
    }
    label = show.car_label;
    paint = show.car_paint;
}

const GarageCar* garage_page_car(const ZvModeSession& session) {
    // The index is checked against the garage on display, which is the guest's during a trade, so
    // the same number can mean another car than in the player's own garage.
    const std::vector<GarageCar>& garage = active_rules(session).state.garage;
    if (session.wheel_car < 0 || static_cast<std::size_t>(session.wheel_car) >= garage.size()) {
        return nullptr;
    }
    return &garage[static_cast<std::size_t>(session.wheel_car)];
}

const GarageCar* ridden(const ZvModeSession& session) {
    const GameState& state = session.mode.state;
    if (state.ride < 0 || static_cast<std::size_t>(state.ride) >= state.garage.size()) {
        return nullptr;
    }
    return &state.garage[static_cast<std::size_t>(state.ride)];
}

}  // namespace

bool hide_art(const std::string& page, const menu::Element& element) {
    const std::string_view widget = element.widget_class();
    if (widget.empty()) {
        return false;
    }
    // This check and the next need no session, so these pictures stay hidden even before a career
    // is loaded.
    if (prize_page(page) && widget == "render_model") {
        return true;
    }
    if (widget.starts_with("car_render_") || widget == "car_color_box") {
        return true;
    }
    const ZvModeSession* session = menu_state().session.get();
    if (!session) {
        return false;
    }
    if (page == menu::page::kGoodies && (widget == "end_button" || widget == "end_message")) {
        return goodies_closed(session->mode);
    }
    // The picture is left out while its part is not attached to the car being set up. With no such
    // car the code falls through and the picture is drawn.
    if (widget.starts_with("attach_")) {
        const GarageCar* work = setting_work();
        if (work) {
            return !setting_attached(*session->mode.data, *work, widget);
        }
    }
    // The opposite sense of the branch above: this picture marks a locked setting, so it goes away
    // when the setting is not locked.
    if (widget.starts_with("disable_")) {
        const GarageCar* car = setting_real();
        return car && !setting_locked(*session->mode.data, *car, widget);
    }
    return false;
}

}  // namespace trov::game::zv_menu

namespace trov::game {

bool car_for_widget(const std::string& page, const std::string& widget, std::string& label,
                    std::int32_t& paint, std::string* wheel, float* dirt) {
    zv_menu::MenuState& menus = zv_menu::menu_state();
    const ZvModeSession* session = menus.session.get();
    if (!session) {
        return false;
    }
    // Reset before the lookups, because the vexlin, prize and dealer branches return without
    // setting either; their cars then show an empty wheel and no dirt.
    if (wheel) {
        wheel->clear();
    }
    if (dirt) {
        *dirt = 0;
    }
    if (vexlin_car_for_widget(page, widget, label, paint)) {
        return true;
    }
    if (widget == "render_model" && page == menu::page::kCarGet && menus.show &&
        menus.show->page == menu::page::kCarGet) {
        zv_menu::prize_car(*menus.show, label, paint);
        return true;
    }
    if (!widget.starts_with("car_render_")) {
        return false;
    }
    // A dealer page without a chosen car shows nothing; it does not fall back to the car being
    // ridden.
    if (page.starts_with(menu::page::kDealers) &&
        (widget == "car_render_buy" || widget == "car_render_from")) {
        if (session->dealer_car.empty()) {
            return false;
        }
        label = session->dealer_car;
        paint = session->dealer_paint;
        return true;
    }
    // On the home pages an index outside the garage gives null, and the ridden car takes its
    // place.
    const GarageCar* garage =
        page.starts_with(menu::page::kHome) ? zv_menu::garage_page_car(*session) : nullptr;
    const GarageCar* car = garage ? garage : zv_menu::ridden(*session);
    if (!car) {
        return false;
    }
    label = car->code;
    paint = car->color;
    if (dirt) {
        // Compares addresses, not labels: the washing animation's dirt applies to the ridden
        // garage entry alone, not to a second car of the same model.
        const bool washing = menus.wash_on && car == zv_menu::ridden(*session);
        *dirt =
            std::clamp(washing ? menus.wash_dirt : car->condition.dirt, 0.0f, zv_menu::kMostDirt);
    }
    if (wheel) {
        *wheel = car->wheel;
        // A wheel under consideration replaces the worn one in the preview. On the garage's wheel
        // page column 0 yields an empty name, which shows the car without a chosen wheel.
        if (page.starts_with(menu::page::kWheelBrands) && widget == "car_render_wheel_shop" &&
            !session->hovered_wheel.empty()) {
            *wheel = session->hovered_wheel;
        } else if (page == menu::page::kGarageWheels) {
            *wheel = zv_menu::wheel_list_entry(session->mode.state, session->wheel_column);
        }
    }
    return true;
}

}  // namespace trov::game
