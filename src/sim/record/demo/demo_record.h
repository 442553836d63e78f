#pragma once

#include "sim/record/demo/demo_replay.h"
#include "sim/record/race_record.h"

namespace trov::data {
struct Event;
}

namespace trov::race {

/// A demonstration is of a licence test or of a time trial.
sim::exact::Conductor demo_conductor(const std::string& event_label);

/// The demonstration as a race to play back, followed by `extra_frames` idle steps. It runs by
/// NTSC-U's rules on the program data of that fingerprint. Nothing when the car's or the event's
/// record is short, and then `*error`, if given, says so.
std::optional<sim::exact::RaceRecord> demo_record(const DemoReplay& demo, const data::Event& event,
                                                  const data::CarDatabase& db,
                                                  std::uint64_t fingerprint,
                                                  std::uint32_t extra_frames,
                                                  std::string* error = nullptr);

}  // namespace trov::race
