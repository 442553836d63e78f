// The small pictures of the cars beside their rows on the result panels.

#include "app/app.h"
#include "race/screen/race_screen.h"

namespace trov::race_screen {

float RaceScreen::icon_chassis_height(int car) {
    std::string label;
    if (car == -2) {
        label = launch.request.second.car.empty() ? player_setup.label : launch.request.second.car;
    } else if (car == -1) {
        label = player_setup.label;
    } else if (const race::RaceField* field = run.active_field();
               field && car >= 0 && car < field->opponents()) {
        label = field->opponent_label(car);
    }
    return label.empty() ? 0 : view.icons.chassis_height(database, label);
}

void RaceScreen::draw_car_icon(App& app, int car, const SDL_FRect& rect, std::size_t slot,
                               bool transparent) {
    if (!app.gpu || rect.w <= 1 || rect.h <= 1) {
        return;
    }
    const race::CarVisual* visual = nullptr;
    const sim::VehicleSetup* setup = nullptr;
    const race::RaceField* field = run.active_field();
    if (car == -1 && run.player_vehicle) {
        visual = world.player_visual.get();
        setup = &run.player_vehicle->setup();
    } else if (car == -2 && run.field && run.field->has_second()) {
        visual = world.second_visual ? world.second_visual.get() : world.player_visual.get();
        setup = &run.field->second_setup();
    } else if (field && car >= 0 && car < field->opponents() &&
               car < static_cast<int>(world.opponent_visuals.size())) {
        visual = world.opponent_visuals[static_cast<std::size_t>(car)].get();
        setup = &field->opponent_setup(car);
    }
    if (visual && setup) {
        view.icons.draw(*app.gpu, app.renderer, *visual, *setup, rect, slot, transparent,
                        icon_chassis_height(car));
    }
}

}  // namespace trov::race_screen
