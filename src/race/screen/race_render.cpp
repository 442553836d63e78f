/*
 * Draws the race screen's frame: a failure, the loaded run, the loading picture or the selection.
 * A loaded run goes either to the quick menu's frame or to the 3D views, with the HUD, notices,
 * results, exit cover, pause and toasts laid over them in that order. The const helpers at the end
 * gather the screen's state into the facts that the views, the HUD and the performance log take.
 * Without a GPU the 3D steps are skipped and the flat layers are still drawn.
 */
#include <cmath>

#include <SDL3/SDL_gpu.h>
#include <SDL3/SDL_render.h>

#include "app/app.h"
#include "app/ui/ui.h"
#include "core/frame_clock.h"
#include "core/log.h"
#include "menu/flow/screen_transition.h"
#include "race/screen/menus/menu_frame.h"
#include "race/screen/race_screen.h"
#include "render/gpu/gpu_context.h"
#include "render/view3d.h"

namespace trov::race_screen {
namespace {

constexpr Color kBlack{0, 0, 0, 255};

/// A rectangle of the menus' 640 by 448 layout, on the 4:3 frame.
SDL_FRect layout_rect(const SDL_FRect& frame, float x, float y, float w, float h) {
    // The two scales differ, since 640 by 448 is not 4:3. On a 1280 by 960 frame they are 2 and
    // about 2.14, so a 280 by 210 window becomes 560 by 450.
    const float sx = frame.w / 640;
    const float sy = frame.h / 448;
    return {frame.x + x * sx, frame.y + y * sy, w * sx, h * sy};
}

}  // namespace

void RaceScreen::render(App& app, Ui& ui) {
    if (failure.shown()) {
        failure.draw(ui, app.touch_ui);
    } else if (race_loaded == 1) {
        // Reached only if no failure is shown; any other load state falls to the loading picture
        // or the selection.
        render_drive(app, ui);
    } else if ((launch.from_menu || launch.online_race) && failure.message.empty()) {
        loading.draw(ui);
    } else {
        render_select(app, ui);
    }
}

void RaceScreen::render_drive(App& app, Ui& ui) {
    app.resolution.note_race();
    if (app.gpu) {
        // Stands ahead of the menu branch because the menu's picture draws the world as well.
        world.upload_animations(*app.gpu);
    }
    hud.set_bounds({0, 0, ui.width, ui.height});
    if (mode.quick_menu_open) {
        render_menu_frame(app, ui);
        return;
    }
    const bool split = split_shown();
    // The layout setting is looked up only when the screen is split; otherwise this is false.
    const bool horizontal = split && split_horizontal_now(app);
    if (app.gpu) {
        // Taken before the look is set, so the time counted below covers both that and the
        // drawing.
        const std::uint64_t views_began = frame_clock::now_ns();
        view.take_replay_look(world.effects.sun.params, cameras.director.look,
                              mode.replay_playing || mode.watched(), cameras.camera.focus,
                              cameras.direction.dissolve);
        if (split) {
            view.draw_split(*app.gpu, ui, world, cameras.camera, cameras.second_camera, run,
                            view_facts(), horizontal);
        } else {
            view.draw_main(*app.gpu, ui, world, cameras.camera, run, view_facts());
        }
        if (launch.preset.gpusync) {
            // Blocks until the GPU has finished its submitted work, so with this preset the
            // counted time includes the wait and no longer shows the processor's share alone.
            SDL_WaitForGPUIdle(app.gpu->device());
        }
        logs.count_drawn_frame(mode.paused, frame_dt, views_began, perf_sources());
        log_view_size(app);
    }
    HudFrame shown = hud_frame();
    hud.draw(ui, shown, split, horizontal);
    hud.draw_stats_line(ui, shown);
    pods.draw_notices(ui, pod_run(), hud.fonts(), split, horizontal);
    if (split) {
        result_panel.draw_split(ui, hud.fonts(), result_panel_run(), horizontal);
    } else {
        result_panel.draw(ui, hud.fonts(), result_panel_run(), menu_frame(ui.width, ui.height));
        solo.draw_result(ui, solo_run(), hud.fonts(), setup.speed_in_miles,
                         result.finish_overlay_delay);
    }
    // Covers the views, HUD and results, but the pause menu and toasts come later and stay visible
    // over it.
    exit_transition.draw_cover(ui);
    if (mode.paused) {
        render_pause(app, ui);
        // Over the pause, whose choices ("Save replay") it answers.
        toasts.draw(ui);
        return;
    }
    toasts.draw(ui);
    // Not reached while paused, as that branch has already returned.
    if (audio.music_feed.song_time > 0) {
        audio.draw_song(ui, app_, false, 0, false);
    }
}

void RaceScreen::render_menu_frame(App& app, Ui& ui) {
    // Clears the whole window first, so the area outside the 4:3 frame, and the frame itself when
    // there is no picture, is black.
    ui.fill(0, 0, ui.width, ui.height, kBlack);
    const SDL_FRect frame = menu_frame(ui.width, ui.height);
    // The OPTIONS, SETTINGS and records panels stand over black.
    const bool panel = menus.panel_open();
    // The GPU test belongs here because draw_menu_picture follows that pointer without asking.
    const bool picture = !panel && (mode.preview_running || mode.menu_backdrop) && app.gpu &&
                         run.track && run.player_vehicle;
    if (picture) {
        draw_menu_picture(app, ui, frame);
    }
    menus.draw_quick(ui.renderer, hud.fonts(), panel_facts(app), setup.course_label, frame);
    toasts.draw(ui);
}

// The caller must have checked that there is a GPU. Without the licence window, the picture fills
// the whole menu frame.
void RaceScreen::draw_menu_picture(App& app, Ui& ui, const SDL_FRect& frame) {
    // A licence test's preview runs in a small window beside the menu, and only on its first
    // page.
    const bool window = mode.preview_running && !launch.license_event.empty();
    if (window && !menus.quick.quick_menu.on_root()) {
        return;
    }
    SDL_FRect rect = frame;
    if (window) {
        rect = quick_menu_run(launch, run, vfs()).vexlin_menus
                   ? layout_rect(frame, 332, 54.25f, 280, 211.75f)
                   : layout_rect(frame, 32, 58, 280, 210);
    }
    // Follows the early return, so a menu page that hides the window leaves the view's look alone.
    view.take_replay_look(world.effects.sun.params, cameras.director.look,
                          mode.replay_playing || mode.watched(), cameras.camera.focus,
                          cameras.direction.dissolve);
    view.draw_menu_picture(*app.gpu, ui.renderer, rect, window, world, cameras.camera, run,
                           view_facts());
}

void RaceScreen::log_view_size(App& app) {
    const render::Size size = view.main ? view.main->view_size() : render::Size{};
    // Logs once per view: a size that is not yet positive returns before the flag is set, so a
    // later frame tries again.
    if (view.logged_size || !size.positive()) {
        return;
    }
    view.logged_size = true;
    log_message(LogLevel::info, "Race: 3D view %dx%d pixels", size.width, size.height);
    app.display.log_display();
}

// Lends plain pointers to objects that the screen and the app own, so the result is for use at
// once and not for keeping. The view and audio pointers are null when there is none.
RaceLogs::PerfSources RaceScreen::perf_sources() const {
    return {.course_loaded = world.course_scene != nullptr,
            .main_view = view.main.get(),
            .audio = app_ ? app_->audio.get() : nullptr,
            .course_label = &setup.course_label};
}

bool RaceScreen::split_horizontal_now(const App& app) const {
    // A missing setting counts as "auto"; the preset and the wide mode go into the decision with
    // it.
    const std::string setting = app.config.get("race", "split").value_or("auto");
    return split_horizontal(launch.preset.split, setting, options.wide_mode);
}

bool RaceScreen::split_shown() const {
    // A replay of a two-player race brings its own second car and split.
    return launch.split_screen && run.has_second();
}

ViewFacts RaceScreen::view_facts() const {
    ViewFacts facts;
    facts.watched = mode.replay_playing || mode.watched();
    facts.replay_playing = mode.replay_playing;
    // A demonstration running as the menu's preview does not count here, so it does not turn off
    // the player's mirror.
    const bool demo = mode.demo_playing && !mode.preview_running;
    facts.player_mirror = !demo && launch.request.action != "go_preview";
    const race::RaceField* field = run.field.get();
    const std::int32_t followed = cameras.direction.followed_car;
    if (field && followed >= 0 && followed < field->opponents()) {
        // Opponents are numbered from 0 in the director and offset by 2 here, so followed car 3
        // becomes 5. A negative index or one past the field leaves the default.
        facts.followed = 2 + followed;
    }
    facts.frame = frame_count;
    facts.frame_dt = frame_dt;
    facts.ghost = ghosts.visible;
    facts.run_ghost = ghosts.car_shown(run_facts(launch, mode, run), mode, launch, run);
    // How far the clock stands into the next fixed step: a remainder of 1/240 second in a step of
    // 1/60 gives 0.25. The step must not be 0.
    facts.fraction = static_cast<float>(run.fixed_step.remainder / run.fixed_step.step);
    return facts;
}

// Without an app the GPU, renderer and touch pointers are null and the split flag is false. Unlike
// the value in render_drive, that flag gives the layout even when no split is shown.
HudFrame RaceScreen::hud_frame() {
    return {.launch = launch,
            .setup = setup,
            .mode = mode,
            .run = run,
            .lap_events = lap_events,
            .solo = solo,
            .flying = flying,
            .pods = pod_run(),
            .pod_race = pods,
            .upkeep = upkeep,
            .cameras = cameras,
            .world = world,
            .view = view,
            .gpu = app_ ? app_->gpu.get() : nullptr,
            .renderer = app_ ? app_->renderer : nullptr,
            .touch = app_ ? &app_->touch.controls : nullptr,
            .split_horizontal = app_ && split_horizontal_now(*app_),
            .frame_dt = frame_dt};
}

}  // namespace trov::race_screen
