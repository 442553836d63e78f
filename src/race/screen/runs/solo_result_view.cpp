// What a solo run shows once it is over: a licence test's medal with its prize scene, or why it
// failed; a time trial's or machine test's record place and time.

#include <cmath>

#include "app/ui/ui.h"
#include "race/screen/launch/launch.h"
#include "race/screen/launch/run.h"
#include "race/screen/launch/run_mode.h"
#include "race/screen/menus/menu_frame.h"
#include "race/screen/runs/solo_runs.h"
#include "race/track/race_track.h"
#include "render/prize_view.h"

namespace trov::race_screen {
namespace {

// Seconds become 60ths, rounded to the nearest: 1.5 s gives 90. Cutting off the fraction instead
// could show the frame before when a time falls just short of a whole frame.
int frames_since(double seconds) {
    return static_cast<int>(std::lround(seconds * 60));
}

}  // namespace

// Draws nothing during a replay or when the run has a field(). A licence test comes first; other
// runs show their result only if the plan has a HUD.
void SoloRuns::draw_result(Ui& ui, const SoloRun& solo, text::GameFonts& fonts, bool mph,
                           double overlay_delay) {
    if (!solo.run.finished() || solo.run.field() || solo.mode.replay_playing()) {
        return;
    }
    const SDL_FRect canvas{0, 0, ui.width, ui.height};
    if (!solo.launch.license_event.empty()) {
        draw_licence_result(ui, solo, fonts, canvas);
    } else if (solo.launch.plan.hud) {
        draw_time_trial_result(ui, solo, fonts, mph, overlay_delay, canvas);
    }
}

void SoloRuns::draw_licence_result(Ui& ui, const SoloRun& solo, text::GameFonts& fonts,
                                   const SDL_FRect& canvas) {
    const int frame = frames_since(solo.run.tally().after_finish_time());
    const std::int32_t medal = presented_medal();
    // A negative medal covers two endings: a failed run, drawn without a time (-1), and a run that
    // finished outside the medal times, drawn with its own time.
    if (medal < 0) {
        const bool failed = license_run_.state == race::LicenseRun::State::failed;
        const std::string text = failed ? solo.text("RACEDISPLAY_ExamFail", "FAIL")
                                        : solo.text("RACEDISPLAY_ExamTimeOver", "TIME EXPIRED");
        licence_overlay_.draw_fail(ui.renderer, fonts, frame, text, failed ? -1 : license_run_.time,
                                   canvas);
        return;
    }
    // Drawn from back to front: the dimming over the whole canvas, the prize scene at its current
    // weight, then the medal and time, which must come last so that nothing covers them.
    const SDL_FRect frame_4_3 = menu_frame(ui.width, ui.height);
    licence_overlay_.draw_dim(ui.renderer, frame, canvas);
    const float weight = race::LicenseResultOverlay::model_weight(frame, medal);
    if (prize_view_ && weight > 0) {
        const scene::Float4 clear{0, 0, 0, 0};
        prize_view_->opacity = weight;
        prize_view_->draw(ui.renderer, frame_4_3, &clear, nullptr);
    }
    licence_overlay_.draw_medal(ui.renderer, fonts, frame, medal, license_run_.time, frame_4_3);
}

void SoloRuns::draw_time_trial_result(Ui& ui, const SoloRun& solo, text::GameFonts& fonts, bool mph,
                                      double overlay_delay, const SDL_FRect& canvas) {
    const Run& run = solo.run;
    const Launch& launch = solo.launch;
    // licence_style() marks a solo run that failed, as add_facts also reads it, so the licence
    // overlay's failure is reused with no time.
    if (run.licence_style()) {
        licence_overlay_.draw_fail(ui.renderer, fonts,
                                   frames_since(run.tally().after_finish_time()),
                                   solo.text("RACEDISPLAY_TimeTrialFail", "FAIL"), -1, canvas);
        return;
    }
    race::TimeTrialOverlay::Data data;
    data.place = record_place_;
    // A machine test shows either its time or its top speed, and the speed flag must match the
    // value chosen. Other runs show the best lap, or 0 without a track.
    if (launch.go_timing) {
        const bool timed = timed_kind(launch.machine_test_kind);
        data.speed = !timed;
        data.value = timed ? machine_test_time_ : run.tally().top_speed();
    } else {
        data.value = run.track() ? run.track()->best_lap_time() : 0;
    }
    data.mph = mph;
    // Shifts the overlay's clock by its delay: a delay of 5 starts it at 0 on the finish, while 7
    // starts it at -2 and reaches 0 two seconds later.
    const double t = run.tally().after_finish_time() + 5 - overlay_delay;
    time_trial_overlay_.draw(ui.renderer, fonts, t, data, menu_frame(ui.width, ui.height));
}

}  // namespace trov::race_screen
