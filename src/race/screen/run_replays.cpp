/*
 * Turns the run just driven into a complete replay, and writes replays to a folder. Saving and
 * latching both go through `finished_recording`, which prefers the recording already kept for the
 * run and otherwise joins the recorder's inputs with facts read from the launch, the setup, the
 * run and its latched result. Those facts are read at the moment of the call, so the run must have
 * settled before it is latched.
 */
#include "race/screen/run_replays.h"

#include "app/app.h"
#include "disc/vfs.h"
#include "race/replay/replay_storage.h"
#include "race/screen/kept_result.h"
#include "race/screen/launch.h"
#include "race/screen/race_facts.h"
#include "race/screen/race_setup.h"
#include "race/screen/replays/run_recording.h"
#include "race/screen/run.h"
#include "race/screen/run_mode.h"
#include "sim/field/exact_services.h"

namespace trov::race_screen {

race::Replay RunReplays::finished_recording() const {
    const RecordingSources& sources = sources_;
    // Once a recording is kept, later changes to the run or its result no longer reach what is
    // saved.
    if (kept.last_run_replay) {
        return *kept.last_run_replay;
    }
    const Launch& launch = sources.launch;
    const Run& run = sources.run;
    const race::RaceField* field = run.active_field();
    RecordingFacts facts;
    if (run.player_vehicle) {
        facts.final_position = run.player_vehicle->state().position;
    }
    facts.kind = replay_kind(launch, run);
    facts.lap_times = run.lap_times;
    facts.event_result = launch.from_menu;
    const race::RaceResultLatch& latch = sources.result.latch;
    // -1 stands for a run without a latched result, since 0 would read as a time.
    facts.event_result_time = latch.latched ? latch.result.time : -1;
    facts.has_opponents = run.field != nullptr;
    facts.setup_flag = run.career_run;
    if (launch.split_screen && run.has_second()) {
        facts.battle = run.battle;
    }
    facts.model = sources.setup.model_override;
    if (launch.from_menu) {
        facts.wheel = launch.request.wheel;
    }
    // The active field is asked here, while `has_opponents` above looks at the race field alone,
    // so a run can have a record without counting as one with opponents.
    if (field) {
        facts.record = race::exact_recording(*field);
    }
    facts.power_ps =
        recording_power_ps(sources.setup.database, sources.setup.player_setup.label,
                           launch.request.parts, launch.request.setup, recorder.replay.engine);
    return complete_recording(recorder.replay, facts);
}

void RunReplays::latch_run(const RunMode& mode) {
    kept.latch(mode.replay_playing, mode.attract_demo, mode.demo_playing,
               [this] { return finished_recording(); });
}

std::optional<std::string> RunReplays::save_current(const std::string& folder) const {
    return save(folder, playback.playing() ? playback.replay() : finished_recording());
}

std::optional<std::string> RunReplays::save_ghost(const std::string& folder) const {
    // A null ghost means that none is waiting, and the save falls back to what plays or was
    // driven.
    const race::Replay* ghost = kept.ghost_to_save();
    if (ghost == nullptr) {
        return save_current(folder);
    }
    return save(folder, *ghost);
}

std::optional<std::string> RunReplays::save(const std::string& folder, const race::Replay& replay) {
    // A replay without inputs writes no file and gives no toast.
    if (replay.inputs.empty()) {
        return std::nullopt;
    }
    return save_toast(race::save_replay(replay, folder));
}

std::optional<race::ReplayFile> RunReplays::preset_file(const std::string& folder,
                                                        const std::string& item) {
    // "last" matches whatever is listed first, so it relies on the list's order; an empty list
    // gives no file.
    for (const race::ReplayFile& file : race::list_replays(folder)) {
        if (item == "last" || file.path == item || file.name == item) {
            return file;
        }
    }
    return std::nullopt;
}

std::string replay_dir(const App& app) {
    // Without a mounted disc the folder is the one keyed "us".
    return race::replay_dir(app.folders.save_folder(), app.vfs ? app.vfs->disc_key() : "us");
}

}  // namespace trov::race_screen
