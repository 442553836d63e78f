/*
 * Records the run being driven as a replay, completes the recording with how the run ended, saves
 * it, and decides what follows when a playback reaches its end. A run starts with begin_recording,
 * which drops what the recorder held, so keep_run_setup, which writes straight into the recorder's
 * replay, belongs after it. Each tick then goes through record_player and record_tick, and the
 * second of these may overwrite the tick just stored. Latching, setting aside and saving the run's
 * own replay go through finished_recording, which joins the recorder's data with facts read
 * through sources_. The free functions at the end check whether a replay can be played and hand
 * its setup to a launch.
 */
#include "race/screen/runs/run_replays.h"

#include "app/app.h"
#include "disc/vfs.h"
#include "game/paints/paint_registry.h"
#include "race/menus/quick/quick_rules.h"
#include "race/replay/replay_storage.h"
#include "race/screen/launch/launch.h"
#include "race/screen/launch/race_setup.h"
#include "race/screen/launch/run.h"
#include "race/screen/launch/run_mode.h"
#include "race/screen/replays/recording/recorded_colors.h"
#include "race/screen/replays/recording/run_recording.h"
#include "race/screen/runs/latched_result.h"
#include "race/screen/runs/race_facts.h"
#include "sim/field/exact_services.h"
#include "sim/field/program/program_choice.h"
#include "sim/field/race_field.h"
#include "sim/field/race_vehicle.h"
#include "sim/record/race_record.h"

