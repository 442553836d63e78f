#pragma once

#include <string_view>
#include <vector>

#include "sim/race/exact_race.h"
#include "sim/record/demo/demo_replay.h"
#include "sim/record/race_record.h"

namespace trov::sample {

/// One run of an event's sample car, driven by a scripted pad, as a demonstration replay holds it.
struct DemoRun {
    std::string event;
    race::DemoReplay replay;                 ///< Everything but the pads, which are in `pads`.
    std::vector<sim::exact::PadFrame> pads;  ///< One for each step, until the car has finished.
};

/// Drives a time trial, or a licence test for a label that begins with 'L', on the race that the
/// replay's own record sets up. Throws std::runtime_error when the car has not finished within ten
/// minutes.
DemoRun drive_demo(std::string_view event);

/// The race that a demo of the event plays back on, with its idle steps after the run.
sim::exact::RaceRecord demo_race(const race::DemoReplay& replay, std::string_view event,
                                 std::uint32_t extra_frames);

/// What a demo's file gives as its time: a licence test's result, or a time trial's lap.
std::uint32_t run_time(const sim::exact::ExactRace& race);

/// The sample's program data and cars, and the record's course, on which a demo record is raced.
sim::exact::RaceSetup demo_setup(const sim::exact::RaceRecord& record);

}  // namespace trov::sample
