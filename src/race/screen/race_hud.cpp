// What the HUD shows: each player's data and the course's title, over a replay the followed car's
// meters and times as the replay's options choose them, and the small pictures of the cars beside
// the result panels' rows and the event messages that name a car.

#include "app/app.h"
#include "app/ui/ui.h"
#include "core/environment.h"
#include "race/cars/car_setup.h"
#include "race/screen/hud_feed.h"
#include "race/screen/race_screen.h"
#include "race/screen/replays/followed_car_hud.h"
#include "sim/field/race_field.h"

namespace trov::race_screen {
namespace {

/// The messages a player's event display shows now, and the car its icon stands for.
void show_events(const race::EventDisplay& display, race::HudData& data) {
    for (const race::EventDisplay::Message* message : display.visible()) {
        data.messages.push_back(*message);
    }
    const race::EventDisplay::Icon icon = display.icon();
    data.icon_shown = icon.shown;
    data.icon_dx = icon.dx;
    data.icon_dy = icon.dy;
}

/// Where the touch controls lie, and the part of the screen that they leave free.
void show_touch_controls(const TouchControls& controls, race::HudData& data) {
    const UiRect safe = controls.safe_area();
    data.safe_area = {safe.x, safe.y, safe.w, safe.h};
    for (const UiRect& bounds : controls.control_bounds()) {
        data.controls.push_back({bounds.x, bounds.y, bounds.w, bounds.h});
    }
}

/// Icon views 12 and 13 belong to the two event displays, 14 to the pole line.
constexpr std::size_t kEventIconSlot = 12;
constexpr std::size_t kPoleIconSlot = 14;

}  // namespace

// Settings are layered: the config first, then the environment's overrides, then the screen's own
// fog and debug flags, so a later layer wins. view.reset comes after all of them. If shadows end
// up off, the car shadow already held is dropped.
void RaceScreen::start_view(App& app) {
    view.settings = read_view_settings(app.config);
    const std::optional<std::string> original_res = env("TROV_ORIGINAL_RES");
    apply_view_overrides(view.settings, env_is_set("TROV_NO_ENV"),
                         original_res ? original_res->c_str() : nullptr);
    view.settings.no_course_fog = no_course_fog;
    view.settings.debug = logs.race_debug();
    view.reset();
    if (!view.settings.car_shadows) {
        world.car_shadow = {};
    }
}

// Gathers the screen's state into HudSources, lets the free function of the same name build the
// data, and lays the prompt, events, title and touch controls over it. Player 1 gets the second
// camera and event display; any other number gets the first ones.
race::HudData RaceScreen::hud_data(int player) {
    const RunFacts facts = run_facts();
    HudSources sources{.run = run,
                       .mode = mode,
                       .launch = launch,
                       .lap_events = lap_events,
                       .player_setup = player_setup,
                       .medal_times = solo.medal_times,
                       .license_run = solo.license_run,
                       .hud_run = hud_run(),
                       .forced_mode = launch.preset.hudmode,
                       .split_horizontal = app_ && split_horizontal_now(*app_),
                       .speed_in_miles = speed_in_miles,
                       .two_player_replay = mode.replay_playing && launch.split_screen,
                       .ghost_running = whole_run_ghost(facts) || lap_ghost(facts),
                       .machine_test_time = solo.machine_test_time,
                       .flying_start_time = flying.signal_time(),
                       .pod_sit_timer = pods.sit_timer(0),
                       .solo_icon_car = solo.solo_icon_car,
                       .course_label = course_label};
    const race::CameraRig& camera = player == 1 ? cameras.second_camera : cameras.camera;
    // The namespace is written out because inside this member its own name hides the free
    // function.
    race::HudData data = race_screen::hud_data(sources, camera, player);
    PodRace::show_prompt(data, pod_run(), player);
    // The gear hint, like the auto-drive mark further down, is for player 0 alone, so the second
    // player's data goes without them.
    if (player == 0) {
        data.hint_gear = upkeep.gear_hint();
        data.hint_blink = upkeep.gear_hint_braking();
    }
    show_events(lap_events.event_displays[player == 1 ? 1 : 0], data);
    hud_clocks.show_title(data, mode, launch.split_screen, course_label);
    if (app_) {
        show_touch_controls(app_->touch.controls, data);
    }
    if (player == 0 && launch.preset.auto_drive && !mode.replay_playing) {
        data.auto_drive = true;
    }
    return data;
}

void RaceScreen::start_hud_clocks(race::RunKind kind, float start_speed) {
    hud_clocks.start(kind, {.course_label = course_label,
                            .start_speed = start_speed,
                            .run_kind = run_kind(),
                            .has_field = run.field != nullptr,
                            .has_event = !launch.event_id.empty()});
}

// Draws the HUD over a replay from player 0's data, turned towards the followed car when there is
// a field and no split screen. The items are drawn only if the replay's settings ask for some; the
// title is drawn last in either case.
void RaceScreen::draw_replay_items(App& app, Ui& ui, const SDL_FRect* frame) {
    race::HudData data = hud_data(0);
    if (run.field && !launch.split_screen) {
        FollowedCar followed = followed_car(*run.field);
        if (followed.car >= 0 && followed.car < run.field->opponents()) {
            followed.top_speed_kmh = top_speeds.of(database, *run.field, followed.car);
        }
        followed_car_hud(data, followed);
    }
    // hud_data fills these as for a driven run, so they are reset after it and after
    // followed_car_hud, before anything is drawn.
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
        // The copy carries the replay's choice of items and an empty title, while data keeps the
        // title for draw_title below; without the copy the title would be gone by then.
        race::HudData items = data;
        items.items = cameras.direction.settings.items;
        items.title.clear();
        hud.draw(ui.renderer, items, frame);
        draw_event_icons(app, 0);
    }
    hud.draw_title(ui.renderer, data, frame);
}

