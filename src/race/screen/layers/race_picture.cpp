/*
 * Composes one whole frame of the race screen, from the 3D views up to the topmost words. An open
 * quick menu takes the frame over completely, with the race at most as a backdrop or in a window.
 * Otherwise the views come first, and the capture layer may draw the single view in place of the
 * plain one. The HUD, results, exit cover, pause or song, toasts and editor follow, and since
 * later drawing covers earlier, that order is what the player sees. Early returns end the frame
 * for the logger and the pause, so anything added at the end is skipped in those states.
 */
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
#include "race/screen/hud/hud_layer.h"
#include "race/screen/hud/logger_replay.h"
#include "race/screen/hud/race_logs.h"
#include "race/screen/hud/race_sources.h"
#include "race/screen/hud/toast.h"
#include "race/screen/launch/launch.h"
#include "race/screen/launch/race_setup.h"
#include "race/screen/launch/run.h"
#include "race/screen/launch/run_mode.h"
#include "race/screen/layers/capture_layer.h"
#include "race/screen/menus/menu_frame.h"
#include "race/screen/menus/menu_stack.h"
#include "race/screen/runs/ghosts.h"
#include "race/screen/runs/lap_events.h"
#include "race/screen/runs/latched_result.h"
#include "race/screen/runs/pod_race.h"
#include "race/screen/runs/race_facts.h"
#include "race/screen/runs/solo_runs.h"
#include "race/screen/sounds/race_audio.h"
#include "race/screen/world/cameras/cameras.h"
#include "race/screen/world/race_options.h"
#include "race/screen/world/view/view.h"
#include "race/screen/world/world.h"
#include "render/gpu/device/gpu_context.h"

