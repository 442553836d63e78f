/*
 * Gathers values from the run, its mode, the setup and the HUD into the plain records that the
 * data logger takes in. Neither function changes the run; the course record points at the HUD's
 * own fonts rather than holding a set.
 */
#include "race/screen/hud/logger_feed.h"

#include "app/app.h"
#include "race/screen/hud/hud_layer.h"
#include "race/screen/launch/race_setup.h"
#include "race/screen/launch/run_mode.h"
#include "race/track/race_track.h"

namespace trov::race_screen {

LoggerTick logger_tick(const Run& run, const RunMode& mode, const Run::StepNews& news) {
    LoggerTick tick;
    tick.lap_started = news.lap_started;
    // The empty check is what lets the next line call `back()`. A licence-style run never counts a
    // lap as completed here.
    tick.lap_completed =
        news.lap_completed && !run.licence_style() && !run.tally().lap_times().empty();
    tick.lap_time = tick.lap_completed ? run.tally().lap_times().back() : 0;
    tick.live = mode.live() && run.player_vehicle() && run.track();
    // A tick that is not live keeps its lap flags and time, while its distance, speed, pedals and
    // position stay at their defaults.
    if (!tick.live) {
        return tick;
    }
    const sim::VehicleState& state = run.player_vehicle()->state();
    tick.lap_distance = run.track()->lap_progress() * run.track()->length();
    tick.speed_kmh = state.speed_kmh;
    tick.throttle = run.tally().player_inputs().throttle;
    tick.brake = run.tally().player_inputs().brake;
    tick.x = state.position.x;
    tick.z = state.position.z;
    return tick;
}

AnalyzerCourse analyzer_course(const App& app, HudLayer& hud, const RaceSetup& setup,
                               const Run& run) {
    AnalyzerCourse course;
    course.vfs = app.vfs.get();
    course.renderer = app.renderer;
    course.fonts = &hud.fonts();
    course.region = setup.language;
    course.course_name = setup.course_name;
    course.track = run.track();
    course.speed_mph = setup.speed_in_miles;
    return course;
}

}  // namespace trov::race_screen
