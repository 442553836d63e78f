#include "app/app.h"
#include "core/environment.h"
#include "race/screen/race_screen.h"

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

}  // namespace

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
    race::HudData data = race_screen::hud_data(sources, camera, player);
    PodRace::show_prompt(data, pod_run(), player);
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

}  // namespace trov::race_screen
