// The pause over a race, a replay or a demonstration: the disc's pause page, the "more options"
// list, the replay options panel and the song skips with L1 and R1.

#include <cmath>

#include "app/app.h"
#include "app/ui/ui.h"
#include "audio/audio_engine.h"
#include "core/tick.h"
#include "disc/vfs.h"
#include "input/input_manager.h"
#include "menu/flow/game_options.h"
#include "menu/flow/pad_word.h"
#include "race/screen/menus/menu_frame.h"
#include "race/screen/race_screen.h"

namespace trov::race_screen {
namespace {

constexpr Color kSideShade{0, 0, 0, 126};
constexpr Color kNote{255, 196, 40, 255};

// Menus over a race answer to the menu controls, as every other menu does: in the race layout the
// arrow keys accelerate and brake, and the right trigger is Cross.
const PadState& menu_pad(const App& app) {
    static const PadState kNone;
    return app.input ? app.input->menu_pad() : kNone;
}

/// The areas left and right of a menu's frame.
void shade_sides(Ui& ui, const SDL_FRect& frame) {
    if (frame.x > 0) {
        ui.fill(0, 0, frame.x, ui.height, kSideShade);
    }
    const float right = frame.x + frame.w;
    if (ui.width - right > 0) {
        ui.fill(right, 0, ui.width - right, ui.height, kSideShade);
    }
}

}  // namespace

void RaceScreen::open_pause(App& app) {
    mode.paused = true;
    more_options.close();
    song_hold = {};
    if (!pause_loaded && app.vfs) {
        pause_loaded = true;
        pause_menu.load(*app.vfs, app.renderer, hud.fonts(), language);
    }
    pause_menu.retry_enabled = !retry_locked;
    pause_menu.open(pause_kind(pause_run()));
    audio.silence(app);
}

PauseRun RaceScreen::pause_run() const {
    PauseRun paused;
    paused.replay_playing = mode.replay_playing;
    paused.replay_at_end = playback.playing() && playback.at_end();
    paused.demo_playing = mode.demo_playing;
    paused.preview_running = mode.preview_running;
    paused.licence = !launch.license_event.empty();
    paused.from_menu = launch.from_menu;
    paused.mode = launch.request.action;
    paused.has_field = run.field != nullptr;
    paused.split_screen = launch.split_screen;
    paused.free_session = run.free_session;
    paused.laps = run.laps;
    paused.online_race = launch.online_race;
    paused.from_theater = launch.from_theater;
    paused.attract_demo = mode.attract_demo;
    return paused;
}

void RaceScreen::update_pause(App& app, double dt) {
    if (menu_pointer(app)) {
        return;
    }
    skip_songs_in_pause(app, dt);
    if (replay_options_open) {
        update_replay_options(app, dt);
        return;
    }
    const PauseRun paused = pause_run();
    if (more_options.is_open()) {
        carry_out(app, more_options.update(app.menu_input, paused));
        return;
    }
    const bool listed = !paused.demo_playing && !paused.logger_run &&
                        !(paused.from_theater && !paused.replay_playing);
    if (listed && app.menu_input.was_pressed(PadButton::Select)) {
        more_options.open();
        return;
    }
    load_menu_sounds(app);
    const race::PauseMenu::Result result =
        pause_menu.update(menu::flow::pad::menu_keys(menu_pad(app)), dt);
    play_menu_sounds(app, pause_menu.take_sounds());
    carry_out(app, pause_result(result, paused));
}

void RaceScreen::skip_songs_in_pause(App& app, double dt) {
    if (replay_options_open || !app.show_song()) {
        song_hold = {};
        return;
    }
    const MenuInput& input = app.menu_input;
    int press = 0;
    int hold = input.is_held(PadButton::R1) ? 1 : input.is_held(PadButton::L1) ? -1 : 0;
    if (input.was_pressed(PadButton::R1)) {
        press = hold = 1;
    } else if (input.was_pressed(PadButton::L1)) {
        press = hold = -1;
    }
    if (const int step = song_hold.update(press, hold, dt); step != 0) {
        audio.skip_song(app, step, mode.paused);
    }
}

void RaceScreen::update_replay_options(App& app, double dt) {
    replay_options_step_time += dt;
    while (replay_options_open && replay_options_step_time >= kTickSeconds) {
        replay_options_step_time -= kTickSeconds;
        const bool stays = replay_options.tick(menu::flow::pad::menu_keys(menu_pad(app)));
        play_menu_sounds(app, replay_options.take_sounds());
        if (replay_options.changed) {
            replay_options.changed = false;
            apply_replay_settings(app, replay_options.settings);
        }
        if (!stays) {
            replay_options_open = false;
            pause_menu.set_cursor(2);
        }
    }
}

void RaceScreen::open_replay_options(App& app) {
    if (!replay_options_loaded && app.vfs) {
        replay_options_loaded = true;
        replay_options.load(*app.vfs, app.renderer, hud.fonts(), language);
    }
    replay_options.open(direction.settings, launch.split_screen);
    replay_options_open = true;
    replay_options_step_time = 0;
}

void RaceScreen::load_menu_sounds(App& app) {
    if (menu_sounds_loaded || !app.vfs) {
        return;
    }
    menu_sounds_loaded = true;
    menu_sounds.load(*app.vfs);
    menu_sounds.enabled = menu::flow::option_value(&app.config, "menu_se") != "off";
}

void RaceScreen::play_menu_sounds(App& app, const std::vector<std::string>& names) {
    if (!app.audio || !menu_sounds_loaded) {
        return;
    }
    for (const std::string& name : names) {
        menu_sounds.play(app.audio->mixer, name);
    }
}

void RaceScreen::carry_out(App& app, PauseCommand command) {
    switch (command) {
    case PauseCommand::resume:
        mode.paused = false;
        break;
    case PauseCommand::leave:
        mode.paused = false;
        leave(app);
        break;
    case PauseCommand::retry:
        mode.paused = false;
        stop_music(app);
        restart(false);
        break;
    case PauseCommand::restart:
        stop_music(app);
        restart(false);
        break;
    case PauseCommand::restart_replay:
        stop_music(app);
        if (playback.playing()) {
            const race::Replay again = playback.replay();
            start_playback(app, again);
        }
        break;
    case PauseCommand::no_restart:
        mode.paused = false;
        toasts.show("Online races cannot be restarted");
        break;
    case PauseCommand::pause_exit:
        mode.paused = false;
        pause_exit();
        break;
    case PauseCommand::exit_to_menu:
        mode.paused = false;
        exit_transition.begin(ExitThen::to_menu);
        break;
    case PauseCommand::end_replay:
        mode.paused = false;
        end_replay(app);
        break;
    case PauseCommand::stop_replay:
        mode.paused = false;
        stop_music(app);
        stop_playback();
        break;
    case PauseCommand::replay_options:
        open_replay_options(app);
        break;
    case PauseCommand::watch_replay:
        watch_replay(app);
        break;
    case PauseCommand::save_replay:
        save_current_replay(app);
        break;
    case PauseCommand::next_camera:
        cameras.next_view(0);
        break;
    case PauseCommand::toggle_gearbox:
        drivers.controls.automatic = !drivers.controls.automatic;
        break;
    case PauseCommand::photo_mode:
    case PauseCommand::video_export:
    case PauseCommand::replay_picture:
        // Never listed: photo mode, the video export and the replay picture are not offered.
    case PauseCommand::none:
        break;
    }
}

void RaceScreen::stop_music(App& app) {
    if (app.audio) {
        audio.music.stop(*app.audio);
    }
}

void RaceScreen::render_pause(App& app, Ui& ui) {
    const SDL_FRect frame = menu_frame(ui.width, ui.height);
    const PauseRun paused = pause_run();
    if (replay_options_open) {
        shade_sides(ui, frame);
        replay_options.draw(frame, !split_horizontal_now(app));
        menu_rect = frame;
        return;
    }
    if (more_options.is_open()) {
        more_options.draw(ui, paused, cameras.camera.view_name(), drivers.controls.automatic);
        const auto rows = static_cast<float>(pause_items(paused).size());
        audio.draw_song(ui, app_, true, 16 * rows + 128, false);
        return;
    }
    if (pause_menu.page_loaded()) {
        shade_sides(ui, frame);
        pause_menu.draw(ui.renderer, frame);
        menu_rect = frame;
        online_pause_note(ui);
    } else if (mode.replay_playing) {
        hud.draw_replay_pause(ui.renderer, pause_menu.cursor(), nullptr, false);
    } else {
        hud.draw_pause(ui.renderer, pause_menu.cursor(), nullptr, false);
        online_pause_note(ui);
    }
    draw_pause_hint(ui, pause_hint(paused));
    audio.draw_song(ui, app_, true, 0, false);
}

void RaceScreen::online_pause_note(Ui& ui) const {
    if (launch.online_race) {
        ui.text_center(40, "Online: the race goes on, your car has no input", kNote);
    }
}

}  // namespace trov::race_screen
