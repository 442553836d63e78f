/*
 * Finds a demonstration on the disc, parses it and, where the program data and the event allow,
 * builds the exact race record beside it. DemoDrive then holds the result and deals out one frame
 * of inputs a tick, either to a demonstration run or to a run that the preset drives. The two uses
 * count their frames separately, so neither moves the other on. The licence result is logged once
 * for each run, as soon as the race has graded it.
 */
#include "race/screen/replays/demonstrations/demonstration.h"

#include <cstdlib>

#include "core/log/log.h"
#include "core/process/environment.h"
#include "data/database/car_database.h"
#include "disc/vfs.h"
#include "game/demos/demo_paths.h"
#include "race/screen/replays/demonstrations/licence_runs.h"
#include "sim/program/program_data.h"
#include "sim/race/exact_race.h"
#include "sim/race/flow/race_flow.h"
#include "sim/record/demo/demo_record.h"

namespace trov::race_screen {
namespace {

/// The licence result words of the race flow that say nothing yet: none, and not graded.
constexpr int kNoLicenceResult = 0;
constexpr int kLicenceUngraded = -2;

std::shared_ptr<const sim::exact::RaceRecord> demo_race(const race::DemoReplay& demo,
                                                        const std::string& name,
                                                        const data::CarDatabase& database,
                                                        const sim::exact::ProgramData& program,
                                                        const race::SparkPointSource& sparks) {
    const data::Event* event = database.event(name);
    if (event == nullptr) {
        return nullptr;
    }
    // Without a record the demonstration's own frames drive the car; that is no fault.
    std::optional<sim::exact::RaceRecord> record = race::demo_record(
        demo, *event, database, program.zv3_tables().fingerprint(), kDemoTailFrames, nullptr);
    if (!record) {
        return nullptr;
    }
    // Only the first entry's car is looked up. The points must be filled in here, because the
    // record is const once it is shared.
    if (!record->entries.empty()) {
        const std::string label = database.names.name(record->entries.front().equipment.car);
        record->spark_points = race::exact_spark_points(database, {label}, sparks);
    }
    return std::make_shared<const sim::exact::RaceRecord>(std::move(*record));
}

}  // namespace

Demonstration load_demonstration(const Vfs& vfs, const std::string& name,
                                 const data::CarDatabase& database,
                                 const sim::exact::ProgramData* program,
                                 const race::SparkPointSource& spark_points) {
    const auto exists = [&vfs](const std::string& path) { return vfs.exists(path); };
    const std::string path =
        demo_path(name, game::demo_replay_path(name, vfs.language(), exists), exists);
    Demonstration demo;
    // Stands as the reason if the read fails; once bytes arrive it is cleared, so that the warning
    // carries the parser's reason instead.
    std::string error = "cannot read " + path;
    if (const std::optional<Bytes> bytes = vfs.read(path)) {
        error.clear();
        demo.replay = race::DemoReplay::parse(*bytes, &error);
    }
    if (!demo.replay) {
        log_message(LogLevel::warning, "Demo %s: no demo run (%s)", name.c_str(), error.c_str());
        return demo;
    }
    log_message(LogLevel::info, "Demo %s: %zu frames, %.3f s", name.c_str(),
                demo.replay->frames.size(), demo.replay->time_ms / 1000.0);
    // A replay without a record is still a usable result, so the frames are returned either way.
    if (program != nullptr) {
        demo.record = demo_race(*demo.replay, name, database, *program, spark_points);
    }
    return demo;
}

bool DemoDrive::ask_disc_once() {
    const bool first = !demo_tried_;
    demo_tried_ = true;
    return first;
}

// Leaves auto_demo_index_ alone; that one goes back to zero in start_run().
void DemoDrive::rewind() {
    demo_index_ = 0;
    begin_run();
}

// The caller must have checked holds(), as the replay is dereferenced unchecked.
sim::ControlInputs DemoDrive::inputs(std::uint64_t index, float steer_sign) const {
    sim::ControlInputs chosen = found_.replay->inputs(static_cast<std::size_t>(index));
    chosen.steer *= steer_sign;
    return chosen;
}

std::optional<sim::ControlInputs> DemoDrive::take_inputs(bool demo_run, bool preset_drives,
                                                         float steer_sign) {
    if (!holds()) {
        return std::nullopt;
    }
    // A demonstration run wins when both flags are set. The index moves on after use: with 100
    // frames, calls use 0 to 99, then 100 as the idle step, which leaves 101, and past_end() turns
    // true.
    if (demo_run) {
        return inputs(demo_index_++, steer_sign);
    }
    if (preset_drives) {
        return inputs(auto_demo_index_++, steer_sign);
    }
    return std::nullopt;
}

void DemoDrive::log_licence_result(const sim::exact::ExactRace* race) {
    if (licence_demo_logged_ || !race || !holds()) {
        return;
    }
    // May be asked every tick: until a grade arrives it returns without setting the flag, so the
    // result is still caught later.
    const int result = race->flow.result_grade;
    if (result == kNoLicenceResult || result == kLicenceUngraded) {
        return;
    }
    licence_demo_logged_ = true;
    const race::DemoReplay& recorded = *found_.replay;
    log_message(LogLevel::info, "Licence demo: result %d, %.3f s (recorded %.3f s; step %zu)",
                result, race->flow.result_time / 1000.0, recorded.time_ms / 1000.0,
                recorded.frames.size());
}

// The environment is read on the first call and the value kept, so later changes to the variable
// have no effect. With the default of -1, a recorded steer of 0.5 becomes -0.5.
float demo_steer_sign() {
    static const float sign = [] {
        const std::optional<std::string> text = env("TROV_DEMO_SIGN");
        return text ? static_cast<float>(std::atof(text->c_str())) : -1.0f;
    }();
    return sign;
}

// The order decides when several names are set: a licence event hides the other two, and the time
// trial's name counts only with its flag.
std::string demo_name_of(const std::string& license_event, const std::string& theater_demo,
                         const std::string& time_trial_event, bool time_trial) {
    if (!license_event.empty()) {
        return license_event;
    }
    if (!theater_demo.empty()) {
        return theater_demo;
    }
    return time_trial ? time_trial_event : std::string();
}

}  // namespace trov::race_screen
