// The race screen's selection page: a launch that names no race chooses its course and car here,
// or a saved replay to watch.

#include "app/app.h"
#include "app/ui/ui.h"
#include "disc/vfs.h"
#include "race/replay/replay_storage.h"
#include "race/screen/race_screen.h"

namespace trov::race_screen {

// Carries out at most one command a call. The page is given only the sizes of the launch's lists
// and its two indices, not the entries.
void RaceScreen::update_select(App& app) {
    const SelectCommand command = select_page.update(
        app.menu_input, static_cast<std::int32_t>(launch.courses.size()),
        static_cast<std::int32_t>(launch.cars.size()), launch.course_index, launch.car_index);
    switch (command) {
    case SelectCommand::close_screen:
        app.pop();
        break;
    case SelectCommand::toggle_gearbox:
        // `render_select` passes this same flag to the page, so the next draw shows the change.
        drivers.controls.automatic = !drivers.controls.automatic;
        break;
    case SelectCommand::open_replays:
        select_page.open_replays(race::list_replays(replay_dir(app)));
        break;
    case SelectCommand::start_drive:
        start(app);
        break;
    case SelectCommand::load_replay:
        load_replay_file(app, select_page.chosen_file);
        break;
    case SelectCommand::none:
        break;
    }
}

// Reads the replay, then matches its course and car to the launch's entries. Either failure
// returns before the paint changes or a race starts, with its reason kept in `failure` and given
// to the page.
void RaceScreen::load_replay_file(App& app, const race::ReplayFile& file) {
    const LoadedReplay loaded = read_saved_replay(file);
    if (!loaded.replay) {
        failure.message = loaded.error;
        select_page.fail(failure.message);
        return;
    }
    const race::Replay& replay = *loaded.replay;
    // With no disc mounted, no course counts as existing.
    const auto course_exists = [&app](const std::string& course) {
        return app.vfs && !course_path(*app.vfs, course).empty();
    };
    if (!select_entries(replay.course, replay.car, launch.courses, launch.cars, launch.course_index,
                        launch.car_index, course_exists)) {
        failure.message = unknown_entries_text(replay.course, replay.car);
        select_page.fail(failure.message);
        return;
    }
    // The launch's own paint becomes the replay's, as if the player had chosen it.
    launch.preset.paint = replay.paint;
    // Both copies of the paint are set before `start`, which builds the race.
    setup.own_launch.paint = replay.paint;
    select_page.replay_list_open = false;
    // `loaded` is local, so this pointer may be relied on only until the call returns.
    start(app, &replay);
}

void RaceScreen::render_select(App& app, Ui& ui) {
    (void)app;
    select_page.error_text = failure.message;
    select_page.title = drive_title(launch);
    // The callbacks index the launch's vectors unchecked: with three courses, `i` must be 0 to 2.
    const SelectList courses{
        static_cast<std::int32_t>(launch.courses.size()),
        [this](std::int32_t i) { return launch.courses[static_cast<std::size_t>(i)].label; }};
    const SelectList cars{static_cast<std::int32_t>(launch.cars.size()), [this](std::int32_t i) {
                              return launch.cars[static_cast<std::size_t>(i)].label;
                          }};
    select_page.render(ui, courses, cars, launch.course_index, launch.car_index,
                       drivers.controls.automatic);
}

}  // namespace trov::race_screen
