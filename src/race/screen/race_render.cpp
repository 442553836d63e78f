#include "app/app.h"
#include "app/ui/ui.h"
#include "core/frame_clock.h"
#include "race/screen/hud_feed.h"
#include "race/screen/menus/menu_frame.h"
#include "race/screen/race_screen.h"
#include "race/screen/replays/shot_grade.h"

namespace trov::race_screen {
namespace {

constexpr Color kFailureBack{0, 0, 0, 255};
constexpr Color kFailureTitle{0xe6, 0xe6, 0xeb, 255};
constexpr Color kFailureText{0x8c, 0x8c, 0x96, 255};
constexpr Color kToastText{255, 255, 255, 255};
constexpr Color kToastBack{0, 0, 0, 160};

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

void RaceScreen::render(App& app, Ui& ui) {
    if (failed) {
        render_failure(app, ui);
    } else if (race_loaded == 1) {
        render_drive(app, ui);
    } else if ((launch.from_menu || launch.online_race) && failure_message.empty()) {
        loading.draw(ui);
    } else {
        render_select(app, ui);
    }
}

void RaceScreen::render_failure(App& app, Ui& ui) {
    ui.fill(0, 0, ui.width, ui.height, kFailureBack);
    ui.text_center(ui.height / 2 - 16, "The race cannot start.", kFailureTitle);
    ui.text_center(ui.height / 2, Ui::clip(failure_message, ui.width - 40), kFailureText);
    ui.text_center(ui.height / 2 + 24,
                   app.touch_ui ? "Tap to return" : "Press any button to return", kFailureText);
}

void RaceScreen::render_drive(App& app, Ui& ui) {
    const float fraction = static_cast<float>(run.fixed_step.remainder / run.fixed_step.step);
    const bool hud_on = launch.preset.hud && !mode.paused && !mode.quick_menu_open;
    if (run.has_second() && (!mode.replay_playing || launch.split_screen)) {
        render_split(app, ui, fraction, hud_on);
    } else {
        const std::uint64_t views_began = frame_clock::now_ns();
        const SDL_FRect whole{0, 0, ui.width, ui.height};
        view.watched = mode.replay_playing || mode.watched();
        view.grade = shot_grade(cameras.director.look, view.watched);
        view.draw(*app.gpu, ui.renderer, whole, world, cameras.camera, run, fraction);
        count_drawn_frame(views_began);
        if (hud_on) {
            draw_hud(app, ui);
        }
        draw_results_panel(ui, menu_frame(ui.width, ui.height));
    }
    if (mode.quick_menu_open) {
        menu_rect = menu_frame(ui.width, ui.height);
        quick_menus.quick_menu.draw(ui.renderer, menu_rect);
        draw_panel(app, ui);
    }
    if (mode.paused) {
        render_pause(app, ui);
    }
    if (toast_time > 0) {
        const float w = 220;
        ui.fill((ui.width - w) / 2, ui.height - 60, w, 18, kToastBack);
        ui.text_center(ui.height - 56, toast_text, kToastText);
    }
    if (!mode.paused && music_feed.song_time > 0) {
        draw_song(ui, false, 0, false);
    }
}

bool RaceScreen::split_horizontal_now(const App& app) const {
    const std::string setting = app.config.get("race", "split").value_or("auto");
    return split_horizontal(launch.preset.split, setting, false);
}

void RaceScreen::render_split(App& app, Ui& ui, float fraction, bool hud_on) {
    const bool horizontal = split_horizontal_now(app);
    const SplitLayout layout = split_layout(ui.width, ui.height, horizontal);
    ui.fill(0, 0, ui.width, ui.height, kFailureBack);
    const std::uint64_t views_began = frame_clock::now_ns();
    view.draw(*app.gpu, ui.renderer, layout.views[0], world, cameras.camera, run, fraction, 0);
    view.draw(*app.gpu, ui.renderer, layout.views[1], world, cameras.second_camera, run, fraction,
              1);
    count_drawn_frame(views_began);
    if (!hud_on || mode.replay_playing) {
        return;
    }
    race::HudData first = hud_data(run, mode, player_setup.name, cameras.camera.view_name());
    first.battle = true;
    show_pod_prompt(first, 0);
    show_events(lap_events.event_displays[0], first);
    hud.bounds = {0, 0, ui.width, ui.height};
    hud.draw_split(ui.renderer, first, layout.huds[0], horizontal);
    race::HudData second =
        second_hud_data(run, mode, player_setup.name, cameras.second_camera.view_name());
    show_pod_prompt(second, 1);
    show_events(lap_events.event_displays[1], second);
    hud.draw_split(ui.renderer, second, layout.huds[1], horizontal);
}

void RaceScreen::draw_hud(App& app, Ui& ui) {
    if (mode.replay_playing) {
        draw_replay_items(app, ui);
        return;
    }
    race::HudData data = hud_data(run, mode, player_setup.name, cameras.camera.view_name());
    data.auto_drive = launch.preset.auto_drive;
    show_pod_prompt(data, 0);
    show_events(lap_events.event_displays[0], data);
    show_title(data);
    data.safe_area = {0, 0, ui.width, ui.height};
    hud.bounds = {0, 0, ui.width, ui.height};
    hud.draw(ui.renderer, data);
}

}  // namespace trov::race_screen
