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

// Packs the screen's state into the small structs that the result panel, audio, flying start, pods
// and solo runs work from, so those parts need not know the screen itself. Several carry callbacks
// that go back into the screen for texts, car names or icons, and so must not be used once it is
// gone. restart_keeping_result lets the menus restart the race behind them without losing the
// result the player drove.
ResultPanelRun RaceScreen::result_panel_run() {
    ChampionshipPoints points;
    points.before = launch.request.points;
    points.table = launch.request.points_table;
    points.language = setup.language;
    ResultPanelRun panel{
        .run = run, .mode = mode, .source = result_source(launch, setup, run), .points = points};
    // The icon callback is given only when there is an app to draw with; it asks for the HUD frame
    // at each call, not once when the panel is made.
    if (app_) {
        panel.draw_icon = [this](std::int32_t car, const SDL_FRect& rect, std::size_t slot) {
            HudFrame shown = hud_frame();
            hud.draw_car_icon(shown, car, rect, slot, true);
        };
    }
    return panel;
}

ResultSources RaceScreen::result_sources() const {
    return {.launch = launch,
            .setup = setup,
            .mode = mode,
            .run = run,
            .condition = condition,
            .solo = solo,
            .upkeep = upkeep,
            .in_prerace = menus.quick.prerace_mode};
}

void RaceScreen::restart_keeping_result() {
    // A retry is a run of its own and reports itself; what drives behind the menus is not, so
    // the run the player drove stays the one posted, its distance counted from its own start.
    KeptResult::Held held = result.hold();
    // restart begins a new run and with it drops the last result, so the result is held before and
    // put back after. Held is moved back and must not be read again.
    restart(false);
    result.restore(std::move(held));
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
            .database = setup.database,
            .player_setup = setup.player_setup};
}

FlyingStartRun RaceScreen::flying_start_run(App& app) {
    return {.run = run,
            .launch = launch,
            .mode = mode,
            .kind = run_kind(launch, mode, run),
            .text = [this](const char* name,
                           const char* fallback) { return race_text(name, fallback, true); },
            .lap_events = lap_events,
            .sfx = audio.sounds.race_sfx,
            .mixer = app.audio ? &app.audio->mixer : nullptr};
}

// The disc pointer comes from vfs() and may be null, so whoever takes this struct has to allow for
// that.
PodRun RaceScreen::pod_run() {
    return {.run = run,
            .launch = launch,
            .mode = mode,
            .database = setup.database,
            .vfs = vfs(),
            .text = [this](const char* name, const char* fallback) {
                return race_text(name, fallback, true);
            }};
}

SoloRun RaceScreen::solo_run() {
    return {.run = run,
            .launch = launch,
            .mode = mode,
            .lap_events = lap_events,
            .database = setup.database,
            .kind = run_kind(launch, mode, run),
            .text = [this](const char* name,
                           const char* fallback) { return race_text(name, fallback, true); },
            .car_name =
                [this](const std::string& label) { return setup.car_display_name(label, false); },
            .player_name = setup.player_setup.name,
            .vfs = vfs(),
            .gpu = app_ ? app_->gpu.get() : nullptr};
}

// Goes to the setup even without a disc, passing a null vfs along with the caller's fallback.
std::string RaceScreen::race_text(const char* name, const char* fallback, bool game_text) {
    return setup.text(vfs(), name, fallback, game_text);
}

// Null in two cases: no app yet, or an app without a disc file system. The app keeps ownership, so
// the pointer is for use at once and not for keeping.
const Vfs* RaceScreen::vfs() const {
    return app_ ? app_->vfs.get() : nullptr;
}

}  // namespace trov::race_screen
