// The pause over a race, a replay or a demonstration: what the pause stack reads of the run, what
// each of its choices does, and its drawing.

#include <cmath>

#include "app/app.h"
#include "app/ui/ui.h"
#include "audio/audio_engine.h"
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
    // Static, because the function returns a reference to it when there is no input manager.
    static const PadState kNone;
    return app.input ? app.input->menu_pad() : kNone;
}

/// The areas left and right of a menu's frame.
void shade_sides(Ui& ui, const SDL_FRect& frame) {
    // With a canvas 1000 wide and a frame at x 100 that is 800 wide, the strips cover 0 to 100 and
    // 900 to 1000. A frame as wide as the canvas leaves nothing to shade.
    if (frame.x > 0) {
        ui.fill(0, 0, frame.x, ui.height, kSideShade);
    }
    const float right = frame.x + frame.w;
    if (ui.width - right > 0) {
        ui.fill(right, 0, ui.width - right, ui.height, kSideShade);
    }
}

}  // namespace

// The paused flag is set first, so pause_run describes a run that is already paused when the menu
// opens with it.
void RaceScreen::open_pause(App& app) {
    mode.paused = true;
    menus.pause.open(app.vfs.get(), app.renderer, hud.fonts(), setup.language,
                     pause_run(launch, mode, run, replays.playback));
    audio.silence(app);
}

// Gathers what the pause stack needs for one update, so the stack itself does not read the screen.
// The pointers lead into the app's own objects and can be null, as the mixer is without audio, and
// the canvas width is 0 without a Ui.
PauseFacts RaceScreen::pause_facts(App& app) const {
    PauseFacts facts;
    facts.input = &app.menu_input;
    facts.vfs = app.vfs.get();
    facts.mixer = app.audio ? &app.audio->mixer : nullptr;
    facts.sounds_enabled = menu::flow::option_value(&app.config, "menu_se") != "off";
    facts.keys = menu::flow::pad::menu_keys(menu_pad(app));
    facts.run = pause_run(launch, mode, run, replays.playback);
    facts.song_shown = app.folders.show_song();
    facts.wide = !split_horizontal_now(app);
    facts.canvas_width = app.ui ? app.ui->width : 0;
    return facts;
}

void RaceScreen::update_pause(App& app, double dt) {
    // When menu_pointer reports true, the pad and keys are not read in this update, so one update
    // cannot act on both.
    if (menu_pointer(app)) {
        return;
    }
    carry_out(app, menus.pause.update(pause_facts(app), dt));
}

// Carries out one step of the pause stack in a fixed order: song, replay settings, command. The
// command comes last because it can lift the pause, leave the race or end the replay that the
// settings are for.
void RaceScreen::carry_out(App& app, const PauseStep& step) {
    if (step.song_step != 0) {
        audio.skip_song(app, step.song_step, mode.paused);
    }
    for (const race::ReplaySettings& settings : step.replay_settings) {
        apply_replay_settings(app, settings);
    }
    carry_out(app, step.command);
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
        audio.stop_music(app);
        restart(false);
        break;
    // Unlike retry, this leaves mode.paused to the restart itself.
    case PauseCommand::restart:
        audio.stop_music(app);
        restart(false);
        break;
    case PauseCommand::restart_replay:
        audio.stop_music(app);
        if (replays.playback.playing()) {
            // Held in a local value, so start_playback is not handed a replay that lives inside
            // the playback it is about to replace.
            const race::Replay again = replays.playback.replay();
            start_playback(app, again);
        }
        break;
    // The choice is answered with a message and the pause is lifted; the run is not touched.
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
        // Leaving goes through the exit transition here, where the leave command calls leave at
        // once.
        exit_transition.begin(ExitThen::to_menu);
        break;
    case PauseCommand::end_replay:
        mode.paused = false;
        end_replay(app);
        break;
    case PauseCommand::stop_replay:
        mode.paused = false;
        audio.stop_music(app);
        stop_playback();
        break;
    // The page opens with the camera direction's current settings; changes made in it come back as
    // the step's replay_settings.
    case PauseCommand::replay_options:
        menus.pause.open_replay_options(app.vfs.get(), app.renderer, hud.fonts(), setup.language,
                                        cameras.direction.settings, launch.split_screen);
        break;
    case PauseCommand::watch_replay:
        watch_replay(app);
        break;
    case PauseCommand::save_replay:
        // The outcome of the save goes to show_if, which tells the player about it.
        toasts.show_if(replays.save_current(replay_dir(app), recording_sources()));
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

// Draws one layer of the pause, the topmost first: the replay options, then the further options,
// then the pause page, or the HUD's plain pause when no page is loaded. The first two return
// early, so the hint and the last song line belong to the page and the plain pause.
void RaceScreen::render_pause(App& app, Ui& ui) {
    const SDL_FRect frame = menu_frame(ui.width, ui.height);
    const PauseRun paused = pause_run(launch, mode, run, replays.playback);
    if (menus.pause.replay_options_open()) {
        shade_sides(ui, frame);
        menus.pause.replay_options.draw(frame, !split_horizontal_now(app));
        menus.pause.rect = frame;
        return;
    }
    if (menus.pause.more_options.is_open()) {
        menus.pause.more_options.draw(ui, paused, cameras.camera.view_name(),
                                      drivers.controls.automatic);
        // The song's offset grows with the list: 5 items give 16 * 5 + 128 = 208.
        const auto rows = static_cast<float>(pause_items(paused).size());
        audio.draw_song(ui, app_, true, 16 * rows + 128, false);
        return;
    }
    if (menus.pause.page.page_loaded()) {
        shade_sides(ui, frame);
        menus.pause.page.draw(ui.renderer, frame);
        // The rectangle is stored as drawn, so the menu's state matches what is on the picture
        // after a change of size.
        menus.pause.rect = frame;
        online_pause_note(ui);
    } else {
        // The plain pause uses the page's cursor, so the selection is the same whether or not the
        // page could be loaded.
        hud.draw_pause(ui.renderer, menus.pause.page.cursor(), mode.replay_playing);
        if (!mode.replay_playing) {
            online_pause_note(ui);
        }
    }
    draw_pause_hint(ui, pause_hint(paused));
    audio.draw_song(ui, app_, true, 0, false);
}

// Does nothing outside an online race, so callers need not check for one.
void RaceScreen::online_pause_note(Ui& ui) const {
    if (launch.online_race) {
        ui.text_center(40, "Online: the race goes on, your car has no input", kNote);
    }
}

}  // namespace trov::race_screen
