// What a solo run shows once it is over: a licence test's medal with its prize scene, or why it
// failed; a time trial's or machine test's record place and time.

#include <cmath>

#include "app/app.h"
#include "app/ui/ui.h"
#include "race/screen/menus/menu_frame.h"
#include "race/screen/race_screen.h"
#include "race/track/race_track.h"
#include "render/prize_view.h"

namespace trov::race_screen {
namespace {

// Converts seconds to whole frames at 60 a second, rounded to the nearest: 0.99 s is 59.4 and
// gives 59, 1.01 s is 60.6 and gives 61.
int frames_since(double seconds) {
    return static_cast<int>(std::lround(seconds * 60));
}

}  // namespace

void RaceScreen::draw_solo_result(Ui& ui) {
    if (!run.finished || run.field || mode.replay_playing) {
        return;
    }
    const SDL_FRect canvas{0, 0, ui.width, ui.height};
    // A licence test draws its result whatever the preset's HUD flag says; any other run needs
    // that flag, or nothing is drawn.
    if (!launch.license_event.empty()) {
        draw_licence_result(ui, canvas);
    } else if (launch.preset.hud) {
        draw_time_trial_result(ui, canvas);
    }
}

void RaceScreen::draw_licence_result(Ui& ui, const SDL_FRect& canvas) {
    const int frame = frames_since(run.after_finish_time);
    const std::int32_t medal = presented_medal();
    // A negative medal means there is none to present, so only a text is drawn. An expired test
    // hands over its time, a failed one -1.
    if (medal < 0) {
        const bool failed = license_run.state == race::LicenseRun::State::failed;
        const std::string text = failed
                                     ? race_text("RACEDISPLAY_ExamFail", "FAIL", true)
                                     : race_text("RACEDISPLAY_ExamTimeOver", "TIME EXPIRED", true);
        licence_overlay.draw_fail(ui.renderer, hud.fonts(), frame, text,
                                  failed ? -1 : license_run.time, canvas);
        return;
    }
    const SDL_FRect frame_4_3 = menu_frame(ui.width, ui.height);
    // The dim covers the whole canvas, the prize and the medal keep to the menu frame. Each goes
    // over the one before, so the order matters.
    licence_overlay.draw_dim(ui.renderer, frame, canvas);
    const float weight = race::LicenseResultOverlay::model_weight(frame, medal);
    if (prize_view && weight > 0) {
        const scene::Float4 clear{0, 0, 0, 0};
        prize_view->opacity = weight;
        prize_view->draw(ui.renderer, frame_4_3, &clear, nullptr);
    }
    licence_overlay.draw_medal(ui.renderer, hud.fonts(), frame, medal, license_run.time, frame_4_3);
}

void RaceScreen::draw_time_trial_result(Ui& ui, const SDL_FRect& canvas) {
    if (run.licence_style) {
        licence_overlay.draw_fail(ui.renderer, hud.fonts(), frames_since(run.after_finish_time),
                                  race_text("RACEDISPLAY_TimeTrialFail", "FAIL", true), -1, canvas);
        return;
    }
    race::TimeTrialOverlay::Data data;
    data.place = record_place;
    // The value is either a time or a top speed, and `data.speed` tells the overlay which.
    if (launch.go_timing) {
        const bool timed = timed_kind(launch.machine_test_kind);
        data.speed = !timed;
        data.value = timed ? machine_test_time : run.top_speed;
    } else {
        data.value = run.track ? run.track->best_lap_time() : 0;
    }
    data.mph = speed_in_miles;
    // With a delay of 5 this equals the time since the finish; with 7 it starts at -2 and reaches
    // 0 two seconds later.
    const double t = run.after_finish_time + 5 - finish_overlay_delay;
    time_trial_overlay.draw(ui.renderer, hud.fonts(), t, data, menu_frame(ui.width, ui.height));
}

}  // namespace trov::race_screen
