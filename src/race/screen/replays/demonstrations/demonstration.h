#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "pad/control_inputs.h"
#include "sim/event/spark_points.h"
#include "sim/record/demo/demo_replay.h"
#include "sim/record/race_record.h"

namespace trov {
class Vfs;
}

namespace trov::data {
class CarDatabase;
}

namespace trov::sim::exact {
class ExactRace;
struct ProgramData;
}  // namespace trov::sim::exact

namespace trov::test {
struct DemoStage;
}

namespace trov::race_screen {

/// The disc's demonstration of a licence test or time trial, and the exact race that replays it.
struct Demonstration {
    std::optional<race::DemoReplay> replay;
    std::shared_ptr<const sim::exact::RaceRecord> record;
};

/// Reads the demonstration `name` from the disc, logs what was found, and, with the event and the
/// program data, builds its race record. A missing or broken file is no error: it is logged and
/// gives no demonstration. `program` may be null.
Demonstration load_demonstration(const Vfs& vfs, const std::string& name,
                                 const data::CarDatabase& database,
                                 const sim::exact::ProgramData* program,
                                 const race::SparkPointSource& spark_points);

/// The idle steps a demonstration's race runs on after its last frame.
inline constexpr std::uint32_t kDemoTailFrames = 180;

/// A race screen's demonstration: what the disc holds of it, looked for once a screen, and how far
/// the run that it drives has got. Main thread only.
class DemoDrive {
public:
    /// Whether the disc is still to be asked for the demonstration: yes the first time only.
    bool ask_disc_once();
    /// Holds what the disc gave: its demonstration, or none.
    void hold(Demonstration found) { found_ = std::move(found); }

    /// A new run, or the demonstration from its start: its licence result is logged again.
    void begin_run() { licence_demo_logged_ = false; }
    /// A run starts: a demonstration that the developer preset drives by begins at its first
    /// frame.
    void start_run() { auto_demo_index_ = 0; }
    /// The demonstration plays again from its first frame, its licence result not yet logged.
    void rewind();

    bool holds() const { return found_.replay.has_value(); }
    /// The exact race that replays the demonstration; null without one.
    const std::shared_ptr<const sim::exact::RaceRecord>& record() const { return found_.record; }
    /// The demonstration run has used every frame and one idle step beyond.
    bool past_end() const { return holds() && demo_index_ > found_.replay->frames.size(); }
    /// A frame's inputs, steering by the disc's sign convention times `steer_sign`; idle past the
    /// last frame.
    sim::ControlInputs inputs(std::uint64_t index, float steer_sign) const;
    /// The inputs of the next frame where the demonstration drives the tick: a run of its own
    /// (`demo_run`), else a run the developer preset has it drive; none without a demonstration
    /// or where neither is so.
    std::optional<sim::ControlInputs> take_inputs(bool demo_run, bool preset_drives,
                                                  float steer_sign);
    /// Logs once a run the licence test's result, as the race graded it, beside the recorded
    /// time. `race` may be null.
    void log_licence_result(const sim::exact::ExactRace* race);

private:
    friend struct trov::test::DemoStage;

    Demonstration found_;
    bool demo_tried_ = false;            ///< The disc has been asked once; it is never asked again.
    std::uint64_t demo_index_ = 0;       ///< The next frame of a demonstration run.
    std::uint32_t auto_demo_index_ = 0;  ///< The next frame when the preset drives by it.
    bool licence_demo_logged_ = false;   ///< This run's licence result has been logged.
};

/// What the disc's demonstration replays' steering is multiplied by: `TROV_DEMO_SIGN`, read once,
/// else -1.
float demo_steer_sign();

/// Which demonstration a run looks for: its licence test's, else the theater's, else its time
/// trial's when `time_trial` names one; empty for none.
std::string demo_name_of(const std::string& license_event, const std::string& theater_demo,
                         const std::string& time_trial_event, bool time_trial);

}  // namespace trov::race_screen
