// The race screen's replays: the recording of a run, watching it, saving it, and its end.

#include <vector>

#include "app/app.h"
#include "core/log.h"
#include "core/random.h"
#include "disc/vfs.h"
#include "race/replay/replay_storage.h"
#include "race/screen/race_screen.h"
#include "race/screen/replays/kept_replays.h"
#include "race/screen/replays/run_recording.h"
#include "race/track/race_track.h"
#include "sim/field/exact_services.h"
#include "sim/field/program/program_choice.h"
#include "sim/record/race_record.h"

namespace trov::race_screen {
namespace {

std::string replay_folder(const App& app) {
    return race::replay_dir(app.save_folder(), app.vfs ? app.vfs->disc_key() : "us");
}

}  // namespace

race::Replay RaceScreen::finished_recording() const {
    const race::RaceField* field = run.active_field();
    RecordingFacts facts;
    if (run.player_vehicle) {
        facts.final_position = run.player_vehicle->state().position;
    }
    facts.kind = replay_kind_of({.online = launch.online_race,
                                 .two_player = launch.split_screen,
                                 .licence = !launch.license_event.empty(),
                                 .from_menu = launch.from_menu,
                                 .has_opponents = run.field != nullptr,
                                 .mode = launch.request.action});
    facts.lap_times = run.lap_times;
    facts.has_opponents = run.field != nullptr;
    facts.model = model_override;
    if (field) {
        facts.record = race::exact_recording(*field);
    }
    return complete_recording(recorder.replay, facts);
}

void RaceScreen::watch_replay(App& app) {
    if (playback.playing() || recorder.replay.inputs.empty()) {
        return;
    }
    start_playback(app, finished_recording());
}

bool RaceScreen::start_playback(App& app, const race::Replay& replay) {
    std::string failure;
    PlayCheck check;
    check.program_data = app.vfs && run.load_program_data(*app.vfs, failure);
    check.fingerprint_known =
        check.program_data && replay.record &&
        race::record_program_data(run.program_data, replay.record->program_fingerprint) != nullptr;
    if (const std::optional<std::string> refusal = play_refusal(replay, check)) {
        log_message(LogLevel::info, "Replay: %s", refusal->c_str());
        toast(*refusal);
        return false;
    }
    playback.begin(replay);
    mode.replay_playing = true;
    bool built = false;
    try {
        built = build_vehicle(app);
    } catch (const std::exception& error) {
        failure_message = error.what();
        log_message(LogLevel::warning, "Race: could not start: %s", failure_message.c_str());
    }
    if (!built || !run.player_vehicle) {
        // Without the car nothing can be watched: the race goes and the reason shows.
        playback.stop();
        mode.replay_playing = false;
        unload_race();
        fail(failure_message.empty() ? "The replay could not be set up." : failure_message);
        return false;
    }
    vu0_random().init(0.1f);
    run.reset_run_state();
    drivers.reset();
    cameras.camera.snap(run.player_vehicle->state());
    recorder.stop();
    mode.paused = false;
    mode.quick_menu_open = false;
    quick_menus.quick_menu_shown = false;
    exit_countdown = -1;
    result_pages.reset(false);
    return true;
}

void RaceScreen::stop_playback() {
    playback.stop();
    mode.replay_playing = false;
    restart(false);
}

void RaceScreen::save_current_replay(App& app) {
    const race::Replay replay = playback.playing() ? playback.replay() : finished_recording();
    if (replay.inputs.empty()) {
        return;
    }
    const std::optional<std::string> path = race::save_replay(replay, replay_folder(app));
    toast(save_toast(path));
}

void RaceScreen::start_auto_replay(App& app) {
    silence(app);
    watch_replay(app);
    if (!playback.playing()) {
        open_quick_menu(app);
        return;
    }
    if (launch.preset.save) {
        save_current_replay(app);
    }
    if (launch.preset.rwarp > 0) {
        warp(app, launch.preset.rwarp);
    }
}

/// The preset's replay item: a file, or "last" for the newest saved one; empty when none is there.
std::string RaceScreen::preset_replay_path(const App& app) const {
    if (launch.preset.replay != "last") {
        return launch.preset.replay;
    }
    const std::vector<race::ReplayFile> files = race::list_replays(replay_folder(app));
    return files.empty() ? std::string() : files.front().path;
}

void RaceScreen::play_preset_replay(App& app) {
    const std::string path = preset_replay_path(app);
    std::string error = "not found";
    const std::optional<race::Replay> replay =
        path.empty() ? std::nullopt : race::read_replay_file(path, &error);
    if (!replay) {
        log_message(LogLevel::warning, "Race: replay not found: %s (%s)",
                    launch.preset.replay.c_str(), error.c_str());
        toast("replay not found: " + launch.preset.replay);
        return;
    }
    if (replay->course != course_name || replay->car != launch.car()->id) {
        log_message(LogLevel::warning, "Replay: recorded on %s with %s, played on %s with %s",
                    replay->course.c_str(), replay->car.c_str(), course_name.c_str(),
                    launch.car()->id.c_str());
    }
    // A replay that cannot play here leaves the launch's own race, which is running already.
    if (start_playback(app, *replay) && launch.preset.rwarp > 0) {
        warp(app, launch.preset.rwarp);
    }
}

void RaceScreen::apply_preset_replays(App& app) {
    if (!launch.preset.replay.empty() && !playback.playing()) {
        play_preset_replay(app);
    }
    if (launch.preset.watch && !playback.playing()) {
        watch_replay(app);
        if (playback.playing() && launch.preset.rwarp > 0) {
            warp(app, launch.preset.rwarp);
        }
    }
    if (launch.preset.save) {
        save_current_replay(app);
    }
}

void RaceScreen::check_replay_end(App& app) {
    if (!playback.playing() || !playback.at_end() || mode.paused) {
        return;
    }
    Playback::log_final_check(
        playback.final_position_matches(run.player_vehicle->state().position));
    toast("End of replay");
    open_pause(app);
}

}  // namespace trov::race_screen
