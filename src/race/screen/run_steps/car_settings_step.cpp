/*
 * Brings a car whose settings were just edited from the quick menu back into the race. The edited
 * car is first written into the launch's request, from the garage that the menus in use belong to,
 * and the launch then takes its car from that request. The returned step only tells the caller
 * what to rebuild; nothing is rebuilt here.
 */
#include "race/screen/run_steps/car_settings_step.h"

#include "core/log/log.h"
#include "menu/career/races/career_races.h"
#include "menu/career/vexlin/vexlin_requests.h"
#include "menu/career/zv_mode_session.h"
#include "race/screen/race_parts.h"

namespace trov::race_screen {
namespace {

using Rebuild = CarSettingsStep::Rebuild;

/// The garage car that the career rides now; null without a career or a car.
const game::GarageCar* ridden_car(const game::ZvModeSession* session) {
    if (session == nullptr) {
        return nullptr;
    }
    const game::GameState& state = session->mode.state;
    // A garage of three cars accepts rides 0 to 2; -1 or 3 counts as no car.
    if (state.ride < 0 || static_cast<std::size_t>(state.ride) >= state.garage.size()) {
        return nullptr;
    }
    return &state.garage[static_cast<std::size_t>(state.ride)];
}

CarSettingsStep take_vexlin_car(RaceParts& parts) {
    // When the refresh reports no change, the launch and the menu's items stay as they are.
    if (!game::vexlin_refresh_cars(parts.launch.request)) {
        return {};
    }
    parts.launch.take_request_car();
    log_message(LogLevel::info, "Race: the car's settings changed; the car is built again");
    parts.menus.quick.forget_items();
    return {.rebuild = Rebuild::prerace_menu};
}

CarSettingsStep take_career_car(RaceParts& parts) {
    game::ZvModeSession* session = game::zv_mode_session();
    const game::GarageCar* car = ridden_car(session);
    if (car == nullptr) {
        return {};
    }
    // The request must hold the car before the launch takes it from there.
    game::zv_menu::fill_car(parts.launch.request, session->mode, car);
    parts.launch.take_request_car();
    // Outside the pre-race menu nothing is rebuilt, yet the settings still count as applied.
    return {.rebuild = parts.menus.quick.prerace_mode() ? Rebuild::behind_menu : Rebuild::none,
            .applied = true};
}

}  // namespace

CarSettingsStep take_changed_car_settings(RaceParts& parts, bool vexlin_menus) {
    if (!parts.menus.quick.take_car_settings_opened()) {
        return {};
    }
    return vexlin_menus ? take_vexlin_car(parts) : take_career_car(parts);
}

}  // namespace trov::race_screen