// Describes the followed car through pointers to the field and to the run's lap times, so the
// result must not outlive either. An index outside the opponents leaves the name and the trip at
// their defaults.
FollowedCar RaceScreen::followed_car(const race::RaceField& field) const {
    FollowedCar followed;
    followed.field = &field;
    followed.car = cameras.direction.followed_car;
    // The share of a fixed step that is still left over: a remainder of 0.005 in a step of 0.02
    // gives 0.25.
    followed.fraction = static_cast<float>(run.fixed_step.remainder / run.fixed_step.step);
    followed.lap_times = &run.lap_times;
    if (followed.car >= 0 && followed.car < field.opponents()) {
        followed.name = car_display_name(field.opponent_label(followed.car), false);
        const auto k = static_cast<std::size_t>(followed.car);
        // The trip list may be shorter than the field; an index past its end reads as 0.
        followed.trip_m = k < run.opponent_trip.size() ? run.opponent_trip[k] : 0;
    }
    return followed;
}

// Car -2 is the second player's, -1 the player's, and 0 upwards an opponent of the active field.
// The second car takes the player's label when the request names none. A number that finds no
// label gives height 0.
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

// Finds the car's model and setup by the same numbers as icon_chassis_height, and draws only when
// both were found.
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
        // Without a model of its own the second car borrows the player's, but its setup still
        // comes from the field.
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

void RaceScreen::draw_event_icons(App& app, int display) {
    const race::EventDisplay::Icon icon = lap_events.event_displays[display == 1 ? 1 : 0].icon();
    if (icon.shown && hud.event_icon_rect.w > 0) {
        draw_car_icon(app, icon.car, hud.event_icon_rect,
                      kEventIconSlot + static_cast<std::size_t>(display), true);
    }
    // The pole icon goes with display 0 only, so calling this for both displays draws it once.
    if (display == 0 && solo.solo_icon_car != kNoIconCar && hud.pole_icon_rect.w > 0) {
        draw_car_icon(app, solo.solo_icon_car, hud.pole_icon_rect, kPoleIconSlot, true);
    }
}

}  // namespace trov::race_screen
