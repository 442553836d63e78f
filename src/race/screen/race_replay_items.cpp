// What the HUD shows over a replay: the followed car's meters and times, as the replay's options
// choose them, and the run's title.

#include "app/app.h"
#include "app/ui/ui.h"
#include "race/cars/car_setup.h"
#include "race/screen/hud_feed.h"
#include "race/screen/race_screen.h"
#include "race/screen/replays/followed_car_hud.h"
#include "sim/field/race_field.h"

namespace trov::race_screen {

// Turns the live HUD data into what a replay shows: the followed car's readings are put over the
// player's, the notices of a live run are blanked, and drawing goes in two passes, the chosen
// items first and the title last. followed_car gathers the facts about the watched car, and
// opponent_top_speed answers from a cache, so the car database is not asked again on each frame.
void RaceScreen::draw_replay_items(App& app, Ui& ui, const SDL_FRect* frame) {
    race::HudData data = hud_data(0);
    if (run.field && !launch.split_screen) {
        FollowedCar followed = followed_car(*run.field);
        // Opponents count from 0, so with 5 of them only 0 to 4 are looked up here; another index
        // keeps the top speed followed_car gave.
        if (followed.car >= 0 && followed.car < run.field->opponents()) {
            followed.top_speed_kmh = opponent_top_speed(*run.field, followed.car);
        }
        followed_car_hud(data, followed);
    }
    data.live = false;
    data.auto_drive = false;
    data.wrong_way = false;
    data.since_finish = -1;
    data.countdown = -1;
    data.prompt.clear();
    hud_clocks.show_title(data, mode, launch.split_screen, course_label);
    data.safe_area = {0, 0, ui.width, ui.height};
    hud.bounds = {0, 0, ui.width, ui.height};
    if (cameras.direction.settings.items != 0) {
        race::HudData items = data;
        items.items = cameras.direction.settings.items;
        // Only the copy loses its title: data keeps it for draw_title below, which draws it even
        // when the chosen items are 0.
        items.title.clear();
        hud.draw(ui.renderer, items, frame);
        draw_event_icons(app, 0);
    }
    hud.draw_title(ui.renderer, data, frame);
}

FollowedCar RaceScreen::followed_car(const race::RaceField& field) const {
    FollowedCar followed;
    followed.field = &field;
    followed.car = cameras.direction.followed_car;
    // The part of a simulation step left over, as a share: a remainder of a quarter step gives
    // 0.25.
    followed.fraction = static_cast<float>(run.fixed_step.remainder / run.fixed_step.step);
    followed.lap_times = &run.lap_times;
    if (followed.car >= 0 && followed.car < field.opponents()) {
        followed.name = car_display_name(field.opponent_label(followed.car), false);
        const auto k = static_cast<std::size_t>(followed.car);
        followed.trip_m = k < run.opponent_trip.size() ? run.opponent_trip[k] : 0;
    }
    return followed;
}

float RaceScreen::opponent_top_speed(const race::RaceField& field, int opponent) {
    const auto count = static_cast<std::size_t>(field.opponents());
    if (opponent_top_speeds.size() != count) {
        opponent_top_speeds.assign(count, {});
    }
    // Keyed by the car too: the next race may bring as many opponents in other cars.
    TopSpeed& known = opponent_top_speeds[static_cast<std::size_t>(opponent)];
    const std::string& label = field.opponent_label(opponent);
    if (known.kmh < 0 || known.label != label) {
        known.label = label;
        known.kmh = hud_top_speed_kmh(race::car_setup_from_database(database, label));
    }
    return known.kmh;
}

}  // namespace trov::race_screen
