#pragma once

#include <memory>
#include <optional>
#include <string>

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
class ProgramData;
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

}  // namespace trov::race_screen
