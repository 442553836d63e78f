// What kind of run the race screen is in, and the result that it keeps and posts.

#include <utility>

#include "app/app.h"
#include "audio/audio_engine.h"
#include "core/log.h"
#include "menu/career/session_runs.h"
#include "menu/flow/game_request.h"
#include "race/menus/results/result_texts.h"
#include "race/screen/race_screen.h"
#include "race/screen/results/latch_list.h"
#include "race/screen/results/leave_plan.h"
#include "race/track/race_track.h"

namespace trov::race_screen {

race::RunKind RaceScreen::run_kind() const {
    return run_kind_of(run_facts());
}

ResultPanelRun RaceScreen::result_panel_run() {
    ChampionshipPoints points;
    points.before = launch.request.points;
    points.table = launch.request.points_table;
    points.language = language;
    ResultPanelRun panel{.run = run, .mode = mode, .source = result_source(), .points = points};
    if (app_) {
        panel.draw_icon = [this](std::int32_t car, const SDL_FRect& rect, std::size_t slot) {
            draw_car_icon(*app_, car, rect, slot, true);
        };
    }
    return panel;
}

ResultRowsSource RaceScreen::result_source() const {
    ResultRowsSource source;
    source.field = run.field.get();
    source.database = &database;
    source.player_label = player_setup.label;
    source.player_name = player_setup.name;
    source.second_label = launch.preset.car2;
    source.two_player = launch.split_screen;
    source.best_lap = run.track ? run.track->best_lap_time() : -1;
    return source;
}

void RaceScreen::latch_result() {
    // An attract demonstration or a preview of a recording is only watched: it has no result of
    // its own to keep.
    const bool demonstration = mode.demo_playing || mode.attract_demo;
    if (!may_latch(mode.replay_playing, demonstration, mode.preview_running, latch.latched)) {
        return;
    }
    const ResultFacts facts = result_facts();
    latch.result = build_result(facts);
    latch.latched = true;
    log_result(facts, latch.result);
    if (run.field) {
        const LatchListFacts list{launch.from_menu, launch.request.round, launch.request.action,
                                  launch.preset.zvq};
        latched_rows =
            race::result_menu_list(latch_list_kind(list), run.finished,
                                   result_menu_rows(result_source()), menus.quick.kept_rows);
    }
    log_message(LogLevel::info, "Race: result latched: finished %d position %d",
                latch.result.finished ? 1 : 0, latch.result.position);
    // A finished career race or a licence medal is saved at once, before the menus book it.
    game::save_race_run(latch.result);
    if (latch.result.medal >= 0) {
        game::save_license_run(latch.result.code, latch.result.medal, latch.result.time);
    }
}

void RaceScreen::restart_keeping_result() {
    // A retry is a run of its own and reports itself; what drives behind the menus is not, so
    // the run the player drove stays the one posted, its distance counted from its own start.
    race::RaceResultLatch result = latch;
    std::optional<std::vector<race::ResultRow>> rows = latched_rows;
    const std::uint32_t run_start = condition_start;
    restart(false);
    condition_start = run_start;
    latch = std::move(result);
    latched_rows = std::move(rows);
}

void RaceScreen::post_result() {
    // A kept result was logged when it was kept; the fresh one taken beside it only brings what
    // may have changed since, and is not the one that goes.
    const ResultFacts facts = result_facts();
    const menu::flow::GameResult fresh = build_result(facts);
    if (!latch.latched) {
        log_result(facts, fresh);
    }
    menu::flow::post_game_result(latch.for_leave(fresh));
}

AudioRun RaceScreen::audio_run() const {
    return {.run = run,
            .launch = launch,
            .mode = mode,
            .cameras = cameras,
            .direction = cameras.direction,
            .options = options,
            .quick_menus = menus.quick,
            .solo = solo,
            .pods = pods,
            .database = database,
            .player_setup = player_setup};
}

FlyingStartRun RaceScreen::flying_start_run(App& app) {
    return {.run = run,
            .launch = launch,
            .mode = mode,
            .kind = run_kind(),
            .text = [this](const char* name,
                           const char* fallback) { return race_text(name, fallback, true); },
            .lap_events = lap_events,
            .sfx = audio.sounds.race_sfx,
            .mixer = app.audio ? &app.audio->mixer : nullptr};
}

PodRun RaceScreen::pod_run() {
    return {.run = run,
            .launch = launch,
            .mode = mode,
            .database = database,
            .vfs = app_ ? app_->vfs.get() : nullptr,
            .text = [this](const char* name, const char* fallback) {
                return race_text(name, fallback, true);
            }};
}

SoloRun RaceScreen::solo_run() {
    return {.run = run,
            .launch = launch,
            .mode = mode,
            .lap_events = lap_events,
            .database = database,
            .kind = run_kind(),
            .text = [this](const char* name,
                           const char* fallback) { return race_text(name, fallback, true); },
            .car_name = [this](const std::string& label) { return car_display_name(label, false); },
            .player_name = player_setup.name,
            .vfs = app_ ? app_->vfs.get() : nullptr,
            .gpu = app_ ? app_->gpu.get() : nullptr};
}

std::string RaceScreen::race_text(const char* name, const char* fallback, bool game_text) {
    const Vfs* vfs = app_ ? app_->vfs.get() : nullptr;
    return race_texts.text(vfs, language, name, fallback, game_text);
}

std::string RaceScreen::car_display_name(const std::string& label, bool with_suffix) const {
    return race::result_car_name(database, label, with_suffix);
}

}  // namespace trov::race_screen