namespace trov::race_screen {

namespace {

/// The pad that the simulation used, as the inputs that a replay stores.
sim::ControlInputs inputs_of_frame(const sim::exact::PadFrame& frame, bool automatic) {
    // The pad's analogue channels count 4096 as full travel, and steering changes sign on the way:
    // a steer of 2048 becomes -0.5, a throttle of 4096 becomes 1. The cast comes before the
    // division so that the fraction is kept.
    sim::ControlInputs inputs;
    inputs.steer = -static_cast<float>(frame.steer) / 4096;
    inputs.throttle = static_cast<float>(frame.throttle) / 4096;
    inputs.brake = static_cast<float>(frame.brake) / 4096;
    inputs.handbrake = frame.third != 0;  // the hand brake rides on the third channel
    // One signed shift value gives both flags, so at most one of them is set and 0 leaves both
    // clear.
    inputs.shift_up = frame.shift > 0;
    inputs.shift_down = frame.shift < 0;
    inputs.steer_kind = static_cast<std::uint8_t>(frame.source);
    inputs.automatic = automatic;
    return race::quantize(inputs);
}

}  // namespace

// Needs an active field and the custom paints, which are both dereferenced without a test. The
// engine condition stored here is read again by finished_recording for the car's power.
void RunReplays::keep_run_setup(const sim::EngineCondition& condition, std::uint32_t paint_seed) {
    const RecordingSources& sources = sources_;
    const Launch& launch = sources.launch;
    race::Replay& replay = recorder_.replay;
    replay.engine = condition;
    replay.start_speed = sources.run.start_speed_ms(launch);
    replay.random_state = paint_seed;
    replay.opponent_paints = launch.opponent_paints;
    const race::RaceField& running = *sources.run.active_field();
    // A second car is named only when split screen is on and the field really holds one. An empty
    // car2 in the plan means that player two drives the same car as player one, so that label is
    // stored instead.
    if (launch.split_screen && running.second().present()) {
        replay.second_car =
            launch.plan.car2.empty() ? sources.setup.player_setup.label : launch.plan.car2;
    }
    replay.colors = recorded_colors(sources.setup.database, *race::custom_paints(),
                                    sources.setup.own_painted_car(launch),
                                    sources.setup.opponent_painted_cars(launch, running));
}

// Call it after record_player for the same tick: it replaces the last stored input, which would
// otherwise belong to the tick before. The driver kind is noted first, so it is kept up to date
// even when no pad frame follows.
void RunReplays::record_tick(bool from_pad, sim::ControlInputs& stepped) {
    const Run& run = sources_.run;
    recorder_.set_driver_kind(run.player_vehicle()->driver_kind());
    if (!from_pad || !run.active_field()) {
        return;
    }
    const std::vector<sim::exact::PadFrame>* frames = race::exact_frames_of(*run.active_field());
    if (!frames || frames->empty()) {
        return;
    }
    // The pad frame does not carry the gearbox choice, so the flag is taken from the inputs being
    // replaced.
    stepped = inputs_of_frame(frames->front(), stepped.automatic);
    // A stopped recorder keeps its last tick untouched, while the caller's inputs are still
    // replaced.
    if (recorder_.recording && !recorder_.replay.inputs.empty()) {
        recorder_.replay.inputs.back() = stepped;
    }
}

void RunReplays::begin_recording(std::string course, std::string car, bool automatic, int paint,
                                 const race::TrackPose& start, double tick_rate, std::string event,
                                 std::vector<std::string> opponents) {
    recorder_.begin(std::move(course), std::move(car), automatic, paint, start, tick_rate,
                    std::move(event), std::move(opponents));
}

sim::ControlInputs RunReplays::record_player(const sim::ControlInputs& inputs, bool reverse) {
    const sim::ControlInputs stepped = recorder_.record(inputs);
    recorder_.set_reverse(reverse);
    return stepped;
}

// The reverse flag goes in before the inputs, the other way round from record_player, because it
// completes a tick that is already recorded.
sim::ControlInputs RunReplays::record_second(const sim::ControlInputs& inputs, bool reverse) {
    recorder_.set_second_reverse(reverse);
    return recorder_.record_second(inputs);
}

// The lap's end is the number of inputs stored so far, so it depends on whether this tick has been
// recorded yet.
void RunReplays::record_lap(double seconds, std::uint32_t start_tick) {
    recorder_.lap(seconds, start_tick, recorded_ticks());
}

const race::Replay& RunReplays::set_aside_own_run() {
    return latched_.set_aside(finished_recording());
}

race::Replay RunReplays::finished_recording() const {
    const RecordingSources& sources = sources_;
    // A latched recording wins over the recorder, so repeated calls give the same replay even if
    // the run or the recorder has moved on. begin_run drops it.
    if (latched_.last_run_replay()) {
        return *latched_.last_run_replay();
    }
    const Launch& launch = sources.launch;
    const Run& run = sources.run;
    const race::RaceField* field = run.active_field();
    RecordingFacts facts;
    if (run.player_vehicle()) {
        facts.final_position = run.player_vehicle()->state().position;
    }
    facts.kind = replay_kind(launch, run);
    facts.lap_times = run.tally().lap_times();
    facts.event_result = launch.from_menu;
    const race::RaceResultLatch& latch = sources.result.latch();
    // -1 stands for a race without a latched result, which keeps it apart from a real time.
    facts.event_result_time = latch.latched ? latch.result.time : -1;
    facts.has_opponents = run.field() != nullptr;
    facts.setup_flag = run.terms().career_run;
    if (launch.split_screen && run.has_second()) {
        facts.battle = run.terms().battle;
    }
    facts.model = sources.setup.model_override;
    if (launch.from_menu) {
        facts.wheel = launch.request.wheel;
    }
    if (field) {
        facts.record = race::exact_recording(*field);
    }
    // Uses the engine condition that keep_run_setup put into the recorder, so the power belongs to
    // the car as it started the run.
    facts.power_ps =
        recording_power_ps(sources.setup.database, sources.setup.player_setup.label,
                           launch.request.parts, launch.request.setup, recorder_.replay.engine);
    return complete_recording(recorder_.replay, facts);
}

void RunReplays::end_race() {
    auto_replay_pending_ = false;
    exit_at_replay_end_ = false;
}

PlaybackEnd RunReplays::end_of_playback(bool paused, bool from_theater) const {
    const Playback& playback = sources_.mode.playback();
    if (!playback.playing()) {
        return PlaybackEnd::none;
    }
    // This case is settled before the other end checks, so a replay that exits to the menus is not
    // compared with its recording. While paused it falls through to the next test, which returns
    // none.
    if (exit_at_replay_end_ && !paused) {
        return race::replay_over(race::PlayMode::watched, playback.at_end())
                   ? PlaybackEnd::exit_to_menu
                   : PlaybackEnd::none;
    }
    if (!playback.at_end() || paused) {
        return PlaybackEnd::none;
    }
    if (from_theater) {
        return PlaybackEnd::leave;
    }
    const Run& run = sources_.run;
    // The field's own comparison is preferred; when it has no answer, the player's final position
    // decides. value_or evaluates its argument in either case, so the player's vehicle must exist
    // even when the field did answer.
    const std::optional<bool> race_matches = race::exact_playback_matches(*run.active_field());
    Playback::log_final_check(race_matches.value_or(
        playback.final_position_matches(run.player_vehicle()->state().position)));
    return PlaybackEnd::pause;
}

// The recording is handed over as a function, so it is built only if the latch asks for it.
void RunReplays::latch_run(const RunMode& mode) {
    latched_.latch(mode.replay_playing(), mode.attract_demo(), mode.demo_playing(),
                   [this] { return finished_recording(); });
}

std::optional<std::string> RunReplays::save_current(const std::string& folder) const {
    const Playback& playback = sources_.mode.playback();
    return save(folder, playback.playing() ? playback.replay() : finished_recording());
}

std::optional<std::string> RunReplays::save_ghost(const std::string& folder) const {
    const race::Replay* ghost = latched_.ghost_to_save();
    if (ghost == nullptr) {
        return save_current(folder);
    }
    return save(folder, *ghost);
}

std::optional<std::string> RunReplays::save(const std::string& folder, const race::Replay& replay) {
    if (replay.inputs.empty()) {
        return std::nullopt;
    }
    return save_toast(race::save_replay(replay, folder));
}

std::optional<race::ReplayFile> RunReplays::preset_file(const std::string& folder,
                                                        const std::string& item) {
    for (const race::ReplayFile& file : race::list_replays(folder)) {
        // "last" accepts the first file listed, so it relies on list_replays putting the newest
        // one first.
        if (item == "last" || file.path == item || file.name == item) {
            return file;
        }
    }
    return std::nullopt;
}

bool can_play(const race::Replay& replay, const App* app, const Run& run, std::string* message) {
    // No application and an application without a disc both become a null disc, which can_play_on
    // takes as having no program data.
    return can_play_on(replay, app ? app->vfs.get() : nullptr, run, message);
}

bool can_play_on(const race::Replay& replay, const Vfs* vfs, const Run& run, std::string* message) {
    std::string failure;
    PlayCheck check;
    check.program_data = vfs && run.load_program_data(*vfs, failure);
    // The fingerprint is looked up only after the program data has loaded, and only for a replay
    // with a record. Otherwise it counts as unknown, and play_refusal decides whether that
    // matters.
    check.fingerprint_known =
        check.program_data && replay.record &&
        race::record_program_data(run.program_data(), replay.record->program_fingerprint) !=
            nullptr;
    const std::optional<std::string> refusal = play_refusal(replay, check);
    // The message is written only on refusal, so a caller's text survives when the replay can be
    // played.
    if (refusal && message) {
        *message = *refusal;
    }
    return !refusal;
}

void take_replay_setup(const race::Replay& replay, Launch& launch, RaceSetup& setup) {
    launch.event_id = replay.event;
    launch.opponent_ids = replay.opponents;
    launch.opponent_paints = replay.opponent_paints;
    if (replay.opponent_paints.empty()) {
        // A drawn field's paint draw wished for the colours of the slots its cars were drawn
        // from, which the replay does not keep: found again in the event's pool, the draw repeats
        // the recorded one.
        const data::Event* event = setup.database.event(replay.event);
        // An event that the database does not know gives an empty list, which also clears colours
        // left from an earlier launch.
        launch.opponent_colors =
            event ? pool_colours(*event, replay.opponents) : std::vector<std::uint32_t>{};
    }
    setup.setup_from_replay = true;
}

// Without a disc the folder is the one for the key "us", so a path can still be built.
std::string replay_dir(const App& app) {
    return race::replay_dir(app.folders.save_folder(), app.vfs ? app.vfs->disc_key() : "us");
}

}  // namespace trov::race_screen
