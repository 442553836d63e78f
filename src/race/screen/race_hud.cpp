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

}  // namespace

void RaceScreen::start_view(App& app) {
    view.settings = read_view_settings(app.config);
    const std::optional<std::string> original_res = env("TROV_ORIGINAL_RES");
    apply_view_overrides(view.settings, env_is_set("TROV_NO_ENV"),
                         original_res ? original_res->c_str() : nullptr);
    view.settings.no_course_fog = no_course_fog;
    view.settings.debug = race_debug;
    view.reset();
    if (!view.settings.car_shadows) {
        world.car_shadow = {};
    }
}

race::HudData RaceScreen::hud_data(int player) {
    const bool horizontal = app_ ? split_horizontal_now(*app_) : true;
    HudSources sources{.run = run,
                       .mode = mode,
                       .launch = launch,
                       .lap_events = lap_events,
                       .player_setup = player_setup,
                       .medal_times = medal_times,
                       .license_run = license_run,
                       .hud_run = hud_run(),
                       .forced_mode = launch.preset.hudmode,
                       .split_horizontal = horizontal,
                       .speed_in_miles = speed_in_miles,
                       .two_player_replay = mode.replay_playing && launch.split_screen,
                       .machine_test_time = machine_test_time,
                       .flying_start_time = flying_start_time,
                       .course_label = course_label};
    const race::CameraRig& camera = player == 1 ? cameras.second_camera : cameras.camera;
    race::HudData data = race_screen::hud_data(sources, camera, player);
    show_pod_prompt(data, player);
    if (player == 0) {
        data.hint_gear = gear_hint;
    }
    show_events(lap_events.event_displays[player == 1 ? 1 : 0], data);
    if (player == 0 && !launch.split_screen) {
        show_title(data);
    }
    data.safe_area = {hud.bounds.x, hud.bounds.y, hud.bounds.w, hud.bounds.h};
    if (player == 0 && launch.preset.auto_drive && !mode.replay_playing) {
        data.auto_drive = true;
    }
    return data;
}

}  // namespace trov::race_screen
