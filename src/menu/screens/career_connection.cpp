/*
 * Fills two shared sets of callbacks, one for the menu models and one for the career pages, with
 * functions of the career. Where the signatures agree the function is assigned as it is; elsewhere
 * a lambda converts arguments or results. Callbacks that need session data look it up when they
 * are called, so they can be installed before any session exists.
 */
#include "menu/screens/career_connection.h"

#include "game/data/zv_data.h"
#include "menu/career/career_menu_state.h"
#include "menu/career/pages/car_get_scene.h"
#include "menu/career/pages/career_shows.h"
#include "menu/career/pages/career_widgets.h"
#include "menu/career/races/arcade_cars.h"
#include "menu/career/saves/session_editor.h"
#include "menu/career/saves/session_runs.h"
#include "menu/career/session_start.h"
#include "menu/career/zv_mode_session.h"
#include "menu/models/menu_career.h"
#include "menu/screens/career_pages.h"

namespace trov::menu::screens {
namespace {

// Null without a session. The pointer is borrowed from the session, so fetch it anew for each use
// instead of keeping it.
const game::ZvData* session_data() {
    const game::ZvModeSession* session = game::zv_mode_session();
    return session ? session->mode.data.get() : nullptr;
}

}  // namespace

void connect_career_to_menus() {
    models::MenuCareer& career = models::menu_career();
    career.car_database = []() -> const data::CarDatabase* { return session_data(); };
    career.model_file = [](const std::string& label) {
        const game::ZvData* data = session_data();
        // Without a session the label gives an empty file name.
        return data ? data->model(label) : std::string();
    };
    career.presentation_model = [](const std::string& page, int& show, float& fade) {
        return game::presentation_model(page, &show, &fade);
    };
    career.car_get_scene = game::car_get_scene;
    career.car_wash_spin = [] { return game::zv_menu::menu_state().wash_spin; };
    career.car_for_widget = [](const std::string& page, const std::string& widget,
                               models::WidgetCar& car) {
        // Receives the colour as a 32-bit integer, which is then copied into `car` even when no
        // car is shown.
        std::int32_t paint = 0;
        const bool shown =
            game::car_for_widget(page, widget, car.label, paint, &car.wheel, &car.fade_out);
        car.colour = paint;
        return shown;
    };
    career.arcade_entry_car = game::arcade_entry_car;
    career.arcade_garage_car = [](const std::string& spec) -> std::optional<models::GarageCar> {
        const game::GarageCar* car = game::arcade_garage_car(spec);
        if (!car) {
            return std::nullopt;
        }
        // Only the colour and wheel are copied, so the caller holds no pointer into the career's
        // garage.
        return models::GarageCar{car->color, car->wheel};
    };
    CareerPages& pages = career_pages();
    pages.ensure_session = game::ensure_zv_mode_session;
    pages.begin_setting = game::begin_setting;
    pages.setting_start_page = game::setting_start_page;
    pages.begin_records = [](const std::string& key) { game::begin_records(key); };
    pages.begin_race_game_save = game::begin_race_game_save;
    pages.end_race_game_save = game::end_race_game_save;
    pages.queue_race_prize = [](const std::string& event, int place) {
        game::queue_race_prize(event, place);
    };
}

}  // namespace trov::menu::screens
