#include "race/screen/layers/race_picture.h"

#include <SDL3/SDL_gpu.h>
#include <SDL3/SDL_render.h>

#include "app/app.h"
#include "app/ui/colors.h"
#include "app/ui/ui.h"
#include "core/time/frame_clock.h"
#include "race/screen/drive/drivers.h"
#include "race/screen/editor/editor_host.h"
#include "race/screen/facts/menu_facts.h"
#include "race/screen/facts/menu_texts.h"
#include "race/screen/hud/exit_transition.h"
#include "race/screen/hud/race_logs.h"
#include "race/screen/hud/race_sources.h"
#include "race/screen/hud/toast.h"
#include "race/screen/layers/capture_layer.h"
#include "race/screen/menus/menu_frame.h"
#include "race/screen/race_parts.h"
#include "race/screen/runs/ghosts.h"
#include "race/screen/runs/race_facts.h"
#include "render/gpu/gpu_context.h"

namespace trov::race_screen {

namespace {

constexpr Color kSideShade{0, 0, 0, 126};
constexpr Color kNote = colors::kAccent;

/// An online race runs on under the pause.
void online_pause_note(Ui& ui, bool online_race) {
    if (online_race) {
        ui.text_center(40, "Online: the race goes on, your car has no input", kNote);
    }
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

/// A rectangle of the menus' 640 by 448 layout, on the 4:3 frame.
SDL_FRect layout_rect(const SDL_FRect& frame, float x, float y, float w, float h) {
    const float sx = frame.w / 640;
    const float sy = frame.h / 448;
    return {frame.x + x * sx, frame.y + y * sy, w * sx, h * sy};
}

/// Where a licence test's preview stands beside its menu, on the menu's frame.
SDL_FRect preview_window(const SDL_FRect& frame, bool vexlin_menus) {
    return vexlin_menus ? layout_rect(frame, 332, 54.25f, 280, 211.75f)
                        : layout_rect(frame, 32, 58, 280, 210);
}

/// The race's 3D picture in the replay's look: both halves of a split screen, else the main view
/// unless the capture layer draws its own.
void draw_race_picture(App& app, Ui& ui, RaceParts& parts, CaptureLayer& capture,
                       const Ghosts& ghosts, bool split, bool horizontal) {
    const Launch& launch = parts.launch;
    const RunMode& mode = parts.mode;
    const Run& run = parts.run;
    Cameras& cameras = parts.cameras;
    View& view = parts.view;
    const RaceParts::Frames& frames = parts.frames;
    view.take_replay_look(parts.world.effects.sun.params, cameras.director.look(),
                          mode.replay_playing || mode.watched(), cameras.camera.focus,
                          cameras.direction.dissolve);
    if (split) {
        view.draw_split(*app.gpu, ui, parts.world, cameras.camera, cameras.second_camera, run,
                        view_facts(launch, mode, run, cameras, ghosts, frames.count, frames.dt),
                        horizontal);
    } else if (const ViewFacts facts =
                   view_facts(launch, mode, run, cameras, ghosts, frames.count, frames.dt,
                              logger_view_of(parts.logger, mode, run, parts.replays.playback,
                                             menu_frame(ui.width, ui.height)));
               !capture.draw_views(app, ui, facts)) {
        view.draw_main(*app.gpu, ui, parts.world, cameras.camera, run, facts);
    }
}

/// What the frame's views took, the GPU waited for first where the preset asks, and the
/// display's size logged once.
void count_drawn_frame(App& app, RaceParts& parts, RaceLogs& logs, App* screen_app,
                       std::uint64_t views_began) {
    if (parts.launch.preset.gpusync) {
        SDL_WaitForGPUIdle(app.gpu->device());
    }
    logs.count_drawn_frame(
        parts.mode.paused, parts.frames.dt, views_began,
        perf_sources(parts.world, parts.view, audio_of(screen_app), parts.setup.course_label));
    if (parts.view.log_size_once()) {
        app.display.log_display();
    }
}

/// The HUD unless the capture layer hides it, the pod race's notices, and the results with the
/// solo runs' own over a single picture.
void draw_hud_and_results(Ui& ui, RaceParts& parts, const CaptureLayer& capture, HudFrame& shown,
                          const App* app, bool split, bool horizontal) {
    const Launch& launch = parts.launch;
    RaceSetup& setup = parts.setup;
    const RunMode& mode = parts.mode;
    Run& run = parts.run;
    HudLayer& hud = parts.hud;
    const ResultPanelRun results = result_panel_run(launch, setup, run, mode, hud.panel_icons(app));
    if (!capture.hides_hud()) {
        hud.draw(ui, shown, split, horizontal);
        hud.draw_stats_line(ui, shown);
    }
    parts.pods.draw_notices(ui, pod_run(run, launch, mode, setup, vfs_of(app)), hud.fonts(), split,
                            horizontal);
    if (split) {
        hud.results.draw_split(ui, hud.fonts(), results, horizontal);
    } else {
        hud.results.draw(ui, hud.fonts(), results, menu_frame(ui.width, ui.height));
        parts.solo.draw_result(ui,
                               solo_run(run, launch, mode, parts.lap_events, setup, vfs_of(app),
                                        app ? app->gpu.get() : nullptr),
                               hud.fonts(), setup.speed_in_miles,
                               parts.result.finish_overlay_delay);
    }
}

}  // namespace

void RacePicture::draw(App& app, Ui& ui, App* screen_app) {
    RaceParts& parts = parts_.race;
    CaptureLayer& capture = parts_.capture;
    const std::unique_ptr<EditorHost>& editor = parts_.editor;
    const RunMode& mode = parts.mode;
    const Launch& launch = parts.launch;
    HudLayer& hud = parts.hud;
    LoggerReplay& logger = parts.logger;
    app.resolution.note_race();
    // A steady photo's samples set the animations themselves, each at its own moment.
    if (app.gpu && !capture.photo.steady()) {
        parts.world.upload_animations(*app.gpu);
    }
    hud.set_bounds({0, 0, ui.width, ui.height});
    if (mode.quick_menu_open) {
        draw_menu_frame(app, ui, screen_app);
        return;
    }
    // A replay of a two-player race brings its own second car and split.
    const bool split = launch.split_screen && parts.run.has_second();
    const bool horizontal =
        split && parts.options.split_horizontal(app.config, launch.preset.split);
    if (app.gpu) {
        const std::uint64_t views_began = frame_clock::now_ns();
        draw_race_picture(app, ui, parts, capture, parts_.ghosts, split, horizontal);
        count_drawn_frame(app, parts, parts_.logs, screen_app, views_began);
    }
    HudFrame shown = hud.frame(screen_app);
    if (editor) {
        shown.covered = editor->covered(ui);
    }
    if (logger.running()) {
        // The console's frame is the 4:3 one, whatever part of it the race's picture takes.
        logger.draw(ui, shown, menu_frame(ui.width, ui.height));
        return;
    }
    draw_hud_and_results(ui, parts, capture, shown, screen_app, split, horizontal);
    parts_.exit_transition.draw_cover(ui);
    if (mode.paused) {
        if (!capture.draw_layers(app, ui)) {
            draw_pause(app, ui, screen_app);
        }
        // Over the pause, whose choices ("Save replay") it answers.
        parts_.toasts.draw(ui);
        return;
    }
    parts_.toasts.draw(ui);
    if (!capture.draw_layers(app, ui) && parts.audio.music_feed.song_time > 0) {
        parts.audio.draw_song(ui, screen_app, false, 0, false);
    }
    if (editor) {
        editor->draw(ui,
                     editor_race(parts.cameras, parts.run, parts.world, parts.view, editor.get()));
    }
}

void RacePicture::draw_menu_frame(App& app, Ui& ui, App* screen_app) {
    RaceParts& parts = parts_.race;
    const RunMode& mode = parts.mode;
    const Launch& launch = parts.launch;
    const Run& run = parts.run;
    MenuStack& menus = parts.menus;
    Cameras& cameras = parts.cameras;
    World& world = parts.world;
    ui.fill(0, 0, ui.width, ui.height, colors::kBlack);
    const SDL_FRect frame = menu_frame(ui.width, ui.height);
    // The OPTIONS, SETTINGS and records panels stand over black.
    const bool panel = menus.panel_open();
    const bool picture = !panel && (mode.preview_running || mode.menu_backdrop) && app.gpu &&
                         run.track && run.player_vehicle;
    // A licence test's preview runs in a small window beside the menu, and only on its first
    // page.
    const bool window = mode.preview_running && !launch.license_event.empty();
    if (picture && (!window || menus.quick.quick_menu.on_root())) {
        const SDL_FRect rect =
            window ? preview_window(frame,
                                    quick_menu_run(launch, run, vfs_of(screen_app)).vexlin_menus)
                   : frame;
        parts.view.take_replay_look(world.effects.sun.params, cameras.director.look(),
                                    mode.replay_playing || mode.watched(), cameras.camera.focus,
                                    cameras.direction.dissolve);
        parts.view.draw_menu_picture(*app.gpu, ui.renderer, rect, window, world, cameras.camera,
                                     run,
                                     view_facts(launch, mode, run, cameras, parts_.ghosts,
                                                parts.frames.count, parts.frames.dt));
    }
    menus.draw_quick(ui.renderer, parts.hud.fonts(),
                     panel_facts(app, parts_.drivers.controls, cameras, parts.options, launch),
                     parts.setup.course_label, frame);
    if (menus.quick.quick_menu_state == kAnalyzerPanel) {
        parts.logger.draw_run_page(ui.renderer, frame);
    }
    parts_.toasts.draw(ui);
}

void RacePicture::draw_pause(App& app, Ui& ui, App* screen_app) {
    RaceParts& parts = parts_.race;
    const RunMode& mode = parts.mode;
    const Launch& launch = parts.launch;
    MenuStack& menus = parts.menus;
    RaceAudio& audio = parts.audio;
    const SDL_FRect frame = menu_frame(ui.width, ui.height);
    const PauseRun paused =
        pause_run(launch, mode, parts.run, parts.replays.playback, parts_.capture.offer());
    if (menus.pause.replay_options_open()) {
        shade_sides(ui, frame);
        menus.pause.replay_options.draw(
            frame, !parts.options.split_horizontal(app.config, launch.preset.split));
        menus.pause.rect = frame;
        return;
    }
    if (menus.pause.more_options.is_open()) {
        menus.pause.more_options.draw(ui, paused, parts.cameras.camera.view_name(),
                                      parts_.drivers.controls.automatic);
        const auto rows = static_cast<float>(pause_items(paused).size());
        audio.draw_song(ui, screen_app, true, 16 * rows + 128, false);
        return;
    }
    if (menus.pause.page.page_loaded()) {
        shade_sides(ui, frame);
        menus.pause.page.draw(ui.renderer, frame);
        menus.pause.rect = frame;
        online_pause_note(ui, launch.online_race);
    } else {
        parts.hud.draw_pause(ui.renderer, menus.pause.page.cursor(), mode.replay_playing);
        if (!mode.replay_playing) {
            online_pause_note(ui, launch.online_race);
        }
    }
    draw_pause_hint(ui, pause_hint(paused));
    audio.draw_song(ui, screen_app, true, 0, false);
}

}  // namespace trov::race_screen
