/*
 * Replays a start-up script through the same members that serve the pages, so a scripted run
 * passes through the ordinary commands. A script that names a custom page, race or grid goes the
 * custom way while custom races are available, and any other goes the event way. Both apply the
 * script's settings before a race may start.
 */
#include "app/app.h"
#include "core/log/log.h"
#include "screens/quick_race/quick_race_screen.h"

namespace trov {

void QuickRaceScreen::run_script(App& app, const QuickScript& run) {
    if (custom_available_ && (run.page == "custom" || !run.race.empty() || !run.grid.empty())) {
        run_custom_script(app, run);
    } else {
        run_event_script(app, run);
    }
}

void QuickRaceScreen::run_custom_script(App& app, const QuickScript& run) {
    refresh_list(app, {});
    list_.select_saved_named(races_.saved(), run.race);
    open_custom(app);
    // The script's changes go in before the save and the start, so both work on the changed race.
    custom_.apply_script(app, run);
    if (!run.save.empty()) {
        save_race(app, run.save);
    }
    if (run.start) {
        start_custom(app);
    }
}

void QuickRaceScreen::run_event_script(App& app, const QuickScript& run) {
    if (!run.event.empty()) {
        list_.select_event(catalogue_, run.event);
    }
    // Applied ahead of the early return, so a script that opens no page still leaves its settings
    // in the setup page.
    setup_.apply_script(run);
    if (run.page.empty() && !run.start) {
        return;
    }
    const QuickEvent* event = selected_event();
    if (event == nullptr ||
        (!run.event.empty() && event->id != run.event && event->code != run.event)) {
        // The cursor would otherwise stand on a row that names no event.
        log_message(LogLevel::warning, "Quick race: no event %s", run.event.c_str());
        app.fail_scripted_run("Quick race: no event " + run.event);
        return;
    }
    setup_.open_by_script(*event, run);
    page_ = setup_page;
    if (run.page == "cars") {
        carry_out(app, setup_.car_choice());
    }
    if (run.start) {
        start_race(app);
    }
}

}  // namespace trov
