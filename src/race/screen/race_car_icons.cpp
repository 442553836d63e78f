// The small pictures of the cars beside their rows on the result panels, and beside the event
// messages that name a car.

#include "app/app.h"
#include "race/screen/race_screen.h"

namespace trov::race_screen {
namespace {

/// Icon views 12 and 13 belong to the two event displays, 14 to the pole line.
constexpr std::size_t kEventIconSlot = 12;
constexpr std::size_t kPoleIconSlot = 14;

}  // namespace

// Cars are numbered as on the panels: -2 is the second player, -1 the player, and 0 upwards the
// opponents. A second player with no car named has the player's. A number that matches no car
// leaves the label empty and gives 0.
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

// Draws a car's icon when both its visual and its setup are found; otherwise the rectangle is left
// as it is. Opponents are checked against the visuals as well as the field, since the two lists
// may differ in length.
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
        // A second player without a visual of their own is drawn with the player's, but with their
        // own setup.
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

// Display 0 uses icon slot 12 and display 1 slot 13.
void RaceScreen::draw_event_icons(App& app, int display) {
    const race::EventDisplay::Icon icon = lap_events.event_displays[display == 1 ? 1 : 0].icon();
    if (icon.shown && hud.event_icon_rect.w > 0) {
        draw_car_icon(app, icon.car, hud.event_icon_rect,
                      kEventIconSlot + static_cast<std::size_t>(display), true);
    }
    // The pole icon is tied to display 0, so calling this for both displays draws it once.
    if (display == 0 && solo.solo_icon_car != kNoIconCar && hud.pole_icon_rect.w > 0) {
        draw_car_icon(app, solo.solo_icon_car, hud.pole_icon_rect, kPoleIconSlot, true);
    }
}

}  // namespace trov::race_screen