namespace trov::race_screen {

namespace {

// Black at 126 of 255, a little under half opaque, so the race stays visible beside a menu.
constexpr Color kSideShade{0, 0, 0, 126};
constexpr Color kNote = colors::kAccent;
// The note's top and height are also used by draw_pause to keep toasts clear of it, so moving the
// note moves them as well.
constexpr float kNoteTop = 40;
constexpr float kNoteHeight = 8;

/// An online race runs on under the pause. Answers whether the note was drawn.
bool online_pause_note(Ui& ui, bool online_race) {
    if (online_race) {
        ui.text_center(kNoteTop, "Online: the race goes on, your car has no input", kNote);
    }
    return online_race;
}

/// The areas left and right of a menu's frame.
void shade_sides(Ui& ui, const SDL_FRect& frame) {
    // With a canvas 640 wide and a frame 480 wide at x 80, this fills 0 to 80 and the second fill
    // 560 to 640. A frame as wide as the canvas leaves nothing to shade.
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
    // The two axes scale separately. On a 320 by 224 frame at the origin both factors are 0.5, so
    // the rectangle 332, 54.25, 280, 211.75 becomes 166, 27.125, 140, 105.875.
    const float sx = frame.w / 640;
    const float sy = frame.h / 448;
    return {frame.x + x * sx, frame.y + y * sy, w * sx, h * sy};
}

/// Where a licence test's preview stands beside its menu, on the menu's frame.
SDL_FRect preview_window(const SDL_FRect& frame, bool vexlin_menus) {
    // The first window spans 332 to 612 of the 640 layout, its right half; the second spans 32 to
    // 312, its left half.
    return vexlin_menus ? layout_rect(frame, 332, 54.25f, 280, 211.75f)
                        : layout_rect(frame, 32, 58, 280, 210);
}

}  // namespace

bool RacePicture::shows_race(const App& app) const {
    // Callers rely on this test: they dereference app.gpu once shows_race has answered true.
    if (!app.gpu) {
        return false;
    }
    const RunMode& mode = parts_.mode;
    // Without the quick menu the race is always shown; the conditions below concern only what may
    // stand behind that menu.
    if (!parts_.menus.quick.is_open()) {
        return true;
    }
    // The OPTIONS, SETTINGS and records panels stand over black.
    const Run& run = parts_.run;
    // The track and the player's car are checked because a preview or backdrop can be wanted while
    // the run does not have them.
    const bool behind = !parts_.menus.panel_open() &&
                        (mode.preview_running() || mode.menu_backdrop()) && run.track() &&
                        run.player_vehicle();
    // A full-frame backdrop stays at every level of the menu, but a windowed preview shows on the
    // root page alone.
    return behind && (!preview_in_window() || parts_.menus.quick.quick_menu().on_root());
}

bool RacePicture::preview_in_window() const {
    return parts_.mode.preview_running() && !parts_.launch.license_event.empty();
}

void RacePicture::draw(App& app, Ui& ui, App* screen_app) {
    CaptureLayer& capture = parts_.capture;
    const RunMode& mode = parts_.mode;
    const Launch& launch = parts_.launch;
    HudLayer& hud = parts_.hud;
    app.resolution.note_race();
    // A steady photo's samples set the animations themselves, each at its own moment.
    if (app.gpu && !capture.photo.steady()) {
        parts_.world.upload_animations(*app.gpu);
    }
    // The bounds follow the canvas and are set on each frame before any HUD drawing, so a resized
    // window is taken up at once.
    hud.set_bounds({0, 0, ui.width, ui.height});
    // The quick menu draws the whole frame itself. Nothing below runs, so these frames do not
    // reach count_drawn_frame either.
    if (parts_.menus.quick.is_open()) {
        draw_menu_frame(app, ui, screen_app);
        return;
    }
    // A replay of a two-player race brings its own second car and split.
    const bool split = launch.split_screen && parts_.run.has_second();
    const bool horizontal = split && parts_.options.split_horizontal(app.config, launch.plan.split);
    if (shows_race(app)) {
        // Read before the views are drawn, so that the time counted from it takes in their
        // drawing.
        const std::uint64_t views_began = frame_clock::now_ns();
        draw_views(app, ui, split, horizontal);
        count_drawn_frame(app, screen_app, views_began);
    }
    HudFrame shown = hud.frame(screen_app);
    // Set before the HUD is drawn, since `shown` carries the area the editor covers to it.
    if (parts_.editor) {
        shown.covered = parts_.editor->covered(ui);
    }
    // The logger brings its own display, so the HUD, results, pause and toasts are left out while
    // it runs.
    if (parts_.logger.running()) {
        // The console's frame is the 4:3 one, whatever part of it the race's picture takes.
        parts_.logger.draw(ui, shown, menu_frame(ui.width, ui.height));
        return;
    }
    draw_hud_and_results(ui, shown, screen_app, split, horizontal);
    // Drawn after the HUD and results so that it covers them, and before the pause and the toasts,
    // which stay on top.
    parts_.exit_transition.draw_cover(ui);
    if (mode.paused()) {
        // A photo, export or export page replaces the pause menu, but its messages still have to
        // show, hence the toasts before the return.
        if (capture.draw_layers(app, ui)) {
            parts_.toasts.draw(ui);
            return;
        }
        // Over the pause, whose choices ("Save replay") it answers, and clear of its title.
        const std::optional<ToastRoom> room = draw_pause(app, ui, screen_app);
        // A room means the pause has a panel or card that the toasts are placed by; without one
        // they take their usual place.
        if (room) {
            parts_.toasts.draw_over(ui, *room);
        } else {
            parts_.toasts.draw(ui);
        }
        return;
    }
    parts_.toasts.draw(ui);
    // The song's box comes in as a song starts, and its text with it.
    ui.prepare_text();
    // The capture layer is drawn first, and its answer matters: the song's box is left out when a
    // layer was drawn.
    if (!capture.draw_layers(app, ui) && parts_.audio.music_feed.song_showing()) {
        parts_.audio.draw_song(ui, screen_app, false, 0, false);
    }
    // Last of all, so the editor lies over everything else in the frame.
    if (const std::unique_ptr<EditorHost>& editor = parts_.editor) {
        editor->draw(
            ui, editor_race(parts_.cameras, parts_.run, parts_.world, parts_.view, editor.get()));
    }
}

void RacePicture::draw_views(App& app, Ui& ui, bool split, bool horizontal) {
    const Launch& launch = parts_.launch;
    const RunMode& mode = parts_.mode;
    const Run& run = parts_.run;
    const Cameras& cameras = parts_.cameras;
    View& view = parts_.view;
    // Split views do not go through the capture layer. In a single view it is asked first, and a
    // true answer means that it has drawn the picture.
    if (split) {
        view.draw_split(
            *app.gpu, ui, parts_.world, cameras.camera(), cameras.second_camera(), run,
            view_facts(launch, mode, run, cameras, parts_.ghosts, parts_.frame, parts_.frame_dt),
            horizontal);
    } else if (const ViewFacts facts = view_facts(
                   launch, mode, run, cameras, parts_.ghosts, parts_.frame, parts_.frame_dt,
                   logger_view_of(parts_.logger, mode, run, menu_frame(ui.width, ui.height)));
               !parts_.capture.draw_views(app, ui, facts)) {
        // Reached when the capture layer declined the frame; it gets the same facts that layer was
        // offered.
        view.draw_main(*app.gpu, ui, parts_.world, cameras.camera(), run, facts);
    }
}

void RacePicture::count_drawn_frame(App& app, App* screen_app, std::uint64_t views_began) {
    // The GPU is waited for first where the preset asks.
    if (parts_.launch.plan.gpusync) {
        // SDL_WaitForGPUIdle blocks until the GPU has finished. Waiting before the frame is
        // counted lets a time taken from `views_began` include the GPU's work; after it, the wait
        // would be missed.
        SDL_WaitForGPUIdle(app.gpu->device());
    }
    parts_.logs.count_drawn_frame(
        parts_.mode.paused(), parts_.frame_dt, views_began,
        perf_sources(parts_.world, parts_.view, audio_of(screen_app), parts_.setup.course_label));
    if (parts_.view.log_size_once()) {
        app.display.log_display();
    }
}

void RacePicture::draw_hud_and_results(Ui& ui, HudFrame& shown, const App* app, bool split,
                                       bool horizontal) {
    const Launch& launch = parts_.launch;
    RaceSetup& setup = parts_.setup;
    const RunMode& mode = parts_.mode;
    Run& run = parts_.run;
    HudLayer& hud = parts_.hud;
    const ResultPanelRun results = result_panel_run(launch, setup, run, mode, hud.panel_icons(app));
    // The HUD and its stats line vanish from a photo or a recorded video, while the notices and
    // results below are drawn regardless.
    if (!parts_.capture.hides_hud()) {
        hud.draw(ui, shown, split, horizontal);
        hud.draw_stats_line(ui, shown);
    }
    parts_.pods.draw_notices(ui, pod_run(run, launch, mode, setup, vfs_of(app)), hud.fonts(), split,
                             horizontal);
    // The solo result belongs to the single view; a split race gets the two-player results and
    // nothing from the solo runs.
    if (split) {
        hud.results.draw_split(ui, hud.fonts(), results, horizontal);
    } else {
        hud.results.draw(ui, hud.fonts(), results, menu_frame(ui.width, ui.height));
        // `app` may be null here, and a null GPU is then passed on.
        parts_.solo.draw_result(ui,
                                solo_run(run, launch, mode, parts_.lap_events, setup, vfs_of(app),
                                         app ? app->gpu.get() : nullptr),
                                hud.fonts(), setup.speed_in_miles,
                                parts_.result.finish_overlay_delay());
    }
}

void RacePicture::draw_menu_frame(App& app, Ui& ui, App* screen_app) {
    const Launch& launch = parts_.launch;
    const Run& run = parts_.run;
    MenuStack& menus = parts_.menus;
    const Cameras& cameras = parts_.cameras;
    // The canvas is blackened first, so whatever the picture does not cover, such as the sides of
    // the frame or the area around a preview window, stays black.
    ui.fill(0, 0, ui.width, ui.height, colors::kBlack);
    const SDL_FRect frame = menu_frame(ui.width, ui.height);
    if (shows_race(app)) {
        const bool window = preview_in_window();
        const SDL_FRect rect =
            window ? preview_window(frame,
                                    quick_menu_run(launch, run, vfs_of(screen_app)).vexlin_menus)
                   : frame;
        // The rectangle is either the small preview window or the whole menu frame, and the flag
        // tells the view which of the two it is.
        parts_.view.draw_menu_picture(*app.gpu, ui.renderer, rect, window, parts_.world,
                                      cameras.camera(), run,
                                      view_facts(launch, parts_.mode, run, cameras, parts_.ghosts,
                                                 parts_.frame, parts_.frame_dt));
    }
    const std::optional<float> words_end =
        menus.draw_quick(ui.renderer, parts_.hud.fonts(),
                         panel_facts(menus.panel_room, app, parts_.drivers.controls(), cameras,
                                     parts_.options, launch),
                         parts_.setup.course_label, frame);
    // Comes after the menu so that the logger's page lies over it.
    if (menus.quick.quick_menu_state() == QuickPanel::logger) {
        parts_.logger.draw_run_page(ui.renderer, frame);
    }
    // Under the menu's words, which the line answers ("Replay saved") and must not hide.
    parts_.toasts.draw_below(ui, words_end);
}

// Draws one of three forms: the replay options, the list of more options, or the plain pause. The
// answer is the vertical span that toasts must respect, or nothing when they can take their usual
// place.
std::optional<ToastRoom> RacePicture::draw_pause(App& app, Ui& ui, App* screen_app) {
    const RunMode& mode = parts_.mode;
    const Launch& launch = parts_.launch;
    PauseStack& pause = parts_.menus.pause;
    RaceAudio& audio = parts_.audio;
    const SDL_FRect frame = menu_frame(ui.width, ui.height);
    const PauseRun paused =
        pause_run(launch, mode, parts_.run, parts_.playback, parts_.capture.offer());
    // The replay options stand alone: no hint, no song and no room for toasts.
    if (pause.replay_options_open()) {
        shade_sides(ui, frame);
        // The flag is the reverse of the setting: true when the split is not horizontal.
        pause.draw_replay_options(frame,
                                  !parts_.options.split_horizontal(app.config, launch.plan.split));
        return std::nullopt;
    }
    if (pause.more_options.is_open()) {
        pause.more_options.draw(ui, paused, parts_.cameras.camera().view_name(),
                                parts_.drivers.controls().automatic);
        const std::size_t rows = pause_items(paused).size();
        // The song moves down with the list, 16 units a row below a base of 128: six rows put it
        // at 224.
        audio.draw_song(ui, screen_app, true, 16 * static_cast<float>(rows) + 128, false);
        // The row count is the one the song used, so the room ends where a panel of that many rows
        // does.
        return ToastRoom{PauseList::kPanelTop, PauseList::panel_bottom(rows)};
    }
    std::optional<ToastRoom> room;
    if (pause.page.page_loaded()) {
        shade_sides(ui, frame);
        pause.draw_page(ui.renderer, frame);
        const std::optional<SDL_FRect> card = pause.page.card_box(frame);
        if (card) {
            // With no card on the page the room stays empty, and the toasts are drawn as usual.
            room = ToastRoom{card->y, card->y + card->h};
        }
        // The note must be the first operand: `&&` stops at a false one, so testing `room` first
        // would leave the note undrawn on a page without a card.
        if (online_pause_note(ui, launch.online_race) && room) {
            // The note takes 40 to 48, so toasts may rise no higher than 48 plus their gap.
            room->highest = kNoteTop + kNoteHeight + Toast::kGap;
        }
    } else {
        // Used when no pause page is loaded: the HUD draws the menu from the same cursor.
        parts_.hud.draw_pause(ui.renderer, pause.page.cursor(), mode.replay_playing());
        // A replay is not a running race, so the note about the race going on is left out.
        if (!mode.replay_playing()) {
            online_pause_note(ui, launch.online_race);
        }
    }
    // The hint and the song are shared by both forms of the plain pause and drawn over them.
    draw_pause_hint(ui, pause_hint(paused));
    audio.draw_song(ui, screen_app, true, 0, false);
    return room;
}

}  // namespace trov::race_screen
