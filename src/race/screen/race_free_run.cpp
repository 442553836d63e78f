// Free practice before a race: the field drives the course without a lap count, and the best laps
// it leaves may regrid the race.

#include "app/app.h"
#include "core/log.h"
#include "race/screen/race_screen.h"
#include "sim/field/exact_services.h"
#include "sim/field/source/course_cache.h"
#include "sim/race/race_course.h"

namespace trov::race_screen {

// Switches the screen from a race to free practice and back. start_free_run goes ahead only if
// has_pit_box finds a box, and end_free_run hands the best laps on from the field before it
// restarts. Both set free_session and event_race as an opposite pair ahead of restart.
bool RaceScreen::has_pit_box(App& app) {
    std::string failure;
    // Missing program data, like an exception from the course code, counts as no pit box, so free
    // run is refused.
    if (!app.vfs || !run.load_program_data(*app.vfs, failure)) {
        return false;
    }
    try {
        return race::exact_has_pit_box(
            *race::exact_course(*course_bytes, course_name, *run.program_data));
    } catch (const std::exception& error) {
        log_message(LogLevel::warning, "Race: free run: %s", error.what());
        return false;
    }
}

void RaceScreen::start_free_run(App& app) {
    if (!has_pit_box(app)) {
        log_message(LogLevel::warning,
                    "Race: free run refused: the course's stop line has no pit box");
        toasts.show("Free run is not available on this course.");
        return;
    }
    menus.quick.prerace_mode = false;
    run.free_session = true;
    run.event_race = false;
    restart(false);
}

void RaceScreen::end_free_run(App& app) {
    if (const race::RaceField* field = run.solo_field.get()) {
        // The player takes index 0 and opponent i index i + 1: three opponents make four names.
        std::vector<std::string> names = {player_setup.name};
        for (int i = 0; i < field->opponents(); ++i) {
            names.push_back(car_display_name(field->opponent_label(i), false));
        }
        free_practice.end_session(race::exact_best_laps(*field).best, names);
    }
    run.free_session = false;
    run.event_race = true;
    restart(false);
    if (run.player_vehicle) {
        open_prerace_menu(app);
    }
}

}  // namespace trov::race_screen
