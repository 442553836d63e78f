// What a drive frame watches for besides the ticks: the end of an attract demonstration, the
// preset's pause, and when the results of a finished run give way to what follows.

#include <algorithm>

#include "app/app.h"
#include "core/log.h"
#include "race/menus/overlays/license_result_overlay.h"
#include "race/screen/drive_presses.h"
#include "race/screen/race_screen.h"
#include "race/screen/results/results_wait.h"

namespace trov::race_screen {
namespace {

constexpr std::uint16_t kDemoEnders = pad_bit(PadButton::Start) | pad_bit(PadButton::Select) |
                                      pad_bit(PadButton::Cross) | pad_bit(PadButton::Circle) |
                                      pad_bit(PadButton::Triangle) | pad_bit(PadButton::Square);

}  // namespace

bool RaceScreen::end_attract_demo(App& app) {
    if (!mode.attract_demo || mode.career_preview) {
        return false;
    }
    const bool button = (app.menu_input.pressed & kDemoEnders) != 0;
    const double limit = launch.demo_time_limit;
    const bool timed_out = limit > 0 && run.race_clock >= limit - 1e-9;
    const bool finished = run.finished && run.after_finish_time > 3;
    if (!button && !timed_out && !finished) {
        return false;
    }
    ended_by_start = button || finished;
    const char* reason = button ? "button" : timed_out ? "time limit" : "finish";
    log_message(LogLevel::info, "Attract demo: ended at %.3f s (%s)", run.race_clock, reason);
    leave(app);
    return true;
}

bool RaceScreen::preset_pause_due() {
    DebugPreset& preset = launch.preset;
    if (preset.pause_at <= 0 || run.race_clock < preset.pause_at || mode.paused ||
        mode.quick_menu_open) {
        return false;
    }
    preset.pause_at = 0;
    return true;
}

void RaceScreen::check_run_end(App& app) {
    const race::RaceField* field = run.field.get();
    const bool second_finished = run.has_second() && field->second_finish() >= 0;
    if ((!run.finished && !second_finished) || mode.replay_playing || mode.quick_menu_shown) {
        return;
    }
    const bool confirm = menu_confirms(app.menu_input.pressed);
    if (run_results_over(confirm)) {
        exit_transition.begin(ExitThen::run_end);
    }
}

bool RaceScreen::run_results_over(bool confirm) {
    const race::RaceField* field = run.field.get();
    if (!field) {
        return solo_run_results_over(confirm);
    }
    const std::vector<race::RaceField::Standing> standings = field->standings();
    const bool everyone = std::ranges::all_of(standings, &race::RaceField::Standing::finished);
    if (everyone && all_finished_at < 0) {
        all_finished_at = run.after_finish_time;
    }
    if (!launch.split_screen) {
        return result_panel.pages.update(run.after_finish_time, standings.size(), everyone,
                                         confirm);
    }
    const std::int32_t cars = field->opponents() + 1 + (run.has_second() ? 1 : 0);
    return split_results_over(run.after_finish_time, cars, everyone, all_finished_at, confirm);
}

bool RaceScreen::solo_run_results_over(bool confirm) {
    // A run that left the course ends like a licence test that was failed.
    const bool licence_style = run.finished && run.finish_position == 0;
    if (launch.license_event.empty() && !licence_style) {
        return solo_results_over(run.after_finish_time, finish_overlay_delay, confirm);
    }
    const std::int32_t medal = solo.presented_medal();
    const bool no_event = launch.license_event.empty();
    return licence_results_over(
        run.after_finish_time, race::LicenseResultOverlay::end_frame(medal, no_event),
        race::LicenseResultOverlay::skippable_from(medal, no_event), confirm);
}

}  // namespace trov::race_screen
